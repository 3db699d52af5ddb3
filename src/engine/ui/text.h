#pragma once

#include <string>

#include "engine/core/field_codec.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"

namespace engine {

/// "left", "center" or "right" in scene files.
template <>
struct FieldCodec<TextAlign> {
  static constexpr bool is_reference = false;
  static void read(const nlohmann::json& j, TextAlign& out, const RefResolver&);
};

/// A text label, wrapped to the object's rectangle and centred vertically.
class Text : public Graphic {
 public:
  Text() { raycast_target = false; }

  std::string text;
  float font_size = 28;
  TextAlign align = TextAlign::center;
  bool bold = false;
  Color outline{0, 0, 0, 0};

  static void describe(TypeBuilder<Text>& t);
  void emit(std::vector<DrawCommand>& out, const Affine& to_frame) const override;
};

}  // namespace engine
