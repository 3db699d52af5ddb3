/*
 * Loads and saves the desktop settings as JSON and works out where a saved window may open.
 * Reading starts from a default DesktopSettings and replaces a field only when its value passes a
 * type and range check, so one bad field does not cost the others. FieldReader and the reading
 * function gather their complaints in the same note string. place_window touches no file: it
 * weighs the saved rectangle against the displays it is given.
 */
#include "app/desktop_settings.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/save/atomic_file_writer.h"

namespace app {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// Beyond any real desktop: a larger value is damage, not a place.
constexpr int kMaxCoordinate = 100000;
constexpr int kMaxSize = 16384;
// How much of a window must lie on a display for it to stay where it was:
// enough to see it and to grab its title bar.
constexpr int kMinVisibleWidth = 96;
constexpr int kMinVisibleHeight = 54;

void add_note(std::string& note, const std::string& line) {
  if (!note.empty()) note += "; ";
  note += line;
}

class FieldReader {
 public:
  FieldReader(const json& object, std::string& note) : object_(object), note_(note) {}

  // Reading as long long lets 3000000000 meet the range test before the cast to int could change
  // it. A float such as 1280.0 counts as the wrong type. An absent key gives no value and no
  // complaint.
  std::optional<int> integer(const char* key, int lo, int hi) {
    const auto it = object_.find(key);
    if (it == object_.end()) return std::nullopt;
    if (it->is_number_integer()) {
      const auto v = it->get<long long>();
      if (v >= lo && v <= hi) return static_cast<int>(v);
    }
    complain(key);
    return std::nullopt;
  }
  std::optional<bool> boolean(const char* key) {
    const auto it = object_.find(key);
    if (it == object_.end()) return std::nullopt;
    if (it->is_boolean()) return it->get<bool>();
    complain(key);
    return std::nullopt;
  }

 private:
  void complain(const char* key) { add_note(note_, std::string("ignored a bad \"") + key + "\""); }
  const json& object_;
  std::string& note_;
};

// Length shared by two spans on one axis, 0 when they are apart. The sums are widened so that they
// cannot overflow int. A window at 1900, 1280 wide, on a display spanning 0 to 1920 gives 1920 -
// 1900 = 20.
int overlap(int a, int a_len, int b, int b_len) {
  const long long lo = std::max<long long>(a, b);
  const long long hi = std::min<long long>(static_cast<long long>(a) + a_len, static_cast<long long>(b) + b_len);
  return hi > lo ? static_cast<int>(hi - lo) : 0;
}

}  // namespace

fs::path desktop_settings_path(const fs::path& save_dir) { return save_dir / "settings.json"; }

DesktopSettings read_desktop_settings(const fs::path& file, std::string& note) {
  note.clear();
  DesktopSettings s;
  std::ifstream in(file, std::ios::binary);
  if (!in) return s;
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, broken text yields a discarded value, which is not an object, so it takes
  // the same branch as valid JSON of another kind.
  const json root = json::parse(text.str(), nullptr, false);
  if (!root.is_object()) {
    note = "the settings file is damaged; using the defaults";
    return s;
  }
  FieldReader top(root, note);
  if (auto v = top.boolean("sound_in_background")) s.sound_in_background = *v;
  const auto w = root.find("window");
  if (w == root.end()) return s;
  if (!w->is_object()) {
    add_note(note, "ignored a bad \"window\"");
    return s;
  }
  FieldReader window(*w, note);
  WindowState& ws = s.window;
  if (auto v = window.integer("width", WindowState::kMinWidth, kMaxSize)) ws.width = *v;
  if (auto v = window.integer("height", WindowState::kMinHeight, kMaxSize)) ws.height = *v;
  const auto x = window.integer("x", -kMaxCoordinate, kMaxCoordinate);
  const auto y = window.integer("y", -kMaxCoordinate, kMaxCoordinate);
  // One coordinate alone is dropped, which keeps the both-or-neither rule of WindowState.
  if (x && y) {
    ws.x = x;
    ws.y = y;
  }
  if (auto v = window.boolean("maximized")) ws.maximized = *v;
  if (auto v = window.boolean("fullscreen")) ws.fullscreen = *v;
  return s;
}

std::string write_desktop_settings(const fs::path& file, const DesktopSettings& s) {
  json window = {{"width", s.window.width}, {"height", s.window.height}};
  if (s.window.x && s.window.y) {
    window["x"] = *s.window.x;
    window["y"] = *s.window.y;
  }
  window["maximized"] = s.window.maximized;
  window["fullscreen"] = s.window.fullscreen;
  const json root = {{"window", window}, {"sound_in_background", s.sound_in_background}};
  return engine::write_file_atomically(file, root.dump(2) + "\n");
}

WindowPlacement place_window(const WindowState& saved, const std::vector<ScreenRect>& displays) {
  WindowPlacement p;
  p.width = saved.width;
  p.height = saved.height;
  if (saved.x && saved.y) {
    for (std::size_t i = 0; i < displays.size(); ++i) {
      const ScreenRect& d = displays[i];
      // Both axes must pass, and the first display that does wins. An overlap of 20 fails against
      // 96; a window narrower than 96 must lie on the display with its whole width.
      if (overlap(*saved.x, saved.width, d.x, d.w) >= std::min(kMinVisibleWidth, saved.width) &&
          overlap(*saved.y, saved.height, d.y, d.h) >= std::min(kMinVisibleHeight, saved.height)) {
        p.x = saved.x;
        p.y = saved.y;
        p.display = static_cast<int>(i);
        break;
      }
    }
  }
  if (!displays.empty()) {
    const ScreenRect& d = displays[static_cast<std::size_t>(p.display)];
    // The minimum is applied last and so beats the display: a width of 1280 on a display 400 wide
    // becomes 400, then 480.
    p.width = std::max(WindowState::kMinWidth, std::min(p.width, d.w));
    p.height = std::max(WindowState::kMinHeight, std::min(p.height, d.h));
  }
  return p;
}

}  // namespace app
