/*
 * Measures text with SDL_ttf and lays it out: `text_width` is the ruler handed to the wrapper and
 * then measures each resulting line, so breaks and widths agree.
 */
#include "engine/sdl/text_block.h"

#include <algorithm>

#include "engine/render/text_layout.h"

namespace engine {

int text_width(TTF_Font* font, std::string_view text) {
  if (text.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
  return w;
}

TextBlock lay_out_text(TTF_Font* font, std::string_view text, int wrap_px) {
  TextBlock block;
  block.lines = wrap_lines(text, wrap_px, [font](std::string_view s) { return text_width(font, s); });
  for (const std::string& line : block.lines) {
    block.widths.push_back(text_width(font, line));
    block.width = std::max(block.width, block.widths.back());
  }
  const int skip = TTF_FontLineSkip(font);
  // Three lines at a skip of 30 and a font height of 28 give 2 * 30 + 28 = 88.
  block.height = static_cast<int>(block.lines.size() - 1) * skip + TTF_FontHeight(font);
  return block;
}

}  // namespace engine
