#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_library.h"

namespace engine {

/// Mixes real sound through SDL2_mixer at 44.1 kHz stereo. Clips become
/// mixer chunks straight from the library's samples; music plays as a looping
/// chunk on a channel of its own. When no audio device can be opened it logs
/// one line and keeps time like NullAudioBackend.
class SdlAudioBackend final : public AudioBackend {
 public:
  /// `library` must outlive the back end. Initialises SDL's audio subsystem
  /// itself; SDL_Init for video may come before or after.
  explicit SdlAudioBackend(ClipLibrary& library, int channels = 24);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  /// False when running silently for want of a device.
  bool has_device() const;

  VoiceId play(const std::string& clip, float volume, bool loop, double delay) override;
  void stop(VoiceId voice) override;
  void set_volume(VoiceId voice, float volume) override;
  bool is_playing(VoiceId voice) const override;
  double clip_length(const std::string& clip) const override;
  void update(double dt) override;
  void set_paused(bool paused) override;
  void set_muted(bool muted) override;
  void preload(const std::vector<std::string>& clips) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
