#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/state/volume_settings.h"

namespace engine {
class GameObject;
}

namespace game {

class farm;
class farm_feedback;
class UI_manager;

/// The farm scene's controller: it binds the scene's controls to the day
/// cycle, the ATM remittance, the settings, the village buttons and the
/// fish-farm plots, and schedules their routines. The rules it applies live in
/// plain units: remittance.h (keypad, warning, interest), day_cycle.h (the day
/// advance and the endings), plot_save.h (plot keys, always-open plots) and
/// state/player_save.h (the farm load and save). The village buttons are in
/// farm_manager_village.cpp, the plot operations in farm_manager_plots.cpp.
class farm_manager : public engine::Component {
 public:
  /// Run when a village button's release animation ends.
  using SceneChange = std::function<void()>;

  // Lock flags restored by the farm load; nothing reads them to allow or refuse.
  static inline bool is_repay_locked = false;
  static inline bool is_sea_locked = false;
  /// The nine resource records (children of `sea_item_parent`), rebuilt on each
  /// enable; owned by the farm scene and emptied when it unloads.
  static inline std::vector<engine::GameObject*> sea_items;

  // ---- Day cycle and remittance ----
  UI_manager* ui_manager = nullptr;  ///< "UI_manager" in scene files
  engine::GameObject* UI = nullptr;
  engine::Text* day = nullptr;
  engine::Text* money = nullptr;
  engine::Text* debt = nullptr;
  engine::Text* debt_repay = nullptr;
  engine::Text* money_repay = nullptr;
  engine::Text* sending_amount_repay = nullptr;
  engine::Text* entire_debt = nullptr;
  engine::Text* interest = nullptr;
  engine::Text* payed = nullptr;
  engine::Text* balance = nullptr;
  engine::Text* today = nullptr;
  engine::Text* interest_warning = nullptr;
  int activation_cost = 0;
  int sending_int = 0;
  int sending_limit = 0;
  std::string sending_str;
  engine::Slider* bgm_volume = nullptr;
  engine::Slider* effect_volume = nullptr;
  engine::SoundSource* bgm = nullptr;
  engine::SoundSource* button_click = nullptr;
  engine::SoundSource* popup_click = nullptr;
  engine::SoundSource* expand_click = nullptr;
  engine::SoundSource* request_denied = nullptr;
  engine::SoundSource* get_money = nullptr;
  engine::SoundSource* trashing = nullptr;
  engine::SoundSource* next_day = nullptr;
  engine::SoundSource* debt_sending = nullptr;
  engine::SoundSource* num_pad = nullptr;
  engine::SoundSource* icon_click = nullptr;
  engine::SoundSource* item_click = nullptr;
  engine::SoundSource* farm_money = nullptr;
  engine::AudioClip farm_night_BGM;
  engine::AudioClip farm_day_BGM;
  engine::Image* farm_night = nullptr;
  engine::Image* repay_active = nullptr;
  engine::Image* sea_active = nullptr;
  engine::Image* sea_inactive = nullptr;
  engine::Image* market = nullptr;
  engine::Image* Switch = nullptr;
  engine::GameObject* Scrollbar_tuto = nullptr;
  /// Shows harvests, plantings and remittances as they happen; optional.
  farm_feedback* feedback = nullptr;

  // ---- Village buttons: the last scaling routine of each ----
  engine::RoutineHandle sea_scaling;
  engine::RoutineHandle repay_scaling;
  engine::RoutineHandle market_scaling;

  // ---- Fish-farm plots ----
  std::vector<farm*> farms;
  std::vector<engine::GameObject*> farmable_items;
  engine::GameObject* sea_item_parent = nullptr;
  std::vector<engine::Text*> item_count;
  engine::Text* name_info = nullptr;
  engine::Text* time_info = nullptr;
  int chosen_item = 0;
  int chosen_farm = 0;
  int trash_farm_num = 0;
  bool is_chosen = false;
  engine::RoutineHandle current_Info;
  /// Where the planting entries were authored; the entries held are laid into these in order.
  std::vector<engine::Vec3> planting_slots;

  static void describe(engine::TypeBuilder<farm_manager>& t);

  void on_enable() override;
  void start() override;
  void update(float dt) override;
  void on_disable() override;

  // ---- Day cycle and remittance (farm_manager.cpp) ----
  void today_work();
  void repay();
  void number_pad(const std::string& s);
  void backspace();
  void repay_clear();
  void send_money();
  void repay_interest();
  void setting();
  void SwitchSoundFX();
  void restart_bttn();
  void farm_reset();
  void ask_quit();
  void game_quit();
  void button_sound();
  void go_sea();
  void go_market();
  void effect_sound_ctrl();
  void bgm_sound_ctrl();
  /// The farm load (player state, sliders) and the farm save (adds the plots and the flush).
  void data_load();
  void data_save();

  engine::Routine GoNight();
  engine::Routine GoDay();
  engine::Routine fadein(engine::Image* img);
  engine::Routine fadeout(engine::Image* img);
  engine::Routine bad_ending();
  engine::Routine happy_ending();

  // ---- Village buttons (farm_manager_village.cpp) ----
  void OnSeaPointerDown();
  void OnSeaPointerUp();
  void OnRepayPointerDown();
  void OnRepayPointerUp();
  void OnMarketPointerDown();
  void OnMarketPointerUp();
  engine::Routine ChangeScale(engine::Image* img, engine::Vec3 startScale, engine::Vec3 endScale, SceneChange changeScene);

  // ---- Fish-farm plots (farm_manager_plots.cpp) ----
  /// Writes name, price and growth time of each record into the planting list.
  void fill_planting_list();
  void show_farmable_item(int farm_index);
  void choose_item(int index);
  void start_farming();
  void farming_info(int index);
  void Ask_trash();
  void trash_farm();
  void Ask_expand_farm(int index);
  void Activate_farm();
  void farming_money(int index);
  int Activated_farm_number() const;
  engine::Routine Farm_remaining_time(int index);
  engine::Routine FadeOut(engine::Image* image, engine::Image* image2, engine::Image* image3, float sec);

 private:
  /// The ending curtain, shared by both endings.
  engine::Routine ending(double step_wait, std::string scene_name);
  /// Money and debt fall, the day advances; the part both remittances share.
  void finish_day();
  void show_sending_amount();
  /// The settings panel's two sliders (1 without them).
  Volumes slider_volumes() const;
};

}  // namespace game
