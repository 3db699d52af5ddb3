/*
 * Turns text into white textures and caches them by text and style. A request looks for the exact
 * style, then for the same style without wrapping if the text fits on its lines unwrapped, and
 * renders only when both miss. Rendering lays the text out once with the fill font and draws fill
 * and outline from that one layout. `styles_of_` lists the styles cached for each text, added to
 * by `get` and trimmed when the cache evicts, so that `stand_in` can find a near size.
 */
#include "engine/sdl/text_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <fmt/core.h>

#include "engine/sdl/readable_texture.h"
#include "engine/sdl/text_block.h"

namespace engine {
namespace {

constexpr std::uint32_t kClearWhite = 0x00FFFFFFu;  // transparent white: no dark fringe when filtered
constexpr std::size_t kRememberedWidths = 4096;
// How far a stand-in's font size may be from the size wanted: a panel pops
// in from 95 % of its size.
constexpr float kStandInReach = 0.08f;
// How far a wrapped stand-in's wrap width, scaled, may be from the one
// wanted: any further and its lines might break elsewhere.
constexpr float kStandInWrapSlack = 0.03f;

sdl::Surface blank(int w, int h) {
  sdl::Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (s) SDL_FillRect(s.get(), nullptr, kClearWhite);
  return s;
}

/// Lays white glyphs onto `dst` keeping the stronger coverage, so lines whose
/// boxes overlap (descenders, outlines) do not cut into each other.
void merge_coverage(SDL_Surface* glyphs, SDL_Surface* dst, int at_x, int at_y) {
  // Owns the converted copy until the function returns, since `glyphs` is pointed at it below.
  sdl::Surface converted;
  if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted.reset(SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) return;
    glyphs = converted.get();
  }
  // Clips to both surfaces: at_x = -3 starts at glyph column 3, and at_x = 90 on a 100 pixel wide
  // target stops before column 10.
  const int x0 = std::max(0, -at_x), y0 = std::max(0, -at_y);
  const int x1 = std::min(glyphs->w, dst->w - at_x), y1 = std::min(glyphs->h, dst->h - at_y);
  const auto* src_bytes = static_cast<const std::uint8_t*>(glyphs->pixels);
  auto* dst_bytes = static_cast<std::uint8_t*>(dst->pixels);
  for (int y = y0; y < y1; ++y) {
    const std::uint8_t* src_row = src_bytes + static_cast<std::ptrdiff_t>(y) * glyphs->pitch;
    std::uint8_t* dst_row = dst_bytes + static_cast<std::ptrdiff_t>(y + at_y) * dst->pitch;
    for (int x = x0; x < x1; ++x) {
      std::uint32_t s = 0, d = 0;
      std::memcpy(&s, src_row + x * 4, 4);
      std::memcpy(&d, dst_row + (x + at_x) * 4, 4);
      // The maximum, not a sum or a blend: coverage 0x80 over 0x40 stays 0x80, and an empty glyph
      // pixel leaves what is there.
      const std::uint32_t a = std::max(s >> 24, d >> 24);
      d = (a << 24) | kClearWhite;
      std::memcpy(dst_row + (x + at_x) * 4, &d, 4);
    }
  }
}

// A 60 pixel line in a 100 pixel block starts at 0, 40 or 20 for left, right or centre. The block
// is as wide as its widest line, so the result is not negative.
int aligned_x(TextAlign align, int line_w, int block_w) {
  switch (align) {
    case TextAlign::left: return 0;
    case TextAlign::right: return block_w - line_w;
    case TextAlign::center: break;
  }
  return (block_w - line_w) / 2;
}

sdl::Texture to_texture(SDL_Renderer* renderer, SDL_Surface* surface) {
  // In software, lockable: tinted text is then blended by our own loop.
  sdl::Texture t = sdl::is_software(renderer) ? sdl::readable_texture(renderer, *surface) : nullptr;
  // Taken on an accelerated renderer, and also when no readable texture could be made.
  if (!t) t.reset(SDL_CreateTextureFromSurface(renderer, surface));
  if (t) {
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
  }
  return t;
}

/// What a text's textures take: the fill, and the outline around it.
std::size_t texture_bytes(const TextTexture& t) {
  // This is the cost charged to the cache and to the scene's kept share. A 100 by 30 fill with a 2
  // pixel outline adds a second texture of 104 by 34.
  std::size_t bytes = sdl::texture_bytes(t.w, t.h);
  if (t.outline) bytes += sdl::texture_bytes(t.w + 2 * t.outline_px, t.h + 2 * t.outline_px);
  return bytes;
}

}  // namespace

