/*
 * Plays a component's clip through the audio backend and keeps the ids of the voices it started.
 * voice_ holds the current clip's voice, with 0 for none, while overlapping plays collect in
 * one_shots_ until update() drops those that ended. stop() and set_volume() reach both.
 */
#include "engine/audio/sound_source.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

void SoundSource::describe(TypeBuilder<SoundSource>& t) {
  t.field("clip", &SoundSource::clip)
      .field("volume", &SoundSource::volume)
      .field("loop", &SoundSource::loop)
      .field("play_on_awake", &SoundSource::play_on_awake);
}

AudioBackend& SoundSource::backend() const { return engine().audio(); }

void SoundSource::awake() {
  // The scene's own clips are made as it loads, so the first play sounds at once.
  if (!clip.name.empty()) backend().preload({clip.name});
  if (play_on_awake) play();
}

void SoundSource::update(float) {
  std::erase_if(one_shots_, [this](VoiceId v) { return !backend().is_playing(v); });
}

void SoundSource::play() {
  if (voice_) backend().stop(voice_);
  // An empty clip name leaves voice_ at 0, so play() with no clip acts as a stop of the previous
  // voice.
  voice_ = clip.name.empty() ? 0 : backend().play(clip.name, volume, loop, 0);
}

void SoundSource::play_delayed(double delay) {
  if (voice_) backend().stop(voice_);
  voice_ = clip.name.empty() ? 0 : backend().play(clip.name, volume, loop, std::max(0.0, delay));
}

void SoundSource::play_once() {
  if (clip.name.empty()) return;
  // A 0 from the backend is not stored, since 0 stands for no voice. One-shots ignore the loop
  // field, so each can end and be dropped by update().
  if (VoiceId v = backend().play(clip.name, volume, false, 0)) one_shots_.push_back(v);
}

void SoundSource::stop() {
  if (voice_) backend().stop(voice_);
  voice_ = 0;
  for (VoiceId v : one_shots_) backend().stop(v);
  one_shots_.clear();
}

bool SoundSource::is_playing() const {
  if (voice_ && backend().is_playing(voice_)) return true;
  return std::any_of(one_shots_.begin(), one_shots_.end(), [this](VoiceId v) { return backend().is_playing(v); });
}

void SoundSource::set_volume(float v) {
  if (volume == v) return;
  volume = v;
  if (voice_) backend().set_volume(voice_, v);
  for (VoiceId o : one_shots_) backend().set_volume(o, v);
}

}  // namespace engine
