#pragma once

#include <array>
#include <string>

#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/farm/plot_save.h"

namespace game {

class sea_item;
class farm_manager;

/// One fish-farm plot: its crop, its growth by the second and by the wall
/// clock while the farm is not loaded, and the pictures of its state.
class farm : public engine::Component {
 public:

  int farm_number = 0;
  sea_item* item = nullptr;
  int farm_opportunity = 1;
  int remaining_time = 0;
  bool is_farm_Activated = false;
  bool isFarming = false;
  bool is_money_on = false;

  engine::Image* plus = nullptr;
  engine::Image* item1 = nullptr;
  engine::Image* item2 = nullptr;
  engine::Image* item3 = nullptr;
  engine::Image* money = nullptr;
  /// The bubble behind the harvest marker; shown and hidden with it.
  engine::Image* money_bubble = nullptr;
  engine::Image* locked_bg = nullptr;
  engine::Image* lock_img = nullptr;
  engine::Image* farming_effect = nullptr;
  engine::Text* farm_price = nullptr;

  engine::RoutineHandle item_generating;
  /// item_generating is set. Set before the growth routine starts, since it
  /// starts the stage animations at once and they run while growth is set.
  bool has_growth = false;
  /// The frame animation of item1, item2 and item3.
  std::array<engine::RoutineHandle, 3> item_anims;

  static void describe(engine::TypeBuilder<farm>& t);
  void start() override;
  void update(float dt) override;
  void on_disable() override;

  void data_load();
  void farm_data_save();
  void farmReset();
  /// What the plot save writes: the crop only while the plot refers to a record,
  /// and the plot as open when bought or always open by its number.
  PlotRecord saved_record() const;

  /// Sets `growth` as this plot's growth routine and starts it.
  void start_growth(engine::Routine growth);

  engine::Routine Wait_generating();
  engine::Routine Wait_generating_start();
  engine::Routine itemAnim(farm* plot, engine::Image* img);

  // Taps on the plot's pictures, passed on to the farm controller with this plot's number.
  void on_plus();
  void on_info();
  void on_money();
  void on_lock();

  /// Shows or hides the harvest marker and its bubble.
  void show_money(bool shown);
  /// Sets the crop's sprite on the three stage pictures and the harvest marker.
  void set_crop_sprites();
  /// Stage scales: the turtle is wider than it is tall.
  void set_stage_scales();
  /// Starts the frame animation of stage picture `stage` (0 to 2) unless it runs, and shows it.
  void animate_stage(int stage);

  /// Seconds, with fractions, from `lasttime` to `now`; 0 when the text cannot be read or the clock went back.
  static double elapsed_since(const std::string& lasttime, double now);

 private:
  engine::Image* stage(int i) const;
  // The harvest bubble bobs gently around where it was placed.
  float bob_time_ = 0;
  engine::Vec3 money_home_, bubble_home_;
  /// The scene's farm controller (the object named "farm_manager"), or null.
  farm_manager* manager() const;
};

}  // namespace game
