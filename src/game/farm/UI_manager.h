#pragma once

#include <vector>

#include "engine/core/routine.h"
#include "engine/core/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

/// The farm scene's panel switcher: one modal panel at a time over the
/// village, opened with a short pop-in, all closed at once.
class UI_manager : public engine::Component {
 public:
  /// Also the panel's index in `UIs`.
  enum class UIstate {
    UIbackground = 0,
    farm_info,
    farmable_item,
    trash,
    expand,
    repay,
    go_sea,
    interest_warning,
    no_money,
    ask_quit,
    setting,
    restart,
    ending,
    today_work,
    no_item,
    no_HP,
    todayFinished,
    quest,
    questPopup,
    None
  };
  static constexpr int kPanelCount = static_cast<int>(UIstate::None);
  /// How long a panel opened by the game's operations stays before a self-closing notice hides it.
  static constexpr float kNoticeSeconds = 2;

  /// The panel most recently opened; None after every close-all. Survives scene loads.
  static inline UIstate currentState = UIstate::None;

  std::vector<engine::Image*> UIs;
  engine::Text* hp_minus = nullptr;

  static void describe(engine::TypeBuilder<UI_manager>& t);
  void start() override;

  /// Opens panel `uistate` with its pop-in: the one way to open a panel. It
  /// starts UI_On as a routine of this switcher, with the game's notice time;
  /// a notice that closes itself passes `closes_itself`.
  void open(UIstate uistate, bool closes_itself = false);
  /// The pop-in routine that open() starts; start it yourself only to await it.
  engine::Routine UI_On(UIstate uistate, bool AutoUIOff, float seconds);
  void AllUIoff();
  void UIoff(int index);
  engine::Routine HPminus(int value);

 private:
  engine::Image* panel(int index) const;
  /// open() for scene bindings, which pass the panel's number.
  void open_panel(int index);
};

}  // namespace game
