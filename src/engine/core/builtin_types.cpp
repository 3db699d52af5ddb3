/*
 * Adds the engine's component classes to a type registry, each under a string equal to its class
 * name. The registry is passed in and no other state is touched, so the caller decides when and
 * into which registry they go.
 */
#include "engine/core/builtin_types.h"

#include "engine/anim/animator.h"
#include "engine/audio/sound_source.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/back_key.h"
#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/hit_area.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/slider_label.h"
#include "engine/ui/text.h"

namespace engine {

void register_builtin_types(TypeRegistry& types) {
  types.add<Image>("Image");
  types.add<Text>("Text");
  types.add<Button>("Button");
  types.add<Slider>("Slider");
  types.add<SliderLabel>("SliderLabel");
  // Scrollbar, like Canvas below, has no header of its own name in the list above; its declaration
  // arrives through one of the others.
  types.add<Scrollbar>("Scrollbar");
  types.add<HitArea>("HitArea");
  types.add<BackKey>("BackKey");
  types.add<EventTrigger>("EventTrigger");
  types.add<Canvas>("Canvas");
  types.add<Camera>("Camera");
  types.add<SoundSource>("SoundSource");
  types.add<Animator>("Animator");
  types.add<Rigidbody2D>("Rigidbody2D");
  types.add<BoxCollider2D>("BoxCollider2D");
}

}  // namespace engine
