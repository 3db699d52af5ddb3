#include "game/farm/remittance.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "engine/core/saturating.h"
#include "game/farm/amount_text.h"
#include "game/state/Zuraviz.h"

namespace game {

namespace {
constexpr const char* kWarningHead = "When the remittance amount is less than 100,000\n Interest";
constexpr const char* kWarningTail = "The circle is attached.";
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

long long interest_on(long long rest) {
  return engine::saturate_cast<long long>(static_cast<double>(rest) * kInterestRate);
}

bool needs_interest_warning(int sending, int sending_limit, int debt) { return sending < sending_limit && sending < debt; }

std::string interest_warning_text(int debt, int sending) {
  // The interest on what the debt would be after remit(): never below zero.
  const long long rest = std::max(0LL, static_cast<long long>(debt) - std::max(0, sending));
  return std::string(kWarningHead) + std::to_string(interest_on(rest)) + kWarningTail;
}

void remit(int sending) {
  // The keypad never offers more than the money in hand, nor less than nothing;
  // held to that here too, a remittance cannot make money or debt.
  const int sent = std::clamp(sending, 0, std::max(0, Zuraviz::money));
  Zuraviz::money -= sent;
  Zuraviz::debt = std::max(0, engine::saturating_sub(Zuraviz::debt, sent));
}

void remit_with_interest(int sending) {
  remit(sending);
  // A damaged store could hold a debt near the top of the range; interest never wraps it.
  const long long debt = Zuraviz::debt;
  Zuraviz::debt = engine::saturate_cast<int>(engine::saturating_add(debt, interest_on(debt)));
}

}  // namespace game
