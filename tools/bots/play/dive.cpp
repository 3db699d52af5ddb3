#include "bots/play/dive.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "bots/harness/eyes.h"
#include "bots/harness/hands.h"
#include "engine/core/engine.h"
#include "engine/core/placement.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/scene_drawer.h"
#include "engine/ui/button.h"
#include "game/sea/sea.h"
#include "game/sea/sea_catch.h"
#include "game/sea/sea_item_manager.h"
#include "game/sea/sea_spots.h"
#include "game/state/Zuraviz.h"
#include "game/state/sea_item.h"

namespace bots {

namespace {

using engine::Vec2;
using Zuraviz = game::Zuraviz;

// The pace of a person on a phone, not of a machine: a new look at the sea
// about twice a second, a thumb on the joystick that aims within about 15
// degrees, a moment between seeing the diver touch a creature and pressing
// the button, and a look at how the catch went before swimming on.
constexpr int kReplanFrames = 27;
constexpr double kAimErrorDegrees = 15;
constexpr int kShortestReaction = 12, kLongestReaction = 24;
constexpr int kLookFrames = 30;
// Half the view's height and width in world units: what is on screen.
constexpr float kHalfViewHeight = 360;
constexpr float kHalfViewWidth = 640;
// Closer than this, the finger eases off so the diver stops on the creature.
constexpr float kEaseDistance = 160;
constexpr float kSlowest = 0.25f;
// Coins, by the part of their name the game recognises.
constexpr int kGold = 10000, kSilver = 5000, kBronze = 3000;
// A goal's worth falls with the distance to it: at this many units it is halved.
constexpr float kHalfWorthDistance = 300;
// The consumables: the net when this many creatures are within its reach,
// the boost for goals farther than this, the double with this many in view.
constexpr float kNetReach = 140;
constexpr int kNetCreatures = 2;
constexpr float kBoostDistance = 600;
constexpr int kDoubleCreatures = 4;
// The time-over panel counts ten seconds; the farm loads after its fade.
constexpr double kDiveEndSeconds = 20;
constexpr double kStartSeconds = 5;
// A dive never lasts longer than this: 100 s of stamina, every item, the panels.
constexpr double kLongestDive = 600;
constexpr float kStaminaItemSeconds = 10;
constexpr int kItemGlanceFrames = 10;
// A thumb moves on the joystick only when its aim is off by this many
// pixels of a travel of about 45: some 10 degrees of direction.
constexpr float kThumbSlack = 8;

struct Goal {
  engine::GameObject* object = nullptr;
  Vec2 at;
  double worth = 0;
  bool coin = false;
  int difficulty = 0;
};

int kind_named(const std::string& name) {
  for (int k = 0; k < kKinds; ++k) {
    if (name == kKindNames[static_cast<std::size_t>(k)]) return k;
  }
  return -1;
}

int coin_worth(const std::string& name) {
  if (name.find("coin_gold") != std::string::npos) return kGold;
  if (name.find("coin_silver") != std::string::npos) return kSilver;
  if (name.find("coin_bronze") != std::string::npos) return kBronze;
  return 0;
}

/// The dive scene's objects the bot looks at, found once: they live as long
/// as the scene, and the bot stops looking when the scene changes.
struct SeaObjects {
  engine::GameObject* block_touch = nullptr;
  engine::GameObject* time_over = nullptr;
  engine::GameObject* item_lock = nullptr;
  engine::GameObject* diver = nullptr;
  engine::GameObject* camera = nullptr;
  engine::GameObject* spots = nullptr;
  engine::GameObject* joystick_base = nullptr;
  engine::GameObject* steering_area = nullptr;
  engine::GameObject* gauge = nullptr;
  engine::GameObject* ball = nullptr;
  engine::GameObject* zone = nullptr;
  game::sea_catch* catcher = nullptr;
  game::sea_item_manager* spawner = nullptr;
  /// The consumables' buttons, by slot (the stamina item is on the time-over panel).
  std::array<engine::Button*, kItems> item_buttons{};

