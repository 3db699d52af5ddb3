#pragma once

#include <array>
#include <vector>

#include "bots/brain/bot.h"
#include "bots/brain/knowledge.h"
#include "bots/play/names.h"

namespace bots {

/// The player's situation as the screen shows it when a decision is due.
struct Snapshot {
  int day = 0;  ///< days completed: 0 on the first day
  int money = 0;
  int debt = 0;
  std::array<int, kKinds> caught{};
  std::array<int, kKinds> farmed{};
  std::array<int, kItems> items{};
  std::array<int, kPieces> level{};  ///< equipment levels 0 to 2
  int open_plots = 4;
  /// Days on which something bought now still pays: from tomorrow to the last day.
  int days_to_use() const;
};

/// What the daily quests on the board ask for, as a careful player reads them.
struct QuestWants {
  /// Caught and farmed units held back for a delivery.
  std::array<int, kKinds> keep_caught{};
  std::array<int, kKinds> keep_farmed{};
  /// Farmed units still to grow for a farmed delivery.
  std::array<int, kKinds> grow_for{};
  /// A betting quest is counting its run.
  bool betting = false;
  /// A quest asks for this many open plots (0: none).
  int plots = 0;
  /// A quest asks for this level of the piece (-1: none).
  std::array<int, kPieces> piece_level{-1, -1, -1};
  /// A quest asks for one remittance of at least this much (0: none).
  int remit_at_least = 0;
};
/// Reads the open daily quests of the game's board.
QuestWants read_quest_wants();

/// The crops to plant on `empty_plots` plots from the units `available`,
/// for a return after `seconds_away`: best first, at most one unit per plot.
std::vector<int> choose_crops(const Knowledge& k, const std::array<int, kKinds>& available, int empty_plots,
                              double seconds_away, const QuestWants& wants);

/// One sale at the store's catch page.
struct CatchSale {
  int kind = 0;
  int count = 0;
  bool bet = false;
};
/// What to sell of the catch still held after planting: the units kept for
/// the next planting round and for quests stay.
std::vector<CatchSale> choose_catch_sales(BotKind bot, const Knowledge& k, const Snapshot& s, int keep_for_planting,
                                          const QuestWants& wants);
/// Produce to sell, by kind: everything but what a quest delivery needs.
std::array<int, kKinds> choose_produce_sales(const Snapshot& s, const QuestWants& wants);

/// One purchase at the store.
struct Purchase {
  enum class What { item, upgrade } what = What::item;
  int which = 0;  ///< an Item or a Piece
  int price = 0;
};
/// What a careful player buys with `spare` won: upgrades that pay back before
/// day 30 (those quests ask for first), then consumables worth more than their price.
std::vector<Purchase> choose_purchases(const Knowledge& k, const Snapshot& s, long long spare, const QuestWants& wants);
/// The price of the upgrade worth saving for: the one that pays back best,
/// when `spare` does not cover it yet; 0 when there is none.
long long best_unaffordable_upgrade(const Knowledge& k, const Snapshot& s, long long spare, const QuestWants& wants);
/// The daily worth of the next level of `piece`, from what the bot knows of its dives.
double upgrade_gain_per_day(const Knowledge& k, const Snapshot& s, int piece);
/// What one use of a consumable is worth in the dive at the current suit level.
double item_worth(const Knowledge& k, const Snapshot& s, int item);

/// Whether buying another plot for `price` pays back before day 30, when the
/// best unit that found no plot at the last planting would have gained
/// `unplanted_gain` on it.
bool plot_pays(const Snapshot& s, int price, double unplanted_gain, const QuestWants& wants);
/// What planting a unit of `kind` gains over selling it, in full when it is
/// ready within `seconds_away`, in part when it is not.
double planting_gain(const Knowledge& k, int kind, double seconds_away);

/// The day's remittance: everything once it clears the debt; otherwise the
/// naive player's 100,000, or a careful player's share that keeps the debt
/// on pace (only the 100,000 that avoids interest while `saving_for` an
/// investment).
int remittance(BotKind bot, const Snapshot& s, long long saving_for, const QuestWants& wants);

}  // namespace bots
