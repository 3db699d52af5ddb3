#pragma once

#include <string>

namespace game {

// The ATM's rules: the amount typed on the keypad, the warning before a small
// remittance and its interest, and what a remittance does to money and debt
// (the `Zuraviz` statics). The farm controller binds them to the keypad.

/// The smallest remittance that ends the day without interest.
inline constexpr int kSendingLimit = 100000;
/// Interest added to the debt left after a small remittance.
inline constexpr double kInterestRate = 0.03;

/// The keypad's amount and the digits it is typed from.
struct KeypadAmount {
  int sending_int = 0;
  std::string sending_str = "0";
};

/// `keys` typed after `typed`. Only digits count. The amount is capped at the
/// money in hand and, only when that cap applied, at the debt; digits beyond
/// the 32-bit range count as more than the money in hand.
KeypadAmount type_on_keypad(const std::string& typed, const std::string& keys, int money, int debt);
/// The last digit of `sending` taken off.
KeypadAmount backspace_on_keypad(int sending);

/// The interest on `rest`: computed in double precision, truncated to whole won.
long long interest_on(long long rest);
/// A remittance below `sending_limit` that does not clear the debt is only
/// made once the interest warning is confirmed.
bool needs_interest_warning(int sending, int sending_limit, int debt);
/// The warning's text: the interest on what `sending` would leave of `debt`,
/// written without separators between the two fixed parts.
std::string interest_warning_text(int debt, int sending);

/// `sending` leaves the money in hand and the debt; the debt never goes below 0.
void remit(int sending);
/// remit(), then the interest on the debt left is added to it.
void remit_with_interest(int sending);

}  // namespace game
