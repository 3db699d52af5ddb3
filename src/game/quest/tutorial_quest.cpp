/*
 * Runs the tutorial on two levels. The stored stage is read every frame and handed to Check_quest,
 * which moves it on when items have been gathered or the store visited. Within a stage, quest_num
 * picks the dialogue and step counts its taps, both advanced through Next_text. The collector's
 * line leads into the father's tour, whose sea sign calls sea_open to store the first dive stage
 * and load the sea. Quest states are changed before the board is refreshed, because the refresh
 * also stores the lists.
 */
#include "game/quest/tutorial_quest.h"

#include <numeric>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/save/pref_store.h"
#include "game/farm/Cam_Manager.h"
#include "game/farm/UI_manager.h"
#include "game/quest/quest_Data.h"
#include "game/quest/quest_manager.h"
#include "game/quest/tutorial_script.h"
#include "game/state/Zuraviz.h"
#include "game/state/player_save.h"
#include "game/title/typed_text.h"

namespace game {

namespace {

constexpr double kTypingStep = 0.05;
constexpr double kBlinkStep = 0.3;
// This state and the next are written into the tutorial quest records, so they must stay within
// the range the list reader accepts, -1 to 2.
constexpr int kOffBoard = -1;
constexpr int kCurrent = 1;
constexpr int kTipCount = 3;

void play_once(engine::SoundSource* s) {
  if (s) s->play_once();
}
void set_text(engine::Text* t, std::string s) {
  if (t) t->text = std::move(s);
}
// An index outside the list is ignored, so a call made while the list is still empty changes
// nothing.
void set_tutorial_state(int index, int state) {
  auto& list = quest_Data::tutorial_quest_list;
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) list[static_cast<std::size_t>(index)].state = state;
}
int sum(const std::array<int, Zuraviz::kResourceCount>& counts) { return std::accumulate(counts.begin(), counts.end(), 0); }

}  // namespace

// The strings are the names used in scene files and can differ from the member, as "UI_manager"
// does for ui_manager. Renaming a member must leave its string alone.
void tutorial_quest::describe(engine::TypeBuilder<tutorial_quest>& t) {
  t.field("quest_ui", &tutorial_quest::quest_ui)
      .field("quest_box", &tutorial_quest::quest_box)
      .field("quest_UIs", &tutorial_quest::quest_UIs)
      .field("touch_bg", &tutorial_quest::touch_bg)
      .field("quest_bg", &tutorial_quest::quest_bg)
      .field("triangle", &tutorial_quest::triangle)
      .field("text", &tutorial_quest::text)
      .field("hilight_text", &tutorial_quest::hilight_text)
      .field("item_click", &tutorial_quest::item_click)
      .field("icon_click", &tutorial_quest::icon_click)
      .field("UI_manager", &tutorial_quest::ui_manager)
      .field("hilight_parent", &tutorial_quest::hilight_parent)
      .field("bubble_parent", &tutorial_quest::bubble_parent)
      .field("hilight", &tutorial_quest::hilight)
      .field("sache", &tutorial_quest::sache)
      .field("bubble_text", &tutorial_quest::bubble_text)
      .field("tutorial_texts", &tutorial_quest::tutorial_texts)
      .field("Scrollbar_tuto", &tutorial_quest::Scrollbar_tuto)
      .field("sea_icon_fake", &tutorial_quest::sea_icon_fake)
      .op("Sache1", &tutorial_quest::Sache1)
      .op("Next_text", &tutorial_quest::Next_text)
      .op("Daddy1", &tutorial_quest::Daddy1)
      .op("sea_open", &tutorial_quest::sea_open)
      .op("Check_quest", &tutorial_quest::Check_quest)
      .op("Initialize", &tutorial_quest::Initialize)
      .op("quest_ui_open", &tutorial_quest::quest_ui_open)
      .op("quest_ui_close", &tutorial_quest::quest_ui_close);
}

void tutorial_quest::reset_statics() {
  step = 0;
  quest_num = 0;
  IsQuest = 0;
  item_num = 0;
  text_done = 0;
}

void tutorial_quest::awake() { refresh_board(); }

void tutorial_quest::start() {
  const engine::PrefStore& store = engine().prefs();
  const float volume = store.get_float(keys::effect_volume, defaults::volume);
  if (item_click) item_click->set_volume(volume);
  if (icon_click) icon_click->set_volume(volume);
  // A game left during the introduction would wait at its first stage for
  // good: the tour opens again, and its sea sign takes the chain on.
  const bool introduction_running = quest_num == collector_line || quest_num == tour_dialogue;
  // Missing keys read as a new game at the tour stage, so a fresh store does not resume here.
  // quest_num is static: a scene reload during the tour still finds it at 2 and skips this, while
  // a program restart finds 0 and resumes.
  if (store.get_int(keys::is_new, 1) == 0 && store.get_int(keys::is_quest, tour) == tour && !introduction_running) {
    resume_tour();
  }
}

