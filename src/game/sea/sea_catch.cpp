/*
 * Decides whether the diver catches a creature, by a timed press or with the net, and plays what
 * follows. A press shows the gauge for the target's difficulty, and the release compares the
 * ball's position with that difficulty's window. A bubble then takes a caught creature away, while
 * a missed one fades out. The shared catchable flag is cleared when an outcome begins and set
 * again once a creature has been hidden, so presses in between do nothing. The net skips the gauge
 * and takes the touched spots collected in targets.
 */
#include "game/sea/sea_catch.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/save/pref_store.h"
#include "game/sea/sea.h"
#include "game/sea/sea_spots.h"
#include "game/state/Zuraviz.h"
#include "game/state/volume_settings.h"

namespace game {

namespace {

struct Window {
  float zone_scale;
  float min;
  float max;
};
/// By difficulty 1 to 4: every window is centred on 0.4 with a half-width of
/// 0.285 times the drawn zone's scale.
constexpr Window kWindows[] = {{3.3f, -0.54f, 1.34f}, {2.3f, -0.255f, 1.055f}, {1.8f, -0.113f, 0.913f}, {1.2f, 0.0584f, 0.742f}};
// A target without a record has difficulty 0 and gets null here, in which case show_gagebar opens
// no gauge.
const Window* window_for(int difficulty) {
  return difficulty >= 1 && difficulty <= 4 ? &kWindows[difficulty - 1] : nullptr;
}

constexpr engine::Vec3 kBallRest{0, 0, -2};
constexpr double kBubbleStep = 0.05;
constexpr int kBubbleSteps = 8;  ///< counted from 0: nine steps
constexpr int kBubblePopStep = 6;
constexpr float kBubbleGrowth = 0.2f;
constexpr double kBubbleLinger = 0.6;
constexpr float kRiseHeight = 0.85f;
constexpr float kRiseSeconds = 0.3f;
constexpr double kPictureLinger = 0.5;
constexpr float kFadeSeconds = 1;
constexpr double kBlinkSeconds = 0.5;
constexpr float kBlinkAlpha = 0.5f;
constexpr float kSplashSeconds = 0.03f;
constexpr float kBlotGrow = 50;
constexpr float kLastBlotGrow = 100;
constexpr double kBlotGap = 0.15;
constexpr double kInkLinger = 2;
constexpr float kBlotFadeSeconds = 0.5f;
constexpr float kBlotRest = 20;
constexpr float kLastBlotRest = 50;
constexpr float kNetStartScale = 0.5f;
constexpr int kNetSteps = 50;
constexpr float kNetGrowth = 0.01f;
constexpr double kNetStep = 0.01;
constexpr double kNetLinger = 0.1;
constexpr double kNetBubbleGap = 0.1;
constexpr const char* kCollided = "collided";
constexpr const char* kOctopus = "octopus";
/// The net sounds at half the effects volume.
constexpr float kNetVolume = 0.5f;

void play(engine::SoundSource* s) {
  if (s) s->play_once();
}
void set_color(engine::GameObject* o, engine::Color c) {
  if (!o) return;
  if (auto* image = o->get_component<engine::Image>()) image->color = c;
}
engine::Color color_of(engine::GameObject* o) {
  auto* image = o ? o->get_component<engine::Image>() : nullptr;
  return image ? image->color : engine::Color{};
}
void set_scale(engine::GameObject* o, float x, float y) {
  if (o) o->transform().local_scale = {x, y, 1};
}
sea_spots* spots_of(engine::GameObject* o) { return o ? o->get_component<sea_spots>() : nullptr; }
void set_targeted(engine::GameObject* o, bool on) {
  if (auto* s = spots_of(o)) s->targeted = on;
}
void set_drag(engine::GameObject* diver, float drag) {
  if (!diver) return;
  if (auto* body = diver->get_component<engine::Rigidbody2D>()) body->linear_drag = drag;
}

}  // namespace

void sea_catch::describe(engine::TypeBuilder<sea_catch>& t) {
  describe_templates(t);
  t.field("block_touch", &sea_catch::block_touch)
      .field("obj", &sea_catch::obj)
      .field("gagebar_bg", &sea_catch::gagebar_bg)
      .field("gagebar_in", &sea_catch::gagebar_in)
      .field("gagebar_ball", &sea_catch::gagebar_ball)
      .field("fail_string", &sea_catch::fail_string)
      .field("catch_string", &sea_catch::catch_string)
      .field("catch_double_string", &sea_catch::catch_double_string)
      .field("player", &sea_catch::player)
      .field("ink1", &sea_catch::ink1)
      .field("ink2", &sea_catch::ink2)
      .field("ink3", &sea_catch::ink3)
      .field("net", &sea_catch::net)
      .field("item_catch", &sea_catch::item_catch)
      .field("item_fail", &sea_catch::item_fail)
      .field("ink_1", &sea_catch::ink_1)
      .field("ink_2", &sea_catch::ink_2)
      .field("net_sound1", &sea_catch::net_sound1)
      .op("item_net", &sea_catch::item_net)
      .op("net_effect2", &sea_catch::net_effect2)
      .op("show_gagebar", &sea_catch::show_gagebar)
      .op("catch_or_fail", &sea_catch::catch_or_fail);
}

void sea_catch::start() {
  // A position in this list also indexes Zuraviz::sea_item_number and sea::item_num, so the order
  // of the three must agree.
  sea_item = in_resource_order();
  target = nullptr;
  targets.clear();
  catchable = true;
  if (gagebar_ball) gagebar_ball->transform().local_position = kBallRest;
  for (engine::GameObject* o : {gagebar_bg, fail_string, catch_string, catch_double_string, ink1, ink2, ink3, net}) {
    engine::set_shown(o, false);
  }
  // The dive's controller, whose bag is filled by count. Without it, catches still reach the
  // player's totals.
  component = obj ? obj->get_component<game::sea>() : nullptr;
  const float effects = stored_volumes(engine().prefs()).effects;
  set_volume(effects, {item_catch, item_fail, ink_1, ink_2});
  set_volume(kNetVolume * effects, {net_sound1});
}

void sea_catch::on_enable() {
  scene().track_static(target);
  scene().track_static(targets);
}

void sea_catch::update(float) {
  // Closes the gauge when the target is lost during a press, since no successful release would
  // then hide it.
  if (!target) engine::set_shown(gagebar_bg, false);
}

bool sea_catch::target_catchable() const {
  // A hidden spot is free: whatever its touch left behind, it holds no creature.
  return target && target->active_in_hierarchy() && catchable;
}

void sea_catch::on_pointer_down(const engine::PointerEventData&) {
  if (!target_catchable()) return;
  const auto* record = target->get_component<game::sea_item>();
  difficulty = record ? record->difficulty : 0;
  show_gagebar(difficulty);
  // Ties the release to this press: if the target changes while the pointer is held, the new spot
  // is not marked and on_pointer_up ignores it.
  set_targeted(target, true);
}

void sea_catch::on_pointer_up(const engine::PointerEventData&) {
  const sea_spots* spot = spots_of(target);
  if (!target_catchable() || !spot || !spot->targeted) return;
  engine::set_shown(gagebar_bg, false);
  catch_or_fail(difficulty);
}

void sea_catch::show_gagebar(int d) {
  if (gagebar_ball) gagebar_ball->transform().local_position = kBallRest;
  const Window* w = window_for(d);
  if (!w) return;
  // The drawn zone takes the same scale its window limits were worked out from, so what the player
  // sees agrees with the test in catch_or_fail.
  set_scale(gagebar_in, w->zone_scale, 1);
  engine::set_shown(gagebar_bg, true);
}

int sea_catch::index_of(const engine::GameObject& spot) const {
  const auto* record = spot.get_component<game::sea_item>();
  if (!record) return -1;
  // A template matches when its object's name equals the spot's item_name, so those objects must
  // be named after their items. The loop does not stop at a match, so among duplicates the last
  // one wins; -1 means none matched.
  int found = -1;
  for (std::size_t i = 0; i < sea_item.size(); ++i) {
    if (sea_item[i] && sea_item[i]->game_object().name() == record->item_name) found = static_cast<int>(i);
  }
  return found;
}

void sea_catch::count(int index) {
  if (index < 0 || index >= Zuraviz::kResourceCount) return;
  // With the double item active, a bag of 3 and a total of 12 become 5 and 14. The range check
  // above keeps an unmatched index of -1 away from both arrays.
  const int k = sea::is_double ? 2 : 1;
  const auto i = static_cast<std::size_t>(index);
  if (component) component->item_num[i] += k;
  Zuraviz::sea_item_number[i] += k;
}

void sea_catch::catch_or_fail(int d) {
  if (!target) return;
  const float x = gagebar_ball ? gagebar_ball->transform().local_position.x : 0;
  if (const int i = index_of(*target); i >= 0) idx = i;
  if (const Window* w = window_for(d)) {
    catch_min = w->min;
    catch_max = w->max;
  }
  // Blocks new presses until bubble or fade_out has hidden the creature and sets the flag again.
  catchable = false;
  // Both limits are excluded. At difficulty 4 the window is 0.0584 to 0.742, so a ball at 0.7
  // catches and one at 0.8 misses, although 0.8 would still catch at difficulty 3.
  if (catch_min < x && x < catch_max) {
    count(idx);
    start_routine(bubble(target));
    start_routine(catch_effect());
    return;
  }
  play(item_fail);
  // The routines receive the creature itself, so they finish on the right one even if target
  // changes meanwhile.
  engine::GameObject* creature = target;
  start_routine(fade_out(creature));
  start_routine(fail_effect());
  const auto* record = creature->get_component<game::sea_item>();
  if (record && record->item_name == kOctopus) start_routine(octopus_ink());
}

engine::Routine sea_catch::bubble(engine::GameObject* creature) {
  // The spot's first child is its bubble.
  engine::GameObject* sphere = creature->child(0);
  if (sphere) {
    sphere->transform().local_scale = {1, 1, 1};
    sphere->set_active(true);
  }
  float growth = 0;
  // Growth is raised after use, so the nine steps show the scales 1, 1.2 and so on up to 2.6. The
  // counter goes up before the pop test, so the creature vanishes at the end of the sixth step,
  // about 0.3 seconds in, with the bubble at scale 2.
  for (int i = 0; i <= kBubbleSteps;) {
    co_await engine::wait_seconds(kBubbleStep);
    set_scale(sphere, growth + 1, growth + 1);
    growth += kBubbleGrowth;
    ++i;
    if (i == kBubblePopStep) {
      play(item_catch);
      set_color(creature, {1, 1, 1, 0});
    }
  }
  engine::set_shown(sphere, false);
  co_await engine::wait_seconds(kBubbleLinger);
  set_targeted(creature, false);
  // Made opaque again in the same step that hides the spot, so it does not flash up, and a
  // creature shown here later is visible and unmarked.
  set_color(creature, {1, 1, 1, 1});
  creature->set_active(false);
  catchable = true;
}

engine::Routine sea_catch::rise(engine::GameObject* picture) {
  engine::set_shown(picture, true);
  float timer = 0, h = 0;
  while (h < kRiseHeight) {
    timer += engine().delta_time() / kRiseSeconds;
    // Height follows elapsed time: after 0.15 seconds it is 0.85 * 0.5 = 0.425. The clamp brings
    // it to exactly 0.85, which ends the loop.
    h = kRiseHeight * engine::clamp01(timer);
    if (picture) picture->transform().local_position = {0, h, 0};
    co_await engine::next_frame();
  }
  co_await engine::wait_seconds(kPictureLinger);
  engine::set_shown(picture, false);
}

engine::Routine sea_catch::catch_effect() { co_await rise(sea::is_double ? catch_double_string : catch_string); }

engine::Routine sea_catch::fade_out(engine::GameObject* creature) {
  engine::Color c = color_of(creature);
  float timer = 0;
  while (c.a > 0) {
    timer += engine().delta_time() / kFadeSeconds;
    c.a = 1 - engine::clamp01(timer);
    set_color(creature, c);
    co_await engine::next_frame();
  }
  set_targeted(creature, false);
  set_color(creature, {1, 1, 1, 1});
  creature->set_active(false);
  catchable = true;
}

engine::Routine sea_catch::fail_effect() {
  set_color(player, {1, 1, 1, kBlinkAlpha});
  // The changed drag lasts for the whole effect, roughly 0.3 seconds of rising, 0.5 of lingering
  // and four blinks of 0.5, so about 2.8 seconds until the last line restores it.
  set_drag(player, kFailDrag);
  co_await rise(fail_string);
  for (const float alpha : {1.0f, kBlinkAlpha, 1.0f, kBlinkAlpha}) {
    set_color(player, {1, 1, 1, alpha});
    co_await engine::wait_seconds(kBlinkSeconds);
  }
  set_color(player, {1, 1, 1, 1});
  set_drag(player, kNormalDrag);
}

engine::Routine sea_catch::splash(engine::GameObject* blot, engine::SoundSource* sound, float grow_to) {
  play(sound);
  engine::set_shown(blot, true);
  float timer = 0;
  // A blot already at full size skips the growth. Otherwise the scale is worked out from 1
  // whatever the blot's resting size: a frame of 0.015 seconds gives 1 + 49 * 0.5 = 25.5 on the
  // way to 50.
  while (blot && blot->transform().local_scale.x < grow_to) {
    timer += engine().delta_time() / kSplashSeconds;
    const float s = 1 + (grow_to - 1) * engine::clamp01(timer);
    set_scale(blot, s, s);
    co_await engine::next_frame();
  }
}

engine::Routine sea_catch::fade_blot(engine::GameObject* blot) {
  engine::Color c = color_of(blot);
  float timer = 0;
  while (blot && c.a > 0) {
    timer += engine().delta_time() / kBlotFadeSeconds;
    c.a = 1 - engine::clamp01(timer);
    set_color(blot, c);
    co_await engine::next_frame();
  }
  engine::set_shown(blot, false);
  set_color(blot, {1, 1, 1, 1});
}

engine::Routine sea_catch::octopus_ink() {
  co_await splash(ink1, ink_1, kBlotGrow);
  co_await engine::wait_seconds(kBlotGap);
  co_await splash(ink2, ink_1, kBlotGrow);
  co_await engine::wait_seconds(kBlotGap);
  co_await splash(ink3, ink_2, kLastBlotGrow);
  co_await engine::wait_seconds(kInkLinger);
  // The blots fade one after another, each taking half a second, so the view clears in about 1.5
  // seconds.
  for (engine::GameObject* blot : {ink1, ink2, ink3}) co_await fade_blot(blot);
  // Without this shrinking, the next splash would find the blots at full size and show them with
  // no growth.
  set_scale(ink1, kBlotRest, kBlotRest);
  set_scale(ink2, kBlotRest, kBlotRest);
  set_scale(ink3, kLastBlotRest, kLastBlotRest);
}

void sea_catch::item_net() {
  int& items = Zuraviz::item_inven[Zuraviz::net];
  if (items < 1) return;
  items -= 1;
  // Spots left from earlier are dropped, so net_effect2 judges only those added since this net was
  // used.
  targets.clear();
  start_routine(start_net());
  start_routine(net_effect1());
}

engine::Routine sea_catch::start_net() {
  play(net_sound1);
  co_return;
}

engine::Routine sea_catch::net_effect1() {
  set_scale(net, kNetStartScale, kNetStartScale);
  engine::set_shown(net, true);
  catchable = false;
  for (int n = 0; n < kNetSteps; ++n) {
    co_await engine::wait_seconds(kNetStep);
    // Runs from 0.5 at the first step to 0.99 at the fiftieth; the full size of 1 is set only as
    // the net is put away.
    const float s = kNetStartScale + kNetGrowth * static_cast<float>(n);
    set_scale(net, s, s);
  }
  net_effect2();
  co_await engine::wait_seconds(kNetLinger);
  co_await engine::wait_seconds(kNetStep);
  set_scale(net, 1, 1);
  engine::set_shown(net, false);
}

void sea_catch::net_effect2() {
  // Only what the net (or the diver) touches now, each spot once, in order.
  std::vector<engine::GameObject*> caught;
  for (engine::GameObject* spot : targets) {
    auto* anim = spot ? spot->get_component<engine::Animator>() : nullptr;
    // Being in targets is not enough: the animator's flag must still be on when the net closes, so
    // a spot that has lost contact is left out.
    if (!anim || !anim->get_bool(kCollided)) continue;
    if (std::find(caught.begin(), caught.end(), spot) == caught.end()) caught.push_back(spot);
  }
  // Stored back because net_effect3 reads its list of spots from this member.
  targets = caught;
  start_routine(net_effect3());
  for (engine::GameObject* spot : caught) {
    if (const int i = index_of(*spot); i >= 0) idx = i;
    count(idx);
  }
}

engine::Routine sea_catch::net_effect3() {
  // Works on a copy because another use of the net clears targets, which could happen while this
  // loop is waiting between bubbles.
  const std::vector<engine::GameObject*> caught = targets;
  // With nothing caught, no bubble will run to set the flag that net_effect1 cleared, and without
  // this line creatures would stay uncatchable.
  if (caught.empty()) catchable = true;
  for (engine::GameObject* spot : caught) {
    // Each bubble takes about a second but they start 0.1 seconds apart, so several play at the
    // same time, each on its own spot.
    start_routine(bubble(spot));
    co_await engine::wait_seconds(kNetBubbleGap);
  }
}

}  // namespace game
