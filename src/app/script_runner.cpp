/*
 * Plays a script against a running game. Each line is parsed into a command and run at once,
 * before the next is read, so a line sees the state its predecessors left. Input commands queue
 * events on the engine's input and step frames so the game can react; reports go to the output
 * stream, and pictures to the callback. Time moves by steps of dt_, not by the wall clock.
 */
#include "app/script_runner.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <type_traits>
#include <variant>

#include "app/game_host.h"
#include "app/inspect.h"
#include "engine/core/engine.h"
#include "engine/render/scene_drawer.h"
#include "game/state/state_dump.h"

namespace app {

namespace {

/// The first active component of the named type in the scene, in tree order.
engine::Component* first_active(const engine::GameObject& o, const engine::TypeInfo& type) {
  // An inactive object rules out its whole subtree. Otherwise its own components are tried before
  // its children, depth first.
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

// The host and the stream are held by reference and must outlive the runner. dt must be above
// zero, as wait() divides by it.
ScriptRunner::ScriptRunner(GameHost& host, double dt, std::ostream& out, ShotFn shot)
    : host_(host), engine_(host.engine()), dt_(dt), out_(out), shot_(std::move(shot)) {}

void ScriptRunner::run(std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    // Blank lines and comments are counted too, so the number in an error matches the one an
    // editor shows.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    try {
      run_line(line);
    } catch (const std::exception& e) {
      // Gives errors from the parser and from the game the same type and the line they arose on.
      // The script stops there.
      throw ScriptError("script line " + std::to_string(number) + " (" + line + "): " + e.what());
    }
    // Asked after each line, so the lines after a quit are not run; ending this way is no error.
    if (engine_.quit_requested()) {
      out_ << "quit\n";
      return;
    }
  }
}

void ScriptRunner::frames(long long n) {
  // The quit test comes before each step, so a long wait ends early once the game asks to quit.
  for (long long i = 0; i < n && !engine_.quit_requested(); ++i) engine_.step(dt_);
}

void ScriptRunner::wait(double seconds) {
  // The frames it takes for at least `seconds` of frame time to pass; the
  // parser bounds `seconds`, this bounds the conversion.
  const double n = std::ceil(seconds / dt_ - 1e-9);
  // Half the range because a double cannot hold the largest long long: it would round up to 2^63,
  // which does not fit on the way back. Half of it rounds to 2^62, which does. The small amount
  // taken off above absorbs rounding in the division: 3.0000000001 frames become 3, not 4.
  constexpr double kMostFrames = static_cast<double>(std::numeric_limits<long long>::max() / 2);
  frames(n > 0 ? static_cast<long long>(std::min(n, kMostFrames)) : 0);
}

// Looked up by name for each use, so no reference is kept across frames in which the object may go
// away.
engine::GameObject& ScriptRunner::object(const std::string& name) {
  if (name.empty()) throw ScriptError("an object name is missing");
  engine::GameObject* o = engine_.find_object(name);
  if (!o) throw ScriptError("no object '" + name + "' in scene '" + engine_.scene()->name() + "'");
  return *o;
}

// Aims at where the object is now and then steps a frame, so a press and its release reach the
// game in separate frames.
void ScriptRunner::pointer(const std::string& name, bool down) {
  const engine::Vec2 p = engine::SceneDrawer::frame_position_of(object(name));
  engine_.input().push_pointer(down ? engine::Input::PointerEvent::Kind::down : engine::Input::PointerEvent::Kind::up, p);
  frames(1);
}

void ScriptRunner::run_line(const std::string& line) {
  if (const auto command = script::parse_line(line)) run_command(*command);
}

void ScriptRunner::call(const script::Call& call) {
  const engine::TypeInfo* type = nullptr;
  // Also sets type to the component type that declares the operation, which the search below
  // needs.
  const engine::OpInfo* op = engine_.types().find_op(call.operation, &type);
  if (!op) throw ScriptError("no operation '" + call.operation + "' (expected TYPE.OPERATION)");
  engine::Component* target = nullptr;
  // The scene is searched before the persistent objects, and the first match is kept, so a scene's
  // own component wins over a persistent one.
  for (const auto& r : engine_.scene()->roots()) {
    if (!target) target = first_active(*r, *type);
  }
  for (const auto& r : engine_.persistent().roots()) {
    if (!target) target = first_active(*r, *type);
  }
  if (!target) throw ScriptError("no active " + type->name + " in scene '" + engine_.scene()->name() + "'");
  engine::OpArg arg{op->arg_kind, 0, {}};
  // Digits are required here: an empty argument fails in parse_int.
  if (op->arg_kind == engine::OpArg::Kind::integer) arg.integer = script::parse_int(call.argument, "the argument");
  if (op->arg_kind == engine::OpArg::Kind::text) arg.text = call.argument;
  if (op->arg_kind == engine::OpArg::Kind::none && !call.argument.empty()) {
    throw ScriptError(call.operation + " takes no argument");
  }
  // Takes effect at once, and no frame is stepped; a script that wants the game to react follows
  // it with `frames` or `wait`.
  op->call(*target, arg);
}

void ScriptRunner::run_command(const script::Command& command) {
  using namespace script;
  // The branches are chosen at compile time by the command's type. There is no final else, so a
  // new command type without a branch would compile and do nothing.
  std::visit(
      [this](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, Frames>) {
          frames(c.count);
        } else if constexpr (std::is_same_v<T, Wait>) {
          wait(c.seconds);
        } else if constexpr (std::is_same_v<T, Load>) {
          engine_.load_scene(c.scene);
          frames(1);
        } else if constexpr (std::is_same_v<T, Pointer>) {
          // A tap is neither up nor down and so passes both tests. The object is looked up again
          // for the release, which follows it if the press moved it and fails if the press removed
          // it.
          if (c.kind != Pointer::Kind::up) pointer(c.object, true);
          if (c.kind != Pointer::Kind::down) pointer(c.object, false);
        } else if constexpr (std::is_same_v<T, Drag>) {
          const engine::Vec2 delta{c.dx, c.dy};
          // Read once, before the press, so the path stays a straight line even when the object
          // moves along with the pointer.
          const engine::Vec2 from = engine::SceneDrawer::frame_position_of(object(c.object));
          auto& input = engine_.input();
          input.push_pointer(engine::Input::PointerEvent::Kind::down, from);
          frames(1);
          constexpr int kSteps = 10;
          // Ten even moves, a frame apart: a DX of 40 goes 4, 8 and so on to 40. With the press
          // and the release a drag takes 12 frames.
          for (int i = 1; i <= kSteps; ++i) {
            input.push_pointer(engine::Input::PointerEvent::Kind::move, from + delta * (static_cast<float>(i) / kSteps));
            frames(1);
          }
          input.push_pointer(engine::Input::PointerEvent::Kind::up, from + delta);
          frames(1);
        } else if constexpr (std::is_same_v<T, KeyPress>) {
          engine_.input().push_key(c.key, true);
          // `hold` with 0 seconds steps no frame here, so press and release then fall into the
          // same one.
          if (c.hold_seconds) {
            wait(*c.hold_seconds);
          } else {
            frames(1);
          }
          engine_.input().push_key(c.key, false);
          frames(1);
        } else if constexpr (std::is_same_v<T, PadPress>) {
          // A script that uses the pad plays with one plugged in.
          auto& input = engine_.input();
          input.set_pad_connected(true);
          input.push_pad_button(c.button, true);
          if (c.hold_seconds) {
            wait(*c.hold_seconds);
          } else {
            frames(1);
          }
          input.push_pad_button(c.button, false);
          frames(1);
        } else if constexpr (std::is_same_v<T, Stick>) {
          // No frame is stepped, so a `stick` line can be followed by a button press that starts
          // from the new position.
          engine_.input().set_pad_connected(true);
          engine_.input().set_pad_stick(engine::PadStick::left, {c.x, c.y});
        } else if constexpr (std::is_same_v<T, Call>) {
          call(c);
        } else if constexpr (std::is_same_v<T, Look>) {
          out_ << look_json(object(c.object)).dump() << "\n";
        } else if constexpr (std::is_same_v<T, Report>) {
          if (c.what == Report::What::scene) out_ << engine_.scene()->name() << "\n";
          if (c.what == Report::What::state) out_ << game::state_json().dump() << "\n";
          if (c.what == Report::What::store) out_ << store_json(host_.store()).dump() << "\n";
        } else if constexpr (std::is_same_v<T, Set>) {
          // The value's type picks the setter, so `set int` and `set float` of the same number
          // store different types.
          std::visit(
              [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int>) host_.store().set_int(c.key, v);
                if constexpr (std::is_same_v<V, float>) host_.store().set_float(c.key, v);
                if constexpr (std::is_same_v<V, std::string>) host_.store().set_string(c.key, v);
              },
              c.value);
        } else if constexpr (std::is_same_v<T, Delete>) {
          host_.store().delete_key(c.key);
        } else if constexpr (std::is_same_v<T, Flush>) {
          host_.store().flush();
          // Holds the script until the write is done, so later lines and whoever reads the file
          // next do not race it.
          host_.store().wait_until_written();
        } else if constexpr (std::is_same_v<T, Shot>) {
          shot_(c.file);
        } else if constexpr (std::is_same_v<T, ClockShift>) {
          engine_.clock().shift(c.seconds);
        }
      },
      command);
}

}  // namespace app
