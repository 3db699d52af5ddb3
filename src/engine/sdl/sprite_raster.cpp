#include "engine/sdl/sprite_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <SDL_image.h>

namespace engine {

namespace {

/// A 32-bit surface with alpha in the top byte, as the rasteriser makes them.
bool alpha_on_top(const SDL_Surface& s) {
  return s.format->BytesPerPixel == 4 && s.format->Amask == 0xFF000000u;
}

/// Weights of the source cells under each of `out` cells spanning `in` cells.
struct Span {
  int first = 0;
  std::vector<float> weights;
};

std::vector<Span> spans(int in, int out) {
  std::vector<Span> result(static_cast<std::size_t>(out));
  const double scale = static_cast<double>(in) / out;
  for (int o = 0; o < out; ++o) {
    const double a = o * scale, b = (o + 1) * scale;
    Span& s = result[static_cast<std::size_t>(o)];
    s.first = static_cast<int>(std::floor(a));
    const int last = std::min(in - 1, static_cast<int>(std::ceil(b)) - 1);
    for (int i = s.first; i <= last; ++i) {
      const double cover = std::min<double>(b, i + 1) - std::max<double>(a, i);
      s.weights.push_back(static_cast<float>(cover / scale));
    }
  }
  return result;
}

}  // namespace

sdl::Surface rasterise_svg(std::string_view svg, const RasterPlan& plan) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  // Fits inside bound x bound keeping the aspect: the longer side becomes `bound`.
  sdl::Surface fitted(IMG_LoadSizedSVG_RW(rw, plan.bound, plan.bound));
  SDL_RWclose(rw);
  if (!fitted) return nullptr;
  // One pixel of rounding either way is the rasteriser's, not a squeeze.
  const int w = fitted->w > plan.w + 1 ? plan.w : fitted->w;
  const int h = fitted->h > plan.h + 1 ? plan.h : fitted->h;
  if ((w == fitted->w && h == fitted->h) || !alpha_on_top(*fitted)) return fitted;
  return average_down(*fitted, w, h);
}

sdl::Surface decode_image(std::string_view bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  return sdl::Surface(IMG_Load_RW(rw, 1));
}

sdl::Surface average_down(const SDL_Surface& s, int w, int h) {
  w = std::clamp(w, 1, s.w);
  h = std::clamp(h, 1, s.h);
  const std::vector<Span> xs = spans(s.w, w), ys = spans(s.h, h);
  const auto row_floats = static_cast<std::size_t>(w) * 4;
  // Premultiplied source rows averaged horizontally, only the few the output
  // row at hand reads: row i in slot i % slots (an output row reads
  // consecutive rows, never more than `slots`).
  std::size_t slots = 1;
  for (const Span& span : ys) slots = std::max(slots, span.weights.size());
  std::vector<float> window(slots * row_floats);
  std::vector<int> held(slots, -1);
  auto row = [&](int y) -> const float* {
    const auto slot = static_cast<std::size_t>(y) % slots;
    float* dst = window.data() + slot * row_floats;
    if (held[slot] == y) return dst;
    held[slot] = y;
    const auto* src = static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
    for (int x = 0; x < w; ++x) {
      const Span& span = xs[static_cast<std::size_t>(x)];
      float acc[4] = {0, 0, 0, 0};
      for (std::size_t k = 0; k < span.weights.size(); ++k) {
        std::uint32_t v = 0;
        std::memcpy(&v, src + (span.first + static_cast<int>(k)) * 4, 4);
        const float a = static_cast<float>(v >> 24) / 255.0f * span.weights[k];
        acc[0] += a;
        acc[1] += static_cast<float>((v >> 16) & 0xff) * a;
        acc[2] += static_cast<float>((v >> 8) & 0xff) * a;
        acc[3] += static_cast<float>(v & 0xff) * a;
      }
      std::copy(acc, acc + 4, dst + static_cast<std::size_t>(x) * 4);
    }
    return dst;
  };
  sdl::Surface out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s.format->format));
  if (!out) return nullptr;
  std::vector<float> sums(row_floats);
  for (int y = 0; y < h; ++y) {
    const Span& span = ys[static_cast<std::size_t>(y)];
    std::fill(sums.begin(), sums.end(), 0.0f);
    for (std::size_t k = 0; k < span.weights.size(); ++k) {
      const float* p = row(span.first + static_cast<int>(k));
      for (std::size_t i = 0; i < row_floats; ++i) sums[i] += p[i] * span.weights[k];
    }
    auto* dst = static_cast<std::uint8_t*>(out->pixels) + static_cast<std::ptrdiff_t>(y) * out->pitch;
    for (int x = 0; x < w; ++x) {
      const float* acc = sums.data() + static_cast<std::size_t>(x) * 4;
      std::uint32_t v = 0;
      if (acc[0] > 0) {
        auto channel = [&](float premultiplied) {
          return static_cast<std::uint32_t>(std::clamp(std::lround(premultiplied / acc[0]), 0L, 255L));
        };
        const auto alpha = static_cast<std::uint32_t>(std::clamp(std::lround(acc[0] * 255.0f), 0L, 255L));
        v = (alpha << 24) | (channel(acc[1]) << 16) | (channel(acc[2]) << 8) | channel(acc[3]);
      } else {
        v = 0;  // fully clear, as the rasteriser leaves it
      }
      std::memcpy(dst + x * 4, &v, 4);
    }
  }
  return out;
}

bool fully_opaque(const SDL_Surface& s) {
  const Uint32 alpha = s.format->Amask;
  if (s.format->BytesPerPixel != 4 || alpha == 0 || SDL_HasColorKey(const_cast<SDL_Surface*>(&s))) return false;
  for (int y = 0; y < s.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + std::ptrdiff_t{y} * s.pitch);
    // One test a row: an AND of every pixel keeps the alpha bits all set only if each pixel has them.
    Uint32 all = alpha;
    for (int x = 0; x < s.w; ++x) all &= row[x];
    if ((all & alpha) != alpha) return false;
  }
  return true;
}

}  // namespace engine
