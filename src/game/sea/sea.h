#pragma once

#include <array>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/state/Zuraviz.h"

namespace game {

/// The dive's controller: the first-dive tutorial, the start effect, the
/// stamina drain, the time-over countdown and the stamina item, the double
/// item, the catch bag, the sunlight and depth gauge, and both ways back to
/// the farm with the player's state written.
///
/// The pause rule of the whole dive: while the full-screen `block_touch`
/// overlay is shown, stamina, pausable waits, cooldowns, creatures, coins and
/// the keyboard all stand still. Every panel shows it.
class sea : public engine::Component {
 public:
  static constexpr int kItemKinds = Zuraviz::kResourceCount;

  /// True while the double item is in effect; false when the scene starts.
  static inline bool is_double = false;

  float countdown = 0;
  engine::Image* return_to_farms_ui = nullptr;
  engine::Image* show_mesh_ui = nullptr;
  engine::Image* timeover_return_ui = nullptr;
  engine::Image* block_touch = nullptr;
  engine::Image* start_button = nullptr;
  engine::Image* item_button_lock = nullptr;
  engine::Image* block_start = nullptr;
  engine::Image* text_window = nullptr;
  engine::Image* next_triangle = nullptr;
  std::array<engine::Sprite, 3> depth_arr;
  engine::Image* depth = nullptr;
  engine::Image* location = nullptr;
  engine::Text* countdown_text = nullptr;
  engine::Text* hp_num_text = nullptr;
  std::array<engine::GameObject*, kItemKinds> items_got{};
  std::array<int, kItemKinds> item_num{};
  std::array<engine::Text*, kItemKinds> item_num_text{};
  engine::Image* sunlight_render = nullptr;
  engine::Vec3 pos;
  int level = 0;
  engine::GameObject* zuraviz = nullptr;
  engine::GameObject* gagebar = nullptr;
  engine::GameObject* tutorial_parent = nullptr;
  std::vector<engine::GameObject*> tutorials;
  engine::GameObject* sunlight = nullptr;
  /// The view whose bottom-left corner the sunlight follows.
  engine::Camera* main_camera = nullptr;
  engine::SoundSource* bgm = nullptr;
  engine::SoundSource* icon_click = nullptr;
  engine::SoundSource* button_click = nullptr;
  engine::SoundSource* ready = nullptr;
  engine::SoundSource* go = nullptr;
  engine::SoundSource* double_sound = nullptr;
  engine::SoundSource* hp_sound = nullptr;
  bool going_farm = false;

  static void describe(engine::TypeBuilder<sea>& t);
  /// A dive the game was launched straight into, with no farm before it to
  /// load the player's state, reads that state from the store first.
  void awake() override;
  void start() override;
  void update(float dt) override;

  // Bound to the scene's controls.
  void sea_start();
  void return_to_farms();
  void return_to_farms_yes();
  void return_to_farms_no();
  void use_hp_item();
  void show_mesh();
  void close_mesh();
  void item_double();
  void next_tutorial(int index);
  void last_tutorial();
  /// Writes the dive's share of the player's state and fades out to the farm.
  void load_farm();
  /// Writes the same keys as load_farm, without fading or leaving.
  void OnDisabled();

  bool paused() const;

 private:
  engine::Routine start_effect();
  engine::Routine start_effect_in();
  engine::Routine start_double();
  engine::Routine fade_out();
  engine::Routine triangle_effect();
  engine::Routine wait(float delay);
  void sunlight_transparency_change();
  void time_over(float dt);
  void write_dive_state();

  /// Set once the dive has started to leave, so the ending runs only once.
  bool leaving_ = false;
};

}  // namespace game