// Goes straight to the father's tour without repeating the collector's line. The camera preference
// is written even when no Cam_Manager is found.
void tutorial_quest::resume_tour() {
  // The tour starts on the farm view, also when the game was left on its beach side.
  engine().prefs().set_int(keys::cam_pos, static_cast<int>(Cam_Manager::CamPos::farm));
  if (engine::GameObject* o = engine().find_object("cam_manager")) {
    auto* cams = o->get_component<Cam_Manager>();
    if (cams && cams->camPos == Cam_Manager::CamPos::beach) cams->go_farm_func();
  }
  Daddy1();
}

// The stage is read from the store each frame, so a value written by sea_open or Check_quest takes
// effect at the next update without further signalling.
void tutorial_quest::update(float) {
  IsQuest = engine().prefs().get_int(keys::is_quest, tour);
  Check_quest(IsQuest);
}

quest_manager* tutorial_quest::board() const {
  // The own scene, not the engine's current one: the board is also refreshed while this scene is being built.
  engine::GameObject* o = scene().find("quest_manager");
  return o ? o->get_component<quest_manager>() : nullptr;
}

void tutorial_quest::refresh_board() {
  if (quest_manager* b = board()) b->quest_contents_update();
}

// Hides the shared dialogue layers but leaves step, quest_num and running routines untouched.
// Callers that open a new dialogue must set those themselves, and must show their layers after
// this call.
void tutorial_quest::Initialize() {
  engine::set_shown(touch_bg, false);
  engine::set_shown(quest_bg, false);
  engine::set_shown(quest_box, false);
  engine::set_shown(hilight_parent, false);
  engine::set_shown(bubble_parent, false);
  engine::set_shown(Scrollbar_tuto, false);
  engine::set_shown(quest_ui, false);
}

// ---- The debt collector ----

void tutorial_quest::Sache1() {
  Initialize();
  engine::set_shown(touch_bg, true);
  engine::set_shown(quest_bg, true);
  engine::set_shown(quest_box, true);
  engine::set_shown(sache, true);
  engine::set_shown(quest_UIs, true);
  set_text(hilight_text, "");
  step = 1;
  quest_num = collector_line;
  // Earlier routines are stopped first; two typing routines would write competing prefixes into
  // the same text.
  text_coroutine.stop();
  triangle_coroutine.stop();
  text_coroutine = start_routine(text_effect(kCollectorLine));
  triangle_coroutine = start_routine(triangle_effect());
}

// The text is taken by value so that the coroutine owns it across its waits; a reference could
// dangle once the caller has returned.
engine::Routine tutorial_quest::text_effect(std::string tmp_text) {
  text_done = 0;
  // Typed in the language shown, at the pace of the game's own line.
  if (text) text->typing_target = tmp_text;
  // Progress is counted in UTF-16 units, not bytes, at one unit per 0.05 seconds, so 40 units take
  // about two seconds. Stopping the routine early skips the final line, which is why Next_text
  // sets text_done itself.
  const std::size_t units = utf16_length(tmp_text);
  for (std::size_t i = 0; i < units; ++i) {
    set_text(text, utf16_prefix(tmp_text, i + 1));
    co_await engine::wait_seconds(kTypingStep);
  }
  text_done = 1;
}

engine::Routine tutorial_quest::triangle_effect() {
  while (true) {
    engine::set_shown(triangle, true);
    co_await engine::wait_seconds(kBlinkStep);
    engine::set_shown(triangle, false);
    co_await engine::wait_seconds(kBlinkStep);
  }
}

// ---- Dialogue taps ----

void tutorial_quest::Next_text() {
  play_once(item_click);
  // Dialogues open with step at 1 and their first line showing, so the first tap arrives below as
  // 2.
  step += 1;
  const int s = step;
  switch (quest_num) {
    case collector_line:
      if (text_done == 1) {
        triangle_coroutine.stop();
        Initialize();
        Daddy1();
      } else {
        // Typing must stop before the whole line is set, or its next step would put a shorter
        // prefix back. The tap after this one finds text_done at 1 and starts the tour.
        text_coroutine.stop();
        text_done = 1;
        set_text(text, kCollectorLine);
      }
      break;
    case tour_dialogue:
      tour_next(s);
      break;
    case no_dialogue:
    case single_bubble:
      Initialize();
      break;
    case tips_dialogue:
      // The first tip was shown when the bubble opened. Tap value 2 shows index 1, 3 shows index
      // 2, and 4 closes the dialogue.
      if (s <= kTipCount && static_cast<std::size_t>(s - 1) < tutorial_texts.size()) {
        set_text(bubble_text, tutorial_texts[static_cast<std::size_t>(s - 1)]);
      } else {
        Initialize();
      }
      break;
    default:
      break;
  }
}

// ---- The father's tour ----

void tutorial_quest::Daddy1() {
  // Replaces whatever lines the field held, including the stamina tips or values from the scene.
  // The front() below relies on this list not being empty.
  tutorial_texts = tour_lines();
  engine::set_shown(touch_bg, true);
  engine::set_shown(quest_bg, true);
  engine::set_shown(bubble_parent, true);
  engine::set_shown(hilight_parent, true);
  // The parent is shown while each frame starts hidden, so the taps can reveal the frames one at a
  // time.
  for (engine::Image* frame : hilight) engine::set_shown(frame, false);
  set_tutorial_state(quest_Data::tutorial_dive, kCurrent);
  refresh_board();
  step = 1;
  quest_num = tour_dialogue;
  set_text(bubble_text, tutorial_texts.front());
}

