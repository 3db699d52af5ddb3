#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "engine/input/input.h"

namespace app {

/// A script line that cannot be run: the message names the line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One line of a script, parsed and checked; running it is ScriptRunner's job.
namespace script {

/// Waits and holds longer than this are refused (about 11.6 days of frames).
inline constexpr double kMaxWaitSeconds = 1e6;
/// A drag further than this, in frame units, ends far off any screen.
inline constexpr double kMaxDragDistance = 1e5;
/// The virtual clock moves by at most about 31 years at a time.
inline constexpr double kMaxClockShift = 1e9;

struct Frames { int count; };
struct Wait { double seconds; };
struct Load { std::string scene; };
struct Pointer {
  enum class Kind { tap, down, up } kind;
  std::string object;
};
struct Drag {
  std::string object;
  float dx;
  float dy;
};
struct KeyPress {
  engine::Key key;
  std::optional<double> hold_seconds;  ///< set for `hold`
};
/// A game-controller button pressed and let go: `pad`, or `padhold`.
struct PadPress {
  engine::PadButton button;
  std::optional<double> hold_seconds;  ///< set for `padhold`
};
/// The left stick's raw position, each axis -1 to 1 with y up; it stays
/// there until the next `stick`.
struct Stick {
  float x;
  float y;
};
struct Call {
  std::string operation;  ///< TYPE.OPERATION
  std::string argument;   ///< the rest of the line; its form depends on the operation
};
struct Look { std::string object; };
struct Report {
  enum class What { scene, state, store } what;
};
struct Set {
  std::string key;
  std::variant<int, float, std::string> value;
};
struct Delete { std::string key; };
struct Flush {};
struct Shot { std::string file; };
struct ClockShift { double seconds; };

using Command = std::variant<Frames, Wait, Load, Pointer, Drag, KeyPress, PadPress, Stick, Call, Look, Report, Set,
                             Delete, Flush, Shot, ClockShift>;

/// Parses one line. Nothing for a blank line or a comment ('#'). A trailing
/// carriage return (a script saved with Windows line endings) is ignored.
/// Object names and keys may be written in double quotes to hold spaces
/// (`drag "bgm slider" 40 0`; \" and \\ inside). Throws ScriptError.
std::optional<Command> parse_line(std::string_view line);

/// A decimal 32-bit integer, all of `text`; throws ScriptError naming `what`.
int parse_int(std::string_view text, const char* what);

}  // namespace script
}  // namespace app
