#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"

namespace engine {

/// The argument a bound control passes to an operation.
struct OpArg {
  enum class Kind { none, integer, text };
  Kind kind = Kind::none;
  int integer = 0;
  std::string text;
};

/// A public operation of a component type that controls and scripts can call by name.
struct OpInfo {
  std::string name;
  OpArg::Kind arg_kind = OpArg::Kind::none;
  std::function<void(Component&, const OpArg&)> call;
};

/// A field that scene files can set.
struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, const RefResolver&)> read;
  /// Re-points references after a clone; null for plain values.
  std::function<void(Component&, const RefRemap&)> remap;
};

/// Nulls what one reference field points at when that is in the set.
using ForgetFn = std::function<void(Component&, const DestroyedSet&)>;

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::function<std::unique_ptr<Component>(const Component&)> clone;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  /// One per reference field, in declaration order: what the engine runs to
  /// clear references to destroyed objects.
  std::vector<ForgetFn> reference_forgets;

  const FieldInfo* field(std::string_view n) const;
  const OpInfo* op(std::string_view n) const;
  bool is_instance(const Component& c) const;
};

/// Declares one component type: its name in scene files, its fields and its
/// operations. Used inside a type's static `describe(TypeBuilder<T>&)`.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

  template <class M, class Owner>
  TypeBuilder& field(std::string name, M Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>, "the field must belong to the type or one of its bases");
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](Component& c, const nlohmann::json& j, const RefResolver& r) {
      FieldCodec<M>::read(j, static_cast<T&>(c).*member, r);
    };
    if constexpr (FieldCodec<M>::is_reference) {
      f.remap = [member](Component& c, const RefRemap& m) { FieldCodec<M>::remap(static_cast<T&>(c).*member, m); };
      info_->reference_forgets.push_back(
          [member](Component& c, const DestroyedSet& gone) { FieldCodec<M>::forget(static_cast<T&>(c).*member, gone); });
    }
    if (info_->field(f.name)) throw std::logic_error("type '" + info_->name + "' declares field '" + f.name + "' twice");
    info_->fields.push_back(std::move(f));
    return *this;
  }

  TypeBuilder& op(std::string name, void (T::*fn)()) {
    return add_op({std::move(name), OpArg::Kind::none, [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); }});
  }
  TypeBuilder& op(std::string name, void (T::*fn)(int)) {
    return add_op(
        {std::move(name), OpArg::Kind::integer, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.integer); }});
  }
  TypeBuilder& op(std::string name, void (T::*fn)(const std::string&)) {
    return add_op(
        {std::move(name), OpArg::Kind::text, [fn](Component& c, const OpArg& a) { (static_cast<T&>(c).*fn)(a.text); }});
  }

 private:
  TypeBuilder& add_op(OpInfo op) {
    // A second operation of one name would silently shadow the first in every binding.
    if (info_->op(op.name)) throw std::logic_error("type '" + info_->name + "' declares operation '" + op.name + "' twice");
    info_->ops.push_back(std::move(op));
    return *this;
  }
  TypeInfo* info_;
};

/// Every component type the scene files may name.
class TypeRegistry {
 public:
  /// Registers T under `name`; T provides `static void describe(TypeBuilder<T>&)`.
  template <class T>
  void add(std::string name) {
    if (find(name)) throw std::logic_error("component type '" + name + "' is registered twice");
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    info->create = [known = info.get()]() -> std::unique_ptr<Component> {
      auto c = std::make_unique<T>();
      c->type_info_ = known;
      return c;
    };
    info->clone = [](const Component& c) -> std::unique_ptr<Component> {
      if constexpr (std::is_copy_constructible_v<T>) {
        return std::make_unique<T>(static_cast<const T&>(c));
      } else {
        throw std::logic_error("component type cannot be cloned");
      }
    };
    TypeBuilder<T> builder(*info);
    T::describe(builder);
    by_type_[info->type] = info.get();
    by_name_[std::move(name)] = std::move(info);
  }

  const TypeInfo* find(std::string_view name) const;
  /// The registered type of `c`, or null for a type never registered.
  const TypeInfo* find(const Component& c) const;
  /// "Type.operation", for scripts and bindings.
  const OpInfo* find_op(std::string_view qualified, const TypeInfo** type_out = nullptr) const;
  const std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& types() const { return by_name_; }

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> by_name_;
  std::map<std::type_index, const TypeInfo*> by_type_;
};

}  // namespace engine
