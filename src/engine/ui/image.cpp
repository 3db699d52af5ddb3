/*
 * Reads an image's fields from scene data and turns the image into one draw command per emit()
 * call, or none when it is fully transparent. Placement comes from Graphic::place(); the rest is
 * taken from the fields.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace engine {

void FieldCodec<FillMethod>::read(const nlohmann::json& j, FillMethod& out, const RefResolver&) {
  const std::string s = j.is_string() ? j.get<std::string>() : "";
  if (s == "horizontal") {
    out = FillMethod::horizontal;
  } else if (s == "vertical") {
    out = FillMethod::vertical;
  } else if (s == "radial") {
    out = FillMethod::radial360;
  } else if (s == "none") {
    out = FillMethod::none;
  } else {
    // Thrown before out is written, so the field keeps the value it had.
    throw FieldError("fill_method is \"none\", \"horizontal\", \"vertical\" or \"radial\", not " + j.dump());
  }
}

void Image::describe(TypeBuilder<Image>& t) {
  t.field("sprite", &Image::sprite)
      .field("color", &Image::color)
      .field("raycast_target", &Image::raycast_target)
      .field("fill_amount", &Image::fill_amount)
      .field("fill_origin", &Image::fill_origin)
      .field("preserve_aspect", &Image::preserve_aspect)
      .field("fill_method", &Image::fill_method);
}

void Image::emit(std::vector<DrawCommand>& out, const Affine& to_frame) const {
  const Color c = tinted_color();
  if (c.a <= 0) return;
  DrawCommand cmd;
  cmd.kind = sprite.name.empty() ? DrawCommand::Kind::solid : DrawCommand::Kind::sprite;
  cmd.sprite = sprite.name;
  cmd.color = c;
  cmd.fill_method = fill_method;
  // Only the command gets the limited amount: a field of 1.2 draws as 1 and stays 1.2.
  cmd.fill_amount = std::clamp(fill_amount, 0.0f, 1.0f);
  cmd.fill_origin = fill_origin;
  cmd.preserve_aspect = preserve_aspect;
  place(cmd, to_frame);
  out.push_back(std::move(cmd));
}

}  // namespace engine
