#include "app/script_runner.h"

#include <cmath>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

#include "app/game_host.h"
#include "app/inspect.h"
#include "engine/core/engine.h"
#include "engine/render/scene_drawer.h"
#include "game/state/state_dump.h"

namespace app {

namespace {

const std::map<std::string, engine::Key, std::less<>>& key_names() {
  static const std::map<std::string, engine::Key, std::less<>> names = {
      {"Escape", engine::Key::escape}, {"A", engine::Key::a}, {"D", engine::Key::d},
      {"W", engine::Key::w},           {"S", engine::Key::s}};
  return names;
}

engine::Key parse_key(const std::string& name) {
  auto it = key_names().find(name);
  if (it == key_names().end()) throw ScriptError("unknown key '" + name + "' (Escape, A, D, W, S)");
  return it->second;
}

double parse_number(const std::string& text, const char* what) {
  try {
    std::size_t used = 0;
    const double v = std::stod(text, &used);
    if (used != text.size() || !std::isfinite(v)) throw std::invalid_argument(text);
    return v;
  } catch (const std::exception&) {
    throw ScriptError(std::string(what) + " must be a number, not '" + text + "'");
  }
}

int parse_int(const std::string& text, const char* what) {
  try {
    std::size_t used = 0;
    const long long v = std::stoll(text, &used);
    if (used != text.size() || v < INT32_MIN || v > INT32_MAX) throw std::out_of_range(text);
    return static_cast<int>(v);
  } catch (const std::exception&) {
    throw ScriptError(std::string(what) + " must be a 32-bit integer, not '" + text + "'");
  }
}

std::string rest_of(std::istringstream& in) {
  std::string rest;
  std::getline(in >> std::ws, rest);
  return rest;
}

/// The first active component of the named type in the scene, in tree order.
engine::Component* first_active(const engine::GameObject& o, const engine::TypeInfo& type) {
  if (!o.active_in_hierarchy()) return nullptr;
  for (const auto& c : o.components()) {
    if (type.is_instance(*c) && c->is_active_and_enabled()) return c.get();
  }
  for (const auto& child : o.children()) {
    if (auto* found = first_active(*child, type)) return found;
  }
  return nullptr;
}

}  // namespace

ScriptRunner::ScriptRunner(GameHost& host, double dt, std::ostream& out, ShotFn shot)
    : host_(host), engine_(host.engine()), dt_(dt), out_(out), shot_(std::move(shot)) {}

void ScriptRunner::run(std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    try {
      run_line(line);
    } catch (const std::exception& e) {
      throw ScriptError("script line " + std::to_string(number) + " (" + line + "): " + e.what());
    }
    if (engine_.quit_requested()) {
      out_ << "quit\n";
      return;
    }
  }
}

void ScriptRunner::frames(long long n) {
  for (long long i = 0; i < n && !engine_.quit_requested(); ++i) engine_.step(dt_);
}

void ScriptRunner::wait(double seconds) {
  // The frames it takes for at least `seconds` of frame time to pass.
  frames(static_cast<long long>(std::ceil(seconds / dt_ - 1e-9)));
}

engine::GameObject& ScriptRunner::object(const std::string& name) {
  if (name.empty()) throw ScriptError("an object name is missing");
  engine::GameObject* o = engine_.find_object(name);
  if (!o) throw ScriptError("no object '" + name + "' in scene '" + engine_.scene()->name() + "'");
  return *o;
}

void ScriptRunner::pointer(const std::string& name, bool down) {
  const engine::Vec2 p = engine::SceneDrawer::frame_position_of(object(name));
  engine_.input().push_pointer(down ? engine::Input::PointerEvent::Kind::down : engine::Input::PointerEvent::Kind::up, p);
  frames(1);
}

