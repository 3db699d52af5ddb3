#pragma once

#include "engine/core/field_codec.h"
#include "engine/core/type_registry.h"
#include "engine/ui/graphic.h"

namespace engine {

/// "none", "horizontal", "vertical" or "radial" in scene files.
template <>
struct FieldCodec<FillMethod> {
  static constexpr bool is_reference = false;
  static void read(const nlohmann::json& j, FillMethod& out, const RefResolver&);
};

/// A picture (by sprite resource name) stretched over the object's rectangle,
/// tinted by its colour; without a sprite, a box of the colour.
class Image : public Graphic {
 public:
  Sprite sprite;
  FillMethod fill_method = FillMethod::none;
  float fill_amount = 1;
  int fill_origin = 0;
  bool preserve_aspect = false;

  static void describe(TypeBuilder<Image>& t);
  void emit(std::vector<DrawCommand>& out, const Affine& to_frame) const override;

  void set_sprite(std::string name) { sprite.name = std::move(name); }
};

}  // namespace engine
