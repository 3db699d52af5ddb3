#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/type_registry.h"

namespace engine {

class Image;

/// A frame animation graph read from assets/anims/<name>.json:
/// {"initial": "idle",
///  "states": {"idle": {"frames": ["a1", "a2"], "fps": 4, "loop": true}},
///  "transitions": [{"from": "idle" | "any", "to": "swim", "when": {"is_moving": true}}]}
struct AnimController {
  struct State {
    std::vector<std::string> frames;
    float fps = 8;
    bool loop = true;
  };
  struct Transition {
    std::string from;
    std::string to;
    std::map<std::string, bool> when;
    /// The states named above, resolved at load; `from_state` is null for
    /// "any" (and for a name no state has, which never matches).
    const State* from_state = nullptr;
    const State* to_state = nullptr;
    bool from_any = true;
  };
  std::string name;
  std::string initial;
  std::map<std::string, State> states;
  std::vector<Transition> transitions;

  /// Reads and checks a controller; throws std::runtime_error naming the file.
  static std::shared_ptr<const AnimController> load(const std::string& anims_dir, const std::string& name);
};

/// Plays an animation controller on the image of its object, steered by
/// bool parameters.
class Animator : public Component {
 public:
  std::string controller;

  static void describe(TypeBuilder<Animator>& t) { t.field("controller", &Animator::controller); }
  void awake() override;
  void update(float dt) override;

  void set_bool(const std::string& name, bool value) { params_[name] = value; }
  bool get_bool(const std::string& name) const;
  /// Switches to another controller (as when one creature's animation is
  /// given to another object); the parameters stay.
  void set_controller(const std::string& name);
  const std::string& state() const { return state_; }

 private:
  void enter(const std::string& state);
  void show_frame();

  std::shared_ptr<const AnimController> graph_;
  std::map<std::string, bool> params_;
  std::string state_;
  /// The state's entry in graph_, which the shared graph keeps alive.
  const AnimController::State* state_entry_ = nullptr;
  float time_ = 0;
  Image* image_ = nullptr;  ///< on this animator's own object, so it lives as long as the animator
};

}  // namespace engine
