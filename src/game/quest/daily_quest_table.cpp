/*
 * Holds the daily quests as data and answers questions about them from a snapshot of the game.
 * build_table() writes each row as needs, shown values and a reward, and daily_rule() hands the
 * rows out by index. value_of() is where a quantity becomes a number, so the progress line and the
 * condition read the same inputs in the same way. Caught and farmed needs also serve as the price
 * of a claim, through deliveries(). Nothing here changes the game; the caller passes the inputs
 * and applies the result.
 */
#include "game/quest/daily_quest_table.h"

#include <fmt/args.h>
#include <fmt/format.h>

namespace game {

namespace {

using K = Quantity::Kind;
using R = QuestReward::Kind;

Quantity caught(int k) { return {K::caught, k}; }
Quantity farmed(int k) { return {K::farmed, k}; }
Quantity counter(int n) { return {K::counter, n}; }
Need at_least(Quantity q, int target) { return {q, target, false}; }
// A counter of 4 misses a target of 3, so overshooting undoes the condition, unlike with
// at_least().
Need exactly(Quantity q, int target) { return {q, target, true}; }

// Resource indices, as the tables read.
constexpr int shell = 0, seaweed = 1, shrimp = 3, jellyfish = 4, crab = 5, octopus = 6, abalone = 7, turtle = 8;

// Placeholder {0} shows the first need, {1} the second, so the needs must be listed in the order
// of the text.
DailyRule shows_what_it_needs(const char* format, std::vector<Need> needs, QuestReward reward,
                              const char* deleted_counter = nullptr) {
  DailyRule r;
  r.todo_format = format;
  for (const Need& n : needs) r.shown.push_back(n.what);
  r.needs = std::move(needs);
  r.reward = reward;
  r.deleted_counter = deleted_counter;
  return r;
}

// Levels count from 0 but are shown from 1: a target of 1 is met when the line reads 2. Being done
// is kept, and each such row pays 5 nets.
DailyRule equipment(const char* format, Quantity level, int target) {
  DailyRule r;
  r.todo_format = format;
  r.shown = {level};
  r.shown_offset = 1;
  r.needs = {at_least(level, target)};
  r.keeps_done = true;
  r.reward = {R::net, 5};
  return r;
}

// No value is shown, so the line is printed as it stands; it still passes through the formatter
// and must not contain single braces. The counter works as a mark that has to be exactly 1.
DailyRule fixed_line(const char* line, int counter_number, QuestReward reward) {
  DailyRule r;
  r.todo_format = line;
  r.needs = {exactly(counter(counter_number), 1)};
  r.reward = reward;
  return r;
}

// The order of the rows is the quest index and so the day: inserting a row shifts all later ones.
// The counter numbers 3, 5, 11, 12, 21 and 24 equal the index of the row that uses them.
std::vector<DailyRule> build_table() {
  std::vector<DailyRule> t;
  t.push_back(shows_what_it_needs("Clam {0}/3", {at_least(caught(shell), 3)}, {R::money, 40000}));
  t.push_back(shows_what_it_needs("Farmed Seaweed {0}/3", {at_least(farmed(seaweed), 3)}, {R::money, 50000}));
  t.push_back(shows_what_it_needs("Shrimp {0}/4 ", {at_least(caught(shrimp), 4)}, {R::money, 70000}));
  t.push_back(shows_what_it_needs("Gold {0}/3", {at_least(counter(3), 3)}, {R::money, 50000}, "quest3"));
  t.push_back(shows_what_it_needs("Jellyfish {0}/3", {at_least(caught(jellyfish), 3)}, {R::money, 50000}));
  t.push_back(shows_what_it_needs("Don't Support {0}/3", {exactly(counter(5), 3)}, {R::net, 5}, "quest5"));
  t.push_back(shows_what_it_needs("Crab {0}/2", {at_least(caught(crab), 2)}, {R::stamina_item, 3}));
  t.push_back(shows_what_it_needs("Shrimp {0}/1 Crab {1}/1 Octopus {2}/1",
                                  {at_least(caught(shrimp), 1), at_least(caught(crab), 1), at_least(caught(octopus), 1)},
                                  {R::money, 60000}));
  t.push_back(equipment("My Flipper Level: {0}", {K::flipper_level}, 1));
  t.push_back(shows_what_it_needs("Form Octopus {0}/3", {at_least(farmed(octopus), 3)}, {R::money, 60000}));
  DailyRule plots = shows_what_it_needs("Form Number {0}/6", {at_least({K::open_plots}, 6)}, {R::boost, 5});
  plots.keeps_done = true;
  t.push_back(plots);
  t.push_back(shows_what_it_needs("Consecutive Wins {0}/3", {exactly(counter(11), 3)}, {R::money, 100000}));
  t.push_back(fixed_line("Send 500,000 a day", 12, {R::stamina_item, 3}));
  t.push_back(shows_what_it_needs("Abalone {0}/4", {at_least(caught(abalone), 4)}, {R::double_item, 5}));
  t.push_back(shows_what_it_needs("Farmed Crab {0}/5", {at_least(farmed(crab), 5)}, {R::money, 150000}));
  t.push_back(equipment("My Goggle Level: {0}", {K::goggle_level}, 1));
  t.push_back(shows_what_it_needs("Clam {0}/5", {at_least(caught(shell), 5)}, {R::double_item, 5}));
  t.push_back(shows_what_it_needs("Farmed Clam {0}/10", {at_least(farmed(shell), 10)}, {R::money, 100000}));
  t.push_back(equipment("My Flipper Step: {0}", {K::flipper_level}, 2));
  t.push_back(shows_what_it_needs("Turtle {0}/3", {at_least(caught(turtle), 3)}, {R::stamina_item, 3}));
  t.push_back(shows_what_it_needs("Abalone {0}/5", {at_least(farmed(abalone), 5)}, {R::money, 100000}));
  t.push_back(fixed_line("Send 800,000 a day", 21, {R::boost, 5}));
  t.push_back(shows_what_it_needs("Clam {0}/2 Shrimp {1}/2 Octopus {2}/2",
                                  {at_least(caught(shell), 2), at_least(caught(shrimp), 2), at_least(caught(octopus), 2)},
                                  {R::money, 100000}));
  t.push_back(shows_what_it_needs("Farmed Seaweed {0}/10", {at_least(farmed(seaweed), 10)}, {R::money, 150000}));
  t.push_back(shows_what_it_needs("Gold {0}/3", {at_least(counter(24), 3)}, {R::stamina_item, 5}, "quest24"));
  t.push_back(shows_what_it_needs("Crab {0}/5", {at_least(caught(crab), 5)}, {R::money, 100000}));
  t.push_back(shows_what_it_needs("Fish Crab {0}/3", {at_least(farmed(crab), 3)}, {R::money, 70000}));
  t.push_back(shows_what_it_needs("Fish Abalone {0}/3", {at_least(farmed(abalone), 3)}, {R::money, 100000}));
  // The last quest needs one of every kind and shows how many kinds are held.
  DailyRule last;
  last.todo_format = "Caught Resource Type {0}/9";
  last.shown = {{K::kinds_caught}};
  // One need per kind makes the claim take one caught unit of each, which a single need on
  // kinds_caught would not.
  for (int k = 0; k < Zuraviz::kResourceCount; ++k) last.needs.push_back(at_least(caught(k), 1));
  last.reward = {R::money, 300000};
  t.push_back(last);
  return t;
}

// A number without a case reads as 0, so a new counter needs a case here, a field in QuestInputs
// and a read in daily_quest_manager::inputs().
int counter_value(int number, const QuestInputs& in) {
  switch (number) {
    case 3: return in.quest3;
    case 5: return in.quest5;
    case 11: return in.quest11;
    case 12: return in.quest12;
    case 21: return in.quest21;
    case 24: return in.quest24;
    default: return 0;
  }
}

int held(const std::array<int, Zuraviz::kResourceCount>& counts, int k) {
  return k >= 0 && k < Zuraviz::kResourceCount ? counts[static_cast<std::size_t>(k)] : 0;
}

}  // namespace

const char* QuestReward::display() const {
  switch (kind) {
    case Kind::money: return "money";
    case Kind::net: return "net";
    case Kind::boost: return "kick";
    case Kind::double_item: return "double";
    case Kind::stamina_item: return "bonus";
  }
  return "money";
}

const DailyRule* daily_rule(int row) {
  // Built on the first call and never changed after, so the returned pointers stay valid.
  static const std::vector<DailyRule> table = build_table();
  if (row < 0 || static_cast<std::size_t>(row) >= table.size()) return nullptr;
  return &table[static_cast<std::size_t>(row)];
}

int kinds_caught(const QuestInputs& in) {
  int n = 0;
  for (const int c : in.caught) n += c > 0 ? 1 : 0;
  return n;
}

int value_of(const Quantity& q, const QuestInputs& in) {
  switch (q.kind) {
    case K::caught: return held(in.caught, q.index);
    case K::farmed: return held(in.farmed, q.index);
    case K::flipper_level: return in.flipper_level;
    case K::goggle_level: return in.goggle_level;
    case K::open_plots: return in.open_plots;
    case K::counter: return counter_value(q.index, in);
    case K::kinds_caught: return kinds_caught(in);
  }
  return 0;
}

std::string todo_line(const DailyRule& rule, const QuestInputs& in) {
  fmt::dynamic_format_arg_store<fmt::format_context> args;
  // Widened before the offset is added, so a level at the top of the int range cannot overflow. A
  // flipper level of 0 with offset 1 gives "My Flipper Level: 1".
  for (const Quantity& q : rule.shown) args.push_back(static_cast<long long>(value_of(q, in)) + rule.shown_offset);
  return fmt::vformat(rule.todo_format, args);
}

bool condition_holds(const DailyRule& rule, const QuestInputs& in) {
  for (const Need& n : rule.needs) {
    const int v = value_of(n.what, in);
    if (n.exactly ? v != n.target : v < n.target) return false;
  }
  return true;
}

std::vector<Delivery> deliveries(const DailyRule& rule) {
  std::vector<Delivery> out;
  for (const Need& n : rule.needs) {
    // The target doubles as the amount taken: row 22 gives three deliveries of 2 caught units,
    // while counter, level and plot needs cost nothing.
    if (n.what.kind == K::caught || n.what.kind == K::farmed) out.push_back({n.what.kind == K::farmed, n.what.index, n.target});
  }
  return out;
}

bool delivery_covered(const DailyRule& rule, const QuestInputs& in) {
  for (const Delivery& d : deliveries(rule)) {
    // Each delivery is compared on its own, which is enough because no row names the same
    // inventory and resource twice. Without deliveries the answer is true.
    if (held(d.farmed ? in.farmed : in.caught, d.index) < d.amount) return false;
  }
  return true;
}

}  // namespace game
