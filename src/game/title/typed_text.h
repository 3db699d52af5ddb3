#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

/// Length of UTF-8 text in UTF-16 units, the unit lines are typed by.
std::size_t utf16_length(std::string_view utf8);

/// The longest prefix of whole characters that fits in `units` UTF-16 units,
/// so a character outside the basic plane is never shown half typed.
std::string utf16_prefix(std::string_view utf8, std::size_t units);

}  // namespace game
