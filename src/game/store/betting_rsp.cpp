/*
 * Plays a game of rock-paper-scissors and its reveal. A click goes through choose to result, which
 * draws the shopkeeper's hand, sets the static rsp_result, picks his line and sound and moves the
 * quest counters. From then on update sees a result and runs hide_effect every frame, which
 * narrows the card and starts the picture's fade. The same static refuses further choices until
 * initial_rsp or on_enable sets it back to none.
 */
#include "game/store/betting_rsp.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/save/pref_store.h"
#include "game/quest/quest_Data.h"
#include "game/state/player_save.h"
#include "game/store/rsp_rules.h"
#include "game/store/shopkeeper_lines.h"

namespace game {

namespace {

using shopkeeper::kDrawLine;
using shopkeeper::kHints;
using shopkeeper::kLossLine;
using shopkeeper::kWinLine;

/// Daily quests "Don't lose 3 times in a row" and "Win 3 times in a row".
constexpr int kUnbeatenQuest = 5;
constexpr int kWinningQuest = 11;

constexpr float kCardScale = 0.8f;
constexpr float kCardSeconds = 0.5f;
constexpr double kBubbleDelay = 0.1;
constexpr double kBubbleHold = 2.5;
constexpr int kBubbleSteps = 5;
constexpr float kBubbleImageScale = 1.3f;
constexpr float kBubbleTextScale = 0.95f;
constexpr float kBubbleScaleStep = 0.01f;
constexpr float kResultAlphaStep = 0.1f;
/// Ten steps of 0.1 add up to a hair above 1 in single precision; that last step still counts.
constexpr float kAlphaSlack = 1e-3f;
constexpr double kSettleSeconds = 0.001;

void show_all(const std::vector<engine::GameObject*>& objects, bool shown) {
  for (engine::GameObject* o : objects) engine::set_shown(o, shown);
}
void show_all(const std::vector<engine::Image*>& images, bool shown) {
  for (engine::Image* i : images) engine::set_shown(i, shown);
}
// An index outside the list, -1 included, gives null instead of reading past the vector.
// result_effect ends at once on such a null.
template <class T>
T* at(const std::vector<T*>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)] : nullptr;
}
void set_scale(engine::Component* c, float s) {
  if (c) c->game_object().transform().local_scale = {s, s, s};
}
void play_once(engine::SoundSource* s) {
  if (s) s->play_once();
}

}  // namespace

void betting_rsp::describe(engine::TypeBuilder<betting_rsp>& t) {
  t.field("seller", &betting_rsp::seller)
      .field("select", &betting_rsp::select)
      .field("hide", &betting_rsp::hide)
      .field("question", &betting_rsp::question)
      .field("blank_bg", &betting_rsp::blank_bg)
      .field("seller_rsp", &betting_rsp::seller_rsp)
      .field("hide_time", &betting_rsp::hide_time)
      .field("result_ui", &betting_rsp::result_ui)
      .field("result_mask", &betting_rsp::result_mask)
      .field("rand_text", &betting_rsp::rand_text)
      .field("seller_text", &betting_rsp::seller_text)
      .field("bubble_seller", &betting_rsp::bubble_seller)
      .field("win", &betting_rsp::win)
      .field("lose", &betting_rsp::lose)
      .field("draw", &betting_rsp::draw)
      .op("clickRock", &betting_rsp::clickRock)
      .op("clickSci", &betting_rsp::clickSci)
      .op("clickPaper", &betting_rsp::clickPaper)
      .op("initial_rsp", &betting_rsp::initial_rsp);
}

void betting_rsp::awake() {
  const float volume = load_float(engine().prefs(), keys::effect_volume, defaults::volume, ranges::volume);
  for (engine::SoundSource* s : {win, lose, draw}) {
    if (s) s->set_volume(volume);
  }
}

// rsp_result is static and outlives the panel's showing; left at an old outcome, it would start
// the reveal in update and make choose refuse the player's hand.
void betting_rsp::on_enable() { rsp_result = rsp::none; }

void betting_rsp::start() {
  rsp_talk();
  initial_rsp();
  engine::set_shown(result_mask, false);
  engine::set_shown(blank_bg, false);
  show_all(select, false);
  show_all(result_ui, false);
}

void betting_rsp::update(float dt) {
  // A draw is 0 and counts as a result, so only negative values mean there is nothing to reveal.
  if (rsp_result < 0) return;
  engine::set_shown(question, false);
  hide_effect(dt);
}

void betting_rsp::initial_rsp() {
  engine::set_shown(result_mask, false);
  engine::set_shown(hide, true);
  show_all(seller_rsp, false);
  show_all(select, false);
  show_all(result_ui, false);
  // hide_effect measures the card's narrowing with this. Kept from the last game at more than half
  // a second, it would hide the next card at once.
  hide_time = 0;
  seller = -1;
  if (hide) hide->transform().local_scale = {kCardScale, kCardScale, 1};
  engine::set_shown(question, true);
  engine::set_shown(blank_bg, false);
  // Stops the reveal in update and lets choose accept a hand again.
  rsp_result = rsp::none;
  rsp_talk();
}

