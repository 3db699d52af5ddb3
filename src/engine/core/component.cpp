/*
 * Reaches the scene and engine through the owning object and runs the hooks when a component is
 * switched on or off. Routines are started in the scene with this component as owner.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Scene& Component::scene() const { return object_->scene(); }

Engine& Component::engine() const { return object_->scene().engine(); }

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an active object only the flag changes and no hook runs.
  if (!object_ || !object_->active_in_hierarchy()) return;
  if (enabled) {
    if (!awoken_) {
      // Set before the call, so awake() cannot run twice if it toggles the component itself.
      awoken_ = true;
      awake();
    }
    enable_called_ = true;
    on_enable();
    if (!started_) scene().pending_start_.push_back(this);
  } else if (enable_called_) {
    enable_called_ = false;
    on_disable();
  }
}

bool Component::is_active_and_enabled() const {
  return enabled_ && object_ && object_->active_in_hierarchy() && !object_->destroy_pending();
}

RoutineHandle Component::start_routine(Routine routine) {
  return scene().routines().start(std::move(routine), this);
}

void Component::stop_all_routines() { scene().routines().stop_owned_by(this); }

}  // namespace engine
