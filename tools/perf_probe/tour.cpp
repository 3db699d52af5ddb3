/*
 * Steers a live session through launch, scene switches and panels, and boils the recorded frames
 * down to one result. The entry points at the end pick a route; the Tour class does the steps,
 * each either a moment (a request, its arrival and a short tail) or a steady stretch. All of them
 * share the session's frame list, which is emptied after each measurement, so a frame index is
 * good only until the next one. The memory peak is filled in last, from samples that outlive that
 * emptying.
 */
#include "tour.h"

#include <algorithm>
#include <functional>

#include "app/game_host.h"
#include "engine/audio/clip_library.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/scene_drawer.h"
#include "engine/ui/image.h"
#include "game/farm/UI_manager.h"
#include "memory.h"
#include "session.h"

namespace probe {

namespace {

constexpr double kSettleSeconds = 1.0;   // after a switch, before steady frames count
constexpr double kSteadySeconds = 2.0;   // steady frames measured per scene
constexpr double kAfterShownSeconds = 0.6;  // a moment's window runs on this long after its result shows
constexpr double kPanelSteadySeconds = 1.0;
constexpr double kArrivalTimeout = 15.0;
constexpr const char* kTitleMusic = "BGM_title";

using Pred = std::function<bool()>;

// Takes one figure, chosen by member pointer, from frame `from` to the end; the result is empty
// when no frame was added since.
std::vector<double> column(const std::vector<FrameRecord>& frames, std::size_t from, double FrameRecord::*field) {
  std::vector<double> out;
  for (std::size_t i = from; i < frames.size(); ++i) out.push_back(frames[i].*field);
  return out;
}

// Holds references only: the session and the result must outlive it, and every step appends to
// that one result.
class Tour {
 public:
  Tour(Session& s, TourResult& r) : s_(s), r_(r) {}

  // Must come first on a new session, since it copies every frame recorded so far as a launch
  // frame and times everything from the launch.
  void launch() {
    engine::ClipLibrary& clips = s_.host().clips();
    auto watch_music = [&] {
      // Zero means not ready yet, so only the first sighting is kept. It is polled between frames,
      // which makes the time exact to about one frame.
      if (r_.music_ready_ms == 0 && clips.get_if_ready(kTitleMusic)) r_.music_ready_ms = s_.ms_since_launch();
    };
    s_.run_until([&] {
      watch_music();
      // The predicate is asked before the first frame has run; without the empty check, size() - 1
      // would wrap around and index far outside the list.
      return !s_.frames().empty() && s_.complete(s_.frames().size() - 1);
    }, kArrivalTimeout);
    r_.first_frame_ms = s_.ms_since_launch();
    r_.startup = s_.startup();
    for (const FrameRecord& f : s_.frames()) {
      // Two figures plus the nine phases fill the eleven columns; the phases start at column 2.
      std::array<double, 11> row{f.logic_ms, f.draw_ms};
      std::copy(f.phases.begin(), f.phases.end(), row.begin() + 2);
      r_.launch_frames.push_back(row);
    }
    s_.forget_frames();
    // A player who taps the title as soon as it shows.
    tap_at({0, 0});
    const bool up = s_.run_until([&] {
      watch_music();
      return shown("start_button");
    }, kArrivalTimeout);
    r_.interactive_ms = up ? s_.ms_since_launch() : 0;
    if (!up) r_.notes.push_back("the start button never showed");
    // Returns without running a frame when the music was already seen ready during the earlier
    // waits.
    s_.run_until([&] {
      watch_music();
      return r_.music_ready_ms > 0;
    }, kArrivalTimeout);
    steady("start");
  }

  void title_to_story() {
    moment("start → story", [&] { tap_object("start_button"); }, in_scene("story"));
    steady("story");
  }

  // Asks the engine for the scene directly instead of tapping through the game; `from` only goes
  // into the label and is not checked against the current scene.
  void to(const std::string& from, const std::string& scene) {
    moment(from + " → " + scene, [&] { s_.engine().load_scene(scene); }, in_scene(scene));
  }

  void steady(const std::string& what) {
    // These frames stay in the list but are not counted, because measure_steady starts from the
    // list's size at its own beginning.
    s_.run_for(kSettleSeconds);
    measure_steady(what, kSteadySeconds);
  }

  /// The farm's panels, opened as the game opens them.
  void farm_panels() {
    const FarmPanels panels = farm_panel_switch();
    // Entry 0 is passed over. The count is 0 when the switcher was not found, so `panels.ui` is
    // not touched in that case.
    for (std::size_t i = 1; i < panels.count(); ++i) {
      engine::Image* panel = panels.ui->UIs[i];
      if (!panel) continue;
      const std::string name = panel->game_object().name();
      moment("farm: " + name, [&] { panels.open(i); },
             [panel] { return panel->game_object().active_in_hierarchy(); });
      measure_steady("farm + " + name, kPanelSteadySeconds);
      // Closes the panel before the next is requested, so that each opening is timed from a farm
      // with its panels off.
      panels.ui->AllUIoff();
      s_.run_for(0.3);
    }
  }

