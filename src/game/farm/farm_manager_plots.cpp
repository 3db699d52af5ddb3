// The fish-farm plot operations of the farm controller: planting, the plot
// information countdown, clearing, buying a plot and the harvest.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/weak.h"
#include "engine/ui/fade.h"
#include "game/farm/UI_manager.h"
#include "game/farm/farm.h"
#include "game/farm/farm_feedback.h"
#include "game/farm/farm_manager.h"
#include "game/state/Zuraviz.h"
#include "game/state/amounts.h"
#include "game/state/sea_item.h"

namespace game {

namespace {

using UIstate = UI_manager::UIstate;

// A bought plot's padlock fades in steps of a tenth, then the cover goes and the plus comes.
constexpr float kLockFadeStep = 0.1f;
constexpr double kCoverDelay = 0.1;
// Counted from the moment the cover goes, so the plus appears 0.15 seconds after the padlock is
// hidden.
constexpr double kPlusDelay = 0.05;

void play(engine::SoundSource* s) {
  if (s) s->play_once();
}

sea_item* record_of(engine::GameObject* o) { return o ? o->get_component<sea_item>() : nullptr; }

/// The record of resource `k` among the farm's nine, or null.
sea_item* resource(int k) {
  // The list is empty until the farm is enabled and again after its scene unloads, so a valid
  // resource number can still give null here.
  if (k < 0 || k >= static_cast<int>(farm_manager::sea_items.size())) return nullptr;
  return record_of(farm_manager::sea_items[static_cast<std::size_t>(k)]);
}

farm* plot_at(const std::vector<farm*>& farms, int index) {
  // Plot numbers come from the scene's buttons and from fields kept between taps, so they are
  // checked here and the callers test only for null.
  if (index < 0 || index >= static_cast<int>(farms.size())) return nullptr;
  return farms[static_cast<std::size_t>(index)];
}

// Does no range check: k must be a valid resource number. Callers either loop up to kResourceCount
// or look the record up first.
int held(int k) { return Zuraviz::sea_item_number[static_cast<std::size_t>(k)]; }

void set_text(engine::GameObject* o, const std::string& s) {
  if (!o) return;
  if (auto* t = o->get_component<engine::Text>()) t->text = s;
}

}  // namespace

void farm_manager::fill_planting_list() {
  // Notes the authored places before show_farmable_item() starts moving the entries. Run again
  // after that, it would take the moved places for the authored ones. A null entry gets a zero
  // place so that the indices still match.
  planting_slots.clear();
  for (auto* entry : farmable_items) planting_slots.push_back(entry ? entry->transform().local_position : engine::Vec3{});
  // The planting list shows the farm's own records, the ones growth uses.
  for (int k = 0; k < Zuraviz::kResourceCount && k < static_cast<int>(farmable_items.size()); ++k) {
    engine::GameObject* entry = farmable_items[static_cast<std::size_t>(k)];
    const sea_item* r = resource(k);
    if (!entry || !r) continue;
    // The entry's children are found by position: 2 is the name, 3 the price and 4 the growth
    // time. Reordering them in the scene puts the texts in the wrong places.
    set_text(entry->child(2), r->item_name);
    set_text(entry->child(3), std::to_string(r->farm_price));
    set_text(entry->child(4), std::to_string(r->farm_time));
  }
}

void farm_manager::show_farmable_item(int farm_index) {
  is_chosen = false;
  play(popup_click);
  for (std::size_t i = 0; i < item_count.size() && i < Zuraviz::sea_item_number.size(); ++i) {
    if (item_count[i]) item_count[i]->text = std::to_string(Zuraviz::sea_item_number[i]);
  }
  for (auto* entry : farmable_items) engine::set_shown(entry, false);

  bool any = false;
  for (int k = 0; k < Zuraviz::kResourceCount; ++k) any = any || held(k) > 0;
  // With nothing to plant the list is not opened, and chosen_farm keeps its earlier value because
  // it is set only at the end.
  if (!any) {
    play(request_denied);
    if (ui_manager) ui_manager->open(UIstate::no_item, true);
    return;
  }
  if (UI_manager::currentState != UIstate::farmable_item && ui_manager) {
    ui_manager->open(UIstate::farmable_item);
  }
  std::size_t shown_count = 0;
  for (int k = 0; k < Zuraviz::kResourceCount && k < static_cast<int>(farmable_items.size()); ++k) {
    engine::GameObject* entry = farmable_items[static_cast<std::size_t>(k)];
    if (held(k) < 1) {
      engine::set_shown(entry, false);
      continue;
    }
    engine::set_shown(entry, true);
    // The resources held fill the list from the first place, without gaps.
    if (entry && shown_count < planting_slots.size()) entry->transform().local_position = planting_slots[shown_count];
    ++shown_count;
    // The first resource held is chosen in advance, so the player can plant at once and
    // chosen_item does not point at something used up earlier.
    if (!is_chosen) {
      is_chosen = true;
      choose_item(k);
    }
  }
  chosen_farm = farm_index;
}

void farm_manager::choose_item(int index) {
  if (index < 0 || index >= Zuraviz::kResourceCount) return;
  play(item_click);
  for (auto* entry : farmable_items) {
    // The marks belong to the records on the list's own entries, not to the farm's records in
    // sea_items. All are cleared first so that one at most is lit.
    if (auto* r = record_of(entry)) engine::set_shown(r->chosen_mark, false);
  }
  if (index < static_cast<int>(farmable_items.size())) {
    if (auto* r = record_of(farmable_items[static_cast<std::size_t>(index)])) engine::set_shown(r->chosen_mark, true);
  }
  chosen_item = index;
}

void farm_manager::start_farming() {
  farm* p = plot_at(farms, chosen_farm);
  const int k = chosen_item;
  sea_item* record = resource(k);
  // Only an open, empty plot takes a crop: anything else would eat the unit
  // or overwrite a growing crop.
  if (!p || !record || held(k) <= 0) return;
  if (!p->is_farm_Activated || p->isFarming || p->is_money_on) return;

  play(button_click);
  if (ui_manager) ui_manager->AllUIoff();
  p->isFarming = true;
  // The unit is taken only after all the checks have passed, so a refused planting costs nothing.
  take_units(Zuraviz::sea_item_number[static_cast<std::size_t>(k)], 1);
  engine::set_shown(p->plus, false);

  // Set before the sprites and the growth, which depend on the crop. The record is shared with
  // other plots growing the same resource, and the scene owns it, not the plot.
  p->item = record;
  p->set_crop_sprites();
  // The animation is taken from the list's entry, while the crop itself is the farm's record. An
  // empty name leaves the images' animators as they were.
  if (k < static_cast<int>(farmable_items.size())) {
    const sea_item* entry = record_of(farmable_items[static_cast<std::size_t>(k)]);
    if (entry && !entry->anim.empty()) {
      for (auto* img : {p->item1, p->item2, p->item3}) {
        if (!img) continue;
        if (auto* animator = img->game_object().get_component<engine::Animator>()) animator->set_controller(entry->anim);
      }
    }
  }
  engine::set_shown(p->item1, true);
  engine::set_shown(p->item2, false);
  engine::set_shown(p->item3, false);
  // The growth is started through the plot rather than as a routine of this controller, so the
  // plot keeps hold of its own growth.
  p->start_growth(p->Wait_generating());
  if (feedback) feedback->planted(p->game_object());
}

void farm_manager::farming_info(int index) {
  // The old countdown stops before the checks, so even a tap on an empty plot ends it. Two running
  // at once would write different times into the same text.
  current_Info.stop();
  current_Info = {};
  farm* p = plot_at(farms, index);
  if (!p || !p->isFarming) return;

  play(popup_click);
  // Remembered for trash_farm(), which is confirmed later in another panel and is not told the
  // plot.
  trash_farm_num = index;
  if (name_info) name_info->text = (p->item ? p->item->item_name : std::string{}) + " Nursery";
  if (UI_manager::currentState != UIstate::farm_info && ui_manager) {
    ui_manager->open(UIstate::farm_info);
  }
  // Started after the panel is opened, because the countdown ends at once if the current state is
  // not farm_info.
  current_Info = start_routine(Farm_remaining_time(index));
}

engine::Routine farm_manager::Farm_remaining_time(int index) {
  for (;;) {
    // The countdown has no other signal that the panel was closed; it notices within a second, on
    // its next pass.
    if (UI_manager::currentState != UIstate::farm_info) co_return;
    const farm* p = plot_at(farms, index);
    if (!p) co_return;
    const int r = p->remaining_time;
    if (time_info) {
      // 125 seconds is split into 2 minutes and 5 seconds; from 59 down only the seconds are
      // shown.
      if (r >= 60) {
        time_info->text = "Time left until the form : " + std::to_string(r / 60) + "m " + std::to_string(r % 60) + "초";
      } else {
        time_info->text = "Time left until the form : " + std::to_string(r % 60) + "s";
      }
    }
    co_await engine::wait_seconds(1);
  }
}

void farm_manager::Ask_trash() {
  play(button_click);
  if (UI_manager::currentState != UIstate::trash && ui_manager) {
    ui_manager->AllUIoff();
    ui_manager->open(UIstate::trash);
  }
}

void farm_manager::trash_farm() {
  play(trashing);
  if (ui_manager) ui_manager->AllUIoff();
  // The planted unit is not given back here.
  if (farm* p = plot_at(farms, trash_farm_num)) p->farmReset();
}

void farm_manager::Ask_expand_farm(int index) {
  farm* p = plot_at(farms, index);
  // A plot already bought (its lock still fading) is not offered again.
  if (!p || p->is_farm_Activated) return;
  play(popup_click);
  // The same field serves planting, so whichever panel was opened last decides which plot
  // Activate_farm() and start_farming() work on.
  chosen_farm = index;
  if (UI_manager::currentState != UIstate::expand && ui_manager) {
    ui_manager->open(UIstate::expand);
  }
}

void farm_manager::Activate_farm() {
  farm* p = plot_at(farms, chosen_farm);
  if (!p) return;
  if (p->is_farm_Activated) {
    // Never charge twice for one plot.
    if (ui_manager) ui_manager->AllUIoff();
    return;
  }
  // The payment and the test for enough money are one call; when it fails the plot stays locked
  // and only the refusal is shown.
  if (spend_money(activation_cost)) {
    play(expand_click);
    if (ui_manager) ui_manager->AllUIoff();
    // Set before the fade starts, so a second confirmation while the padlock is still fading finds
    // the plot bought and is not charged.
    p->is_farm_Activated = true;
    start_routine(FadeOut(p->lock_img, p->locked_bg, p->plus, 0.1f));
  } else {
    play(request_denied);
    if (UI_manager::currentState != UIstate::no_money && ui_manager) {
      ui_manager->open(UIstate::no_money, true);
    }
  }
}

engine::Routine farm_manager::FadeOut(engine::Image* image, engine::Image* image2, engine::Image* image3, float sec) {
  // The waits below can outlast the scene, so the images are held weakly and looked up again after
  // each wait.
  const engine::Weak<engine::Image> padlock = image, cover = image2, plus_marker = image3;
  if (image) image->color = engine::Color{1, 1, 1, 1};
  co_await engine::fade(image, engine::Fade::stepped(1, 0, kLockFadeStep, sec));
  engine::set_shown(padlock.get(), false);
  co_await engine::wait_seconds(kCoverDelay);
  engine::set_shown(cover.get(), false);
  co_await engine::wait_seconds(kPlusDelay);
  engine::set_shown(plus_marker.get(), true);
}

void farm_manager::farming_money(int index) {
  farm* p = plot_at(farms, index);
  // Only a grown crop pays; a second tap on a harvested plot gives nothing.
  if (!p || !p->is_money_on || !p->item) return;
  play(get_money);
  const int k = p->item->number;
  // A record with a number out of range adds no unit to the stock, yet its price is still paid.
  if (k >= 0 && k < Zuraviz::kResourceCount) add_units(Zuraviz::farm_item_number[static_cast<std::size_t>(k)], 1);
  // The amount paid is the price shown in the planting list; planting itself takes a unit and no
  // money.
  receive_money(p->item->farm_price);
  if (feedback) feedback->harvested(p->game_object(), p->item->farm_price);
  // Comes last because the lines above still read the crop through the plot.
  p->farmReset();
}

int farm_manager::Activated_farm_number() const {
  int n = 0;
  // The conditional covers the whole test, so a null plot adds 0 and an open one adds 1.
  for (const farm* p : farms) n += p && p->is_farm_Activated ? 1 : 0;
  return n;
}

}  // namespace game
