#pragma once

#include <memory>

namespace engine {

/// Shared between a scene object (or component) and the weak handles to it.
struct LifeToken {
  bool alive = true;
};

/// Carried by every object and component: tells weak handles when the thing
/// is gone. The token is made on first demand, so things nobody watches pay
/// nothing. A copy (a cloned component) is a new thing with a life of its own.
class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) noexcept {}
  Lifetime& operator=(const Lifetime&) noexcept { return *this; }
  ~Lifetime() {
    if (token_) token_->alive = false;
  }

  std::shared_ptr<const LifeToken> token() const {
    if (!token_) token_ = std::make_shared<LifeToken>();
    return token_;
  }

 private:
  mutable std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
