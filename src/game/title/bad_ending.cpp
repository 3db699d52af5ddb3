#include "game/title/bad_ending.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/save/pref_store.h"
#include "game/state/Zuraviz.h"
#include "game/state/player_save.h"
#include "game/state/volume_settings.h"
#include "game/title/ending_effects.h"

namespace game {

void bad_ending::describe(engine::TypeBuilder<bad_ending>& t) {
  t.field("text", &bad_ending::text)
      .field("touch", &bad_ending::touch)
      .field("cut0", &bad_ending::cut0)
      .field("cut1", &bad_ending::cut1)
      .field("cut2", &bad_ending::cut2)
      .field("gameover", &bad_ending::gameover)
      .field("interactive", &bad_ending::interactive)
      .field("cut1_sound", &bad_ending::cut1_sound)
      .field("cut2_sound", &bad_ending::cut2_sound)
      .op("restart", &bad_ending::restart);
}

void bad_ending::awake() {
  // However the ending was reached, the game it ends is not continued. Not
  // waited for: the curtain, the way in during play, has written it through
  // already, and an orderly close or a trip to the background waits for it.
  begin_game_over(engine().prefs());
  set_volume(stored_volumes(engine().prefs()).effects, {cut1_sound, cut2_sound});
}

void bad_ending::start() {
  engine::set_shown(touch, false);
  engine::set_shown(interactive, false);
  engine::set_shown(cut0, true);
  engine::set_shown(cut1, false);
  engine::set_shown(cut2, false);
  start_routine(typing());
}

void bad_ending::restart() { restart_game(engine()); }

engine::Routine bad_ending::typing() {
  co_await open_with_days_passed(text, cut1, Zuraviz::day);
  if (cut1_sound) cut1_sound->play_once();
  co_await engine::wait_seconds(3.0);
  co_await fade_out(cut1);
  engine::set_shown(cut1, false);
  engine::set_shown(cut2, true);
  if (cut2_sound) cut2_sound->play_once();
  start_routine(effect_gameover());
}

engine::Routine bad_ending::effect_gameover() {
  co_await pulse(gameover ? &gameover->game_object() : nullptr);
  engine::set_shown(touch, true);
  engine::set_shown(interactive, true);
}

}  // namespace game
