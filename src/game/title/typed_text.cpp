#include "game/title/typed_text.h"

namespace game {

namespace {

struct Character {
  std::size_t bytes;  ///< UTF-8 bytes it takes
  std::size_t units;  ///< UTF-16 units it takes
};

// A broken sequence counts as one unit per byte, as its replacement character would.
Character character_at(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  std::size_t bytes = 1;
  if (lead >= 0xF0 && lead < 0xF8) {
    bytes = 4;
  } else if (lead >= 0xE0) {
    bytes = 3;
  } else if (lead >= 0xC0) {
    bytes = 2;
  }
  if (bytes == 1 || i + bytes > s.size()) return {1, 1};
  for (std::size_t k = 1; k < bytes; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return {1, 1};
  }
  return {bytes, bytes == 4 ? 2u : 1u};
}

}  // namespace

std::size_t utf16_length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const Character c = character_at(utf8, i);
    units += c.units;
    i += c.bytes;
  }
  return units;
}

std::string utf16_prefix(std::string_view utf8, std::size_t units) {
  std::size_t used = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const Character c = character_at(utf8, i);
    if (used + c.units > units) break;
    used += c.units;
    i += c.bytes;
  }
  return std::string(utf8.substr(0, i));
}

}  // namespace game
