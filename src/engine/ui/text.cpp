#include "engine/ui/text.h"

#include <cmath>

namespace engine {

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
      .field("bold", &Text::bold)
      .field("outline", &Text::outline)
      .field("raycast_target", &Text::raycast_target);
}

void Text::emit(std::vector<DrawCommand>& out, const Affine& to_frame) const {
  const Color c = tinted_color();
  if (text.empty() || c.a <= 0) return;
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::text;
  cmd.text = text;
  cmd.color = c;
  cmd.align = align;
  cmd.bold = bold;
  cmd.outline = outline;
  place(cmd, to_frame);
  // Text scales with its object like a picture does, never mirrored.
  const float scale = std::hypot(to_frame.c, to_frame.d);
  cmd.font_size = font_size * scale;
  cmd.width = std::abs(cmd.width);
  cmd.height = std::abs(cmd.height);
  out.push_back(std::move(cmd));
}

}  // namespace engine