  /// Opens the farm's panel `name` (none when empty) and draws it for
  /// `seconds`, for a profiler to watch one steady frame at length.
  void hold_farm_panel(const std::string& name, double seconds) {
    const FarmPanels panels = farm_panel_switch();
    for (std::size_t i = 1; i < panels.count() && !name.empty(); ++i) {
      engine::Image* panel = panels.ui->UIs[i];
      if (panel && panel->game_object().name() == name) {
        panels.open(i);
        s_.run_for(kSettleSeconds);
        measure_steady("farm + " + name, seconds);
        return;
      }
    }
    // An unknown name leaves a note and the bare farm is measured instead, so the result still has
    // a steady entry.
    if (!name.empty()) r_.notes.push_back("farm: no panel " + name);
    measure_steady("farm", seconds);
  }

  /// Hidden children of a scene's canvases that carry a picture: its panels,
  /// shown and hidden directly.
  void generic_panels(const std::string& scene) {
    // The list is settled before any panel is shown, so showing one cannot change which are
    // visited. The pointers are borrowed from the scene, which has to stay loaded throughout.
    std::vector<engine::GameObject*> panels;
    for (const auto& root : s_.engine().scene()->roots()) {
      if (!root->get_component<engine::Canvas>() || !root->active_in_hierarchy()) continue;
      for (const auto& child : root->children()) {
        // Looks at direct children of active root canvases only, and at the child's own flag, so
        // panels nested deeper are not found.
        if (!child->active_self() && child->get_component<engine::Image>()) panels.push_back(child.get());
      }
    }
    for (engine::GameObject* p : panels) {
      moment(scene + ": " + p->name(), [&] { p->set_active(true); }, [p] { return p->active_in_hierarchy(); });
      measure_steady(scene + " + " + p->name(), kPanelSteadySeconds);
      p->set_active(false);
      s_.run_for(0.3);
    }
  }

 private:
  /// The last frame showed `name`.
  Pred in_scene(const std::string& name) {
    // A frame is labelled with the scene its step started in, so this turns true one frame after
    // the switch itself. The name is copied because the predicate outlives this call.
    return [this, name] { return !s_.frames().empty() && s_.frames().back().scene == name; };
  }

  bool shown(const std::string& name) {
    engine::GameObject* o = s_.engine().find_object(name);
    return o && o->active_in_hierarchy();
  }

  // Press and release go into separate frames, so the game sees the pointer held for one step.
  // Both frames are recorded and count towards a moment that is under way.
  void tap_at(engine::Vec2 p) {
    s_.engine().input().push_pointer(engine::Input::PointerEvent::Kind::down, p);
    s_.frame();
    s_.engine().input().push_pointer(engine::Input::PointerEvent::Kind::up, p);
    s_.frame();
  }

  void tap_object(const std::string& name) {
    engine::GameObject* o = s_.engine().find_object(name);
    if (!o) {
      r_.notes.push_back("no object " + name + " to tap");
      return;
    }
    tap_at(engine::SceneDrawer::frame_position_of(*o));
  }

  // Notes where the list ends, acts, then runs frames until `arrived` holds on a whole frame. The
  // tail that follows catches late work: if the result shows after 40 ms and a 90 ms frame comes
  // 0.3 s later, shown_after_ms is about 40 and worst_ms is 90. On a timeout the moment is still
  // recorded, with a note.
  void moment(const std::string& what, const std::function<void()>& act, const Pred& arrived) {
    const std::size_t from = s_.frames().size();
    const double t0 = s_.ms_since_launch();
    act();
    const bool ok = s_.run_until([&] {
      // Asks for at least one frame since the request, so an older frame cannot pass for the
      // result.
      return s_.frames().size() > from && arrived() && s_.complete(s_.frames().size() - 1);
    }, kArrivalTimeout);
    Moment m;
    m.what = what;
    m.shown_after_ms = s_.ms_since_launch() - t0;
    if (!ok) r_.notes.push_back(what + ": did not show within the time allowed");
    s_.run_for(kAfterShownSeconds);
    for (std::size_t i = from; i < s_.frames().size(); ++i) {
      const FrameRecord& f = s_.frames()[i];
      m.worst_ms = std::max(m.worst_ms, f.total_ms());
      m.frames.push_back({f.at_ms, f.logic_ms, f.draw_ms, s_.complete(i) ? 0.0 : 1.0});
      m.phases.push_back(f.phases);
    }
    // Only after the loop above, which reads both the frames and their completeness by index.
    s_.forget_frames();
    r_.moments.push_back(m);
  }

