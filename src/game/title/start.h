#pragma once

#include <array>

#include "engine/audio/sound_source.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

namespace detail {
/// The title's class is named like the start hook, and a class cannot declare
/// a member of its own name, so the hook reaches it under another one.
class start_hook : public engine::Component {
 public:
  void start() final { on_scene_start(); }

 protected:
  virtual void on_scene_start() = 0;
};
}  // namespace detail

/// The title scene: fixes the screen format, builds the title picture piece by
/// piece, flaps the gulls, blinks the invitation and opens the game.
class start : public detail::start_hook {
 public:
  engine::Image* seagall1 = nullptr;
  engine::Image* seagall2 = nullptr;
  engine::Image* seagall3 = nullptr;
  engine::Image* seagall4 = nullptr;
  engine::Image* seagall5 = nullptr;
  engine::Image* start_button = nullptr;
  engine::Text* press_to_start = nullptr;
  engine::GameObject* title = nullptr;
  engine::GameObject* human = nullptr;
  engine::GameObject* rock = nullptr;
  std::array<engine::GameObject*, 4> cloud{};
  engine::SoundSource* bgm = nullptr;

  static void describe(engine::TypeBuilder<start>& t);
  void awake() override;
  void update(float dt) override;

  /// Continues the saved game, or clears the store and tells the story.
  void next_scene();

  engine::Routine Image_active();
  engine::Routine seagall();
  engine::Routine another_seagall();
  engine::Routine press();
  /// Bobs `posit` up and down for ever; for a floating figure, not launched by the title itself.
  engine::Routine move(engine::GameObject* posit);

 protected:
  void on_scene_start() override;
};

}  // namespace game
