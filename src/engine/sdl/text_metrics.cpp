/*
 * Opens Hangul-capable fonts on demand, one per size and weight, and hands them to `lay_out_text`
 * to measure with, no renderer involved.
 */
#include "engine/sdl/text_metrics.h"

namespace engine {

TextMetrics::TextMetrics() {
  ready_ = TTF_Init() == 0;
  if (!ready_) return;
  regular_ = find_hangul_font(false);
  bold_ = find_hangul_font(true);
}

TextMetrics::~TextMetrics() {
  // Members are destroyed only after this body, so the fonts are closed here by hand, while
  // SDL_ttf is still running.
  fonts_.clear();
  if (ready_) TTF_Quit();
}

TTF_Font* TextMetrics::font(int px, bool bold) {
  auto it = fonts_.find({px, bold});
  if (it != fonts_.end()) return it->second.get();
  const std::optional<FontFile>& file = font_file(bold);
  if (!file) return nullptr;
  sdl::Font f(TTF_OpenFontIndex(file->path.string().c_str(), px, file->face_index));
  // A failed open is not remembered; the next call tries again.
  if (!f) return nullptr;
  // The same synthesis the back end applies when the family has no bold face.
  if (bold && !file->bold) TTF_SetFontStyle(f.get(), TTF_STYLE_BOLD);
  return fonts_.emplace(std::pair{px, bold}, std::move(f)).first->second.get();
}

std::optional<TextBlock> TextMetrics::measure(std::string_view text, int font_px, bool bold, int wrap_px) {
  if (!ready() || font_px <= 0) return std::nullopt;
  TTF_Font* f = font(font_px, bold);
  if (!f) return std::nullopt;
  return lay_out_text(f, text, wrap_px);
}

}  // namespace engine