  static SeaObjects of(const Eyes& eyes) {
    SeaObjects o;
    o.block_touch = eyes.find("block_touch");
    o.time_over = eyes.find("panel_timeover");
    o.item_lock = eyes.find("item_button_lock");
    o.diver = eyes.find("zuraviz");
    o.camera = eyes.find("Main Camera");
    o.spots = eyes.find("spots");
    o.joystick_base = eyes.find("joystick_base");
    o.steering_area = eyes.find("steering_area");
    o.gauge = eyes.find("gagebar_bg");
    o.ball = eyes.find("gagebar_ball");
    o.zone = eyes.find("gagebar_in");
    o.catcher = eyes.component<game::sea_catch>("catch_button");
    o.spawner = eyes.component<game::sea_item_manager>("sea_item_manager");
    o.item_buttons[net] = eyes.component<engine::Button>("net_active");
    o.item_buttons[boost] = eyes.component<engine::Button>("boost_active");
    o.item_buttons[double_catch] = eyes.component<engine::Button>("double_active");
    if (!o.block_touch || !o.time_over || !o.diver || !o.spots || !o.joystick_base || !o.steering_area || !o.gauge ||
        !o.ball || !o.catcher) {
      throw BotStuck("the dive is missing a part a player looks at (overlay, diver, creatures, joystick or gauge)");
    }
    return o;
  }
};

class Dive {
 public:
  Dive(Hands& hands, Eyes& eyes, const DiveOrders& orders) : hands_(hands), eyes_(eyes), orders_(orders) {}

  DiveReport run() {
    const auto caught_before = Zuraviz::sea_item_number;
    const int money_before = Zuraviz::money;
    report_.coin_interval = Zuraviz::coin_time;
    begin();
    const float stamina_before = Zuraviz::hp;
    const auto limit = static_cast<std::int64_t>(kLongestDive * 60);
    for (std::int64_t f = 0; eyes_.in("sea"); ++f) {
      if (f > limit) throw BotStuck("the dive did not end");
      step();
    }
    for (int k = 0; k < kKinds; ++k) {
      const auto i = static_cast<std::size_t>(k);
      report_.caught[i] = Zuraviz::sea_item_number[i] - caught_before[i];
    }
    report_.coin_money = Zuraviz::money - money_before;
    // Stamina is seconds of diving; each stamina item gave ten more.
    report_.seconds = stamina_before - std::max(0.0f, Zuraviz::hp) + kStaminaItemSeconds * report_.used[stamina];
    return report_;
  }

 private:
  /// The first dive's tutorial pages, then the start button and its effect.
  void begin() {
    hands_.frames(1);
    sea_ = SeaObjects::of(eyes_);
    for (const char* page : {"page0", "page1", "page2", "page3"}) {
      if (eyes_.shown(std::string("tutorial_parent/") + page)) hands_.tap(std::string("tutorial_parent/") + page);
    }
    hands_.wait_until([&] { return eyes_.shown("start_button"); }, kStartSeconds, "the dive's start button");
    hands_.tap("start_button");
    hands_.wait_until([&] { return !paused(); }, kStartSeconds, "the dive to start");
  }

  bool paused() const { return engine::is_shown(sea_.block_touch); }
  Vec2 diver_at() const { return engine::world_position(*sea_.diver); }
  int items(int slot) const { return Zuraviz::item_inven[static_cast<std::size_t>(slot)]; }

  void step() {
    if (engine::is_shown(sea_.time_over)) return time_over();
    if (paused()) {
      lift();
      hands_.frames(1);
      return;
    }
    if (orders_.use_items && use_items()) return;
    if (touching_a_creature()) return catch_it();
    steer();
  }

  /// Stamina spent: a stamina item if one is held, else the countdown runs out.
  void time_over() {
    lift();
    if (orders_.use_items && items(stamina) > 0 && !engine::is_shown(sea_.item_lock)) {
      hands_.tap("hp_item_button");
      ++report_.used[stamina];
      return;
    }
    hands_.wait_until([&] { return !eyes_.in("sea") || !engine::is_shown(sea_.time_over); }, kDiveEndSeconds,
                      "the time-over countdown");
  }

  std::vector<Goal> in_view() const {
    std::vector<Goal> goals;
    const float view_y = sea_.camera ? engine::world_position(*sea_.camera).y : diver_at().y;
    auto visible = [&](Vec2 p) { return std::abs(p.y - view_y) < kHalfViewHeight && std::abs(p.x) < kHalfViewWidth; };
    {
      for (const auto& spot : sea_.spots->children()) {
        if (!spot->active_in_hierarchy()) continue;
        const auto* record = spot->get_component<game::sea_item>();
        const int kind = record ? kind_named(record->item_name) : -1;
        if (kind < 0) continue;
        const Vec2 p = engine::world_position(*spot);
        if (!visible(p)) continue;
        goals.push_back({spot.get(), p, orders_.worth[static_cast<std::size_t>(kind)], false, record->difficulty});
      }
    }
    if (sea_.spawner) {
      for (engine::GameObject* coin : sea_.spawner->coin_clone) {
        if (!coin || !coin->active_in_hierarchy()) continue;
        const auto* box = coin->get_component<engine::BoxCollider2D>();
        if (box && !box->enabled()) continue;  // already picked up, its label rising
        const Vec2 p = engine::world_position(*coin);
        if (visible(p)) goals.push_back({coin, p, static_cast<double>(coin_worth(coin->name())), true, 0});
      }
    }
    return goals;
  }