void tutorial_quest::tour_next(int s) {
  const std::optional<TourStep> st = tour_step(s);
  if (!st) return;
  // An index of -1, meaning no frame, or one past the vector gives null instead of an access out
  // of bounds.
  auto frame = [this](int index) -> engine::Image* {
    return index >= 0 && static_cast<std::size_t>(index) < hilight.size() ? hilight[static_cast<std::size_t>(index)] : nullptr;
  };
  // This tests whether a value is present, not whether it is true. At tap 3 the optional holds
  // false, so the branch runs and hides the background.
  if (st->quest_bg) engine::set_shown(quest_bg, *st->quest_bg);
  engine::set_shown(frame(st->hide_hilight), false);
  engine::set_shown(frame(st->show_hilight), true);
  if (st->view_switch_copy) engine::set_shown(Scrollbar_tuto, *st->view_switch_copy);
  if (st->touch_bg) engine::set_shown(touch_bg, *st->touch_bg);
  if (st->sea_sign_copy) engine::set_shown(sea_icon_fake, *st->sea_sign_copy);
  // Moves are relative and add up: -200 at tap 9 and +300 at tap 11 leave the bubble 100 units
  // above its starting height.
  if (bubble_parent && st->bubble_move != 0) bubble_parent->transform().local_position.y += st->bubble_move;
  if (static_cast<std::size_t>(st->line) < tutorial_texts.size()) {
    set_text(bubble_text, tutorial_texts[static_cast<std::size_t>(st->line)]);
  }
}

void tutorial_quest::sea_open() {
  play_once(icon_click);
  Initialize();
  // Leaving the tour stage keeps start() from reopening the tour and lets Check_quest begin to
  // watch the sea items.
  engine().prefs().set_int(keys::is_quest, first_dive);
  engine().load_scene("sea");
  // Frame 8 is the tour's last highlight: tap 11 shows index 11 - 3.
  if (hilight.size() > 8) engine::set_shown(hilight[8], false);
}

// ---- The three tutorial quests ----

void tutorial_quest::open_bubble(int dialogue) {
  engine::set_shown(touch_bg, true);
  engine::set_shown(quest_bg, true);
  engine::set_shown(bubble_parent, true);
  // Restarts the tap count for the dialogue named here. The bubble's text is left to the caller.
  step = 1;
  quest_num = dialogue;
}

// Called every frame. A case whose condition is not met breaks out at once; one that is met stores
// the next stage in the same call, so its bubble opens once and not on every frame.
void tutorial_quest::Check_quest(int stage) {
  engine::PrefStore& store = engine().prefs();
  switch (stage) {
    case first_dive:
      item_num = sum(Zuraviz::sea_item_number);
      if (item_num <= 0) break;
      Initialize();
      set_tutorial_state(quest_Data::tutorial_dive, kOffBoard);
      set_tutorial_state(quest_Data::tutorial_farm, kCurrent);
      refresh_board();
      open_bubble(single_bubble);
      set_text(bubble_text, kAfterFirstDive);
      store.set_int(keys::is_quest, first_harvest);
      break;
    case first_harvest: {
      item_num = sum(Zuraviz::farm_item_number);
      if (item_num <= 0) break;
      Initialize();
      // A missing key reads as 1, which means not yet visited.
      const bool store_visited = store.get_int(keys::store_new, 1) == 0;
      set_tutorial_state(quest_Data::tutorial_farm, kOffBoard);
      // Decided before the refresh, so a store visited already never leaves its quest on the stored board.
      set_tutorial_state(quest_Data::tutorial_store, store_visited ? kOffBoard : kCurrent);
      refresh_board();
      open_bubble(single_bubble);
      // With the store already visited no text is set, because the next update enters the store
      // stage, finds its condition met and fills the bubble with the first stamina tip.
      if (!store_visited) set_text(bubble_text, kAfterFirstHarvest);
      store.set_int(keys::is_quest, first_store_visit);
      break;
    }
    case first_store_visit:
      if (store.get_int(keys::store_new, 1) != 0) break;
      tutorial_texts = stamina_tips();
      open_bubble(tips_dialogue);
      set_text(bubble_text, tutorial_texts.front());
      // No case handles this stage, so later calls do nothing but reset item_num.
      store.set_int(keys::is_quest, done);
      break;
    default:
      break;
  }
  // Reached after early breaks too, so the static count does not carry over from one call to the
  // next.
  item_num = 0;
}

// ---- The quest board ----

void tutorial_quest::quest_ui_open() {
  play_once(icon_click);
  // The entries are rebuilt before the page is chosen, so the search for new or done quests works
  // on current states.
  refresh_board();
  if (quest_manager* b = board()) b->show_page_of_news();
  if (ui_manager) ui_manager->open(UI_manager::UIstate::quest);
}

void tutorial_quest::quest_ui_close() {
  if (ui_manager) ui_manager->AllUIoff();
}

}  // namespace game
