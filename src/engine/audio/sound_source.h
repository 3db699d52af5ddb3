#pragma once

#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/field_codec.h"
#include "engine/core/type_registry.h"

namespace engine {

/// A sound emitter on a scene object: one current clip with its own voice,
/// plus any number of overlapping one-shots. Volume applies to all of them.
class SoundSource : public Component {
 public:
  AudioClip clip;
  float volume = 1;
  bool loop = false;
  bool play_on_awake = false;

  static void describe(TypeBuilder<SoundSource>& t);
  void awake() override;
  void update(float dt) override;
  void on_disable() override { stop(); }

  /// Starts the current clip from the beginning (stopping it if it played).
  void play();
  /// Plays the current clip after `delay` seconds of frame time.
  void play_delayed(double delay);
  /// Plays the current clip once more, over whatever is playing.
  void play_once();
  void stop();
  /// True while the clip or a one-shot of this source is playing.
  bool is_playing() const;

  const std::string& clip_name() const { return clip.name; }
  /// Switches the current clip; what plays goes on until play() or stop().
  void set_clip(const std::string& name) { clip.name = name; }
  void set_volume(float v);

 private:
  AudioBackend& backend() const;
  VoiceId voice_ = 0;
  std::vector<VoiceId> one_shots_;
};

}  // namespace engine