// 24 px gives 1.5, rounded to 2; 4 px gives 0.25, rounded to 0 and raised to 1, so an outline
// never vanishes.
int outline_thickness(int font_px) { return std::max(1, static_cast<int>(std::lround(font_px / 16.0))); }

// Mixes in every field that `TextStyle` compares; a field added there should be mixed in here too,
// or styles differing only in it will collide.
std::size_t TextTextures::KeyHash::operator()(const Key& k) const {
  std::size_t h = std::hash<std::string>{}(k.text);
  auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(static_cast<std::size_t>(k.style.font_px));
  mix(static_cast<std::size_t>(k.style.wrap_px));
  mix(static_cast<std::size_t>(k.style.align));
  mix((k.style.bold ? 1u : 0u) | (k.style.outlined ? 2u : 0u));
  return h;
}

TextTextures::TextTextures(SDL_Renderer* renderer, std::size_t budget_bytes)
    : renderer_(renderer), fonts_(32), cache_(budget_bytes), widths_(kRememberedWidths) {
  // Scenes count from 1 and `kept_for` starts at 0, so a texture nobody marked never matches.
  // Raising `scene_` releases all marked ones at once.
  cache_.set_keep_rule([this](const TextTexture& t) { return t.kept_for == scene_; });
  // Keeps `styles_of_` in step with the cache: the evicted style leaves its text's list, and the
  // text goes with its last style.
  cache_.set_evict_note([this](const Key& k) {
    auto it = styles_of_.find(k.text);
    if (it == styles_of_.end()) return;
    std::erase(it->second, k.style);
    if (it->second.empty()) styles_of_.erase(it);
  });
  ttf_ready_ = TTF_Init() == 0;
  if (!ttf_ready_) {
    fmt::print(stderr, "text: cannot start SDL_ttf: {}\n", TTF_GetError());
    return;
  }
  regular_file_ = find_hangul_font(false);
  bold_file_ = find_hangul_font(true);
}

TextTextures::~TextTextures() {
  // Fonts must close before the library they belong to shuts down.
  cache_.clear();
  fonts_.clear();
  if (ttf_ready_) TTF_Quit();
}

// The outline is a setting of the open font, so each thickness gets a handle of its own and a
// cached font never needs switching back. The handle returned belongs to the cache; callers must
// not close it.
TTF_Font* TextTextures::font(int px, bool bold, int outline) {
  const FontKey key{px, bold, outline};
  if (sdl::Font* hit = fonts_.find(key)) return hit->get();
  const std::optional<FontFile>& file = bold && bold_file_ ? bold_file_ : regular_file_;
  if (!ttf_ready_ || !file) {
    // Both failures share one flag, so only the first of them is printed.
    if (!reported_no_font_) fmt::print(stderr, "text: no font covering Korean was found; text is not drawn\n");
    reported_no_font_ = true;
    return nullptr;
  }
  sdl::Font f(TTF_OpenFontIndex(file->path.string().c_str(), px, file->face_index));
  if (!f) {
    if (!reported_no_font_) fmt::print(stderr, "text: cannot open {}: {}\n", file->path.string(), TTF_GetError());
    reported_no_font_ = true;
    return nullptr;
  }
  if (bold && !file->bold) TTF_SetFontStyle(f.get(), TTF_STYLE_BOLD);
  if (outline > 0) TTF_SetFontOutline(f.get(), outline);
  return fonts_.insert(key, std::move(f), 1).get();
}

