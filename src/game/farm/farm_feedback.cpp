/*
 * Plays the short effects that answer a harvest, a planting and a remittance. The label, coin and
 * splash in the scene are templates, hidden at start: copy_at clones one over the plot, and a
 * routine animates the clone and then destroys it. The remittance banner is a single object used
 * again each time, so a banner still running is stopped before the next begins. The routines step
 * their motion by frame time and set positions, scales and alphas outright, not relative to the
 * last frame.
 */
#include "game/farm/farm_feedback.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/scene_drawer.h"
#include "engine/ui/graphic.h"
#include "game/farm/amount_text.h"
#include "game/state/Zuraviz.h"

namespace game {

namespace {

// The harvest: the label rises this far above the plot while it holds, then fades.
constexpr float kLabelRise = 70;
constexpr double kLabelSeconds = 1.1;
constexpr double kLabelHold = 0.6;
// Coins leave the plot one after another and land in the purse.
constexpr int kCoins = 3;
// With these values the three coins set off at 0.12, 0.21 and 0.30 seconds, and the last lands at
// about 0.85.
constexpr double kCoinStart = 0.12;
constexpr double kCoinGap = 0.09;
constexpr double kCoinFlight = 0.55;
constexpr float kCoinArc = 90;
constexpr float kPurseGrow = 0.12f;
constexpr double kPursePulse = 0.22;
// The planting splash spreads and fades.
constexpr double kSplashSeconds = 0.55;
constexpr float kSplashFrom = 0.55f;
constexpr float kSplashTo = 1.25f;
// The remittance banner pops in, holds while the night lifts, and fades.
constexpr double kBannerPop = 0.18;
constexpr double kBannerHold = 1.9;
constexpr double kBannerFade = 0.4;
constexpr float kBannerFrom = 0.8f;
constexpr double kDayPulseDelay = 0.25;
constexpr float kDayGrow = 0.14f;
constexpr double kDayPulse = 0.35;

// Overwrites alpha through the whole tree, so a graphic that was half transparent by design does
// not keep its own value.
void set_alpha(engine::GameObject& o, float a) {
  for (const auto& c : o.components()) {
    if (auto* g = dynamic_cast<engine::Graphic*>(c.get())) g->color.a = a;
  }
  for (const auto& child : o.children()) set_alpha(*child, a);
}

/// Feedback is seen, never touched: a tap goes through it to the farm.
void let_taps_through(engine::GameObject& o) {
  for (const auto& c : o.components()) {
    if (auto* g = dynamic_cast<engine::Graphic*>(c.get())) g->raycast_target = false;
  }
  for (const auto& child : o.children()) let_taps_through(*child);
}

void set_scale(engine::GameObject& o, float s) { o.transform().local_scale = {s, s, 1}; }

constexpr float kPi = std::numbers::pi_v<float>;

// Fast at first, then slowing: halfway through the time, three quarters of the way is done.
float ease_out(float t) { return 1 - (1 - t) * (1 - t); }

/// Seconds of a routine's own clock, frame by frame.
struct Clock {
  explicit Clock(engine::Engine& e) : engine(e) {}
  engine::Engine& engine;
  double t = 0;
  // Called after each next_frame, so an effect's first frame is drawn at t = 0.
  void tick() { t += engine.delta_time(); }
};

}  // namespace

void farm_feedback::describe(engine::TypeBuilder<farm_feedback>& t) {
  t.field("harvest_label", &farm_feedback::harvest_label)
      .field("flying_coin", &farm_feedback::flying_coin)
      .field("splash", &farm_feedback::splash)
      .field("purse", &farm_feedback::purse)
      .field("day_counter", &farm_feedback::day_counter)
      .field("remittance", &farm_feedback::remittance)
      .field("sent_text", &farm_feedback::sent_text)
      .field("day_text", &farm_feedback::day_text)
      .field("interest_text", &farm_feedback::interest_text)
      .field("coin", &farm_feedback::coin);
}

void farm_feedback::start() {
  for (engine::GameObject* o : {harvest_label, flying_coin, splash, remittance}) engine::set_shown(o, false);
}

// Returns null without an original, and the callers then skip that effect. The copy becomes a
// child of this object, so the plot's position is converted into this object's local space. The
// routine that receives the copy has to destroy it.
engine::GameObject* farm_feedback::copy_at(const engine::GameObject* original, const engine::GameObject& plot) {
  if (!original) return nullptr;
  engine::GameObject* copy = scene().instantiate(*original, &game_object());
  let_taps_through(*copy);
  const engine::Vec2 at = engine::SceneDrawer::frame_to_local(game_object(), engine::SceneDrawer::frame_position_of(plot));
  copy->transform().local_position = {at.x, at.y, 0};
  // The original was hidden by start, so the copy is switched on here, once it is in place.
  copy->set_active(true);
  return copy;
}

void farm_feedback::harvested(const engine::GameObject& plot, int money) {
  // The coins first, so the amount is drawn over them.
  for (int i = 0; i < kCoins; ++i) {
    if (engine::GameObject* c = copy_at(flying_coin, plot)) start_routine(fly(c, kCoinStart + kCoinGap * i));
  }
  if (engine::GameObject* label = copy_at(harvest_label, plot)) {
    if (auto* text = label->get_component_in_children<engine::Text>()) text->text = "+" + grouped(money);
    start_routine(rise(label));
  }
}

void farm_feedback::planted(const engine::GameObject& plot) {
  if (engine::GameObject* s = copy_at(splash, plot)) start_routine(spread(s));
}

void farm_feedback::remitted(int sent, long long interest) {
  if (sent_text) sent_text->text = "Sent " + grouped(sent) + " won";
  // Uses the day as it stands at the call, so the day must be advanced first for the new count to
  // show: day 12 of 30 gives "D-18".
  if (day_text) day_text->text = "D-" + std::to_string(Zuraviz::limit_day - Zuraviz::day);
  if (interest_text) {
    interest_text->text = "Interest +" + grouped(interest) + " won";
    engine::set_shown(interest_text, interest > 0);
  }
  // Two banner routines would fight over the same scale and alpha, and the older one would hide
  // the banner early.
  banner_.stop();
  banner_ = start_routine(show_remittance());
}

engine::Routine farm_feedback::rise(engine::GameObject* label) {
  const engine::Vec3 from = label->transform().local_position;
  Clock clock(engine());
  while (clock.t < kLabelSeconds) {
    const auto k = static_cast<float>(clock.t / kLabelSeconds);
    label->transform().local_position = {from.x, from.y + kLabelRise * ease_out(k), 0};
    // Negative during the hold, which the clamp turns into full opacity. At 0.85 seconds it is
    // 0.25 / 0.5, so the label is half faded.
    const double fade = (clock.t - kLabelHold) / (kLabelSeconds - kLabelHold);
    set_alpha(*label, static_cast<float>(1 - std::clamp(fade, 0.0, 1.0)));
    co_await engine::next_frame();
    clock.tick();
  }
  scene().destroy(label);
}

engine::Routine farm_feedback::fly(engine::GameObject* coin_copy, double delay) {
  // The copy is already active on the plot, so it is made invisible until its turn comes.
  set_alpha(*coin_copy, 0);
  co_await engine::wait_seconds(delay);
  const engine::Vec3 from = coin_copy->transform().local_position;
  // Without a purse the target is the starting point, and the coin just hops up and comes back
  // down.
  engine::Vec2 to{from.x, from.y};
  if (purse) {
    to = engine::SceneDrawer::frame_to_local(game_object(), engine::SceneDrawer::frame_position_of(*purse));
  }
  set_alpha(*coin_copy, 1);
  Clock clock(engine());
  while (clock.t < kCoinFlight) {
    const auto k = static_cast<float>(clock.t / kCoinFlight);
    const float e = k * k;  // slow off the plot, quick into the purse
    const float lift = kCoinArc * std::sin(k * kPi);
    // Halfway through, the coin has covered a quarter of the distance and is lifted by the full
    // arc of 90; the lift is back to zero on landing.
    coin_copy->transform().local_position = {from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * e + lift, 0};
    set_scale(*coin_copy, 1 - 0.3f * k);
    co_await engine::next_frame();
    clock.tick();
  }
  scene().destroy(coin_copy);
  if (coin) coin->play_once();
  // Coins land 0.09 seconds apart but a pulse lasts 0.22, so the previous one is stopped to keep
  // two from setting the purse's scale at once.
  purse_pulse_.stop();
  purse_pulse_ = start_routine(pulse(purse, kPurseGrow, kPursePulse, 0));
}

engine::Routine farm_feedback::spread(engine::GameObject* splash_copy) {
  Clock clock(engine());
  while (clock.t < kSplashSeconds) {
    const auto k = static_cast<float>(clock.t / kSplashSeconds);
    set_scale(*splash_copy, kSplashFrom + (kSplashTo - kSplashFrom) * ease_out(k));
    set_alpha(*splash_copy, 1 - k * k);
    co_await engine::next_frame();
    clock.tick();
  }
  scene().destroy(splash_copy);
}

engine::Routine farm_feedback::show_remittance() {
  if (!remittance) co_return;
  // Alpha and scale are reset here because a banner stopped partway leaves them wherever they
  // were.
  set_alpha(*remittance, 1);
  set_scale(*remittance, kBannerFrom);
  remittance->set_active(true);
  // Runs apart from banner_, so stopping the banner does not cut it off and the day counter still
  // gets back to its normal size.
  start_routine(pulse(day_counter, kDayGrow, kDayPulse, kDayPulseDelay));
  Clock clock(engine());
  while (clock.t < kBannerPop) {
    set_scale(*remittance, kBannerFrom + (1 - kBannerFrom) * ease_out(static_cast<float>(clock.t / kBannerPop)));
    co_await engine::next_frame();
    clock.tick();
  }
  // The loop ends at the first frame past the pop time, so the exact final size is set here.
  set_scale(*remittance, 1);
  co_await engine::wait_seconds(kBannerHold);
  // The clock does not tick during the hold; it is set back to zero to time the fade.
  clock.t = 0;
  while (clock.t < kBannerFade) {
    set_alpha(*remittance, static_cast<float>(1 - clock.t / kBannerFade));
    co_await engine::next_frame();
    clock.tick();
  }
  remittance->set_active(false);
  set_alpha(*remittance, 1);
}

// Swells the object along half a sine wave and back: a grow of 0.12 peaks at 1.12 midway. The
// scale is set outright and ends at 1, so it suits objects whose resting scale is 1. A null object
// is accepted, as purse and day_counter may be unset.
engine::Routine farm_feedback::pulse(engine::GameObject* object, float grow, double seconds, double delay) {
  if (!object) co_return;
  if (delay > 0) co_await engine::wait_seconds(delay);
  Clock clock(engine());
  while (clock.t < seconds) {
    set_scale(*object, 1 + grow * std::sin(static_cast<float>(clock.t / seconds) * kPi));
    co_await engine::next_frame();
    clock.tick();
  }
  set_scale(*object, 1);
}

}  // namespace game
