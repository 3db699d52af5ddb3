#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/sdl/font_locator.h"
#include "engine/sdl/sdl_handles.h"
#include "engine/sdl/text_block.h"

namespace engine {

/// Measures text as the text back end lays it out, in the same fonts, without
/// drawing it: for checks that every text fits its box.
class TextMetrics {
 public:
  TextMetrics();
  ~TextMetrics();
  TextMetrics(const TextMetrics&) = delete;
  TextMetrics& operator=(const TextMetrics&) = delete;

  /// False when SDL_ttf could not start or no Hangul-capable font was found.
  bool ready() const { return ready_ && regular_.has_value(); }
  const std::optional<FontFile>& font_file(bool bold) const { return bold && bold_ ? bold_ : regular_; }

  /// `text` at `font_px` wrapped to `wrap_px` (0: only '\n' breaks); nullopt when not ready.
  std::optional<TextBlock> measure(std::string_view text, int font_px, bool bold, int wrap_px);

 private:
  TTF_Font* font(int px, bool bold);

  bool ready_ = false;
  std::optional<FontFile> regular_;
  std::optional<FontFile> bold_;
  std::map<std::pair<int, bool>, sdl::Font> fonts_;
};

}  // namespace engine
