/*
 * Shows the shared quest lists as a board, opens and claims daily quests from it, and types the
 * day's quest into a box. Quest state lives in quest_Data's lists; quest_contents_update throws
 * the entries away, builds them again from those lists and then saves. A tap finds its quest
 * through names: each daily entry, and the open popup, is named after the quest's list index,
 * which is read from the pressed button's parent. Timed effects run as routines, and text_done
 * tells the box whether a tap should finish the typing or close it.
 */
#include "game/quest/quest_manager.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/save/pref_store.h"
#include "engine/ui/event_system.h"
#include "game/quest/daily_quest_manager.h"
#include "game/quest/quest_Data.h"
#include "game/quest/quest_board_list.h"
#include "game/quest/quest_storage.h"
#include "game/state/Zuraviz.h"
#include "game/state/player_save.h"
#include "game/title/typed_text.h"

namespace game {

namespace {

constexpr double kTypingStep = 0.05;
constexpr double kBlinkStep = 0.3;
constexpr int kWiggles = 5;
constexpr float kWiggleDegrees = 5;
constexpr double kWiggleStep = 0.2;
constexpr double kWiggleRest = 3;
/// The reward display rises this far, three times faster than a second, then lingers.
constexpr float kRewardRise = 40;
constexpr float kRewardSpeed = 3;
constexpr double kRewardLinger = 0.3;
constexpr const char* kRewardPictures = "rewards/";
constexpr const char* kTalking = "talking";

constexpr int kDoneState = 2;
constexpr int kNewState = 0;
constexpr int kOpenState = 1;
constexpr int kOffBoard = -1;

void play_once(engine::SoundSource* s) {
  if (s) s->play_once();
}
void set_text(engine::Text* t, std::string s) {
  if (t) t->text = std::move(s);
}
bool shown(const engine::GameObject* o) { return o && o->active_in_hierarchy(); }

// Points into the shared list, so a write through it changes the quest itself. The pointer holds
// only until the list is refilled. An index with no quest, such as the -1 of an unreadable name,
// gives null.
Daily_quest_form* daily(int index) {
  auto& list = quest_Data::daily_quest_list;
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

engine::GameObject* pick(const std::array<engine::GameObject*, 3>& pictures, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= pictures.size()) return nullptr;
  return pictures[static_cast<std::size_t>(index)];
}

}  // namespace

void quest_manager::describe(engine::TypeBuilder<quest_manager>& t) {
  t.field("new_exist", &quest_manager::new_exist)
      .field("quest_icon", &quest_manager::quest_icon)
      .field("done_exist", &quest_manager::done_exist)
      .field("button_click", &quest_manager::button_click)
      .field("reward_click", &quest_manager::reward_click)
      .field("item_click", &quest_manager::item_click)
      .field("content_parent", &quest_manager::content_parent)
      .field("content", &quest_manager::content)
      .field("summary_text", &quest_manager::summary_text)
      .field("type_text", &quest_manager::type_text)
      .field("touch_x", &quest_manager::touch_x)
      .field("touch", &quest_manager::touch)
      .field("quest_states", &quest_manager::quest_states)
      .field("finish_active", &quest_manager::finish_active)
      .field("finish_inactive", &quest_manager::finish_inactive)
      .field("reward_active", &quest_manager::reward_active)
      .field("reward_inactive", &quest_manager::reward_inactive)
      .field("popup", &quest_manager::popup)
      .field("persons", &quest_manager::persons)
      .field("text", &quest_manager::text)
      .field("todo_text", &quest_manager::todo_text)
      .field("reward_text", &quest_manager::reward_text)
      .field("cancel_button", &quest_manager::cancel_button)
      .field("quest_bg", &quest_manager::quest_bg)
      .field("quest_box_touch", &quest_manager::quest_box_touch)
      .field("quest_box", &quest_manager::quest_box)
      .field("triangle", &quest_manager::triangle)
      .field("quest_giver", &quest_manager::quest_giver)
      .field("hilight_text", &quest_manager::hilight_text)
      .field("box_text", &quest_manager::box_text)
      .field("reward_item", &quest_manager::reward_item)
      .field("reward_money", &quest_manager::reward_money)
      .field("reward_image", &quest_manager::reward_image)
      .field("money_text", &quest_manager::money_text)
      .field("dad_anim", &quest_manager::dad_anim)
      .field("seller_anim", &quest_manager::seller_anim)
      .op("quest_contents_update", &quest_manager::quest_contents_update)
      .op("quest_popup_open", &quest_manager::quest_popup_open)
      .op("quest_popup_close", &quest_manager::quest_popup_close)
      .op("clicked_reward_button", &quest_manager::clicked_reward_button)
      .op("done_check", &quest_manager::done_check)
      .op("quest_box_close", &quest_manager::quest_box_close)
      .op("show_page_of_news", &quest_manager::show_page_of_news);
}

// The order matters: the lists are loaded, then filled if empty, and only then drawn, because
// quest_contents_update ends by saving whatever they hold.
void quest_manager::start() {
  if (reward_image) {
    const engine::Vec3 p = reward_image->game_object().transform().local_position;
    // Taken once, before any reward display has moved the picture, so that each rise starts from
    // the same place even if an earlier one was cut short.
    reward_rest_ = {p.x, p.y, 0};
  }
  engine::PrefStore& store = engine().prefs();
  load_quest_lists(store);
  // Only a damaged store leaves a game without lists; its quests start again from the tables.
  quest_Data::ensure_lists();
  quest_contents_update();
  const float volume = store.get_float(keys::effect_volume, defaults::volume);
  for (engine::SoundSource* s : {button_click, reward_click, item_click}) {
    if (s) s->set_volume(volume);
  }
}

void quest_manager::update(float) {
  // The claim sound is the board's own; it follows the settings slider as the farm's sounds do.
  if (reward_click && item_click) reward_click->set_volume(item_click->volume);
  const bool typing = text_done == 0;
  // Only the giver on screen is animated; the talking flag drops as soon as text_done leaves 0.
  if (shown(pick(quest_giver, 1)) && dad_anim) dad_anim->set_bool(kTalking, typing);
  if (shown(pick(quest_giver, 2)) && seller_anim) seller_anim->set_bool(kTalking, typing);
}

// ---- The board ----

quest_board_list* quest_manager::board_list() const {
  return content_parent ? content_parent->get_component<quest_board_list>() : nullptr;
}

// Works on the template, not on an entry: the next clone takes over what is set here. Everything
// is switched off first, or the badge of the previous quest would be carried into the next entry.
// A state without a badge leaves them all off.
void quest_manager::configure_template_badges(int state) {
  for (engine::Image* badge : quest_states) engine::set_shown(badge, false);
  engine::set_shown(finish_active, false);
  engine::set_shown(finish_inactive, false);
  if (state >= 0 && static_cast<std::size_t>(state) < quest_states.size()) {
    engine::set_shown(quest_states[static_cast<std::size_t>(state)], true);
  }
}

engine::GameObject* quest_manager::clone_entry() {
  if (!content || !content_parent) return nullptr;
  engine::GameObject* entry = scene().instantiate(*content, content_parent);
  // The template is kept hidden, so its copy has to be switched on.
  entry->set_active(true);
  return entry;
}

// Call this after any change of state that the board should show. It also hides the popup, so a
// caller that wants the popup open must show it afterwards.
void quest_manager::quest_contents_update() {
  engine::set_shown(popup, false);
  engine::set_shown(content, false);
  engine::set_shown(new_exist, false);
  engine::set_shown(done_exist, false);
  if (content_parent) {
    for (const auto& entry : content_parent->children()) {
      // Entries dropped by an earlier rebuild in the same frame are still children until they are
      // removed.
      if (entry->destroy_pending()) continue;
      // Hidden now so that nothing taps or draws it before it goes at the end of the frame.
      entry->set_active(false);
      scene().destroy(entry.get());
    }
  }
  const auto& chain = quest_Data::tutorial_quest_list;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const Tutorial_quest_form& q = chain[i];
    if (q.state == kOffBoard) continue;
    configure_template_badges(q.state);
    // Both touch objects are set for every quest, since the template still holds the setting of
    // the entry before it.
    engine::set_shown(touch, false);
    engine::set_shown(touch_x, true);
    set_text(type_text, q.type);
    set_text(summary_text, q.summary);
    // Not a bare number, so a tutorial entry is never taken for a daily one.
    if (engine::GameObject* entry = clone_entry()) entry->set_name("tutorial" + std::to_string(i));
  }
  const auto& list = quest_Data::daily_quest_list;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Daily_quest_form& q = list[i];
    if (q.state == kOffBoard) continue;
    if (q.state == kNewState) engine::set_shown(new_exist, true);
    if (q.state == kDoneState) engine::set_shown(done_exist, true);
    configure_template_badges(q.state);
    engine::set_shown(touch_x, false);
    engine::set_shown(touch, true);
    engine::set_shown(q.state == kDoneState ? finish_active : finish_inactive, true);
    set_text(type_text, q.type);
    set_text(summary_text, q.summary);
    // The link from a tap back to the quest: the entry for day 7 is named "6", its list index,
    // whatever its position on the board.
    if (engine::GameObject* entry = clone_entry()) entry->set_name(std::to_string(i));
  }
  // Arranged now rather than at the layout's next update, so the new entries do not wait for their
  // places.
  if (quest_board_list* layout = board_list()) layout->arrange();
  // Switched on, whether or not the status bar is on screen right now.
  if ((new_exist && new_exist->active_self()) || (done_exist && done_exist->active_self())) wiggle_icon();
  save_quest_lists(engine().prefs());
}

