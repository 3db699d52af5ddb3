/*
 * Stands in for a sound device by handing each accepted clip, with its length from the library, to
 * a voice schedule that later calls query by voice. Time moves only in update(); pausing stops
 * that clock but does not keep play() from adding voices.
 */
#include "engine/audio/null_audio_backend.h"

#include <algorithm>

namespace engine {

NullAudioBackend::NullAudioBackend(const ClipLibrary& library) : library_(library) {}

VoiceId NullAudioBackend::play(const std::string& clip, float volume, bool loop, double delay) {
  // An unknown clip gets voice 0 and enters neither the log nor the schedule.
  if (!library_.contains(clip)) {
    return 0;
  }
  play_log_.push_back(clip);
  return schedule_.add(clip, library_.length(clip), std::clamp(volume, 0.0f, 1.0f), loop, delay);
}

void NullAudioBackend::stop(VoiceId voice) { schedule_.remove(voice); }

void NullAudioBackend::set_volume(VoiceId voice, float volume) {
  if (auto* v = schedule_.find(voice)) {
    v->volume = std::clamp(volume, 0.0f, 1.0f);
  }
}

bool NullAudioBackend::is_playing(VoiceId voice) const { return schedule_.is_playing(voice); }

double NullAudioBackend::clip_length(const std::string& clip) const { return library_.length(clip); }

void NullAudioBackend::update(double dt) {
  if (paused_ || dt <= 0) {
    return;  // a paused app's sound stands still
  }
  schedule_.advance(dt);
  schedule_.take_finished();
}

void NullAudioBackend::set_paused(bool paused) { paused_ = paused; }

float NullAudioBackend::volume(VoiceId voice) const {
  const auto* v = schedule_.find(voice);
  // The voice may still be found after it has ended, so the schedule is asked as well.
  return v != nullptr && schedule_.is_playing(voice) ? v->volume : 0.0f;
}

}  // namespace engine
