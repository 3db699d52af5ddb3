#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/render/draw_list.h"
#include "engine/sdl/font_locator.h"
#include "engine/render/lru_cache.h"
#include "engine/sdl/sdl_handles.h"

namespace engine {

/// Outline thickness in pixels for a font size in pixels.
int outline_thickness(int font_px);

/// Laid-out text as white textures, tinted when drawn, so a colour change
/// needs no new rendering. The outline texture is `outline` pixels larger on
/// every side and is drawn behind the fill.
struct TextTexture {
  sdl::Texture fill;
  sdl::Texture outline;  ///< null when the text has no outline
  int w = 0;
  int h = 0;
  int outline_px = 0;
  /// The scene it was made ahead of need for, which keeps it (0: none).
  std::uint64_t kept_for = 0;
};

struct TextStyle {
  int font_px = 24;
  bool bold = false;
  bool outlined = false;
  int wrap_px = 0;  ///< 0: only '\n' breaks lines
  TextAlign align = TextAlign::center;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// Renders UTF-8 text with a Hangul-capable font and keeps the results by
/// everything that shapes them, dropping the least recently used past the
/// byte budget. Nothing is rendered again while text and style are unchanged.
class TextTextures {
 public:
  TextTextures(SDL_Renderer* renderer, std::size_t budget_bytes);
  ~TextTextures();
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;

  /// nullptr for empty text or when no font could be found (reported once).
  const TextTexture* get(std::string_view text, const TextStyle& style);
  /// True when `text` in `style` is ready to draw (get() would not render),
  /// or can never be drawn (empty, no font).
  bool ready(std::string_view text, const TextStyle& style);
  /// What get() would give without rendering; null when it would render.
  const TextTexture* made(std::string_view text, const TextStyle& style) { return find_made(text, style); }

  /// The same text in the same look made at a font size near `style`'s, to
  /// be drawn scaled by `scale` while the exact one waits: a panel popping in
  /// would otherwise render its texts again at every size it passes.
  struct StandIn {
    const TextTexture* texture = nullptr;  ///< null: none kept near enough
    float scale = 1;
  };
  StandIn stand_in(std::string_view text, const TextStyle& style);

  /// A new scene: the texts kept for the last one go by use like the rest.
  void new_scene() {
    ++scene_;
    kept_bytes_ = 0;
  }
  /// Keeps `text` in `style`, if made, for as long as the scene lasts, within
  /// half the budget: texts that change by the frame (a line typed out a
  /// letter at a time makes a hundred) would otherwise push out the panels'
  /// texts made ahead before the panels open.
  void keep_for_scene(std::string_view text, const TextStyle& style);

  /// Times a text was laid out and rendered.
  std::size_t renders() const { return renders_; }
  std::size_t bytes_used() const { return cache_.bytes_used(); }
  /// The face used for regular (false) or bold (true) text, if any.
  const std::optional<FontFile>& font_file(bool bold) const { return bold ? bold_file_ : regular_file_; }

 private:
  struct Key {
    std::string text;
    TextStyle style;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct FontKey {
    int px = 0;
    bool bold = false;
    int outline = 0;
    friend bool operator==(const FontKey&, const FontKey&) = default;
  };
  struct FontKeyHash {
    std::size_t operator()(const FontKey& k) const {
      return static_cast<std::size_t>(k.px) * 1000003u + static_cast<std::size_t>(k.outline) * 31u + (k.bold ? 1u : 0u);
    }
  };

  struct WidthKey {
    std::string text;
    int px = 0;
    bool bold = false;
    friend bool operator==(const WidthKey&, const WidthKey&) = default;
  };
  struct WidthKeyHash {
    std::size_t operator()(const WidthKey& k) const {
      return std::hash<std::string>{}(k.text) * 31u + static_cast<std::size_t>(k.px) * 2u + (k.bold ? 1u : 0u);
    }
  };

  TTF_Font* font(int px, bool bold, int outline);
  /// The texture get() would give without rendering, if any.
  TextTexture* find_made(std::string_view text, const TextStyle& style);
  std::optional<TextTexture> render(std::string_view text, const TextStyle& style);
  /// The widest line of `text` unwrapped, if measured before.
  const int* known_width(std::string_view text, const TextStyle& style);
  /// `style` with no wrap when the text fits its wrap width unwrapped: laid
  /// out the same, so a panel popping in (its wrap widths growing a pixel a
  /// frame) renders each text once per font size, not once per frame.
  TextStyle unwrapped_if_fits(std::string_view text, TextStyle style, bool measure);

  /// The styles each text is kept in, for stand_in().
  std::unordered_map<std::string, std::vector<TextStyle>> styles_of_;
  SDL_Renderer* renderer_;
  bool ttf_ready_ = false;
  std::optional<FontFile> regular_file_;
  std::optional<FontFile> bold_file_;
  bool reported_no_font_ = false;
  LruCache<FontKey, sdl::Font, FontKeyHash> fonts_;
  LruCache<Key, TextTexture, KeyHash> cache_;
  /// Unwrapped widths, one unit a text (changing numbers make many).
  LruCache<WidthKey, int, WidthKeyHash> widths_;
  std::size_t renders_ = 0;
  std::uint64_t scene_ = 1;
  std::size_t kept_bytes_ = 0;
};

}  // namespace engine
