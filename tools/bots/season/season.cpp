/*
 * Plays one bot through a season and returns its ledger. Season::play loops over days, each made
 * of one or two sittings that harvest, claim quests, plant, dive and trade; the planning functions
 * choose and the play functions do the tapping. What is seen on the farm, at sea and in the store
 * gathers in know_, which later plans draw on. Income and spending are booked as the change in the
 * game's money around each action. end_day remits and, when the game is over, calls finish, which
 * sets over_ and closes the session, so callers must check over_ before touching the game again.
 */
#include "bots/season/season.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <ostream>
#include <random>

#include "bots/brain/knowledge.h"
#include "bots/brain/plans.h"
#include "bots/brain/schedule.h"
#include "bots/harness/eyes.h"
#include "bots/harness/hands.h"
#include "bots/harness/session.h"
#include "bots/play/dive.h"
#include "bots/play/farm.h"
#include "bots/play/quest_board.h"
#include "bots/play/store.h"
#include "bots/play/title.h"
#include "game/state/Zuraviz.h"
#include "game/store/equipment_ladder.h"

namespace bots {

namespace {

constexpr int kLastDay = 30;
// The remittance below which interest is added.
constexpr int kInterestFree = 100000;
// What a plot costs; the farm's own constant, shown on its padlock panel.
constexpr int kPlotPrice = 50000;
// The time a dive and the store take from a sitting, for crops planted before them.
constexpr double kDiveAndStoreSeconds = 240;
// The ending's curtain closes before its scene loads.
constexpr double kCurtainSeconds = 5;

using Zuraviz = game::Zuraviz;

// One run of one bot. The ledger, knowledge and flags build up over the run and are never reset,
// so an object serves for a single play().
class Season {
 public:
  // The session and the schedule take the bare seed, so bots of different kinds on one seed share
  // them, while random_ also mixes in the kind. Seed 3 with kind value 1 gives 3 * 7919 + 1 =
  // 23758.
  Season(const BotConfig& bot, const SeasonOptions& options)
      : bot_(bot),
        options_(options),
        session_(options.assets, bot.seed),
        hands_(session_),
        eyes_(session_),
        schedule_(bot.seed),
        random_(bot.seed * 7919u + static_cast<std::uint64_t>(bot.kind)) {}

  Ledger play();

 private:
  bool naive() const { return bot_.kind == BotKind::naive; }
  Snapshot snapshot();
  // The game counts days from 0, so its day 0 is logged as day 1. Without a log stream the line is
  // dropped.
  void log(const std::string& line) {
    if (options_.log) *options_.log << "day " << Zuraviz::day + 1 << ": " << line << "\n";
  }

  void open_game();
  void close_game(double away_seconds);
  void first_sitting(const Schedule::Day& plan);
  void second_sitting(const Schedule::Day& plan);

  void learn_farm();
  void learn_store();
  void harvest_all();
  void claim_quests();
  void plant_for(double seconds_away);
  void buy_plots();
  void go_diving();
  /// The dive itself, from the sea scene's start back to the farm.
  void dive_here();
  void visit_store();
  void end_day();
  /// The day's remittance would fall short of the interest-free minimum while
  /// crops are growing: a careful player ends the day after their harvest.
  bool worth_waiting_for_harvest();
  void finish(bool won);