// Turns to the page of the first daily quest that is new or claimable, in board order. Opened
// quests do not count as news, and tutorial entries yield index -1, so both are passed over.
// Without news it shows the first page.
void quest_manager::show_page_of_news() {
  quest_board_list* layout = board_list();
  if (!layout) return;
  const auto entries = layout->entries();
  for (std::size_t position = 0; position < entries.size(); ++position) {
    const int index = index_named_by(entries[position]);
    const Daily_quest_form* q = daily(index);
    if (q && (q->state == kNewState || q->state == kDoneState)) {
      layout->show_entry(static_cast<int>(position));
      return;
    }
  }
  layout->show_entry(0);
}

// The whole name must be a number: "12" gives 12, while "tutorial0", "12a", "-3" and a number too
// large for int all give -1.
int quest_manager::index_named_by(const engine::GameObject* object) {
  if (!object) return -1;
  const std::string& name = object->name();
  int index = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  if (error != std::errc() || end != name.data() + name.size() || index < 0) return -1;
  return index;
}

// Expects the button to be a direct child of the entry or popup that carries the index as its
// name.
int quest_manager::pressed_index(const engine::GameObject* pressed) {
  return pressed ? index_named_by(pressed->parent()) : -1;
}

// ---- The popup ----

void quest_manager::quest_popup_open() {
  play_once(button_click);
  const int i = pressed_index(engine().events().selected());
  Daily_quest_form* r = daily(i);
  // A tap that leads to no daily quest ends here, with the click sound already played.
  if (!r) return;
  for (engine::GameObject* p : persons) engine::set_shown(p, false);
  engine::set_shown(pick(persons, r->person), true);
  set_text(text, r->text);
  set_text(todo_text, r->todo);
  set_text(reward_text, r->reward);
  // Changed before the rebuild, so that the new badge and the new_exist mark go out at once and
  // the opened state is saved.
  if (r->state == kNewState) r->state = kOpenState;
  quest_contents_update();
  engine::set_shown(reward_active, false);
  engine::set_shown(reward_inactive, false);
  // The cast gives both branches of the choice a common pointer type.
  engine::set_shown(r->state == kDoneState ? static_cast<engine::Component*>(reward_active) : reward_inactive, true);
  if (popup) {
    // Gives the reward button a parent named after the quest, which is how clicked_reward_button
    // learns what is being claimed.
    popup->set_name(std::to_string(i));
    popup->set_active(true);
  }
}

