/*
 * Supplies the timed pieces that the ending components await in turn. The small setters change a
 * graphic or an object at once, and the coroutines over them spread such changes over time. An
 * awaited piece finishes before its caller goes on, so the order of the awaits is the order on
 * screen.
 */
#include "game/title/ending_effects.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/save/pref_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/title/typed_text.h"

namespace game {

std::string days_passed_line(int day) { return "그렇게 " + std::to_string(day) + "일이 지났다..."; }

// Built on the first call and kept for the rest of the program, so the reference stays valid while
// pulse is suspended between two scales.
const std::vector<float>& pulse_scales() {
  static const std::vector<float> scales = [] {
    constexpr int kPhases = 5;
    constexpr int kStepsPerPhase = 20;
    std::vector<float> v;
    for (int phase = 0; phase < kPhases; ++phase) {
      const bool rising = phase % 2 == 0;
      for (int i = 0; i < kStepsPerPhase; ++i) {
        // Phase 0 runs from 0.80 to 0.99 and phase 1 from 1.00 down to 0.81. The last of the 100
        // values is 0.99, which is the size the plate keeps.
        const double s = rising ? 0.8 + 0.01 * i : 1.0 - 0.01 * i;
        v.push_back(static_cast<float>(s));
      }
    }
    return v;
  }();
  return scales;
}

void set_opacity(engine::Graphic* graphic, float a) {
  if (graphic) graphic->color = {1, 1, 1, a};
}

void set_uniform_scale(engine::GameObject& object, float scale) {
  object.transform().local_scale = {scale, scale, scale};
}

engine::Routine fade_out(engine::Graphic* graphic) {
  set_opacity(graphic, 1);
  co_await engine::fade(graphic, kEndingFadeOut);
}

engine::Routine fade_in(engine::Graphic* graphic) {
  set_opacity(graphic, 0);
  co_await engine::fade(graphic, kEndingFadeIn);
}

// A null object still takes the full 100 waits, so whatever follows the pulse appears at the same
// time.
engine::Routine pulse(engine::GameObject* object) {
  for (float s : pulse_scales()) {
    if (object) set_uniform_scale(*object, s);
    co_await engine::wait_seconds(kPulseStepSeconds);
  }
}

engine::Routine open_with_days_passed(engine::Text* text, engine::Image* cut1, int day) {
  co_await engine::wait_seconds(1.0);
  const std::string line = days_passed_line(day);
  // Typed in the language shown, at the pace of the game's own line.
  if (text) text->typing_target = line;
  // For day 30 the line has 15 units, so typing takes 1.5 s. The i + 1 makes the first step show a
  // character rather than an empty line.
  for (std::size_t i = 0; i < utf16_length(line); ++i) {
    if (text) text->text = utf16_prefix(line, i + 1);
    co_await engine::wait_seconds(kTypeStepSeconds);
  }
  co_await engine::wait_seconds(1.0);
  co_await fade_out(text);
  engine::set_shown(text, false);
  engine::set_shown(cut1, true);
  co_await fade_in(cut1);
}

// With the keys gone, start::next_scene reads its default for is_new and takes the path to the
// story.
void restart_game(engine::Engine& engine) {
  engine.prefs().delete_all();
  // A new game must not come back from the disk if the app dies on the title.
  engine.prefs().flush();
  engine.load_scene("start");
}

}  // namespace game