  BotConfig bot_;
  SeasonOptions options_;
  // Members are built in the order they are declared, and hands_ and eyes_ are given this session,
  // so it has to stay above them.
  Session session_;
  Hands hands_;
  Eyes eyes_;
  Schedule schedule_;
  std::mt19937_64 random_;
  // Lives outside the game session, so what was learned survives closing and relaunching the game.
  Knowledge know_;
  Ledger ledger_;
  /// What the best unit left without a plot at the last planting would have gained.
  double unplanted_gain_ = 0;
  /// The price of an investment that pays back but is not affordable yet.
  long long saving_for_ = 0;
  // Set only by finish, which also closes the session; after end_day a sitting must return at once
  // if this is true.
  bool over_ = false;
  // Stands until the first snapshot taken on the farm counts the plots.
  int open_plots_ = 4;
  /// The day's remittance waits for the next sitting's harvest.
  bool day_pending_ = false;
};

// Copies the game's figures at one moment for the planning functions. It does not follow later
// changes, so it has to be taken again after a trade that the next decision depends on.
Snapshot Season::snapshot() {
  Snapshot s;
  s.day = Zuraviz::day;
  s.money = Zuraviz::money;
  s.debt = Zuraviz::debt;
  s.caught = Zuraviz::sea_item_number;
  s.farmed = Zuraviz::farm_item_number;
  s.items = Zuraviz::item_inven;
  for (int p = 0; p < kPieces; ++p) s.level[static_cast<std::size_t>(p)] = store::piece_level(eyes_, p);
  // The plots are counted while the farm is in view and remembered elsewhere.
  if (eyes_.in("farm")) {
    open_plots_ = 0;
    for (const PlotView& p : farm::plots(eyes_)) open_plots_ += p.state != PlotView::State::locked;
  }
  s.open_plots = open_plots_;
  return s;
}

// Ends on the farm with its panels settled, because learn_farm reads the crops there. It runs at
// each launch, so the crop figures are refreshed each time.
void Season::open_game() {
  session_.launch();
  enter_game(hands_, eyes_);
  farm::settle(hands_, eyes_);
  learn_farm();
}

// Quitting goes through the farm's own controls and is skipped in any other scene; the time away
// is handed to the session either way.
void Season::close_game(double away_seconds) {
  if (eyes_.in("farm")) farm::quit_game(hands_, eyes_);
  session_.away(away_seconds);
}

void Season::learn_farm() {
  for (int k = 0; k < kKinds; ++k) {
    const farm::Crop c = farm::crop(eyes_, k);
    know_.grow_seconds[static_cast<std::size_t>(k)] = c.seconds;
    know_.harvest_money[static_cast<std::size_t>(k)] = c.harvest_money;
  }
  know_.farm_seen = true;
}

// Must run inside the store, since the price readers give 0 for rows they cannot find and those
// zeros would overwrite known prices.
void Season::learn_store() {
  for (int k = 0; k < kKinds; ++k) {
    know_.catch_price[static_cast<std::size_t>(k)] = store::catch_price(eyes_, k);
    know_.produce_price[static_cast<std::size_t>(k)] = store::produce_price(eyes_, k);
  }
  for (int i = 0; i < kItems; ++i) know_.item_price[static_cast<std::size_t>(i)] = store::item_price(eyes_, i);
  for (int p = 0; p < kPieces; ++p) {
    const int level = store::piece_level(eyes_, p);
    // Slot [p][level] holds the price of going from that level to the next. The top level has no
    // next and so no slot to fill, and levels not reached yet are left alone.
    if (level < game::kTopEquipmentLevel) know_.upgrade_price[static_cast<std::size_t>(p)][static_cast<std::size_t>(level)] = store::upgrade_price(eyes_, p);
  }
  know_.store_seen = true;
}

// The plots are read once up front, so a plot's kind is still known for the log and the count
// after its harvest.
void Season::harvest_all() {
  const auto plots = farm::plots(eyes_);
  for (int i = 0; i < kPlots; ++i) {
    if (plots[static_cast<std::size_t>(i)].state != PlotView::State::ready) continue;
    const int before = Zuraviz::money;
    farm::harvest(hands_, eyes_, i);
    ledger_.earn(Source::harvest, Zuraviz::money - before);
    log(std::string("harvested ") + kKindNames[static_cast<std::size_t>(plots[static_cast<std::size_t>(i)].kind)] + " for " +
        std::to_string(Zuraviz::money - before));
    ledger_.count(std::string("harvested ") + kKindNames[static_cast<std::size_t>(plots[static_cast<std::size_t>(i)].kind)]);
  }
  farm::settle(hands_, eyes_);
}

void Season::claim_quests() {
  const std::vector<int> done = quest_board::claimable(eyes_);
  if (done.empty()) return;
  const int before = Zuraviz::money;
  // Quests can pay in items as well as money, so the inventory is copied to tell what was gained.
  const auto items_before = Zuraviz::item_inven;
  const int paid = quest_board::claim(hands_, eyes_, done);
  ledger_.quests_claimed += paid;
  ledger_.earn(Source::quests, Zuraviz::money - before);
  for (int i = 0; i < kItems; ++i) {
    // Only gains are counted: a slot going from 1 to 3 adds 2, and one that did not rise adds
    // nothing.
    const int got = Zuraviz::item_inven[static_cast<std::size_t>(i)] - items_before[static_cast<std::size_t>(i)];
    if (got > 0) ledger_.count(std::string("quest gave ") + kItemNames[static_cast<std::size_t>(i)], got);
  }
  log("claimed " + std::to_string(paid) + " quest(s)");
}

// Fills the empty plots with crops chosen for the time until the bot is back, and notes what one
// more plot would have been worth. A naive bot does not plant.
void Season::plant_for(double seconds_away) {
  if (naive()) return;
  const auto plots = farm::plots(eyes_);
  std::vector<int> empty;
  for (int i = 0; i < kPlots; ++i) {
    if (plots[static_cast<std::size_t>(i)].state == PlotView::State::empty) empty.push_back(i);
  }
  const QuestWants wants = read_quest_wants();
  // The plan is given the number of empty plots and must not return more crops than that, because
  // crop i goes into empty[i].
  const std::vector<int> crops = choose_crops(know_, Zuraviz::sea_item_number, static_cast<int>(empty.size()), seconds_away, wants);
  std::string planted;
  for (std::size_t i = 0; i < crops.size(); ++i) {
    farm::plant(hands_, eyes_, empty[i], crops[i]);
    ledger_.count(std::string("planted ") + kKindNames[static_cast<std::size_t>(crops[i])]);
    planted += std::string(" ") + kKindNames[static_cast<std::size_t>(crops[i])];
  }
  if (!planted.empty()) log("planted" + planted + " for " + std::to_string(static_cast<int>(seconds_away / 60)) + " min");
  // What the first unit left over would have gained on one more plot.
  auto rest = Zuraviz::sea_item_number;
  // Asks for one more crop from the catch as it stands after planting. The gain is kept until the
  // next planting, and buy_plots weighs a new plot by it in the meantime.
  const std::vector<int> more = choose_crops(know_, rest, 1, seconds_away, wants);
  unplanted_gain_ = more.empty() ? 0 : planting_gain(know_, more.front(), seconds_away);
}

void Season::buy_plots() {
  if (naive()) return;
  const QuestWants wants = read_quest_wants();
  for (int i = 0; i < kPlots; ++i) {
    // The plots are read again on each pass because a purchase changes them.
    if (farm::plots(eyes_)[static_cast<std::size_t>(i)].state != PlotView::State::locked) continue;
    // Taken anew for each plot, since the last purchase lowered the money. With 150000 in hand a
    // plot leaves exactly 100000 and passes the first test; with 149999 buying stops.
    const Snapshot s = snapshot();
    // The plot must leave the day's interest-free remittance in hand.
    if (s.money - kPlotPrice < kInterestFree || !plot_pays(s, kPlotPrice, unplanted_gain_, wants)) return;
    const int before = Zuraviz::money;
    // A refused purchase ends the round before anything is booked.
    if (!farm::buy_plot(hands_, eyes_, i)) return;
    ledger_.spend(Spending::plots, before - Zuraviz::money);
    ledger_.count("bought plot");
    log("bought plot " + std::to_string(i));
  }
}

// Does nothing while the sea is closed. The dive itself is separate because the tour of a new game
// arrives at sea by its own way.
void Season::go_diving() {
  if (!farm::sea_open(eyes_)) return;
  farm::go_to_sea(hands_, eyes_);
  dive_here();
}

void Season::dive_here() {
  DiveOrders orders;
  orders.skill = bot_.skill;
  orders.use_items = !naive();
  // The dive draws from the same generator as the store's bets, so a change in how many numbers
  // one takes shifts the other.
  orders.random = &random_;
  for (int k = 0; k < kKinds; ++k) {
    // A naive bot values a catch by its sale alone, while the others value it by what it is worth
    // when planted.
    const int worth = naive() ? know_.sale_worth(k) : know_.planted_worth(k);
    // Before the price tags are known, the deeper and rarer kinds are taken for the better.
    orders.worth[static_cast<std::size_t>(k)] = worth > 0 ? worth : k + 1;
  }
  // The zone weights are read once, at the first dive, and before the dive starts.
  if (!know_.sea_seen) {
    know_.zone_weight = read_zone_weights(eyes_);
    know_.sea_seen = true;
  }
  // The ledger books the actual change in money, while know_ further down adds up the coin figure
  // from the dive's report.
  const int before = Zuraviz::money;
  const DiveReport r = dive(hands_, eyes_, orders);
  ledger_.earn(Source::coins, Zuraviz::money - before);
  ++ledger_.dives;
  ledger_.catches_tried += r.tries;
  ledger_.catches_made += r.made;
  int caught = 0;
  for (int k = 0; k < kKinds; ++k) {
    const int n = r.caught[static_cast<std::size_t>(k)];
    caught += n;
    if (n > 0) ledger_.count(std::string("caught ") + kKindNames[static_cast<std::size_t>(k)], n);
  }
  for (int i = 0; i < kItems; ++i) {
    const int n = r.used[static_cast<std::size_t>(i)];
    if (n > 0) ledger_.count(std::string("used ") + kItemNames[static_cast<std::size_t>(i)], n);
  }
  // These are running totals over the dives, not averages; dives counts how many have gone in.
  ++know_.dives;
  know_.dive_seconds += r.seconds;
  know_.catches += caught;
  know_.coin_money += r.coin_money;
  know_.coin_interval_sum += r.coin_interval;
  log("dived " + std::to_string(static_cast<int>(r.seconds)) + " s: " + std::to_string(caught) + " caught, " +
      std::to_string(r.coin_money) + " in coins");
  farm::settle(hands_, eyes_);
}

// The order matters: prices are learned before anything is chosen, sales come before purchases so
// their money can be spent, and the visit ends back on the farm.
void Season::visit_store() {
  farm::go_to_store(hands_, eyes_);
  store::skip_intro(hands_, eyes_);
  learn_store();
  const QuestWants wants = read_quest_wants();
  const Snapshot s = snapshot();
  // One unit to keep for each open plot. The plots cannot be counted from here, so the snapshot
  // gives the number remembered from the farm.
  const int keep = naive() ? 0 : s.open_plots;
  // Both ends are included, so the draw is 0, 1 or 2 and matches the values of store::Hand.
  std::uniform_int_distribution<int> any_hand(0, 2);
  // The whole list is chosen from the snapshot taken before the first sale and is not replanned as
  // the sales go on.
  for (const CatchSale& sale : choose_catch_sales(bot_.kind, know_, s, keep, wants)) {
    const int before = Zuraviz::money;
    if (sale.bet) {
      const auto outcome = store::bet_catch(hands_, eyes_, sale.kind, sale.count, static_cast<store::Hand>(any_hand(random_)));
      ledger_.earn(Source::bets, Zuraviz::money - before);
      if (outcome == store::Outcome::win) ++ledger_.bets_won;
      if (outcome == store::Outcome::draw) ++ledger_.bets_drawn;
      if (outcome == store::Outcome::loss) ++ledger_.bets_lost;
    } else {
      store::sell_catch(hands_, eyes_, sale.kind, sale.count);
      ledger_.earn(Source::catch_sale, Zuraviz::money - before);
    }
    ledger_.count(std::string("sold ") + kKindNames[static_cast<std::size_t>(sale.kind)], sale.count);
    log(std::string(sale.bet ? "bet " : "sold ") + std::to_string(sale.count) + " " + kKindNames[static_cast<std::size_t>(sale.kind)] +
        " for " + std::to_string(Zuraviz::money - before));
  }
  // A new snapshot, because the catch sales have changed the money and the stock.
  const auto produce = choose_produce_sales(snapshot(), wants);
  for (int k = 0; k < kKinds; ++k) {
    if (produce[static_cast<std::size_t>(k)] <= 0) continue;
    const int before = Zuraviz::money;
    store::sell_produce(hands_, eyes_, k, produce[static_cast<std::size_t>(k)]);
    ledger_.earn(Source::produce_sale, Zuraviz::money - before);
    log("sold " + std::to_string(produce[static_cast<std::size_t>(k)]) + " farmed " + kKindNames[static_cast<std::size_t>(k)] +
        " for " + std::to_string(Zuraviz::money - before));
  }
  if (!naive()) {
    // Taken after all sales, so their proceeds count. With 130000 in hand 30000 is spare; with
    // 90000 nothing is.
    const Snapshot now = snapshot();
    // The day's interest-free remittance stays in hand; investments come before the pace.
    const long long spare = std::max(0, now.money - kInterestFree);
    saving_for_ = 0;
    for (const Purchase& p : choose_purchases(know_, now, spare, wants)) {
      const int before = Zuraviz::money;
      if (p.what == Purchase::What::upgrade) {
        // Read before the upgrade, so level + 1 names the level reached: a piece at 0 is counted
        // as upgraded "to 1".
        const int level = store::piece_level(eyes_, p.which);
        store::upgrade(hands_, eyes_, p.which);
        ledger_.spend(Spending::upgrades, before - Zuraviz::money);
        ledger_.count(std::string("upgraded ") + kPieceNames[static_cast<std::size_t>(p.which)] + " to " + std::to_string(level + 1));
        log(std::string("upgraded the ") + kPieceNames[static_cast<std::size_t>(p.which)]);
        // The store gives only the price from the current level, so the next one can be read only
        // now; the saving decision after the loop needs it.
        learn_store();
      } else {
        store::buy_item(hands_, eyes_, p.which);
        ledger_.spend(Spending::consumables, before - Zuraviz::money);
        ledger_.count(std::string("bought ") + kItemNames[static_cast<std::size_t>(p.which)]);
      }
    }
    // An upgrade worth having but not affordable yet: the remittance keeps to the minimum.
    saving_for_ = best_unaffordable_upgrade(know_, snapshot(), std::max(0, Zuraviz::money - kInterestFree), wants);
  }
  store::leave(hands_, eyes_);
  farm::settle(hands_, eyes_);
}

// Remits the day's amount, books it and ends the game if the debt is gone or the last day is
// reached. Money and debt must be read before the remittance changes them.
void Season::end_day() {
  const QuestWants wants = read_quest_wants();
  const Snapshot s = snapshot();
  const int amount = remittance(bot_.kind, s, saving_for_, wants);
  const long long debt_before = Zuraviz::debt;
  log("remits " + std::to_string(amount) + " of " + std::to_string(s.money) + " in hand");
  farm::remit(hands_, eyes_, amount);
  ledger_.remitted += amount;
  // Interest is worked out from the debt afterwards: 500000 less a remittance of 80000 should
  // leave 420000, so if the game shows 441000, 21000 is booked as interest.
  const long long expected = std::max(0LL, debt_before - amount);
  ledger_.interest += std::max(0LL, Zuraviz::debt - expected);
  ledger_.debt_by_day.push_back(Zuraviz::debt);
  // Tested before the last day, so clearing the debt on the final day still counts as a win.
  if (Zuraviz::debt <= 0) return finish(true);
  if (Zuraviz::day >= kLastDay) return finish(false);
  if (options_.on_moment) options_.on_moment(session_, "day " + std::to_string(Zuraviz::day));
  farm::settle(hands_, eyes_);
}

// Records the result first and works through the ending afterwards. If the bot gets stuck there,
// over_ is already set and play() keeps these figures.
void Season::finish(bool won) {
  ledger_.won = won;
  ledger_.end_day = Zuraviz::day;
  ledger_.final_debt = Zuraviz::debt;
  over_ = true;
  const std::string ending = won ? "ending_happy" : "ending_bad";
  if (options_.on_moment) options_.on_moment(session_, "day " + std::to_string(Zuraviz::day));
  hands_.wait_until([&] { return eyes_.in(ending); }, kCurtainSeconds, "the scene " + ending);
  hands_.wait(3);
  if (options_.on_moment) options_.on_moment(session_, "ending");
  // This goes back to the title, so the day and debt had to be copied before it.
  leave_ending(hands_, eyes_);
  session_.close();
}

// On the first day play() has already launched the game, so it is opened only if not running. For
// a naive bot this sitting is the whole day; for the others second_sitting follows.
void Season::first_sitting(const Schedule::Day& plan) {
  if (!session_.running()) open_game();
  harvest_all();
  claim_quests();
  if (day_pending_) {
    // Yesterday waited for this harvest; its remittance comes before the dive.
    day_pending_ = false;
    end_day();
    // finish has closed the session by now, so nothing more may be tapped.
    if (over_) return;
  }
  // These crops should ripen over the dive, the store and the break: a break of 600 seconds gives
  // 840.
  plant_for(kDiveAndStoreSeconds + plan.break_seconds);
  go_diving();
  // Takes what ripened during the dive, which also frees those plots for the planting below.
  harvest_all();
  claim_quests();
  // Comes before the planting so that new plots are used in the same sitting.
  buy_plots();
  plant_for(plan.break_seconds);
  visit_store();
  // Trading in the store may have finished more quests, so the board is checked again.
  claim_quests();
  if (naive()) {
    // One sitting a day: the day ends now.
    end_day();
    // With no second sitting, both stretches of the day's time away are passed at once.
    if (!over_) close_game(plan.break_seconds + plan.after_seconds);
    return;
  }
  close_game(plan.break_seconds);
}

// Has no dive: it gathers what grew over the break, trades, and then either remits or puts the
// remittance off until the next first sitting.
void Season::second_sitting(const Schedule::Day& plan) {
  open_game();
  harvest_all();
  claim_quests();
  buy_plots();
  plant_for(plan.after_seconds);
  visit_store();
  claim_quests();
  if (worth_waiting_for_harvest()) {
    // Short of the interest-free minimum with crops growing: the day ends after their harvest.
    day_pending_ = true;
    log("waits for the harvest before remitting");
    // The game closes without a remittance here; day_pending_ makes the next first_sitting harvest
    // and then end this day before it plants or dives.
    close_game(plan.after_seconds);
    return;
  }
  end_day();
  if (over_) return;
  // Now in the new day, so quests that became claimable with it are taken before the game closes.
  claim_quests();
  close_game(plan.after_seconds);
}

// With 60000 in hand and a debt of 50000 there is no need to wait, since the debt can be cleared.
// With the same money and a debt of 900000, one growing or ripe plot is enough to wait.
bool Season::worth_waiting_for_harvest() {
  if (naive() || Zuraviz::money >= kInterestFree || Zuraviz::money >= Zuraviz::debt) return false;
  for (const PlotView& p : farm::plots(eyes_)) {
    if (p.state == PlotView::State::growing || p.state == PlotView::State::ready) return true;
  }
  return false;
}

Ledger Season::play() {
  // Wall time and processor time are taken separately: the first includes any waiting, the second
  // only the work of this process.
  const auto t0 = std::chrono::steady_clock::now();
  const std::clock_t cpu0 = std::clock();
  try {
    open_game();
    // A new game: the father's tour ends at the sea sign, into the first dive.
    if (farm::tour_running(eyes_)) {
      farm::follow_tour(hands_, eyes_);
      dive_here();
    }
    // Counts the game's own days and not turns of the loop, so a turn whose remittance was put off
    // does not use up a day.
    while (!over_ && Zuraviz::day < options_.days) {
      const Schedule::Day plan = schedule_.next_day();
      first_sitting(plan);
      // Goes back to the loop's condition, which ends the run if the game is over and starts the
      // next day for a naive bot.
      if (over_ || naive()) continue;
      second_sitting(plan);
    }
  } catch (const BotStuck& e) {
    // A BotStuck from any step above ends the season here, but what the ledger holds so far is
    // still returned.
    ledger_.stuck = "day " + std::to_string(Zuraviz::day + 1) + ": " + e.what();
    log("stuck: " + std::string(e.what()));
  }
  // finish has already filled these in for a finished game; otherwise they are read here, before
  // the session closes.
  if (!over_) {
    ledger_.end_day = Zuraviz::day;
    ledger_.final_debt = Zuraviz::debt;
  }
  // After a finished game this is the second close, so Session::close has to accept being called
  // again.
  session_.close();
  ledger_.played_seconds = session_.played_seconds();
  for (const auto& [scene, cost] : session_.frame_costs()) ledger_.frame_costs[scene] = {cost.frames, cost.seconds};
  ledger_.run_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  ledger_.cpu_seconds = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
  return ledger_;
}

}  // namespace

// The Season is a temporary that is gone when this returns; the ledger is returned by value and
// outlives it.
Ledger play_season(const BotConfig& bot, const SeasonOptions& options) { return Season(bot, options).play(); }

}  // namespace bots
