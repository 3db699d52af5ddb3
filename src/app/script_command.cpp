/*
 * Turns one line of a script into a typed Command, or an error that says what is wrong with it.
 * parse_line takes the command word, then draws the arguments in order from a Words reader, whose
 * position moves forward with each call, and passes them through small parsers that check form and
 * range. Nothing is run and no game state is read, so whether an object or scene exists is found
 * out later, by the runner.
 */
#include "app/script_command.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <system_error>

#include <fmt/format.h>

namespace app::script {

namespace {

// Compares with fixed ASCII characters, so the bytes of a UTF-8 name, such as a Korean one, do not
// count as space under any locale.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

/// Takes a line apart word by word; a word in double quotes may hold spaces.
class Words {
 public:
  // Keeps a view, not a copy: the line must outlive this object.
  explicit Words(std::string_view line) : rest_(line) {}

  /// The next word, or "" at the end of the line.
  std::string word() {
    // A quoted "" also gives an empty word, so callers cannot tell it from a missing one;
    // required() refuses both.
    skip_space();
    if (!rest_.empty() && rest_.front() == '"') return quoted();
    std::size_t n = 0;
    while (n < rest_.size() && !is_space(rest_[n])) ++n;
    std::string w(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return w;
  }

  /// A name that runs to the end of the line, or one quoted word.
  std::string name() {
    // Both `tap big button` and `tap "big button"` give the name big button. After a closing quote
    // nothing but space may follow, while a quote inside an unquoted name is an ordinary
    // character.
    skip_space();
    if (!rest_.empty() && rest_.front() == '"') {
      std::string n = quoted();
      expect_end();
      return n;
    }
    return rest();
  }

  /// The rest of the line, without the space around it.
  std::string rest() { return std::string(trimmed(raw_rest())); }

  /// The rest of the line after the space that follows the last word.
  std::string_view raw_rest() {
    // Space at the end is kept here, unlike in rest(), because it may belong to a string value.
    // The reader is empty afterwards.
    skip_space();
    const std::string_view r = rest_;
    rest_ = {};
    return r;
  }

  // Called after the last argument, so that an extra word is an error and not silently dropped.
  void expect_end() {
    const std::string_view left = trimmed(rest_);
    if (!left.empty()) throw ScriptError(fmt::format("unexpected '{}' at the end of the line", left));
  }

 private:
  void skip_space() {
    while (!rest_.empty() && is_space(rest_.front())) rest_.remove_prefix(1);
  }

  std::string quoted() {
    std::string out;
    // Starts at 1 to step over the opening quote, which the callers have already seen.
    for (std::size_t i = 1; i < rest_.size(); ++i) {
      const char c = rest_[i];
      if (c == '"') {
        rest_.remove_prefix(i + 1);
        // Refuses "a"b, which would otherwise fall apart into two words.
        if (!rest_.empty() && !is_space(rest_.front())) throw ScriptError("a closing quote must end its word");
        return out;
      }
      // Steps over the backslash so that the character after it is added. Before any other
      // character the backslash stays, so "a\b" keeps its three characters.
      if (c == '\\' && i + 1 < rest_.size() && (rest_[i + 1] == '"' || rest_[i + 1] == '\\')) ++i;
      out += rest_[i];
    }
    throw ScriptError("a quote is not closed");
  }

  std::string_view rest_;
};

const std::map<std::string, engine::Key, std::less<>>& key_names() {
  // Built once, at the first call. The map is sorted by name, so error messages list the keys in a
  // fixed order; names are matched with their case.
  static const std::map<std::string, engine::Key, std::less<>> names = {
      {"Escape", engine::Key::escape}, {"A", engine::Key::a},        {"D", engine::Key::d},
      {"W", engine::Key::w},           {"S", engine::Key::s},        {"Left", engine::Key::left},
      {"Right", engine::Key::right},   {"Up", engine::Key::up},      {"Down", engine::Key::down}};
  return names;
}

/// The pad's buttons by the names engine::PadButton gives them.
const std::map<std::string, engine::PadButton, std::less<>>& pad_button_names() {
  using B = engine::PadButton;
  static const std::map<std::string, engine::PadButton, std::less<>> names = {
      {"south", B::south},
      {"east", B::east},
      {"west", B::west},
      {"north", B::north},
      {"back", B::back},
      {"start", B::start},
      {"left_shoulder", B::left_shoulder},
      {"right_shoulder", B::right_shoulder},
      {"left_trigger", B::left_trigger},
      {"right_trigger", B::right_trigger},
      {"left_stick", B::left_stick},
      {"right_stick", B::right_stick},
      {"dpad_up", B::dpad_up},
      {"dpad_down", B::dpad_down},
      {"dpad_left", B::dpad_left},
      {"dpad_right", B::dpad_right}};
  return names;
}

/// "a, b, c" of a name table's keys, for an error message.
template <class Map>
std::string listed(const Map& names) {
  std::string out;
  // The separator goes in front of each name but the first, which finds the output still empty.
  for (const auto& [name, value] : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

engine::Key parse_key(const std::string& name) {
  auto it = key_names().find(name);
  if (it == key_names().end()) throw ScriptError("unknown key '" + name + "' (" + listed(key_names()) + ")");
  return it->second;
}

engine::PadButton parse_pad_button(const std::string& name) {
  auto it = pad_button_names().find(name);
  if (it == pad_button_names().end()) {
    throw ScriptError("unknown pad button '" + name + "' (" + listed(pad_button_names()) + ")");
  }
  return it->second;
}

/// A finite decimal number, all of `text`, within [lowest, highest].
double parse_number(std::string_view text, const char* what, double lowest, double highest) {
  std::string_view digits = text;
  // std::from_chars takes no plus sign, so one is dropped: "+5" becomes "5". In "+-5" the plus
  // stays and makes the text fail, and a lone "+" fails too.
  if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
  double v = 0;
  const char* end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, v);
  // from_chars reads "inf" and "nan" as valid numbers, hence the test for a finite value. Once NaN
  // is out, the range test below can be trusted to catch every value outside it.
  if (digits.empty() || ec != std::errc() || ptr != end || !std::isfinite(v)) {
    throw ScriptError(fmt::format("{} must be a number, not '{}'", what, text));
  }
  if (v < lowest || v > highest) {
    throw ScriptError(fmt::format("{} must be from {:.15g} to {:.15g}, not {}", what, lowest, highest, text));
  }
  return v;
}

double parse_seconds(std::string_view text, const char* what) { return parse_number(text, what, 0, kMaxWaitSeconds); }

float parse_axis(std::string_view text, const char* what) { return static_cast<float>(parse_number(text, what, -1, 1)); }

float parse_distance(std::string_view text, const char* what) {
  return static_cast<float>(parse_number(text, what, -kMaxDragDistance, kMaxDragDistance));
}

// Lets the missing-word check sit inside the expression that builds a command; a value that is
// present passes through unchanged.
std::string required(std::string value, const char* message) {
  if (value.empty()) throw ScriptError(message);
  return value;
}

}  // namespace

int parse_int(std::string_view text, const char* what) {
  std::string_view digits = text;
  if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
  int v = 0;
  const char* end = digits.data() + digits.size();
  const auto [ptr, ec] = std::from_chars(digits.data(), end, v);
  // "1.5" stops at the point and is refused, and "2147483648" is one past the largest int and
  // comes back as an error code.
  if (digits.empty() || ec != std::errc() || ptr != end) {
    throw ScriptError(fmt::format("{} must be a 32-bit integer, not '{}'", what, text));
  }
  return v;
}

std::optional<Command> parse_line(std::string_view line) {
  // The word reader would skip this as space, but `set string` takes the raw rest of the line and
  // would store it.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  Words in(line);
  const std::string command = in.word();
  // The # counts at the start of the first word; later in the line it is part of a name or value.
  if (command.empty() || command.front() == '#') return std::nullopt;

  if (command == "frames") {
    const int count = parse_int(in.word(), "frames");
    in.expect_end();
    if (count < 0) throw ScriptError("frames must not be negative");
    return Frames{count};
  }
  if (command == "wait") {
    const double seconds = parse_seconds(in.word(), "wait");
    in.expect_end();
    return Wait{seconds};
  }
  if (command == "load") return Load{required(in.name(), "load needs a scene name")};
  if (command == "tap" || command == "down" || command == "up") {
    const auto kind = command == "tap" ? Pointer::Kind::tap : command == "down" ? Pointer::Kind::down : Pointer::Kind::up;
    return Pointer{kind, required(in.name(), "an object name is missing")};
  }
  if (command == "drag") {
    Drag drag;
    // Read as one word because two numbers follow, so a name with spaces needs quotes here, though
    // `tap` takes it without.
    drag.object = required(in.word(), "drag needs NAME DX DY");
    drag.dx = parse_distance(in.word(), "DX");
    drag.dy = parse_distance(in.word(), "DY");
    in.expect_end();
    return drag;
  }
  if (command == "key" || command == "hold") {
    // No hold time marks a plain `key`, which the runner tells apart from `hold` with 0 seconds.
    KeyPress press{parse_key(in.word()), std::nullopt};
    if (command == "hold") press.hold_seconds = parse_seconds(in.word(), "hold");
    in.expect_end();
    return press;
  }
  if (command == "pad" || command == "padhold") {
    PadPress press{parse_pad_button(in.word()), std::nullopt};
    if (command == "padhold") press.hold_seconds = parse_seconds(in.word(), "padhold");
    in.expect_end();
    return press;
  }
  if (command == "stick") {
    Stick stick;
    stick.x = parse_axis(in.word(), "X");
    stick.y = parse_axis(in.word(), "Y");
    in.expect_end();
    return stick;
  }
  if (command == "call") {
    Call call;
    call.operation = required(in.word(), "call needs TYPE.OPERATION");
    // Kept as text: the kind of argument is known once the operation is looked up, so the runner
    // checks it.
    call.argument = in.rest();
    return call;
  }
  if (command == "look") return Look{required(in.name(), "an object name is missing")};
  if (command == "scene" || command == "state" || command == "store") {
    in.expect_end();
    return Report{command == "scene" ? Report::What::scene : command == "state" ? Report::What::state : Report::What::store};
  }
  if (command == "set") {
    // The order is type, key, value: `set int score 5`. The type is judged last, after the key has
    // been read.
    const std::string type = in.word();
    Set set;
    set.key = required(in.word(), "set needs a key");
    // For a string, space at the end of the line is part of the value, and an empty value is
    // allowed. Numbers are trimmed before parsing.
    const std::string value(in.raw_rest());
    if (type == "int") {
      set.value = parse_int(trimmed(value), "the value");
    } else if (type == "float") {
      // Bounds the double so that the cast to float cannot overflow. The lower bound is -max
      // because min() of a float is its smallest positive normal value.
      const double max = std::numeric_limits<float>::max();
      set.value = static_cast<float>(parse_number(trimmed(value), "the value", -max, max));
    } else if (type == "string") {
      set.value = value;
    } else {
      throw ScriptError("set takes int, float or string, not '" + type + "'");
    }
    return set;
  }
  if (command == "delete") return Delete{required(in.name(), "delete needs a key")};
  if (command == "flush") {
    in.expect_end();
    return Flush{};
  }
  if (command == "shot") return Shot{required(in.name(), "shot needs a file name")};
  if (command == "clock") {
    const std::string amount = in.word();
    // The sign is required because the command shifts the clock and does not set it: "+3600" moves
    // it an hour on, and "3600" is refused.
    if (amount.empty() || (amount.front() != '+' && amount.front() != '-')) {
      throw ScriptError("clock needs +SECONDS or -SECONDS");
    }
    const double seconds = parse_number(amount, "clock", -kMaxClockShift, kMaxClockShift);
    in.expect_end();
    return ClockShift{seconds};
  }
  throw ScriptError("unknown command '" + command + "'");
}

}  // namespace app::script
