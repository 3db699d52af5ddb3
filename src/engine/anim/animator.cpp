/*
 * Loads frame animation graphs from JSON and plays them on an object's image. Loading resolves
 * transition names to state pointers once, and animators naming the same file share the cached
 * graph. Each update takes at most one transition, advances the clock and shows the frame that
 * time falls on.
 */
#include "engine/anim/animator.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/ui/image.h"

namespace engine {

// The cache is filled only after every check passes, so a failed load is tried again on the next
// call, while a loaded file is not read again.
std::shared_ptr<const AnimController> AnimController::load(const std::string& anims_dir, const std::string& name) {
  static std::map<std::string, std::shared_ptr<const AnimController>> cache;
  const std::string file = anims_dir + "/" + name + ".json";
  if (auto it = cache.find(file); it != cache.end()) return it->second;
  std::ifstream in(file);
  if (!in) throw std::runtime_error("animation '" + name + "': cannot open " + name + ".json");
  auto graph = std::make_shared<AnimController>();
  graph->name = name;
  try {
    const auto j = nlohmann::json::parse(in);
    for (const auto& [state, s] : j.at("states").items()) {
      State st;
      st.frames = s.at("frames").get<std::vector<std::string>>();
      st.fps = s.value("fps", 8.0f);
      st.loop = s.value("loop", true);
      if (st.frames.empty() || st.fps <= 0) throw std::runtime_error("state '" + state + "' has no frames or fps");
      graph->states[state] = std::move(st);
    }
    graph->initial = j.value("initial", graph->states.empty() ? "" : graph->states.begin()->first);
    for (const auto& t : j.value("transitions", nlohmann::json::array())) {
      Transition tr{t.value("from", "any"), t.at("to").get<std::string>(), {}};
      // Held by name: items() of a temporary would outlive it.
      const nlohmann::json when = t.value("when", nlohmann::json::object());
      for (const auto& [p, v] : when.items()) tr.when[p] = v.get<bool>();
      if (!graph->states.count(tr.to)) throw std::runtime_error("transition to unknown state '" + tr.to + "'");
      // The states' addresses hold: the map is complete and never changes again.
      tr.to_state = &graph->states.at(tr.to);
      tr.from_any = tr.from == "any";
      // An unknown source name leaves `from_state` null without an error, unlike an unknown
      // target, which throws.
      if (auto from = graph->states.find(tr.from); !tr.from_any && from != graph->states.end()) tr.from_state = &from->second;
      graph->transitions.push_back(std::move(tr));
    }
    // This also rejects a file with no states, since no initial name can then be found.
    if (!graph->states.count(graph->initial)) throw std::runtime_error("unknown initial state '" + graph->initial + "'");
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error("animation '" + name + "': " + e.what());
  } catch (const std::runtime_error& e) {
    throw std::runtime_error("animation '" + name + "': " + e.what());
  }
  cache[file] = graph;
  return graph;
}

// The image must be looked up first, because entering the initial state shows its first frame at
// once.
void Animator::awake() {
  image_ = game_object().get_component<Image>();
  if (!controller.empty()) set_controller(controller);
}

void Animator::set_controller(const std::string& name) {
  controller = name;
  graph_ = name.empty() ? nullptr : AnimController::load(engine().assets().anims().string(), name);
  // With an empty name the entry stays null and updates do nothing, so the image keeps its last
  // picture.
  state_entry_ = nullptr;
  if (graph_) enter(graph_->initial);
}

bool Animator::get_bool(const std::string& name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second;
}

void Animator::enter(const std::string& state) {
  state_ = state;
  state_entry_ = &graph_->states.at(state_);
  time_ = 0;
  show_frame();
}

void Animator::update(float dt) {
  if (!graph_) return;
  // The first match in file order wins. Skipping transitions into the current state keeps an "any"
  // transition whose condition stays true from restarting it every frame.
  for (const auto& t : graph_->transitions) {
    // By the states' entries: no string compares every frame.
    if (t.to_state == state_entry_ || (!t.from_any && t.from_state != state_entry_)) continue;
    bool holds = true;
    // A parameter never set reads as false, and an empty `when` always holds.
    for (const auto& [p, v] : t.when) holds = holds && get_bool(p) == v;
    if (holds) {
      enter(t.to);
      break;
    }
  }
  time_ += dt;
  show_frame();
}

void Animator::show_frame() {
  if (!graph_ || !image_ || !state_entry_) return;
  const auto& s = *state_entry_;
  // With 2 frames at 4 fps, 0.6 s gives index 2: a loop wraps to frame 0, otherwise the last
  // frame, 1, stays.
  auto index = static_cast<std::size_t>(time_ * s.fps);
  index = s.loop ? index % s.frames.size() : std::min(index, s.frames.size() - 1);
  // Most frames show the picture already there: no new copy of its name.
  if (image_->sprite.name != s.frames[index]) image_->set_sprite(s.frames[index]);
}

}  // namespace engine
