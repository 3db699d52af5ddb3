#pragma once

#include <optional>
#include <string>

namespace game {

/// A whole number with commas between groups of three digits: 0, 40,000, -1,200.
std::string grouped(long long value);

/// The value of a string of decimal digits (empty is 0); none when it does
/// not fit a 32-bit int or holds anything but digits.
std::optional<int> parse_amount(const std::string& digits);

}  // namespace game