void ScriptRunner::run_line(const std::string& raw) {
  std::istringstream in(raw);
  std::string command;
  if (!(in >> command) || command.front() == '#') return;
  if (command == "frames") {
    std::string n;
    in >> n;
    const int count = parse_int(n, "frames");
    if (count < 0) throw ScriptError("frames must not be negative");
    frames(count);
  } else if (command == "wait") {
    std::string s;
    in >> s;
    const double seconds = parse_number(s, "wait");
    if (seconds < 0) throw ScriptError("wait must not be negative");
    wait(seconds);
  } else if (command == "load") {
    const std::string scene = rest_of(in);
    if (scene.empty()) throw ScriptError("load needs a scene name");
    engine_.load_scene(scene);
    frames(1);
  } else if (command == "tap") {
    const std::string name = rest_of(in);
    pointer(name, true);
    pointer(name, false);
  } else if (command == "down" || command == "up") {
    pointer(rest_of(in), command == "down");
  } else if (command == "drag") {
    std::string name, dx, dy;
    in >> name >> dx >> dy;
    const engine::Vec2 delta{static_cast<float>(parse_number(dx, "DX")), static_cast<float>(parse_number(dy, "DY"))};
    const engine::Vec2 from = engine::SceneDrawer::frame_position_of(object(name));
    auto& input = engine_.input();
    input.push_pointer(engine::Input::PointerEvent::Kind::down, from);
    frames(1);
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
      input.push_pointer(engine::Input::PointerEvent::Kind::move, from + delta * (static_cast<float>(i) / kSteps));
      frames(1);
    }
    input.push_pointer(engine::Input::PointerEvent::Kind::up, from + delta);
    frames(1);
  } else if (command == "key" || command == "hold") {
    std::string name, seconds;
    in >> name >> seconds;
    const engine::Key key = parse_key(name);
    engine_.input().push_key(key, true);
    if (command == "hold") {
      const double s = parse_number(seconds, "hold");
      if (s < 0) throw ScriptError("hold must not be negative");
      wait(s);
    } else {
      frames(1);
    }
    engine_.input().push_key(key, false);
    frames(1);
  } else if (command == "call") {
    std::string qualified;
    in >> qualified;
    const engine::TypeInfo* type = nullptr;
    const engine::OpInfo* op = engine_.types().find_op(qualified, &type);
    if (!op) throw ScriptError("no operation '" + qualified + "' (expected TYPE.OPERATION)");
    engine::Component* target = nullptr;
    for (const auto& r : engine_.scene()->roots()) {
      if (!target) target = first_active(*r, *type);
    }
    for (const auto& r : engine_.persistent().roots()) {
      if (!target) target = first_active(*r, *type);
    }
    if (!target) throw ScriptError("no active " + type->name + " in scene '" + engine_.scene()->name() + "'");
    engine::OpArg arg{op->arg_kind, 0, {}};
    const std::string rest = rest_of(in);
    if (op->arg_kind == engine::OpArg::Kind::integer) arg.integer = parse_int(rest, "the argument");
    if (op->arg_kind == engine::OpArg::Kind::text) arg.text = rest;
    if (op->arg_kind == engine::OpArg::Kind::none && !rest.empty()) throw ScriptError(qualified + " takes no argument");
    op->call(*target, arg);
  } else if (command == "look") {
    out_ << look_json(object(rest_of(in))).dump() << "\n";
  } else if (command == "scene") {
    out_ << engine_.scene()->name() << "\n";
  } else if (command == "state") {
    out_ << game::state_json().dump() << "\n";
  } else if (command == "store") {
    out_ << store_json(host_.store()).dump() << "\n";
  } else if (command == "set") {
    std::string type, key;
    in >> type >> key;
    const std::string value = rest_of(in);
    if (key.empty()) throw ScriptError("set needs a key");
    if (type == "int") {
      host_.store().set_int(key, parse_int(value, "the value"));
    } else if (type == "float") {
      host_.store().set_float(key, static_cast<float>(parse_number(value, "the value")));
    } else if (type == "string") {
      host_.store().set_string(key, value);
    } else {
      throw ScriptError("set takes int, float or string, not '" + type + "'");
    }
  } else if (command == "delete") {
    const std::string key = rest_of(in);
    if (key.empty()) throw ScriptError("delete needs a key");
    host_.store().delete_key(key);
  } else if (command == "flush") {
    host_.store().flush();
    host_.store().wait_until_written();
  } else if (command == "shot") {
    const std::string file = rest_of(in);
    if (file.empty()) throw ScriptError("shot needs a file name");
    shot_(file);
  } else if (command == "clock") {
    std::string amount;
    in >> amount;
    if (amount.empty() || (amount.front() != '+' && amount.front() != '-')) {
      throw ScriptError("clock needs +SECONDS or -SECONDS");
    }
    engine_.clock().shift(parse_number(amount, "clock"));
  } else {
    throw ScriptError("unknown command '" + command + "'");
  }
}

}  // namespace app
