#pragma once

#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

/// The timeline of voices on the frame clock, shared by both back ends: a
/// voice sounds from its start (play time plus delay) for its clip's length,
/// or until stopped when it loops.
class VoiceSchedule {
 public:
  struct Voice {
    VoiceId id = 0;
    std::string clip;
    float volume = 1;
    bool loop = false;
    double start = 0;   ///< clock time the sound begins
    double length = 0;  ///< seconds of one pass
    bool started = false;
    bool waiting = false;  ///< due, but its samples were not ready
    int channel = -1;   ///< mixer channel, SDL only

    double end() const { return loop ? std::numeric_limits<double>::infinity() : start + length; }
  };

  VoiceId add(std::string clip, double length, float volume, bool loop, double delay);
  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;
  void remove(VoiceId id);
  /// From add() until the end, delay included.
  bool is_playing(VoiceId id) const;
  /// True while any voice (waiting, delayed or sounding) is of `clip`.
  bool uses(std::string_view clip) const;

  double now() const { return now_; }
  void advance(double dt) { now_ += dt; }
  /// Voices whose start has come but that have not been started, even if a
  /// long frame carried the clock past their end: late beats never.
  std::vector<Voice*> due();
  /// Forgets voices that have ended and returns them.
  std::vector<Voice> take_finished();

 private:
  double now_ = 0;
  VoiceId next_id_ = 1;
  std::map<VoiceId, Voice> voices_;
};

}  // namespace engine
