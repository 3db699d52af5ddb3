#include "game/title/story_captions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace game {

namespace {
/// A caption fades out and the next one in over this long each.
constexpr float kFadeSeconds = 0.3f;
}  // namespace

void story_captions::describe(engine::TypeBuilder<story_captions>& t) {
  t.field("cam", &story_captions::cam)
      .field("caption", &story_captions::caption)
      .field("panels", &story_captions::panels)
      .field("lines", &story_captions::lines);
}

int story_captions::panel_in_view() const {
  if (!cam) return -1;
  const float x = cam->game_object().transform().local_position.x;
  int best = -1;
  float nearest = 0;
  for (std::size_t i = 0; i < panels.size(); ++i) {
    if (!panels[i]) continue;
    const float d = std::abs(panels[i]->transform().local_position.x - x);
    if (best < 0 || d < nearest) {
      best = static_cast<int>(i);
      nearest = d;
    }
  }
  return best;
}

void story_captions::start() {
  shown_ = panel_in_view();
  alpha_ = 1;
  if (caption && shown_ >= 0 && static_cast<std::size_t>(shown_) < lines.size()) caption->text = lines[shown_];
}

void story_captions::update(float dt) {
  if (!caption) return;
  const int wanted = panel_in_view();
  const float step = dt / kFadeSeconds;
  if (wanted != shown_) {
    // The old line fades out first; the new one takes its place once it is gone.
    alpha_ = std::max(0.0f, alpha_ - step);
    if (alpha_ <= 0) {
      shown_ = wanted;
      const bool has_line = shown_ >= 0 && static_cast<std::size_t>(shown_) < lines.size();
      caption->text = has_line ? lines[static_cast<std::size_t>(shown_)] : std::string{};
    }
  } else {
    alpha_ = std::min(1.0f, alpha_ + step);
  }
  caption->color.a = alpha_;
}

}  // namespace game