void betting_rsp::rsp_talk() {
  rsp_text.assign(kHints.begin(), kHints.end());
  // The index is used unchecked, so this relies on range leaving out its upper bound and on kHints
  // holding at least one line.
  rand_text = engine().random().range(0, static_cast<int>(rsp_text.size()));
  if (seller_text) seller_text->text = rsp_text[static_cast<std::size_t>(rand_text)];
  start_routine(UI_On(bubble_seller, seller_text));
}

// ---- The player's choice ----

void betting_rsp::clickRock() { choose(rsp::rock); }
void betting_rsp::clickSci() { choose(rsp::scissors); }
void betting_rsp::clickPaper() { choose(rsp::paper); }

void betting_rsp::choose(int hand) {
  // One hand per game: a second choice would count the bet twice.
  if (rsp_result != rsp::none) return;
  engine::set_shown(blank_bg, true);
  engine::set_shown(result_mask, true);
  // The hand's number is also its place in `select`, as the shopkeeper's is in `seller_rsp`, so
  // both lists must follow the order of the rsp constants.
  engine::set_shown(at(select, hand), true);
  result(hand);
}

void betting_rsp::result(int myHand) {
  show_all(seller_rsp, false);
  seller = engine().random().range(0, rsp::kHands);
  engine::set_shown(at(seller_rsp, seller), true);
  // Must come before the count_streak calls, which read the outcome from rsp_result.
  rsp_result = rsp::outcome(myHand, seller);
  switch (rsp_result) {
    case rsp::loss:
      if (seller_text) seller_text->text = kLossLine;
      play_once(lose);
      break;
    case rsp::draw:
      if (seller_text) seller_text->text = kDrawLine;
      play_once(draw);
      break;
    // Whatever is neither a loss nor a draw is treated as a win.
    default:
      if (seller_text) seller_text->text = kWinLine;
      play_once(win);
      break;
  }
  // Both counters are offered every outcome; the step function passed in decides what it does to
  // that streak.
  count_streak(kUnbeatenQuest, keys::quest5, rsp::next_unbeaten_streak);
  count_streak(kWinningQuest, keys::quest11, rsp::next_winning_streak);
}

void betting_rsp::count_streak(int quest, const char* key, int (*next)(int, int)) {
  if (!quest_Data::daily_open(quest)) return;
  engine::PrefStore& store = engine().prefs();
  const int streak = store.get_int(key, 0);
  // A counter at the goal is frozen, so a later loss cannot undo a streak already completed.
  if (streak >= rsp::kStreakGoal) return;
  store.set_int(key, next(streak, rsp_result));
}

// ---- The reveal ----

void betting_rsp::hide_effect(float dt) {
  // Falls from 1 to 0 over kCardSeconds: at 0.25 s it is 0.5 and the card is 0.4 wide. The factor
  // 2 is 1 / kCardSeconds, so the two must change together. Past that time t is negative, but the
  // card is hidden in the same call, before a mirrored one could show.
  const float t = 1 - 2 * hide_time;
  if (hide) hide->transform().local_scale = {kCardScale * t, kCardScale, 1};
  if (hide_time > kCardSeconds) engine::set_shown(hide, false);
  // Added after use, so the first frame of the reveal still has the card at full width.
  hide_time += dt;
  start_routine(result_effect(at(result_ui, rsp_result)));
}

engine::Routine betting_rsp::result_effect(engine::Image* img) {
  if (!img) co_return;
  img->game_object().set_active(true);
  img->color = {1, 1, 1, 0.1f};
  co_await engine::next_frame();
  // The picture's own alpha: a new fade starts every frame while the result
  // shows, and each one lifts the same picture until it is opaque.
  while (true) {
    // A lone fade goes from 0.1 to 1 in nine steps; the next sum, 1.1, is past the slack and ends
    // the loop. The min below trims the rounding excess that the slack lets through.
    const float alpha = img->color.a + kResultAlphaStep;
    if (alpha > 1 + kAlphaSlack) break;
    img->color.a = std::min(alpha, 1.0f);
    co_await engine::next_frame();
  }
  co_await engine::wait_seconds(kSettleSeconds);
}

engine::Routine betting_rsp::UI_On(engine::Image* image, engine::Text* text) {
  co_await engine::wait_seconds(kBubbleDelay);
  engine::set_shown(image, true);
  engine::set_shown(text, true);
  // Grows both a little each frame: the bubble from 1.3 to 1.34 and its text from 0.95 to 0.99.
  for (int i = 0; i < kBubbleSteps; ++i) {
    const float step = kBubbleScaleStep * static_cast<float>(i);
    set_scale(image, kBubbleImageScale + step);
    set_scale(text, kBubbleTextScale + step);
    co_await engine::next_frame();
  }
  co_await engine::wait_seconds(kBubbleHold);
}

}  // namespace game
