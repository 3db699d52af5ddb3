#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/voice_schedule.h"

namespace engine {

/// Plays nothing and renders nothing, but keeps every voice's time on the
/// clock given to update(), so is_playing() is exact on a virtual clock.
/// For headless runs, tests and screenshots.
class NullAudioBackend final : public AudioBackend {
 public:
  /// Only the clips' lengths are used; `library` must outlive the back end.
  explicit NullAudioBackend(const ClipLibrary& library);

  VoiceId play(const std::string& clip, float volume, bool loop, double delay) override;
  void stop(VoiceId voice) override;
  void set_volume(VoiceId voice, float volume) override;
  bool is_playing(VoiceId voice) const override;
  double clip_length(const std::string& clip) const override;
  void update(double dt) override;
  void set_paused(bool paused) override;
  void set_muted(bool muted) override { muted_ = muted; }
  bool muted() const { return muted_; }

  /// Volume a voice was last given; 0 once it has ended.
  float volume(VoiceId voice) const;
  /// Every clip play() accepted, in order, so tests can check what sounded.
  const std::vector<std::string>& play_log() const { return play_log_; }

 private:
  const ClipLibrary& library_;
  VoiceSchedule schedule_;
  bool paused_ = false;
  bool muted_ = false;
  std::vector<std::string> play_log_;
};

}  // namespace engine
