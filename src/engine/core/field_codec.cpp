/*
 * Does the larger conversions behind the field codecs: callbacks and colours from scene JSON, and
 * the matching of component references to an object or its copy. Unusable values end in a
 * FieldError. A callback's operation, target and argument are checked when it is read, so invoke()
 * tests only for one left unset or whose target was cleared.
 */
#include "engine/core/field_codec.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"

namespace engine {

void Callback::invoke() const {
  if (!target || !op) return;
  op->call(*target, OpArg{op->arg_kind, int_arg, text_arg});
}

Component* component_matching(GameObject& object, bool (*matches)(const Component&)) {
  for (const auto& c : object.components()) {
    if (matches(*c)) return c.get();
  }
  throw FieldError("object '" + object.path() + "' has no component of the field's type");
}

// Pairs components by position, so the copy must list them in the original's order. An object
// outside the cloned subtree maps to itself and so yields the same component; with no counterpart
// at that position the original is returned.
Component* same_component_on(GameObject& copy, const Component& original) {
  const auto& from = original.game_object().components();
  const auto& to = copy.components();
  for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) {
    if (from[i].get() == &original) return to[i].get();
  }
  return const_cast<Component*>(&original);
}

Callback read_callback(const nlohmann::json& j, const RefResolver& r) {
  if (!j.is_object() || !j.contains("target") || !j.contains("call")) {
    throw FieldError("expected {\"target\": ..., \"call\": \"Type.operation\"}, got " + j.dump());
  }
  Callback cb;
  const std::string call = j.at("call").get<std::string>();
  const TypeInfo* type = nullptr;
  cb.op = r.registry().find_op(call, &type);
  if (!cb.op) throw FieldError("no operation '" + call + "'");
  GameObject* object = r.object(j.at("target").get<std::string>());
  for (const auto& c : object->components()) {
    if (type->is_instance(*c)) {
      cb.target = c.get();
      break;
    }
  }
  if (!cb.target) throw FieldError("object '" + object->path() + "' has no " + type->name + " for '" + call + "'");
  const auto arg = j.find("arg");
  // The argument must fit the operation's kind: a superfluous one is an error, as is a missing
  // one.
  switch (cb.op->arg_kind) {
    case OpArg::Kind::none:
      if (arg != j.end()) throw FieldError("'" + call + "' takes no argument");
      break;
    case OpArg::Kind::integer:
      if (arg == j.end() || !arg->is_number_integer()) throw FieldError("'" + call + "' needs an int argument");
      cb.int_arg = arg->get<int>();
      break;
    case OpArg::Kind::text:
      if (arg == j.end() || !arg->is_string()) throw FieldError("'" + call + "' needs a string argument");
      cb.text_arg = arg->get<std::string>();
      break;
  }
  return cb;
}

void FieldCodec<Callback>::remap(Callback& v, const RefRemap& m) {
  if (!v.target) return;
  v.target = same_component_on(*m(&v.target->game_object()), *v.target);
}

Color parse_color(const nlohmann::json& j) {
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
  }
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
      auto byte = [&](std::size_t at) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(s.data() + at, s.data() + at + 2, v, 16);
        // from_chars stops at the first character that is not a hex digit, so the end position is
        // compared too; otherwise "1g" would read as 1.
        if (ec != std::errc{} || p != s.data() + at + 2) throw FieldError("bad colour '" + s + "'");
        return static_cast<float>(v) / 255.0f;
      };
      // "#ff8000" gives 255, 128 and 0, so 1, about 0.502 and 0; with seven characters there is no
      // alpha pair and it becomes 1.
      return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    }
  }
  throw FieldError("expected a colour \"#rrggbb[aa]\" or [r, g, b, a], got " + j.dump());
}

}  // namespace engine
