#pragma once

#include <climits>
#include <string>
#include <string_view>

namespace engine {
class PrefStore;
class WallClock;
}  // namespace engine

namespace game {

/// The two lock flags restored with the player's state.
struct LockFlags {
  bool is_repay_locked = false;
  bool is_sea_locked = false;
};

/// Store keys of the player's state. A damaged or hand-edited save can hold
/// any int or float under any of them: every value the game reads back is held
/// to the range that play can reach (`ranges` below, through load_int and
/// load_float; the daily quests' counters, read every frame, are held quietly),
/// so no later sum, count or text starts from an impossible value.
namespace keys {
inline constexpr const char* money = "Zuraviz_money";
inline constexpr const char* debt = "Zuraviz_debt";
inline constexpr const char* payed = "Zuraviz_payed";
inline constexpr const char* interest = "Zuraviz_interest";
inline constexpr const char* diving_time = "Zuraviz_diving_time";
inline constexpr const char* day = "Zuraviz_day";
inline constexpr const char* level = "Zuraviz_level";
inline constexpr const char* hp = "Zuraviz_hp";
inline constexpr const char* moving_speed = "Zuraviz_moving_speed";
inline constexpr const char* coin_time = "Zuraviz_coin_time";
inline constexpr const char* today_state = "Zuraviz_todayState";
inline constexpr const char* bgm_volume = "Bgm_volume";
inline constexpr const char* effect_volume = "Effect_volume";
inline constexpr const char* is_repay_locked = "is_repay_locked";
inline constexpr const char* is_sea_locked = "is_sea_locked";
inline constexpr const char* lasttime = "lasttime";
inline constexpr const char* is_new = "isNew";
inline constexpr const char* cam_pos = "camPos";
/// The language the player chose ("ko", "en"), a string; absent until a choice or a farm save.
inline constexpr const char* language = "language";

// The quest system's keys.
inline constexpr const char* quest_ready = "questReady";
inline constexpr const char* is_quest = "isQuest";
inline constexpr const char* store_new = "storeNew";
inline constexpr const char* is_sea_new = "IsSeaNew";
inline constexpr const char* tutorial_quest = "tutorial_quest";
inline constexpr const char* daily_quest = "daily_quest";
/// Gold coins picked up while daily quest 3 (resp. 24) is open.
inline constexpr const char* quest3 = "quest3";
inline constexpr const char* quest24 = "quest24";
/// Bets without a loss in a row while daily quest 5 is open, and bets won in a row while 11 is (both at most 3).
inline constexpr const char* quest5 = "quest5";
inline constexpr const char* quest11 = "quest11";
/// 1 once a remittance of at least 500,000 (resp. 800,000) was sent while daily quest 12 (resp. 21) was open.
inline constexpr const char* quest12 = "quest12";
inline constexpr const char* quest21 = "quest21";
/// What "tutorial_quest" and "daily_quest" read as when absent: no stored lists.
inline constexpr const char* no_quest_lists = "new";

// The store's equipment levels, 0 to 2 (the levels' effects are saved in the player's keys).
inline constexpr const char* player_suit = "PLAYER_SUIT";
inline constexpr const char* player_goggle = "PLAYER_GOGGLE";
inline constexpr const char* player_flipper = "PLAYER_FLIPPER";

std::string sea_item_number(int k);
std::string farm_item_number(int k);
std::string item_inven_number(int slot);
/// "farm" + N + "_" + field, the keys of one fish-farm plot (fields below).
std::string plot(int n, const char* field);
}  // namespace keys

/// Field names of a plot's store keys (keys::plot).
namespace plot_keys {
inline constexpr const char* is_farm_activated = "is_farm_activated";
inline constexpr const char* isFarming = "isFarming";
inline constexpr const char* is_money_on = "is_money_on";
inline constexpr const char* opportunity = "opportunity";
inline constexpr const char* remaining_time = "remaining_time";
inline constexpr const char* sea_item = "sea_item";
}  // namespace plot_keys

/// Defaults a reader gives when a key is absent.
namespace defaults {
inline constexpr int money = 0;
inline constexpr int debt = 10000000;
inline constexpr int diving_time = 60;
inline constexpr int level = 1;
inline constexpr float hp = 100;
inline constexpr float moving_speed = 7;
inline constexpr int coin_time = 12;
inline constexpr float volume = 1;
}  // namespace defaults

/// The values a stored key is held to when it is read.
template <class T>
struct ValueRange {
  T lowest;
  T highest;
};

namespace ranges {
/// Money, debt, the two summary amounts and every count: never below zero.
inline constexpr ValueRange<int> amount{0, INT_MAX};
/// Suit level, the depth the diver may reach.
inline constexpr ValueRange<int> level{1, 3};
/// Seconds between falling coins, from the goggles' slowest to their fastest.
inline constexpr ValueRange<int> coin_time{8, 12};
/// Stamina: empty to full.
inline constexpr ValueRange<float> hp{0, 100};
/// Diver speed, from the first flippers to the last.
inline constexpr ValueRange<float> moving_speed{7.0f, 9.8f};
inline constexpr ValueRange<float> volume{0, 1};
/// Days completed in a game still being played: one fewer than the last day
/// (a game that reached it ended, and the title starts a new one).
ValueRange<int> day();
/// The gold-coin quests' counters ("quest3", "quest24"): no upper limit.
inline constexpr ValueRange<int> gold_coins{0, INT_MAX};
/// The betting quests' counters ("quest5", "quest11"): they stop at their goal of three.
inline constexpr ValueRange<int> bet_streak{0, 3};
/// The big-remittance marks ("quest12", "quest21"): set or not.
inline constexpr ValueRange<int> mark{0, 1};
}  // namespace ranges

/// int `key` (`fallback` when absent) held to `range`. A value outside it is
/// damage: one line goes to stderr naming the key.
int load_int(const engine::PrefStore& store, std::string_view key, int fallback, ValueRange<int> range);
/// float `key` held to `range`; a NaN reads as `fallback`.
float load_float(const engine::PrefStore& store, std::string_view key, float fallback, ValueRange<float> range);

/// The farm load of the `Zuraviz` statics and the lock flags (everything but
/// the settings sliders and the plots, which their owners read).
void load_player_state(const engine::PrefStore& store, LockFlags& locks);

/// The farm save of the `Zuraviz` statics, "lasttime", the lock flags and the
/// chosen language (the sliders, the plots and the flush are the caller's).
void save_player_state(engine::PrefStore& store, const engine::WallClock& clock, const LockFlags& locks);

/// "is_repay_locked": written by the farm save and by a remittance.
void store_repay_locked(engine::PrefStore& store, bool is_repay_locked);
/// "isNew": 1 while no game is in progress (after a reset), 0 once the farm started one.
void store_is_new(engine::PrefStore& store, bool is_new);
/// An ending has begun: the game is over in the store too ("isNew" = 1, so
/// the title starts a new game), written through to the disk, so a game
/// closed during an ending never continues.
void store_game_over(engine::PrefStore& store);
/// store_game_over without the wait for the disk, for an ending reached
/// without the farm's curtain.
void begin_game_over(engine::PrefStore& store);

}  // namespace game
