#include "engine/audio/wav.h"

#include <cstddef>
#include <string_view>

namespace engine {
namespace {

constexpr std::size_t kHeaderBytes = 44;

/// Writes into a buffer sized once up front: the file's length is known
/// before the first byte, so nothing grows (or reallocates) while writing.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void text(std::string_view text) {
    for (char c : text) out_[at_++] = static_cast<std::uint8_t>(c);
  }
  void le(std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out_[at_++] = static_cast<std::uint8_t>(value >> (8 * i));
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::size_t at_ = 0;
};

}  // namespace

std::vector<std::uint8_t> encode_wav(const PcmClip& clip) {
  constexpr std::uint32_t kChannels = 2;
  constexpr std::uint32_t kBytesPerFrame = kChannels * 2;
  const auto data_bytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  std::vector<std::uint8_t> out(kHeaderBytes + data_bytes);
  ByteWriter w(out);
  w.text("RIFF");
  w.le(36 + data_bytes, 4);
  w.text("WAVE");
  w.text("fmt ");
  w.le(16, 4);
  w.le(1, 2);  // PCM
  w.le(kChannels, 2);
  w.le(kSampleRate, 4);
  w.le(kSampleRate * kBytesPerFrame, 4);
  w.le(kBytesPerFrame, 2);
  w.le(16, 2);
  w.text("data");
  w.le(data_bytes, 4);
  for (std::int16_t s : clip.samples) w.le(static_cast<std::uint16_t>(s), 2);
  return out;
}

}  // namespace engine
