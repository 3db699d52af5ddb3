#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/lifetime.h"

namespace engine {

/// A pointer to a scene object or a component that is not a declared field:
/// what a component keeps for itself (a spawner's list of the objects it
/// made) or what a routine holds across its waits. Declared reference fields
/// need none of this; the engine clears them.
///
/// get() gives the target while it lives and null once it is gone: from the
/// end of the frame in which it was destroyed, or from its scene's unload,
/// the same moment declared fields are cleared. Reading costs one flag test;
/// copies watch the same target. Main thread only, like everything else.
template <class T>
class Weak {
  static_assert(std::is_same_v<std::remove_cv_t<T>, GameObject> || std::is_base_of_v<Component, T>,
                "Weak<T> watches a GameObject or a component type");

 public:
  Weak() = default;
  Weak(T* target) : target_(target) {  // NOLINT: made from a plain pointer on purpose
    if (target) token_ = lifetime_of(*target).token();
  }

  T* get() const { return token_ && token_->alive ? target_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    target_ = nullptr;
    token_.reset();
  }

 private:
  static const Lifetime& lifetime_of(const GameObject& o) { return o.lifetime(); }
  static const Lifetime& lifetime_of(const Component& c) { return c.lifetime(); }

  T* target_ = nullptr;
  std::shared_ptr<const LifeToken> token_;
};

}  // namespace engine
