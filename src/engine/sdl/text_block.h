#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <SDL_ttf.h>

namespace engine {

/// Text laid out in one font: its lines after wrapping and the size of the
/// block they make, in pixels. What the text back end draws, and what layout
/// checks measure.
struct TextBlock {
  std::vector<std::string> lines;
  std::vector<int> widths;  ///< of each line
  int width = 0;            ///< of the widest line
  int height = 0;           ///< line skip between lines, the font's height for the last
};

/// Wraps `text` to `wrap_px` (0: only '\n' breaks) in `font` and measures it.
TextBlock lay_out_text(TTF_Font* font, std::string_view text, int wrap_px);

/// Width of one line of UTF-8 text in `font`, in pixels.
int text_width(TTF_Font* font, std::string_view text);

}  // namespace engine
