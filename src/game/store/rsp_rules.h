#pragma once

namespace game::rsp {

/// The three hands, in the order of every per-hand list of the bet panel.
/// Each beats the next one round the cycle: rock beats scissors, scissors
/// beat paper, paper beats rock.
enum Hand { rock = 0, scissors = 1, paper = 2 };
inline constexpr int kHands = 3;

/// The outcome of a bet, as `betting_rsp::rsp_result` holds it.
enum Result { none = -1, draw = 0, loss = 1, win = 2 };

/// The outcome of the player's hand against the shopkeeper's.
constexpr Result outcome(int mine, int his) {
  switch (((mine - his) % kHands + kHands) % kHands) {
    case 0: return draw;
    case 1: return loss;
    default: return win;
  }
}

/// What a sale of list price `list_price` pays after the bet: five times on
/// a win, the list price on a draw, half on a loss (an odd amount loses its
/// half won), and nothing while there is no outcome.
constexpr long long payout(int result, int list_price) {
  switch (result) {
    case win: return 5LL * list_price;
    case draw: return list_price;
    case loss: return list_price / 2;
    default: return 0;
  }
}

/// Both betting quests stop counting at this streak.
inline constexpr int kStreakGoal = 3;

/// Bets in a row without a loss, after `result` ("Don't lose 3 times in a row").
constexpr int next_unbeaten_streak(int streak, int result) { return result == loss ? 0 : streak + 1; }
/// Bets won in a row, after `result` ("Win 3 times in a row").
constexpr int next_winning_streak(int streak, int result) { return result == win ? streak + 1 : 0; }

}  // namespace game::rsp