  /// The goal worth most for the way to it.
  std::optional<Goal> choose(const std::vector<Goal>& goals) const {
    const Vec2 me = diver_at();
    std::optional<Goal> best;
    double best_score = 0;
    for (const Goal& g : goals) {
      const double d = std::hypot(g.at.x - me.x, g.at.y - me.y);
      const double score = g.worth / (1 + d / kHalfWorthDistance);
      if (score > best_score) {
        best = g;
        best_score = score;
      }
    }
    return best;
  }

  void steer() {
    if (frames_since_plan_++ >= kReplanFrames || !goal_alive()) {
      frames_since_plan_ = 0;
      goal_ = choose(in_view());
      aim_error_ = orders_.random ? std::normal_distribution<double>(0, kAimErrorDegrees)(*orders_.random) : 0;
    }
    const Vec2 me = diver_at();
    Vec2 to;
    float pace = 1;
    if (goal_) {
      Vec2 there = goal_->object ? engine::world_position(*goal_->object) : goal_->at;
      to = {there.x - me.x, there.y - me.y};
      const float d = std::hypot(to.x, to.y);
      if (!goal_->coin) pace = std::clamp(d / kEaseDistance, kSlowest, 1.0f);
    } else {
      // Nothing in view: swim down into the deepest water the suit allows, and across it.
      to = {explore_right_ ? 400.0f - me.x : -400.0f - me.x, -2000.0f - me.y};
      if (std::abs(to.x) < 40) explore_right_ = !explore_right_;
    }
    push_stick(turned(to, aim_error_), pace);
    hands_.frames(1);
  }

  static Vec2 turned(Vec2 v, double degrees) {
    const double a = degrees * 3.14159265358979 / 180;
    const double c = std::cos(a), s = std::sin(a);
    return {static_cast<float>(v.x * c - v.y * s), static_cast<float>(v.x * s + v.y * c)};
  }

  /// Whether the goal's object is still in the scene. A coin is destroyed
  /// once it sinks out of reach, so the pointer is only compared with the
  /// live ones, never followed, until it is found among them.
  bool goal_in_scene() const {
    const engine::GameObject* object = goal_->object;
    if (goal_->coin) {
      if (!sea_.spawner) return false;
      const auto& coins = sea_.spawner->coin_clone;
      return std::find(coins.begin(), coins.end(), object) != coins.end();
    }
    const auto& spots = sea_.spots->children();
    return std::any_of(spots.begin(), spots.end(), [&](const auto& spot) { return spot.get() == object; });
  }

  bool goal_alive() const {
    if (!goal_ || !goal_->object || !goal_in_scene()) return false;
    if (!goal_->object->active_in_hierarchy()) return false;
    if (goal_->coin) {
      const auto* box = goal_->object->get_component<engine::BoxCollider2D>();
      return !box || box->enabled();
    }
    return true;
  }

  /// The finger on the joystick, pushed towards `direction` by `pace` of its
  /// travel. A thumb that already points there stays put.
  void push_stick(Vec2 direction, float pace) {
    const float length = std::hypot(direction.x, direction.y);
    if (length < 1) return lift();
    if (!base_centre_) base_centre_ = engine::SceneDrawer::frame_position_of(*sea_.joystick_base);
    const Vec2 centre = *base_centre_;
    const float travel = 0.25f * sea_.joystick_base->rect_size().x * pace;
    const Vec2 point{centre.x + direction.x / length * travel, centre.y + direction.y / length * travel};
    if (!hands_.finger_held()) {
      if (!steering_area_at(centre)) {
        const engine::GameObject* over = hands_.engine().object_at(centre);
        throw BotStuck("the joystick is covered by '" + (over ? over->path() : std::string("nothing")) + "'");
      }
      hands_.finger_down(centre);
      thumb_ = centre;
    }
    // The thumb holds its place until its aim is off by more than a few pixels.
    if (std::hypot(point.x - thumb_.x, point.y - thumb_.y) < kThumbSlack) return;
    hands_.finger_move(point);
    thumb_ = point;
  }

  bool steering_area_at(Vec2 p) const {
    for (const engine::GameObject* o = hands_.engine().object_at(p); o; o = o->parent()) {
      if (o == sea_.steering_area) return true;
    }
    return false;
  }

  void lift() {
    if (hands_.finger_held()) hands_.finger_up();
  }

  bool touching_a_creature() const {
    return sea_.catcher->catchable && game::sea_catch::target && game::sea_catch::target->active_in_hierarchy();
  }

