#include "engine/audio/wav.h"

#include <string_view>

namespace engine {
namespace {

void put_text(std::vector<std::uint8_t>& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

void put_le(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

}  // namespace

std::vector<std::uint8_t> encode_wav(const PcmClip& clip) {
  constexpr std::uint32_t kChannels = 2;
  constexpr std::uint32_t kBytesPerFrame = kChannels * 2;
  const auto data_bytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + data_bytes);
  put_text(out, "RIFF");
  put_le(out, 36 + data_bytes, 4);
  put_text(out, "WAVE");
  put_text(out, "fmt ");
  put_le(out, 16, 4);
  put_le(out, 1, 2);  // PCM
  put_le(out, kChannels, 2);
  put_le(out, kSampleRate, 4);
  put_le(out, kSampleRate * kBytesPerFrame, 4);
  put_le(out, kBytesPerFrame, 2);
  put_le(out, 16, 2);
  put_text(out, "data");
  put_le(out, data_bytes, 4);
  for (std::int16_t s : clip.samples) {
    put_le(out, static_cast<std::uint16_t>(s), 2);
  }
  return out;
}

}  // namespace engine
