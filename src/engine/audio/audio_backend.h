#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Handle of one playing (or scheduled) sound; 0 is never a valid voice.
using VoiceId = std::uint32_t;

/// Plays synthesised clips by name. The SDL back end mixes real sound; the
/// null back end only keeps time, so is-playing works on the virtual clock.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts `clip` after `delay` seconds (0: now). Unknown clips play nothing
  /// and return 0.
  virtual VoiceId play(const std::string& clip, float volume, bool loop, double delay) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void set_volume(VoiceId voice, float volume) = 0;
  /// True from play() until the clip ends or is stopped, including the delay.
  virtual bool is_playing(VoiceId voice) const = 0;
  /// Length of a clip in seconds, 0 when unknown.
  virtual double clip_length(const std::string& clip) const = 0;
  /// Advances by one frame's time; called once per frame.
  virtual void update(double dt) = 0;
  /// Pauses or resumes every voice, for the app going to the background
  /// (when the game stops too): sound and its time stand still.
  virtual void set_paused(bool paused) = 0;
  /// Silences or restores all output while time runs on, for a window out of
  /// focus while the game goes on: voices start and end as they would, unheard.
  virtual void set_muted(bool muted) = 0;
  /// Renders these clips ahead on background threads, so their first play does not wait.
  virtual void preload(const std::vector<std::string>& /*clips*/) {}
};

}  // namespace engine
