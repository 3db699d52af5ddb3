/*
 * Shared helpers for the picture tests: they build draw commands, read pixels back from a surface
 * and compare them, and keep throwaway files in a temp folder. The command builders all start from
 * the sprite one and then change the kind, so position and size are filled in at a single place.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include <SDL.h>
#include <fmt/core.h>

#include "engine/render/draw_list.h"

namespace render_test {

inline std::filesystem::path fixture_sprites() {
  // Found from this header's own path as given to the compiler, so the source tree must still be
  // there when the tests run.
  return std::filesystem::path(__FILE__).parent_path() / "fixtures" / "sprites";
}

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

inline std::string to_string(const Rgba& c) { return fmt::format("rgba({}, {}, {}, {})", c.r, c.g, c.b, c.a); }

/// Pixel of an ARGB8888 surface.
inline Rgba pixel(const SDL_Surface* s, int x, int y) {
  std::uint32_t v = 0;
  // Rows are stepped by pitch, in bytes, since a surface may pad them. No bounds are checked: x
  // and y must lie inside the surface.
  const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
  std::memcpy(&v, row + x * 4, 4);
  return {static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff), static_cast<int>(v & 0xff),
          static_cast<int>(v >> 24)};
}

/// Colours equal within a tolerance per channel (filtering and rounding).
inline bool near(const Rgba& a, const Rgba& b, int tolerance = 8) {
  auto close = [tolerance](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
  // Alpha is left out: two colours that differ only there count as near.
  return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

/// A fresh folder under the system temp folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / fmt::format("tides-render-{:08x}", rd());
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    // The error code overload does not throw on a failed removal; an exception leaving a
    // destructor would end the whole test run.
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would delete the same folder a second time, while the other object still used it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path write(const std::string& relative, std::string_view content) const {
    std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed before its path is returned.
    // Binary mode keeps PNG bytes from being changed as line ends.
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

 private:
  std::filesystem::path path_;
};

inline std::string square_svg(int w, int h, std::string_view fill) {
  return fmt::format(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}"><rect width="{0}" height="{1}" fill="{2}"/></svg>)",
      w, h, fill);
}

inline engine::DrawCommand sprite(const char* name, float cx, float cy, float w, float h) {
  engine::DrawCommand c;
  c.kind = engine::DrawCommand::Kind::sprite;
  c.sprite = name;
  c.center_x = cx;
  c.center_y = cy;
  c.width = w;
  c.height = h;
  return c;
}

inline engine::DrawCommand solid(engine::Color color, float cx, float cy, float w, float h) {
  engine::DrawCommand c = sprite("", cx, cy, w, h);
  c.kind = engine::DrawCommand::Kind::solid;
  c.color = color;
  return c;
}

inline engine::DrawCommand text(std::string s, float cx, float cy, float w, float h) {
  engine::DrawCommand c = sprite("", cx, cy, w, h);
  c.kind = engine::DrawCommand::Kind::text;
  c.text = std::move(s);
  return c;
}

}  // namespace render_test
