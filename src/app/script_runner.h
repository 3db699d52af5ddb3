#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "app/script_command.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

class GameHost;

/// Plays a plain-text script, one command a line, on the fixed frame time,
/// as fast as the machine allows. Output goes to `out`.
///
///   frames N | wait SECONDS | load SCENE | scene | state | store
///   tap NAME | down NAME | up NAME | drag NAME DX DY | key KEY | hold KEY SECONDS
///   pad BUTTON | padhold BUTTON SECONDS | stick X Y
///   call TYPE.OPERATION [ARG] | look NAME | shot FILE | flush | clock +SECONDS
///   set int|float|string KEY VALUE | delete KEY
/// Blank lines and lines starting with '#' are skipped; names may be quoted
/// (script_command.h has the rules).
class ScriptRunner {
 public:
  using ShotFn = std::function<void(const std::string& file)>;

  ScriptRunner(GameHost& host, double dt, std::ostream& out, ShotFn shot);
  /// Runs every line; throws ScriptError at the first bad one.
  void run(std::istream& script);
  /// Runs one line (without its number).
  void run_line(const std::string& line);

 private:
  void run_command(const script::Command& command);
  void frames(long long n);
  void wait(double seconds);
  engine::GameObject& object(const std::string& name);
  void pointer(const std::string& name, bool down);
  void call(const script::Call& call);

  GameHost& host_;
  engine::Engine& engine_;
  double dt_;
  std::ostream& out_;
  ShotFn shot_;
};

}  // namespace app