  /// The catch: the finger leaves the joystick, presses the catch button, and
  /// lets go when the ball is at the window's middle, give or take the skill's error.
  void catch_it() {
    lift();
    std::uniform_int_distribution<int> reaction(kShortestReaction, kLongestReaction);
    hands_.frames(orders_.random ? reaction(*orders_.random) : kShortestReaction);
    if (!touching_a_creature() || paused()) return;
    const auto before = Zuraviz::sea_item_number;
    hands_.press("catch_button");
    if (!engine::is_shown(sea_.gauge)) {
      hands_.release();
      return;
    }
    std::uniform_int_distribution<int> error(-orders_.skill.gauge_error_frames, orders_.skill.gauge_error_frames);
    const int e = orders_.random ? error(*orders_.random) : 0;
    const float middle = sea_.zone ? sea_.zone->transform().local_position.x : 0.4f;
    float last = sea_.ball->transform().local_position.x;
    std::optional<int> release_in;
    for (int f = 0; f < 600 && engine::is_shown(sea_.gauge); ++f) {
      hands_.frames(1);
      const float x = sea_.ball->transform().local_position.x;
      const float v = x - last;
      last = x;
      if (release_in) {
        if (--*release_in <= 0) break;
        continue;
      }
      // Approaching the middle: the frame nearest to it is this many frames away.
      if (v == 0 || (middle - x) / v < -0.5f) continue;
      const int nearest = static_cast<int>(std::lround((middle - x) / v));
      if (nearest + e < 0) continue;  // too late for this pass; the next one
      release_in = nearest + e;
      if (*release_in == 0) break;
    }
    const bool judged = engine::is_shown(sea_.gauge);
    hands_.release();
    if (!judged) return;
    hands_.frames(kLookFrames);
    ++report_.tries;
    for (int k = 0; k < kKinds; ++k) {
      if (Zuraviz::sea_item_number[static_cast<std::size_t>(k)] > before[static_cast<std::size_t>(k)]) {
        ++report_.made;
        break;
      }
    }
    goal_.reset();
  }

  bool usable(int slot) const {
    const engine::Button* b = sea_.item_buttons[static_cast<std::size_t>(slot)];
    return b && b->interactable && b->game_object().active_in_hierarchy();
  }

  /// Uses a consumable when the moment suits it; true when it took frames (one was used or nearly).
  bool use_items() {
    // A glance at the item buttons now and then, not every frame.
    if (++frames_since_items_ < kItemGlanceFrames) return false;
    frames_since_items_ = 0;
    const Vec2 me = diver_at();
    const std::vector<Goal> goals = in_view();
    int near = 0, creatures = 0;
    bool hard_one_near = false;
    for (const Goal& g : goals) {
      if (g.coin) continue;
      ++creatures;
      if (std::hypot(g.at.x - me.x, g.at.y - me.y) < kNetReach) {
        ++near;
        hard_one_near = hard_one_near || g.difficulty >= 3;
      }
    }
    if (items(net) > 0 && (near >= kNetCreatures || hard_one_near) && usable(net)) return press_item("net_active", net);
    if (items(double_catch) > 0 && creatures >= kDoubleCreatures && !game::sea::is_double && usable(double_catch)) {
      return press_item("double_active", double_catch);
    }
    if (items(boost) > 0 && goal_ && std::hypot(goal_->at.x - me.x, goal_->at.y - me.y) > kBoostDistance &&
        usable(boost)) {
      return press_item("boost_active", boost);
    }
    return false;
  }

  bool press_item(const std::string& button, int slot) {
    lift();
    // Lifting the thumb took a frame: the dive may have paused meanwhile, and
    // the next step looks again.
    if (paused() || !usable(slot)) return true;
    hands_.tap(button);
    ++report_.used[static_cast<std::size_t>(slot)];
    return true;
  }

  Hands& hands_;
  Eyes& eyes_;
  const DiveOrders& orders_;
  DiveReport report_;
  SeaObjects sea_;
  std::optional<Vec2> base_centre_;
  Vec2 thumb_;
  std::optional<Goal> goal_;
  int frames_since_plan_ = kReplanFrames;
  double aim_error_ = 0;
  int frames_since_items_ = 0;
  bool explore_right_ = true;
};

}  // namespace

DiveReport dive(Hands& hands, Eyes& eyes, const DiveOrders& orders) { return Dive(hands, eyes, orders).run(); }

std::array<std::array<float, kKinds>, 3> read_zone_weights(Eyes& eyes) {
  std::array<std::array<float, kKinds>, 3> w{};
  for (int k = 0; k < kKinds; ++k) {
    const auto* r = eyes.component<game::sea_item>(std::string("sea_resources/") + kKindNames[static_cast<std::size_t>(k)]);
    if (!r) continue;
    w[0][static_cast<std::size_t>(k)] = r->sea1_prob;
    w[1][static_cast<std::size_t>(k)] = r->sea2_prob;
    w[2][static_cast<std::size_t>(k)] = r->sea3_prob;
  }
  return w;
}

}  // namespace bots