std::optional<TextTexture> TextTextures::render(std::string_view text, const TextStyle& style) {
  TTF_Font* fill_font = font(style.font_px, style.bold, 0);
  if (!fill_font) return std::nullopt;
  const TextBlock block = lay_out_text(fill_font, text, style.wrap_px);
  const std::vector<std::string>& lines = block.lines;
  const std::vector<int>& widths = block.widths;
  const int block_w = block.width;
  // Text without any visible width, such as a lone line break, yields no texture.
  if (block_w <= 0) return std::nullopt;
  const int skip = TTF_FontLineSkip(fill_font);
  const int block_h = block.height;
  const SDL_Color white{255, 255, 255, 255};

  // Draws the laid-out lines with either font. `pad` widens the surface on all sides: a 100 by 30
  // block with a pad of 2 needs 104 by 34. Widths and line skip come from the fill font both
  // times, which keeps the two textures aligned.
  auto compose = [&](TTF_Font* f, int pad) -> sdl::Surface {
    sdl::Surface out = blank(block_w + 2 * pad, block_h + 2 * pad);
    if (!out) return nullptr;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // A blank line has nothing to draw but still counts in `i`, so the lines below keep their
      // place.
      if (lines[i].empty()) continue;
      sdl::Surface glyphs(TTF_RenderUTF8_Blended(f, lines[i].c_str(), white));
      // A line that fails to render is left out; the others are still drawn.
      if (!glyphs) continue;
      // An outlined face draws its glyphs `pad` further in, so the same spot lines up.
      merge_coverage(glyphs.get(), out.get(), aligned_x(style.align, widths[i], block_w),
                     static_cast<int>(i) * skip);
    }
    return out;
  };

  TextTexture result;
  sdl::Surface fill = compose(fill_font, 0);
  if (!fill) return std::nullopt;
  result.fill = to_texture(renderer_, fill.get());
  if (!result.fill) return std::nullopt;
  result.w = block_w;
  result.h = block_h;
  if (style.outlined) {
    result.outline_px = outline_thickness(style.font_px);
    // `fill_font` is not used from here on, so it does not matter if opening the outline font
    // pushes it out of the cache. Without an outline the fill is still returned.
    if (TTF_Font* outline_font = font(style.font_px, style.bold, result.outline_px)) {
      sdl::Surface outline = compose(outline_font, result.outline_px);
      if (outline) result.outline = to_texture(renderer_, outline.get());
    }
  }
  ++renders_;
  return result;
}

// Wrap, alignment and outline are left out of the key because the unwrapped width does not depend
// on them.
const int* TextTextures::known_width(std::string_view text, const TextStyle& style) {
  return widths_.find(WidthKey{std::string(text), style.font_px, style.bold});
}

// A text 180 pixels wide gets wrap 0 for wrap widths 200, 201 and 202 alike, so all three share
// one cache key; at 150 the style stays as it was. With `measure` false, an unknown width also
// leaves it unchanged.
TextStyle TextTextures::unwrapped_if_fits(std::string_view text, TextStyle style, bool measure) {
  if (style.wrap_px <= 0) return style;
  const int* width = known_width(text, style);
  if (!width && measure) {
    TTF_Font* f = font(style.font_px, style.bold, 0);
    if (!f) return style;
    width = &widths_.insert(WidthKey{std::string(text), style.font_px, style.bold}, lay_out_text(f, text, 0).width, 1);
  }
  // Every paragraph that fits stays one line: the same lines as unwrapped.
  if (width && *width <= style.wrap_px) style.wrap_px = 0;
  return style;
}

TextTexture* TextTextures::find_made(std::string_view text, const TextStyle& style) {
  if (TextTexture* hit = cache_.find(Key{std::string(text), style})) return hit;
  // Uses remembered widths only, so a lookup never opens a font or lays out text.
  const TextStyle same = unwrapped_if_fits(text, style, false);
  return same != style ? cache_.find(Key{std::string(text), same}) : nullptr;
}

bool TextTextures::ready(std::string_view text, const TextStyle& style) {
  if (text.empty() || style.font_px <= 0 || !ttf_ready_ || !regular_file_) return true;
  return find_made(text, style) != nullptr;
}

