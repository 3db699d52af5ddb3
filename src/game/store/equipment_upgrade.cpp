/*
 * Lets the player buy the next level of three pieces of equipment and shows the names, prices and
 * buttons that go with the current ones. A Piece gathers references to one piece's members, so the
 * shared code writes straight through to them. A click goes through upgrade, which pays, applies
 * the effect, stores the new level, redraws and scrolls that piece's list one step. The stored
 * levels are read back in every update, so a new level must reach its key before init_equipment
 * runs again.
 */
#include "game/store/equipment_upgrade.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/save/pref_store.h"
#include "engine/ui/image.h"
#include "game/farm/amount_text.h"
#include "game/state/Zuraviz.h"
#include "game/state/amounts.h"
#include "game/state/player_save.h"
#include "game/store/equipment_info.h"
#include "game/store/level_list.h"

namespace game {

namespace {
constexpr const char* kMaxLabel = "Max";
// Share of the remaining distance covered per second; scroll caps one step at the whole distance.
constexpr float kScrollRate = 5;
constexpr float kScrollDone = 0.1f;

void play_once(engine::SoundSource* s) {
  if (s) s->play_once();
}
/// Exactly one of a piece's two upgrade buttons shows.
void show_button(engine::GameObject* enable, engine::GameObject* disable, bool usable) {
  engine::set_shown(enable, usable);
  engine::set_shown(disable, !usable);
}
}  // namespace

// The three levels are not registered: they are static, and init_equipment fills them from the
// store.
void equipment_upgrade::describe(engine::TypeBuilder<equipment_upgrade>& t) {
  t.field("List", &equipment_upgrade::List)
      .field("count", &equipment_upgrade::count)
      .field("suit_pos", &equipment_upgrade::suit_pos)
      .field("goggle_pos", &equipment_upgrade::goggle_pos)
      .field("flipper_pos", &equipment_upgrade::flipper_pos)
      .field("suit_movepos", &equipment_upgrade::suit_movepos)
      .field("goggle_movepos", &equipment_upgrade::goggle_movepos)
      .field("flipper_movepos", &equipment_upgrade::flipper_movepos)
      .field("suit_IsScroll", &equipment_upgrade::suit_IsScroll)
      .field("goggle_IsScroll", &equipment_upgrade::goggle_IsScroll)
      .field("flipper_IsScroll", &equipment_upgrade::flipper_IsScroll)
      .field("upgrade_click", &equipment_upgrade::upgrade_click)
      .field("other_click", &equipment_upgrade::other_click)
      .field("Zuraviz_money", &equipment_upgrade::Zuraviz_money)
      .field("suits", &equipment_upgrade::suits)
      .field("goggles", &equipment_upgrade::goggles)
      .field("flippers", &equipment_upgrade::flippers)
      .field("suit_upgrade_price_text", &equipment_upgrade::suit_upgrade_price_text)
      .field("goggle_upgrade_price_text", &equipment_upgrade::goggle_upgrade_price_text)
      .field("flipper_upgrade_price_text", &equipment_upgrade::flipper_upgrade_price_text)
      .field("suit_enable_button", &equipment_upgrade::suit_enable_button)
      .field("suit_disable_button", &equipment_upgrade::suit_disable_button)
      .field("goggle_enable_button", &equipment_upgrade::goggle_enable_button)
      .field("goggle_disable_button", &equipment_upgrade::goggle_disable_button)
      .field("flipper_enable_button", &equipment_upgrade::flipper_enable_button)
      .field("flipper_disable_button", &equipment_upgrade::flipper_disable_button)
      .field("equip_ui", &equipment_upgrade::equip_ui)
      .field("item_ui", &equipment_upgrade::item_ui)
      .field("return_ui", &equipment_upgrade::return_ui)
      .op("suit_upgrade_click", &equipment_upgrade::suit_upgrade_click)
      .op("goggle_upgrade_click", &equipment_upgrade::goggle_upgrade_click)
      .op("flipper_upgrade_click", &equipment_upgrade::flipper_upgrade_click)
      .op("suit_info", &equipment_upgrade::suit_info)
      .op("goggle_info", &equipment_upgrade::goggle_info)
      .op("flipper_info", &equipment_upgrade::flipper_info)
      .op("tab_change", &equipment_upgrade::tab_change)
      .op("return_to_home", &equipment_upgrade::return_to_home);
}

// Apart from which and key, the record holds references, so p.level += 1 changes the static level
// and p.pos the member, even though the record itself is built anew on each call.
equipment_upgrade::Piece equipment_upgrade::piece(Equipment which) {
  switch (which) {
    case Equipment::suit:
      return {which, suits, my_suit, keys::player_suit, suit_upgrade_price_text, suit_enable_button,
              suit_disable_button, suit_pos, suit_movepos, suit_IsScroll};
    case Equipment::goggle:
      return {which, goggles, my_goggle, keys::player_goggle, goggle_upgrade_price_text, goggle_enable_button,
              goggle_disable_button, goggle_pos, goggle_movepos, goggle_IsScroll};
    default:
      return {which, flippers, my_flipper, keys::player_flipper, flipper_upgrade_price_text, flipper_enable_button,
              flipper_disable_button, flipper_pos, flipper_movepos, flipper_IsScroll};
  }
}

// Null when the level has no entry in the piece's list; a negative level becomes a huge index in
// the cast and ends up there too.
equipment_info* equipment_upgrade::current_level(const Piece& p) const {
  const auto i = static_cast<std::size_t>(p.level);
  return i < p.levels.size() ? p.levels[i] : nullptr;
}

// ---- Page set-up ----

void equipment_upgrade::awake() {
  // Comes first, because the order of the list entries below depends on the levels it reads.
  init_equipment();
  // The current level's entry goes last, the window's place; the next ones above it.
  for (int k = 0; k < kEquipmentPieces; ++k) {
    Piece p = piece(k);
    if (p.levels.size() < kEquipmentLevels || !p.levels[0] || !p.levels[1] || !p.levels[2]) continue;
    if (p.level == 1) {
      // Level 0 goes to the front so that level 2 stands directly above level 1: children in the
      // order 2, 1, 0 become 0, 2, 1.
      p.levels[0]->game_object().set_sibling_index(0);
      engine::GameObject& one = p.levels[1]->game_object();
      one.set_sibling_index(one.parent() ? one.parent()->children().size() - 1 : 0);
    } else if (p.level == 2) {
      engine::GameObject& two = p.levels[2]->game_object();
      two.set_sibling_index(two.parent() ? two.parent()->children().size() - 1 : 0);
    }
  }
  const float volume = load_float(engine().prefs(), keys::effect_volume, defaults::volume, ranges::volume);
  for (engine::SoundSource* s : {upgrade_click, other_click}) {
    if (s) s->set_volume(volume);
  }
  show_money();
  // A count of 0 or less is taken as 1, which keeps the divisions by n defined.
  const int n = std::max(1, count);
  for (std::size_t k = 0; k < List.size() && k < kEquipmentPieces; ++k) {
    if (!List[k]) continue;
    Piece p = piece(static_cast<int>(k));
    const engine::Rect r = List[k]->local_rect();
    p.pos = List[k]->transform().local_position.y;
    p.movepos = r.max.y - r.max.y / static_cast<float>(n);
    // The lists have no layout of their own: the entries stand in child order.
    stack_levels(*List[k], n);
    crop_to_window(*List[k]);
  }
}

void equipment_upgrade::update(float) {
  init_equipment();
  for (int k = 0; k < kEquipmentPieces; ++k) {
    Piece p = piece(k);
    const equipment_info* current = current_level(p);
    if (!current) continue;
    show_button(p.enable_button, p.disable_button, Zuraviz::money >= current->next_upgrade_price);
  }
  // Consumables bought on the other page change the money too.
  show_money();
  for (engine::GameObject* list : List) {
    if (list) crop_to_window(*list);
  }
}

void equipment_upgrade::show_money() {
  if (Zuraviz_money) Zuraviz_money->text = grouped(Zuraviz::money);
}

void equipment_upgrade::init_equipment() {
  // The store decides, not the statics: a level changed only in memory would be overwritten here
  // at the next update. A key not yet written counts as level 0.
  const engine::PrefStore& store = engine().prefs();
  // A hand-edited level outside the ladder counts as its nearest end.
  my_suit = clamp_equipment_level(store.get_int(keys::player_suit, 0));
  my_goggle = clamp_equipment_level(store.get_int(keys::player_goggle, 0));
  my_flipper = clamp_equipment_level(store.get_int(keys::player_flipper, 0));
  for (int k = 0; k < kEquipmentPieces; ++k) show_piece(piece(k));
}

// Goes through all the entries, so the label of the level just left is hidden when the new one
// appears. If the current level's slot is empty, the price labels stay as they were.
void equipment_upgrade::show_piece(const Piece& p) {
  for (std::size_t i = 0; i < p.levels.size(); ++i) {
    equipment_info* e = p.levels[i];
    if (!e) continue;
    if (static_cast<int>(i) != p.level) {
      engine::set_shown(e->equip_name, false);
      continue;
    }
    engine::set_shown(e->equip_name, true);
    // The top is taken from the list's length: with three entries, index 2 shows "Max" in place of
    // a price.
    const bool last = i + 1 == p.levels.size();
    const std::string label = last ? std::string(kMaxLabel) : grouped(e->next_upgrade_price);
    show_button(p.enable_button, p.disable_button, !last && Zuraviz::money >= e->next_upgrade_price);
    for (engine::Text* t : p.price_labels) {
      if (t) t->text = label;
    }
  }
}

// ---- Upgrades ----

void equipment_upgrade::suit_upgrade_click() { upgrade(Equipment::suit); }
void equipment_upgrade::goggle_upgrade_click() { upgrade(Equipment::goggle); }
void equipment_upgrade::flipper_upgrade_click() { upgrade(Equipment::flipper); }

// Buys one level. The information panels close and the values are saved on every click, whether or
// not the purchase goes through.
void equipment_upgrade::upgrade(Equipment which) {
  Piece p = piece(which);
  for (equipment_info* e : p.levels) {
    if (e) engine::set_shown(e->equipment_info_obj, false);
  }
  const equipment_info* current = current_level(p);
  // spend_money stands last so that no charge is tried at the top level or without an entry. The
  // price comes from the entry being left: going from level 0 to 1 costs the price in entry 0.
  if (p.level < kTopEquipmentLevel && current && spend_money(current->next_upgrade_price)) {
    play_once(upgrade_click);
    apply_equipment_level(which, p.level + 1);
    p.level += 1;
    // Must come before init_equipment, which reads the level back from this key and would
    // otherwise undo the step.
    engine().prefs().set_int(p.key, p.level);
    init_equipment();
    scroll_up(static_cast<int>(which));
    show_money();
  }
  data_save();
}

void equipment_upgrade::suit_info() { toggle_info(Equipment::suit); }
void equipment_upgrade::goggle_info() { toggle_info(Equipment::goggle); }
void equipment_upgrade::flipper_info() { toggle_info(Equipment::flipper); }

// Opens or closes the current level's panel by reversing its own active flag. Without an entry or
// a panel, only the click sound is asked for.
void equipment_upgrade::toggle_info(Equipment which) {
  play_once(other_click);
  const equipment_info* current = current_level(piece(which));
  if (current && current->equipment_info_obj) {
    engine::GameObject& panel = current->equipment_info_obj->game_object();
    panel.set_active(!panel.active_self());
  }
}

// ---- The level lists ----

void equipment_upgrade::scroll_up(int index) {
  // The index must name both a list and a piece; with an empty slot the upgrade stands, but
  // nothing scrolls.
  if (index < 0 || static_cast<std::size_t>(index) >= List.size() || index >= kEquipmentPieces || !List[static_cast<std::size_t>(index)]) {
    return;
  }
  engine::GameObject& list = *List[static_cast<std::size_t>(index)];
  Piece p = piece(index);
  const engine::Rect r = list.local_rect();
  const float n = static_cast<float>(std::max(1, count));
  // Take a list from -150 to 150 with three levels, starting at 0. Each step is 300 / 3 = 100, so
  // the targets are -100 and -200, and -150 - 50 = -200 then stops a third step.
  if (r.min.y - r.max.y / n == p.movepos) return;  // the list is at its end
  list.set_active(true);
  // Set before the routine starts, since scroll ends at once when the flag is false.
  p.scrolling = true;
  // Counts from the last target, not from where the list is now, so an upgrade made during a
  // scroll still aims at a whole level.
  p.pos -= r.size().y / n;
  p.movepos = p.pos;
  start_routine(scroll(index));
}

// Moves the list by a share of the distance left each frame, so it slows as it gets near. The
// target is read again on each pass, which lets a running scroll follow a later upgrade.
engine::Routine equipment_upgrade::scroll(int index) {
  while (true) {
    Piece p = piece(index);
    // Read each frame: the reference may have gone with its object.
    engine::GameObject* list = List[static_cast<std::size_t>(index)];
    if (!p.scrolling || !list) co_return;
    const engine::Vec3 target{0, p.movepos, 0};
    // A frame of 0.02 s covers 0.1 of the distance; at 0.3 s the product would be 1.5, and the cap
    // keeps the list from overshooting.
    const float t = std::min(1.0f, kScrollRate * engine().delta_time());
    engine::Vec3 at = engine::lerp(list->transform().local_position, target, t);
    at.z = 0;
    list->transform().local_position = at;
    // The shrinking steps may never meet the target exactly, so closer than 0.1 counts as arrived.
    // The loop then ends on its next pass.
    if (std::hypot(at.x - target.x, at.y - target.y) < kScrollDone) p.scrolling = false;
    crop_to_window(*list);
    co_await engine::next_frame();
  }
}

// ---- Leaving the page ----

void equipment_upgrade::tab_change() {
  // Nothing is saved here, as upgrade has already written each change.
  engine::set_shown(equip_ui, false);
  engine::set_shown(item_ui, true);
}

void equipment_upgrade::return_to_home() {
  data_save();
  engine::set_shown(return_ui, false);
  engine::set_shown(equip_ui, false);
  engine::set_shown(item_ui, false);
  // Closing the current level's panel is enough: toggle_info opens no other, and upgrade closes
  // them all before the level moves.
  for (int k = 0; k < kEquipmentPieces; ++k) {
    if (const equipment_info* current = current_level(piece(k))) engine::set_shown(current->equipment_info_obj, false);
  }
}

// Writes the effects together with the levels that gave them, and flushes once after all seven
// values are set.
void equipment_upgrade::data_save() {
  engine::PrefStore& store = engine().prefs();
  store.set_int(keys::money, Zuraviz::money);
  store.set_int(keys::player_suit, my_suit);
  store.set_int(keys::player_goggle, my_goggle);
  store.set_int(keys::player_flipper, my_flipper);
  store.set_int(keys::level, Zuraviz::level);
  store.set_int(keys::coin_time, Zuraviz::coin_time);
  store.set_float(keys::moving_speed, Zuraviz::moving_speed);
  store.flush();
}

}  // namespace game
