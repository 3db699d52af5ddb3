#pragma once

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/destroyed_set.h"
#include "engine/core/math.h"

namespace engine {

class Component;
class GameObject;
class TypeRegistry;
struct OpInfo;

/// A scene file value that cannot be used; the loader adds scene, object and field.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Turns reference text in a scene file into objects, for the object being read.
/// Paths: "name" (first object of that name in the scene), "/a/b" (from the
/// roots), "./a/b" (below the object being read), "../a" (from its parent).
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  /// Throws FieldError when nothing matches.
  virtual GameObject* object(const std::string& path) const = 0;
  virtual const TypeRegistry& registry() const = 0;
};

/// Maps objects of a cloned subtree to their copies (others map to themselves).
using RefRemap = std::function<GameObject*(GameObject*)>;

/// Resource names in fields: pictures, sound clips and animation controllers.
struct Sprite {
  std::string name;
  friend bool operator==(const Sprite&, const Sprite&) = default;
};
struct AudioClip {
  std::string name;
  friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

/// A control's call of a component operation, set in the scene file as
/// {"target": "path", "call": "Type.operation", "arg": 3 | "text"}.
struct Callback {
  Component* target = nullptr;
  const OpInfo* op = nullptr;
  int int_arg = 0;
  std::string text_arg;
  void invoke() const;
};

/// The first component of `object` for which `matches` holds; throws FieldError when none does.
Component* component_matching(GameObject& object, bool (*matches)(const Component&));
Component* same_component_on(GameObject& copy, const Component& original);
Callback read_callback(const nlohmann::json& j, const RefResolver& r);
Color parse_color(const nlohmann::json& j);

template <class M, class Enable = void>
struct FieldCodec;

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_arithmetic_v<M> && !std::is_same_v<M, bool>>> {
  static constexpr bool is_reference = false;
  static void read(const nlohmann::json& j, M& out, const RefResolver&) {
    if (!j.is_number()) throw FieldError("expected a number, got " + j.dump());
    out = j.get<M>();
  }
};

template <>
struct FieldCodec<bool> {
  static constexpr bool is_reference = false;
  static void read(const nlohmann::json& j, bool& out, const RefResolver&) {
    if (!j.is_boolean()) throw FieldError("expected true or false, got " + j.dump());
    out = j.get<bool>();
  }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_enum_v<M>>> {
  static constexpr bool is_reference = false;
  static void read(const nlohmann::json& j, M& out, const RefResolver&) {
    if (!j.is_number_integer()) throw FieldError("expected an integer, got " + j.dump());
    out = static_cast<M>(j.get<int>());
  }
};

template <>
struct FieldCodec<std::string> {
  static constexpr bool is_reference = false;
  static void read(const nlohmann::json& j, std::string& out, const RefResolver&) {
    if (!j.is_string()) throw FieldError("expected a string, got " + j.dump());
    out = j.get<std::string>();
  }
};

template <>
struct FieldCodec<Sprite> {
  static constexpr bool is_reference = false;
  static void read(const nlohmann::json& j, Sprite& out, const RefResolver&) {
    if (!j.is_string() && !j.is_null()) throw FieldError("expected a sprite name, got " + j.dump());
    out.name = j.is_null() ? "" : j.get<std::string>();
  }
};

template <>
struct FieldCodec<AudioClip> {
  static constexpr bool is_reference = false;
  static void read(const nlohmann::json& j, AudioClip& out, const RefResolver&) {
    if (!j.is_string() && !j.is_null()) throw FieldError("expected a sound clip name, got " + j.dump());
    out.name = j.is_null() ? "" : j.get<std::string>();
  }
};

template <>
struct FieldCodec<Color> {
  static constexpr bool is_reference = false;
  static void read(const nlohmann::json& j, Color& out, const RefResolver&) { out = parse_color(j); }
};

template <>
struct FieldCodec<Vec2> {
  static constexpr bool is_reference = false;
  static void read(const nlohmann::json& j, Vec2& out, const RefResolver&) {
    if (!j.is_array() || j.size() != 2) throw FieldError("expected [x, y], got " + j.dump());
    out = {j[0].get<float>(), j[1].get<float>()};
  }
};

template <>
struct FieldCodec<Vec3> {
  static constexpr bool is_reference = false;
  static void read(const nlohmann::json& j, Vec3& out, const RefResolver&) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) throw FieldError("expected [x, y, z], got " + j.dump());
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
  }
};

