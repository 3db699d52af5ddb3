#pragma once

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "engine/ui/fade.h"

namespace engine {
class Engine;
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace game {

/// Both endings' pieces: the typed day line, the fades, the title pulse and the restart.

/// "그렇게 30일이 지났다..." for day 30.
std::string days_passed_line(int day);

/// The endings' fades: steps of 0.1 every 0.1 s in single precision, so a
/// fade-out ends at about 0.1 and a fade-in at 0.9, each after 1 s.
inline constexpr engine::Fade kEndingFadeOut = engine::Fade::stepped(1, 0, 0.1f, 0.1);
inline constexpr engine::Fade kEndingFadeIn = engine::Fade::stepped(0, 1, 0.1f, 0.1);

/// Scales of the title pulse, one every 0.05 s: five phases of twenty steps,
/// up from 0.8, down from 1.0, up, down, up.
const std::vector<float>& pulse_scales();
inline constexpr double kTypeStepSeconds = 0.1;
inline constexpr double kPulseStepSeconds = 0.05;

/// White at opacity `a`: the endings only ever change a picture's opacity.
void set_opacity(engine::Graphic* graphic, float a);
void set_uniform_scale(engine::GameObject& object, float scale);

/// `graphic` turned white and faded by kEndingFadeOut or kEndingFadeIn: 1 s.
engine::Routine fade_out(engine::Graphic* graphic);
engine::Routine fade_in(engine::Graphic* graphic);
/// The title pulse on `object`, each scale followed by a 0.05 s wait: 5 s.
engine::Routine pulse(engine::GameObject* object);
/// What both endings open with: wait 1 s, type the days-passed line one
/// UTF-16 unit every 0.1 s, wait 1 s, fade the line out and hide it, then show
/// the first cut and fade it in.
engine::Routine open_with_days_passed(engine::Text* text, engine::Image* cut1, int day);

/// Deletes every stored key, makes that durable and goes back to the title.
void restart_game(engine::Engine& engine);

}  // namespace game
