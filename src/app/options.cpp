#include "app/options.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace app {

namespace {

template <class T>
T number(std::string_view flag, std::string_view text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) {
    throw std::invalid_argument(std::string(flag) + " needs a number, not '" + std::string(text) + "'");
  }
  return value;
}

}  // namespace

const char* usage() {
  return "usage: thirty-tides [options]\n"
         "  --scene NAME          start on scene NAME (default: start)\n"
         "  --screenshot FILE     render the scene offscreen to a PNG and exit\n"
         "  --frames N            frames to run before the screenshot (default 1)\n"
         "  --script FILE         play a script headless and exit\n"
         "  --dt SECONDS          frame time of headless runs (default 1/60)\n"
         "  --data-dir DIR        keep the saved game in DIR\n"
         "  --seed N              seed of the random numbers\n"
         "  --lang ko|en          show the game in Korean or English\n"
         "  --headless            run without a window\n"
         "  --run-for SECONDS     quit after SECONDS (smoke tests)\n"
         "  --window WxH          window size (default 1280x720)\n"
         "  --fullscreen          start full screen (F11 toggles)\n";
}

Options parse_options(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&]() -> std::string_view {
      if (i + 1 >= argc) throw std::invalid_argument(std::string(arg) + " needs a value");
      return argv[++i];
    };
    if (arg == "--scene") {
      o.scene = value();
      o.scene_given = true;
    } else if (arg == "--screenshot") {
      o.screenshot = std::string(value());
    } else if (arg == "--frames") {
      o.frames = number<int>(arg, value());
      if (o.frames < 0) throw std::invalid_argument("--frames must not be negative");
    } else if (arg == "--script") {
      o.script = std::string(value());
    } else if (arg == "--dt") {
      o.dt = number<double>(arg, value());
      if (!(o.dt > 0 && o.dt <= 1)) throw std::invalid_argument("--dt must be above 0 and at most 1");
    } else if (arg == "--data-dir") {
      o.data_dir = std::string(value());
    } else if (arg == "--seed") {
      o.seed = number<std::uint64_t>(arg, value());
    } else if (arg == "--lang") {
      o.language = std::string(value());
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--run-for") {
      o.run_seconds = number<double>(arg, value());
    } else if (arg == "--window") {
      const std::string_view v = value();
      const auto x = v.find('x');
      if (x == std::string_view::npos) throw std::invalid_argument("--window needs WxH, e.g. 1280x720");
      o.window_width = number<int>(arg, v.substr(0, x));
      o.window_height = number<int>(arg, v.substr(x + 1));
      if (o.window_width < 160 || o.window_height < 90) throw std::invalid_argument("--window is too small");
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else {
      throw std::invalid_argument("unknown option '" + std::string(arg) + "'");
    }
  }
  return o;
}

}  // namespace app
