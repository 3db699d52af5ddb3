/*
 * Formats whole numbers with comma grouping and reads digit strings back as ints, giving nothing
 * for any that do not fit.
 */
#include "game/farm/amount_text.h"

#include <climits>
#include <cstdlib>

namespace game {

std::string grouped(long long value) {
  const bool negative = value < 0;
  // Through unsigned so the most negative value has a magnitude too.
  unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  const std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in whenever a multiple of three digits is still to come: 40000 gets its comma
    // at i = 2.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

std::optional<int> parse_amount(const std::string& digits) {
  long long v = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    // Tested at each digit, so v stays far below where long long would overflow.
    if (v > INT_MAX) return std::nullopt;
  }
  return static_cast<int>(v);
}

}  // namespace game