void quest_manager::quest_popup_close() { engine::set_shown(popup, false); }

void quest_manager::clicked_reward_button() {
  const int i = pressed_index(engine().events().selected());
  Daily_quest_form* r = daily(i);
  // A claim pays once, for a quest that is done: a second tap while the reward rises finds it off the board.
  if (!r || r->state != kDoneState) return;
  engine::GameObject* manager_object = engine().find_object("daily_quest_manager");
  auto* manager = manager_object ? manager_object->get_component<daily_quest_manager>() : nullptr;
  if (!manager) return;
  // State 2 records an earlier check, so the condition is tested again at the moment of the claim.
  if (!manager->claimable(i)) {
    // Something was spent since the last check: the quest is open again and nothing is taken.
    manager->daily_quest_check(i);
    quest_contents_update();
    return;
  }
  play_once(reward_click);
  r->state = kOffBoard;
  manager->quest_reward(i);
  // Set again so that the save below stores the quest as claimed, whatever quest_reward did to the
  // state.
  r->state = kOffBoard;
  // Stored at once, with the reward in memory: leaving the farm before the display ends
  // must not save the money and leave a quest that pays again after a restart.
  save_quest_lists(engine().prefs());
}

// A light refresh of the done mark alone: it neither rebuilds the entries nor saves, and leaves
// new_exist untouched.
void quest_manager::done_check() {
  const auto& list = quest_Data::daily_quest_list;
  const bool any_done = std::any_of(list.begin(), list.end(), [](const Daily_quest_form& q) { return q.state == kDoneState; });
  if (any_done) {
    engine::set_shown(done_exist, true);
    wiggle_icon();
  } else {
    engine::set_shown(done_exist, false);
  }
}

// ---- The quest box ----

void quest_manager::show_quest_box(const Daily_quest_form& day_quest) {
  engine::set_shown(quest_bg, true);
  engine::set_shown(pick(quest_giver, day_quest.person), true);
  engine::set_shown(quest_box, true);
  engine::set_shown(hilight_text, true);
  // Emptied because text_effect fills it only after the last character; otherwise the previous
  // quest's goal would show during the typing.
  set_text(hilight_text, "");
  engine::set_shown(quest_box_touch, true);
  // Stopped before new ones start, or two typing routines would write to the same box in turn.
  text_coroutine.stop();
  triangle_coroutine.stop();
  text_coroutine = start_routine(text_effect(day_quest));
  triangle_coroutine = start_routine(triangle_effect());
}

