/*
 * Opens panels over a shared backdrop and floats a label for lost stamina. open() and open_panel()
 * start UI_On(), which closes everything, waits, shows backdrop and panel, and may close them
 * again after a time. UIs is indexed by UIstate, with the backdrop in slot 0, and currentState
 * holds the last panel asked for until AllUIoff() clears it.
 */
#include "game/farm/UI_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/state/Zuraviz.h"

namespace game {

namespace {
// The pop-in: five frames growing from 0.95 to 0.99.
constexpr int kPopFrames = 5;
constexpr double kPopStart = 0.95;
constexpr double kPopStep = 0.01;
constexpr double kOpenDelay = 0.1;
// The stamina-loss label rises this far, three times faster than a second, then lingers.
constexpr float kLabelRise = 40;
constexpr float kLabelSpeed = 3;
constexpr double kLabelLinger = 0.3;
}  // namespace

void UI_manager::describe(engine::TypeBuilder<UI_manager>& t) {
  t.field("UIs", &UI_manager::UIs)
      .field("hp_minus", &UI_manager::hp_minus)
      .op("AllUIoff", &UI_manager::AllUIoff)
      .op("UIoff", &UI_manager::UIoff)
      .op("UI_On", &UI_manager::open_panel);
}

void UI_manager::start() {
  if (hp_minus) hp_minus->game_object().set_active(false);
}

engine::Image* UI_manager::panel(int index) const {
  // The sign is tested before the cast, as a negative index would turn into a huge unsigned one.
  if (index < 0 || static_cast<std::size_t>(index) >= UIs.size()) return nullptr;
  return UIs[static_cast<std::size_t>(index)];
}

void UI_manager::open(UIstate uistate, bool closes_itself) {
  start_routine(UI_On(uistate, closes_itself, kNoticeSeconds));
}

void UI_manager::open_panel(int index) {
  // The operation takes a plain number, so it is checked before it becomes a UIstate.
  if (index < 0 || index >= kPanelCount) return;
  open(static_cast<UIstate>(index));
}

engine::Routine UI_manager::UI_On(UIstate uistate, bool AutoUIOff, float seconds) {
  // This resets currentState to None, so it has to come before the assignment.
  AllUIoff();
  currentState = uistate;
  co_await engine::wait_seconds(kOpenDelay);
  engine::Image* backdrop = panel(0);
  engine::Image* shown = panel(static_cast<int>(uistate));
  if (backdrop) backdrop->game_object().set_active(true);
  // With no panel in that slot, just the backdrop is shown.
  if (!shown) co_return;
  shown->game_object().set_active(true);
  for (int i = 0; i < kPopFrames; ++i) {
    // The scales are 0.95, 0.96, 0.97, 0.98 and 0.99; this routine leaves the panel at the last.
    const auto s = static_cast<float>(kPopStart + kPopStep * i);
    shown->game_object().transform().local_scale = {s, s, s};
    co_await engine::next_frame();
  }
  if (!AutoUIOff) co_return;
  co_await engine::wait_seconds(seconds);
  // The backdrop goes with the notice, so the next tap reaches the farm;
  // currentState stays, as the callers that skip a current panel expect.
  shown->game_object().set_active(false);
  if (backdrop) backdrop->game_object().set_active(false);
}

void UI_manager::AllUIoff() {
  for (engine::Image* p : UIs) {
    if (p) p->game_object().set_active(false);
  }
  currentState = UIstate::None;
}

void UI_manager::UIoff(int index) {
  if (engine::Image* p = panel(index)) p->game_object().set_active(false);
}

engine::Routine UI_manager::HPminus(int value) {
  // Taken before the label check, so the loss counts even without a label.
  Zuraviz::hp -= static_cast<float>(value);
  if (!hp_minus) co_return;
  engine::GameObject& label = hp_minus->game_object();
  hp_minus->text = "-" + std::to_string(value);
  label.set_active(true);
  const engine::Vec3 start = label.transform().local_position;
  float t = 0;
  while (t <= 1) {
    // At t of 0.5 the label is 20 above its start.
    label.transform().local_position = {start.x, start.y + kLabelRise * std::clamp(t, 0.0f, 1.0f), 0};
    t += engine().delta_time() * kLabelSpeed;
    co_await engine::next_frame();
  }
  co_await engine::wait_seconds(kLabelLinger);
  label.set_active(false);
  // Put back so the next loss rises from the same place.
  label.transform().local_position = {start.x, start.y, 0};
}

}  // namespace game
