/*
 * Stores voices by id and compares their start and end times with a clock that moves only through
 * advance(). After advancing, ask for due() before take_finished(), because the latter removes any
 * voice past its end, started or not.
 */
#include "engine/audio/voice_schedule.h"

#include <algorithm>

namespace engine {

VoiceId VoiceSchedule::add(std::string clip, double length, float volume, bool loop, double delay) {
  VoiceId id = next_id_++;
  if (next_id_ == 0) {
    next_id_ = 1;  // 0 is never a voice
  }
  Voice v;
  v.id = id;
  v.clip = std::move(clip);
  v.volume = volume;
  v.loop = loop;
  // A negative delay counts as none, so a voice cannot begin in the past.
  v.start = now_ + std::max(delay, 0.0);
  v.length = length;
  voices_[id] = std::move(v);
  return id;
}

VoiceSchedule::Voice* VoiceSchedule::find(VoiceId id) {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

const VoiceSchedule::Voice* VoiceSchedule::find(VoiceId id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

void VoiceSchedule::remove(VoiceId id) { voices_.erase(id); }

bool VoiceSchedule::is_playing(VoiceId id) const {
  const Voice* v = find(id);
  return v != nullptr && now_ < v->end();
}

// Does not mark the voices: the caller sets started, or they are listed again next time. The
// pointers hold until their voice is removed.
std::vector<VoiceSchedule::Voice*> VoiceSchedule::due() {
  std::vector<Voice*> out;
  for (auto& [id, v] : voices_) {
    if (!v.started && v.start <= now_) {
      out.push_back(&v);
    }
  }
  return out;
}

std::vector<VoiceSchedule::Voice> VoiceSchedule::take_finished() {
  std::vector<Voice> out;
  for (auto it = voices_.begin(); it != voices_.end();) {
    // With start 1.0 and length 0.5 a voice leaves once the clock reaches 1.5. A looping voice has
    // an infinite end and leaves only through remove().
    if (now_ >= it->second.end()) {
      out.push_back(std::move(it->second));
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
  return out;
}

bool VoiceSchedule::uses(std::string_view clip) const {
  for (const auto& [id, v] : voices_) {
    if (v.clip == clip) return true;
  }
  return false;
}

}  // namespace engine