template <>
struct FieldCodec<GameObject*> {
  static constexpr bool is_reference = true;
  static void read(const nlohmann::json& j, GameObject*& out, const RefResolver& r) {
    if (j.is_null()) {
      out = nullptr;
      return;
    }
    if (!j.is_string()) throw FieldError("expected an object path, got " + j.dump());
    out = r.object(j.get<std::string>());
  }
  static void remap(GameObject*& v, const RefRemap& m) {
    if (v) v = m(v);
  }
  static void forget(GameObject*& v, const DestroyedSet& gone) {
    if (gone.contains(v)) v = nullptr;
  }
};

/// A reference to a component: the path of its object; the object must carry
/// a component of the field's type or of a type derived from it (the first
/// such component is taken, so a `Graphic*` field finds an Image or a Text).
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static constexpr bool is_reference = true;
  static void read(const nlohmann::json& j, T*& out, const RefResolver& r) {
    GameObject* object = nullptr;
    FieldCodec<GameObject*>::read(j, object, r);
    out = object ? dynamic_cast<T*>(component_matching(*object, &is_a)) : nullptr;
  }
  static void remap(T*& v, const RefRemap& m) {
    if (!v) return;
    GameObject* copy = m(&component_owner(*v));
    v = static_cast<T*>(same_component_on(*copy, *v));
  }
  static void forget(T*& v, const DestroyedSet& gone) {
    if (v && gone.contains(static_cast<const Component*>(v))) v = nullptr;
  }

 private:
  static bool is_a(const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }
  static GameObject& component_owner(const Component& c);
};

template <>
struct FieldCodec<Callback> {
  static constexpr bool is_reference = true;
  static void read(const nlohmann::json& j, Callback& out, const RefResolver& r) { out = read_callback(j, r); }
  static void remap(Callback& v, const RefRemap& m);
  /// A call whose target is gone does nothing.
  static void forget(Callback& v, const DestroyedSet& gone) {
    if (gone.contains(v.target)) v.target = nullptr;
  }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static constexpr bool is_reference = FieldCodec<E>::is_reference;
  static void read(const nlohmann::json& j, std::vector<E>& out, const RefResolver& r) {
    if (!j.is_array()) throw FieldError("expected a list, got " + j.dump());
    out.clear();
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      E e{};
      try {
        FieldCodec<E>::read(j[i], e, r);
      } catch (const FieldError& err) {
        throw FieldError("entry " + std::to_string(i) + ": " + err.what());
      }
      out.push_back(std::move(e));
    }
  }
  static void remap(std::vector<E>& v, const RefRemap& m) {
    if constexpr (FieldCodec<E>::is_reference) {
      for (auto& e : v) FieldCodec<E>::remap(e, m);
    }
  }
  /// Entries become null; none is erased, so indices keep their meaning.
  static void forget(std::vector<E>& v, const DestroyedSet& gone) {
    if constexpr (FieldCodec<E>::is_reference) {
      for (auto& e : v) FieldCodec<E>::forget(e, gone);
    }
  }
};

template <class E, std::size_t N>
struct FieldCodec<std::array<E, N>> {
  static constexpr bool is_reference = FieldCodec<E>::is_reference;
  static void read(const nlohmann::json& j, std::array<E, N>& out, const RefResolver& r) {
    if (!j.is_array() || j.size() != N) throw FieldError("expected a list of " + std::to_string(N) + ", got " + j.dump());
    for (std::size_t i = 0; i < N; ++i) FieldCodec<E>::read(j[i], out[i], r);
  }
  static void remap(std::array<E, N>& v, const RefRemap& m) {
    if constexpr (FieldCodec<E>::is_reference) {
      for (auto& e : v) FieldCodec<E>::remap(e, m);
    }
  }
  static void forget(std::array<E, N>& v, const DestroyedSet& gone) {
    if constexpr (FieldCodec<E>::is_reference) {
      for (auto& e : v) FieldCodec<E>::forget(e, gone);
    }
  }
};

}  // namespace engine

#include "engine/core/component.h"

namespace engine {
template <class T>
GameObject& FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T>>>::component_owner(const Component& c) {
  return c.game_object();
}
}  // namespace engine
