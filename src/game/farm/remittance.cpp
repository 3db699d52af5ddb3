#include "game/farm/remittance.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "game/farm/amount_text.h"
#include "game/state/Zuraviz.h"

namespace game {

namespace {
constexpr const char* kWarningHead = "When the remittance amount is less than 100,000\n Interest";
constexpr const char* kWarningTail = "The circle is attached.";

int clamp_to_int(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
}  // namespace

KeypadAmount type_on_keypad(const std::string& typed, const std::string& keys, int money, int debt) {
  KeypadAmount amount{0, typed};
  // Only digits belong on the keypad; anything else a binding might pass is dropped.
  for (const char c : keys) {
    if (c >= '0' && c <= '9') amount.sending_str += c;
  }
  const std::optional<int> value = parse_amount(amount.sending_str);
  const bool above_money = !value || money < *value;
  amount.sending_int = value.value_or(INT_MAX);
  if (above_money) {
    amount.sending_int = money;
    amount.sending_str = std::to_string(money);
    if (debt < amount.sending_int) {
      amount.sending_int = debt;
      amount.sending_str = std::to_string(debt);
    }
  }
  return amount;
}

KeypadAmount backspace_on_keypad(int sending) {
  const int left = sending / 10;
  return {left, std::to_string(left)};
}

long long interest_on(long long rest) { return static_cast<long long>(static_cast<double>(rest) * kInterestRate); }

bool needs_interest_warning(int sending, int sending_limit, int debt) { return sending < sending_limit && sending < debt; }

std::string interest_warning_text(int debt, int sending) {
  return std::string(kWarningHead) + std::to_string(interest_on(static_cast<long long>(debt) - sending)) + kWarningTail;
}

void remit(int sending) {
  Zuraviz::money -= sending;
  Zuraviz::debt -= sending;
  if (Zuraviz::debt < 0) Zuraviz::debt = 0;
}

void remit_with_interest(int sending) {
  remit(sending);
  // A damaged store could hold a debt near the top of the range; interest never wraps it.
  Zuraviz::debt = clamp_to_int(static_cast<long long>(Zuraviz::debt) + interest_on(Zuraviz::debt));
}

}  // namespace game
