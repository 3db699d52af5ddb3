#include "game/title/bad_ending.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/store/pref_store.h"
#include "game/state/Zuraviz.h"
#include "game/title/ending_effects.h"
#include "game/title/typed_text.h"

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
  const float volume = engine().prefs().get_float("Effect_volume", 1.0f);
  for (engine::SoundSource* s : {cut1_sound, cut2_sound}) {
    if (s) s->set_volume(volume);
  }
}

void bad_ending::start() {
  show(touch, false);
  show(interactive, false);
  show(cut0, true);
  show(cut1, false);
  show(cut2, false);
  start_routine(typing());
}

void bad_ending::restart() { restart_game(engine()); }

engine::Routine bad_ending::typing() {
  co_await engine::wait_seconds(1.0);
  const std::string line = days_passed_line(Zuraviz::day);
  for (std::size_t i = 0; i < utf16_length(line); ++i) {
    if (text) text->text = utf16_prefix(line, i + 1);
    co_await engine::wait_seconds(kTypeStepSeconds);
  }
  co_await engine::wait_seconds(1.0);
  for (float a : fade_out_steps()) {
    set_opacity(text, a);
    co_await engine::wait_seconds(kFadeStepSeconds);
  }
  show(text, false);
  show(cut1, true);
  for (float a : fade_in_steps()) {
    set_opacity(cut1, a);
    co_await engine::wait_seconds(kFadeStepSeconds);
  }
  if (cut1_sound) cut1_sound->play_once();
  co_await engine::wait_seconds(3.0);
  for (float a : fade_out_steps()) {
    set_opacity(cut1, a);
    co_await engine::wait_seconds(kFadeStepSeconds);
  }
  show(cut1, false);
  show(cut2, true);
  if (cut2_sound) cut2_sound->play_once();
  start_routine(effect_gameover());
}

engine::Routine bad_ending::effect_gameover() {
  for (float s : pulse_scales()) {
    if (gameover) set_uniform_scale(gameover->game_object(), s);
    co_await engine::wait_seconds(kPulseStepSeconds);
  }
  show(touch, true);
  show(interactive, true);
}

}  // namespace game
