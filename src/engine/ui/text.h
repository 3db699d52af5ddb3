#pragma once

#include <cstdint>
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

/// A text label, wrapped to the object's rectangle and centred vertically
/// (or set at its top).
/// `text` holds the game's own words; what is drawn is their form in the
/// language shown (Localization), looked up when the text changes.
class Text : public Graphic {
 public:
  Text() { raycast_target = false; }

  std::string text;
  /// The whole line while `text` is being typed out as a prefix of it; the
  /// language shown then types its own form of the line at the same pace.
  /// Empty when nothing is being typed.
  std::string typing_target;
  /// Scene data: the form `text` is drawn in, "{0}" standing for it ("{0:n}"
  /// groups its digits, "{0} seconds" gives a plain number a unit); the result
  /// is looked up like any text. Empty: `text` as it is.
  std::string shown_as;
  float font_size = 28;
  TextAlign align = TextAlign::center;
  /// Scene data: the lines start at the top of the rectangle rather than in
  /// its middle, so a line being typed out stays where it began.
  bool from_top = false;
  bool bold = false;
  Color outline{0, 0, 0, 0};

  static void describe(TypeBuilder<Text>& t);
  void emit(std::vector<DrawCommand>& out, const Affine& to_frame) const override;
  /// What is drawn for `text` in the language shown.
  const std::string& shown_text() const;

 private:
  // The last lookup, kept until the text, the typed line or the language changes.
  mutable std::string cached_text_;
  mutable std::string cached_target_;
  mutable std::string cached_form_;
  mutable std::string cached_shown_;
  mutable std::uint64_t cached_revision_ = 0;
};

}  // namespace engine