// Takes the quest by value because the routine outlives the call: a reference could dangle after
// the first wait if the lists were refilled.
engine::Routine quest_manager::text_effect(Daily_quest_form day_quest) {
  text_done = 0;
  // Typed in the language shown, at the pace of the game's own line.
  if (box_text) box_text->typing_target = day_quest.text;
  const std::size_t units = utf16_length(day_quest.text);
  for (std::size_t i = 0; i < units; ++i) {
    // Shows a growing prefix, i + 1 units long, so the first step already shows something and the
    // last one the whole text.
    set_text(box_text, utf16_prefix(day_quest.text, i + 1));
    co_await engine::wait_seconds(kTypingStep);
  }
  set_text(hilight_text, day_quest.summary);
  text_done = 1;
}

engine::Routine quest_manager::triangle_effect() {
  while (true) {
    engine::set_shown(triangle, true);
    co_await engine::wait_seconds(kBlinkStep);
    engine::set_shown(triangle, false);
    co_await engine::wait_seconds(kBlinkStep);
  }
}

// Needs two taps while the text is still typing: the first completes it and sets text_done to 1,
// the second finds that 1 and closes the box.
void quest_manager::quest_box_close() {
  if (text_done == 1) {
    triangle_coroutine.stop();
    triangle_coroutine = {};
    play_once(item_click);
    engine::set_shown(quest_box_touch, false);
    engine::set_shown(quest_bg, false);
    for (engine::GameObject* g : quest_giver) engine::set_shown(g, false);
    engine::set_shown(quest_box, false);
    return;
  }
  // Stopped before the full text is set, or its next step would put a shorter prefix back.
  text_coroutine.stop();
  text_coroutine = {};
  text_done = 1;
  // The box was opened for the day's quest; days without one (0, 30) have nothing to complete.
  if (const Daily_quest_form* q = daily(Zuraviz::day - 1)) {
    set_text(box_text, q->text);
    set_text(hilight_text, q->summary);
  }
}

// ---- The icon wiggle and the reward display ----

void quest_manager::wiggle_icon() {
  // The turns are relative, so two overlapping routines would add up to 10 degrees. The closing
  // rest belongs to the routine, so requests made during it are dropped as well.
  if (icon_effect_coroutine.running()) return;
  icon_effect_coroutine = start_routine(quest_icon_effect());
}

// Each turn is undone by an equal one, so a full run leaves the icon as it was. Five wiggles of
// 0.4 seconds and the rest of 3 take about 5 seconds.
engine::Routine quest_manager::quest_icon_effect() {
  for (int i = 0; i < kWiggles; ++i) {
    if (quest_icon) quest_icon->transform().rotation -= kWiggleDegrees;
    co_await engine::wait_seconds(kWiggleStep);
    if (quest_icon) quest_icon->transform().rotation += kWiggleDegrees;
    co_await engine::wait_seconds(kWiggleStep);
  }
  co_await engine::wait_seconds(kWiggleRest);
}

// Any reward other than "money" is used as a picture name under rewards/. The string is taken by
// value so that it survives the waits.
engine::Routine quest_manager::reward_effect(std::string reward, int value) {
  if (reward == "money") {
    engine::set_shown(reward_item, false);
    engine::set_shown(reward_money, true);
  } else {
    if (reward_item) reward_item->set_sprite(kRewardPictures + reward);
    engine::set_shown(reward_item, true);
    engine::set_shown(reward_money, false);
  }
  engine::set_shown(reward_image, true);
  set_text(money_text, std::to_string(value));
  if (reward_image) {
    engine::Transform& place = reward_image->game_object().transform();
    const engine::Vec3 start = reward_rest_;
    float t = 0;
    while (t <= 1) {
      place.local_position = {start.x, start.y + kRewardRise * std::clamp(t, 0.0f, 1.0f), 0};
      // Scaled by frame time, so the rise takes about a third of a second at any frame rate: at 60
      // frames a second t grows by 0.05 a frame.
      t += engine().delta_time() * kRewardSpeed;
      co_await engine::next_frame();
    }
    co_await engine::wait_seconds(kRewardLinger);
    engine::set_shown(reward_image, false);
    place.local_position = start;
  } else {
    co_await engine::wait_seconds(kRewardLinger);
  }
  engine::set_shown(popup, false);
  // The claimed quest has been off the board in the list since the tap; its entry disappears only
  // now, after the display.
  quest_contents_update();
}

}  // namespace game
