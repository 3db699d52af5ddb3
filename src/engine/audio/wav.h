#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/pcm_clip.h"

namespace engine {

/// The clip as a complete RIFF/WAVE file (16-bit stereo PCM).
std::vector<std::uint8_t> encode_wav(const PcmClip& clip);

}  // namespace engine