  void measure_steady(const std::string& what, double seconds) {
    const std::size_t from = s_.frames().size();
    s_.run_for(seconds);
    Steady st;
    st.what = what;
    st.logic = spread_of(column(s_.frames(), from, &FrameRecord::logic_ms));
    st.draw = spread_of(column(s_.frames(), from, &FrameRecord::draw_ms));
    s_.forget_frames();
    st.rss_mib = resident_mib();
    st.private_mib = private_resident_mib();
    r_.steady.push_back(st);
  }

  /// The farm's UI_manager and its opening op, as the game's buttons call it.
  struct FarmPanels {
    game::UI_manager* ui = nullptr;
    const engine::OpInfo* op = nullptr;
    // Zero unless both the manager and the op were found, which lets callers loop up to it without
    // null checks of their own.
    std::size_t count() const { return ui && op ? ui->UIs.size() : 0; }
    // Needs both pointers set, so call it only with an index below count().
    void open(std::size_t i) const {
      engine::OpArg arg;
      arg.kind = engine::OpArg::Kind::integer;
      arg.integer = static_cast<int>(i);
      op->call(*ui, arg);
    }
  };

  FarmPanels farm_panel_switch() {
    FarmPanels p;
    engine::GameObject* manager = s_.engine().find_object("UI_manager");
    p.ui = manager ? manager->get_component<game::UI_manager>() : nullptr;
    const engine::TypeInfo* type = nullptr;
    p.op = s_.engine().types().find_op("UI_manager.UI_On", &type);
    if (!p.count()) r_.notes.push_back("farm: no panel switcher found");
    return p;
  }

  Session& s_;
  TourResult& r_;
};

std::vector<std::string> scene_names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

nlohmann::json spread_json(const Spread& s) {
  return {{"median", s.median}, {"p99", s.p99}, {"max", s.max}, {"count", s.count}};
}

}  // namespace

nlohmann::json TourResult::to_json() const {
  nlohmann::json j;
  j["first_frame_ms"] = first_frame_ms;
  j["interactive_ms"] = interactive_ms;
  j["music_ready_ms"] = music_ready_ms;
  j["launch_frames"] = launch_frames;
  j["startup"] = startup;
  j["peak_rss_mib"] = peak_rss_mib;
  j["peak_private_mib"] = peak_private_mib;
  j["peak_at_ms"] = peak_at_ms;
  j["peak_scene"] = peak_scene;
  // Set explicitly so that a run without moments gives an empty array; an untouched key would be
  // null.
  j["moments"] = nlohmann::json::array();
  for (const Moment& m : moments)
    j["moments"].push_back({{"what", m.what}, {"worst_ms", m.worst_ms}, {"shown_after_ms", m.shown_after_ms}, {"frames", m.frames}, {"phases", m.phases}});
  j["steady"] = nlohmann::json::array();
  for (const Steady& s : steady)
    j["steady"].push_back({{"what", s.what},
                           {"logic", spread_json(s.logic)},
                           {"draw", spread_json(s.draw)},
                           {"rss_mib", s.rss_mib},
                           {"private_mib", s.private_mib}});
  j["notes"] = notes;
  return j;
}

namespace {

// The peak figure and its place come from different sources: the figure from peak_resident_mib(),
// the time and scene from the session's occasional samples. A spike between two samples therefore
// raises the figure without moving the place. On equal samples the earliest wins.
void note_peak(const Session& session, TourResult& result) {
  result.peak_rss_mib = peak_resident_mib();
  double highest = 0;
  for (const auto& m : session.memory()) {
    result.peak_private_mib = std::max(result.peak_private_mib, m.private_mib);
    if (m.rss_mib > highest) {
      highest = m.rss_mib;
      result.peak_at_ms = m.at_ms;
      result.peak_scene = m.scene;
    }
  }
}

}  // namespace

TourResult run_launch(Session& session) {
  TourResult result;
  Tour(session, result).launch();
  note_peak(session, result);
  return result;
}

// Follows the same route as the full tour up to the farm, so the panel is held after the same
// steps have run.
TourResult run_hold(Session& session, const std::string& panel, double seconds) {
  TourResult result;
  Tour tour(session, result);
  tour.launch();
  tour.title_to_story();
  tour.to("story", "farm");
  tour.hold_farm_panel(panel, seconds);
  note_peak(session, result);
  return result;
}

// The farm is the hub: each other scene is entered from it and left back to it, so every switch
// starts from the same place.
TourResult run_tour(Session& session, const std::filesystem::path& scenes_dir) {
  TourResult result;
  Tour tour(session, result);
  tour.launch();
  tour.title_to_story();
  tour.to("story", "farm");
  tour.steady("farm");
  tour.farm_panels();
  for (const std::string& scene : scene_names(scenes_dir)) {
    if (scene == "start" || scene == "story" || scene == "farm") continue;
    tour.to("farm", scene);
    tour.steady(scene);
    tour.generic_panels(scene);
    tour.to(scene, "farm");
    // Lets the farm calm down before the next switch is timed; these frames are not measured.
    session.run_for(kSettleSeconds);
  }
  note_peak(session, result);
  return result;
}

}  // namespace probe
