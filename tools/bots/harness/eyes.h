#pragma once

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace bots {

class Session;

/// What the player sees: which scene is up, which controls are shown, what
/// the labels say, and the components behind them (a price tag, a plot, a
/// quest record). Read only; nothing here changes the game.
class Eyes {
 public:
  explicit Eyes(Session& session) : session_(session) {}

  bool game_running() const;
  /// The scene on screen; empty while the game is closed.
  std::string scene() const;
  bool in(const std::string& scene_name) const { return scene() == scene_name; }
  /// The named object, or null (also while the game is closed).
  engine::GameObject* find(const std::string& name) const;
  bool shown(const std::string& name) const;
  /// The label's text; empty when there is no such label.
  std::string text(const std::string& name) const;
  template <class T>
  T* component(const std::string& name) const {
    engine::GameObject* o = find(name);
    return o ? o->get_component<T>() : nullptr;
  }

 private:
  Session& session_;
};

}  // namespace bots
