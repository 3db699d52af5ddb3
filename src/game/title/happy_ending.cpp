/*
 * Plays the good ending as a chain of routines. awake marks the game as over, start sets the first
 * picture and launches typing, and typing hands over to effect_gameclear once the last cut is up.
 * The restart control stays hidden until the pulse has ended.
 */
#include "game/title/happy_ending.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/state/Zuraviz.h"
#include "game/state/player_save.h"
#include "game/title/ending_effects.h"

namespace game {

void happy_ending::describe(engine::TypeBuilder<happy_ending>& t) {
  t.field("text", &happy_ending::text)
      .field("touch", &happy_ending::touch)
      .field("cut0", &happy_ending::cut0)
      .field("cut1", &happy_ending::cut1)
      .field("cut2", &happy_ending::cut2)
      .field("cut3", &happy_ending::cut3)
      .field("gameclear", &happy_ending::gameclear)
      .field("interactive", &happy_ending::interactive)
      .field("twinkle1", &happy_ending::twinkle1)
      .field("twinkle2", &happy_ending::twinkle2)
      .op("restart", &happy_ending::restart);
}

void happy_ending::awake() {
  // However the ending was reached, the game it ends is not continued (not
  // waited for: see bad_ending::awake).
  begin_game_over(engine().prefs());
}

// Sets every picture explicitly, so the sequence does not depend on what the scene file left
// visible. cut0 stays shown throughout.
void happy_ending::start() {
  engine::set_shown(touch, false);
  engine::set_shown(interactive, false);
  engine::set_shown(cut0, true);
  engine::set_shown(cut1, false);
  engine::set_shown(cut2, false);
  engine::set_shown(cut3, false);
  start_routine(typing());
}

void happy_ending::restart() { restart_game(engine()); }

// With a two-digit day the opening takes 5.5 s and the two cuts another 10 s, so cut3 appears
// after about 15.5 s and the restart control 5 s later.
engine::Routine happy_ending::typing() {
  co_await open_with_days_passed(text, cut1, Zuraviz::day);
  co_await engine::wait_seconds(4.0);
  co_await fade_out(cut1);
  engine::set_shown(cut1, false);
  engine::set_shown(cut2, true);
  co_await fade_in(cut2);
  co_await engine::wait_seconds(3.0);
  co_await fade_out(cut2);
  engine::set_shown(cut2, false);
  engine::set_shown(cut3, true);
  start_routine(effect_gameclear());
}

engine::Routine happy_ending::effect_gameclear() {
  // Started rather than awaited: twinkles does not return, so awaiting it would hold back the
  // pulse and the restart control.
  start_routine(twinkles());
  co_await pulse(gameclear ? &gameclear->game_object() : nullptr);
  engine::set_shown(touch, true);
  engine::set_shown(interactive, true);
}

// Alternates the two pictures with a period of 1 s. One is hidden before the other is shown, which
// also settles the first pass if both began visible.
engine::Routine happy_ending::twinkles() {
  for (;;) {
    engine::set_shown(twinkle2, false);
    engine::set_shown(twinkle1, true);
    co_await engine::wait_seconds(0.5);
    engine::set_shown(twinkle1, false);
    engine::set_shown(twinkle2, true);
    co_await engine::wait_seconds(0.5);
  }
}

}  // namespace game
