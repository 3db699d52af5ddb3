/*
 * Draws a label in the language shown, choosing between a direct lookup and a partly typed line.
 * emit() takes its string from shown_text(), which reuses the last result until one of its inputs
 * changes. The helpers count and cut UTF-8 by code point, so a multi-byte character is not split.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/text/localization.h"
#include "engine/text/text_pattern.h"

namespace engine {

namespace {

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

std::size_t code_points(std::string_view s) {
  std::size_t n = 0;
  for (char c : s) n += is_continuation(c) ? 0 : 1;
  return n;
}

/// The first `n` characters of `s`.
std::string_view first_code_points(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (; i < s.size(); ++i) {
    // n falls only at a character's first byte, so the cut lands just before the next character
    // and keeps the trailing bytes.
    if (!is_continuation(s[i]) && n-- == 0) break;
  }
  return s.substr(0, i);
}

/// The typed part of `line` in the language shown, in proportion to how much
/// of the game's own line `typed` covers.
std::string typed_part(const Localization& words, std::string_view typed, std::string_view line) {
  const std::string whole = words.show(line);
  const std::size_t total = code_points(line);
  const std::size_t done = code_points(typed);
  if (total == 0 || done >= total) return whole;
  // Adding half of total rounds to nearest: 3 of 10 characters typed, with 5 in the shown form,
  // gives (15 + 5) / 10 = 2.
  const std::size_t show = (code_points(whole) * done + total / 2) / total;
  // Rounding can give 0 when the shown form is short, so one character is the least returned.
  return std::string(first_code_points(whole, std::max<std::size_t>(show, 1)));
}

}  // namespace

void FieldCodec<TextAlign>::read(const nlohmann::json& j, TextAlign& out, const RefResolver&) {
  const std::string s = j.is_string() ? j.get<std::string>() : "";
  if (s == "left") {
    out = TextAlign::left;
  } else if (s == "center") {
    out = TextAlign::center;
  } else if (s == "right") {
    out = TextAlign::right;
  } else {
    throw FieldError("align is \"left\", \"center\" or \"right\", not " + j.dump());
  }
}

void Text::describe(TypeBuilder<Text>& t) {
  t.field("text", &Text::text)
      .field("color", &Text::color)
      .field("font_size", &Text::font_size)
      .field("align", &Text::align)
      .field("from_top", &Text::from_top)
      .field("bold", &Text::bold)
      .field("outline", &Text::outline)
      .field("raycast_target", &Text::raycast_target)
      .field("shown_as", &Text::shown_as);
}

const std::string& Text::shown_text() const {
  const Localization& words = engine().localization();
  if (cached_revision_ != words.revision() || cached_text_ != text || cached_target_ != typing_target ||
      cached_form_ != shown_as) {
    // Once text is no longer a prefix of the target, it is looked up as a line of its own.
    // shown_as has no part while typing.
    const bool typing = !typing_target.empty() && typing_target.starts_with(text);
    if (typing) {
      cached_shown_ = typed_part(words, text, typing_target);
    } else {
      cached_shown_ = words.show(shown_as.empty() ? text : fill_form(shown_as, text));
    }
    cached_text_ = text;
    cached_target_ = typing_target;
    cached_form_ = shown_as;
    cached_revision_ = words.revision();
  }
  return cached_shown_;
}

void Text::emit(std::vector<DrawCommand>& out, const Affine& to_frame) const {
  const Color c = tinted_color();
  if (text.empty() || c.a <= 0) return;
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::text;
  cmd.text = shown_text();
  cmd.color = c;
  cmd.align = align;
  cmd.from_top = from_top;
  cmd.bold = bold;
  cmd.outline = outline;
  place(cmd, to_frame);
  // Text scales with its object like a picture does, never mirrored.
  const float scale = std::hypot(to_frame.c, to_frame.d);
  cmd.font_size = font_size * scale;
  // place() gives a negative height under a mirroring transform; the command takes the plain size.
  cmd.width = std::abs(cmd.width);
  cmd.height = std::abs(cmd.height);
  out.push_back(std::move(cmd));
}

}  // namespace engine