void TextTextures::keep_for_scene(std::string_view text, const TextStyle& style) {
  if (text.empty() || style.font_px <= 0) return;
  TextTexture* t = find_made(text, style);
  // A text already kept in this scene must not be added to `kept_bytes_` twice.
  if (!t || t->kept_for == scene_) return;
  const std::size_t bytes = texture_bytes(*t);
  // With a capacity of 64 MB and 30 MB kept, a 3 MB text is refused as 33 exceeds 32, while a
  // later 1 MB one still fits.
  if (kept_bytes_ + bytes > cache_.capacity_bytes() / 2) return;
  kept_bytes_ += bytes;
  t->kept_for = scene_;
}

const TextTexture* TextTextures::get(std::string_view text, const TextStyle& style) {
  if (text.empty() || style.font_px <= 0) return nullptr;
  if (TextTexture* hit = cache_.find(Key{std::string(text), style})) return hit;
  const TextStyle same = unwrapped_if_fits(text, style, true);
  Key key{std::string(text), same};
  if (TextTexture* hit = cache_.find(key)) return hit;
  // Rendering comes before `styles_of_` is touched, so a failure leaves no empty entry behind.
  std::optional<TextTexture> made = render(text, same);
  if (!made) return nullptr;
  const std::size_t bytes = texture_bytes(*made);
  // The style is listed before the insertion, which may evict other texts and so change
  // `styles_of_`; `styles` is not used after that. The pointer returned belongs to the cache.
  std::vector<TextStyle>& styles = styles_of_[key.text];
  if (std::find(styles.begin(), styles.end(), key.style) == styles.end()) styles.push_back(key.style);
  return &cache_.insert(key, std::move(*made), bytes);
}

TextTextures::StandIn TextTextures::stand_in(std::string_view text, const TextStyle& style) {
  if (text.empty() || style.font_px <= 0) return {};
  auto it = styles_of_.find(std::string(text));
  if (it == styles_of_.end()) return {};
  TextStyle best;
  int best_gap = 0;
  const TextTexture* found = nullptr;
  // Nothing may be inserted into the cache within this loop: an eviction could edit the very list
  // being walked.
  for (const TextStyle& kept : it->second) {
    if (kept.bold != style.bold || kept.outlined != style.outlined || kept.align != style.align) continue;
    const float scale = static_cast<float>(style.font_px) / static_cast<float>(kept.font_px);
    // For 24 px wanted, a kept 23 px (scale 1.043) or 26 px (0.923) passes, and 22 px (1.091) does
    // not.
    if (std::abs(scale - 1) > kStandInReach) continue;
    TextTexture* t = cache_.find(Key{std::string(text), kept});
    if (!t) continue;
    // The same lines: one kept unwrapped still fits the wrap width wanted;
    // one wrapped had its width scaled as the font.
    const bool same_lines =
        kept.wrap_px == 0
            ? style.wrap_px == 0 || static_cast<float>(t->w) * scale <= static_cast<float>(style.wrap_px)
            : style.wrap_px > 0 && std::abs(static_cast<float>(style.wrap_px) /
                                                (static_cast<float>(kept.wrap_px) * scale) - 1) <= kStandInWrapSlack;
    // Kept at 20 px with wrap 200 and wanted at 21 px, the matching wrap is 210: 214 is 1.9 % off
    // and accepted, 220 is 4.8 % off and refused.
    if (!same_lines) continue;
    // The nearest size; of two as near, the larger (shrunk, it stays sharper).
    const int gap = std::abs(kept.font_px - style.font_px);
    // With 23 and 25 px kept for 24 wanted, both gaps are 1 and 25 wins, drawn at scale 0.96.
    if (!found || gap < best_gap || (gap == best_gap && kept.font_px > best.font_px)) {
      found = t;
      best = kept;
      best_gap = gap;
    }
  }
  if (!found) return {};
  return {found, static_cast<float>(style.font_px) / static_cast<float>(best.font_px)};
}

}  // namespace engine
