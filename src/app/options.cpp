/*
 * Turns the command line into an Options value in one pass from left to right, starting from the
 * defaults in the struct. A repeated option overwrites its earlier value. Whatever cannot be
 * accepted is thrown as std::invalid_argument with a text fit to show the user; checks cover one
 * option at a time, and ranking the modes is left to the caller.
 */
#include "app/options.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

#include "app/build_info.h"

namespace app {

namespace {

// The whole text must be the number: "12px" stops short of the end and is refused, as are "", a
// leading space or plus sign, and a value too large for T. A minus sign is refused for unsigned
// types, so "--seed -1" does not wrap round.
template <class T>
T number(std::string_view flag, std::string_view text) {
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) {
    throw std::invalid_argument(std::string(flag) + " needs a number, not '" + std::string(text) + "'");
  }
  return value;
}

// The message that refuses a small window spells out these two numbers, so change them together.
constexpr int kMinWindowWidth = 160;
constexpr int kMinWindowHeight = 90;

}  // namespace

// Plain text kept by hand: an option added to parse_options, or a changed default, needs its line
// here too.
const char* usage() {
  return "Usage: thirty-tides [OPTION]...\n"
         "Play Thirty Tides: a young haenyeo has thirty days to repay 10,000,000 won.\n"
         "With no option the game opens in a window as it was last left.\n"
         "\n"
         "Window:\n"
         "      --window WxH        open W x H pixels large (default: as last left)\n"
         "      --fullscreen        open full screen (F11 or Alt+Enter toggles it)\n"
         "      --windowed          open in a window, however the game was left\n"
         "      --renderer auto|gpu|software\n"
         "                          draw on the GPU or in software (default auto:\n"
         "                          software where OpenGL would run on the CPU)\n"
         "\n"
         "Game:\n"
         "      --scene NAME        start on scene NAME (default: start)\n"
         "      --data-dir DIR      keep the saved game and the settings in DIR\n"
         "      --asset-dir DIR     read the game's data from DIR (as TIDES_ASSET_DIR)\n"
         "      --seed N            seed the random numbers\n"
         "      --lang ko|en        show the game in Korean or English\n"
         "\n"
         "Headless (no window, no sound, a virtual clock):\n"
         "      --screenshot FILE   run the scene offscreen, write a PNG and exit\n"
         "      --frames N          frames to run before the screenshot (default 1)\n"
         "      --script FILE       play a script and exit\n"
         "      --dt SECONDS        frame time (default 1/60)\n"
         "      --headless          run without a window\n"
         "      --run-for SECONDS   quit after SECONDS (also in a window)\n"
         "\n"
         "  -h, --help              show this help and exit\n"
         "      --version           show the version and exit\n"
         "\n"
         "Exit status:\n"
         "  0  the game ran and ended normally\n"
         "  1  the game could not start or run (no display, no data, a file not written)\n"
         "  2  a bad command line, or a script line that cannot run\n"
         "\n"
         "Environment:\n"
         "  TIDES_ASSET_DIR         the folder of the game's data, for development\n"
         "\n"
         "The saved game and the window settings live in SDL's per-user preference\n"
         "folder (~/.local/share/ThirtyTides/thirty-tides/) unless --data-dir is given.\n";
}

std::string version_text() { return std::string("thirty-tides (Thirty Tides) ") + build_info::kVersion + "\n"; }

Options parse_options(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument and moves i past it, so the loop does not read it as an option. It
    // is taken even when it starts with a dash, which lets "--frames -3" reach its own range
    // check. The view points into argv; options that keep text copy it into a string.
    auto value = [&]() -> std::string_view {
      if (i + 1 >= argc) throw std::invalid_argument("option '" + std::string(arg) + "' needs a value");
      return argv[++i];
    };
    if (arg == "--scene") {
      o.scene = value();
      // Lets a caller tell "--scene start" from no option at all, since both leave the same name.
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
      // Written as a negated range so that NaN, which the number parser accepts and which fails
      // every comparison, is refused as well. Zero must not pass because frame counts are found by
      // dividing by dt.
      if (!(o.dt > 0 && o.dt <= 1)) throw std::invalid_argument("--dt must be above 0 and at most 1");
    } else if (arg == "--data-dir") {
      o.data_dir = std::string(value());
    } else if (arg == "--asset-dir") {
      o.asset_dir = std::string(value());
    } else if (arg == "--seed") {
      o.seed = number<std::uint64_t>(arg, value());
    } else if (arg == "--lang") {
      o.language = std::string(value());
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--run-for") {
      o.run_seconds = number<double>(arg, value());
      // Negated for the same reason: NaN would slip through a plain "< 0" test.
      if (!(o.run_seconds >= 0)) throw std::invalid_argument("--run-for must not be negative");
    } else if (arg == "--window") {
      const std::string_view v = value();
      const auto x = v.find('x');
      if (x == std::string_view::npos) throw std::invalid_argument("--window needs WxH, e.g. 1280x720");
      // Split at the first x: "1280x720" gives 1280 and 720. In "1280x" the height is empty and in
      // "1280x720x2" it is "720x2", and number() refuses both.
      const Options::WindowSize size{number<int>(arg, v.substr(0, x)), number<int>(arg, v.substr(x + 1))};
      if (size.width < kMinWindowWidth || size.height < kMinWindowHeight) {
        throw std::invalid_argument("--window is too small (at least 160x90)");
      }
      o.window = size;
    } else if (arg == "--fullscreen") {
      // With --windowed this makes three states: true, false, or unset, which leaves the choice to
      // the saved setting. The later of the two options wins.
      o.fullscreen = true;
    } else if (arg == "--windowed") {
      o.fullscreen = false;
    } else if (arg == "--renderer") {
      const std::string_view v = value();
      const auto drawing = engine::parse_window_drawing(v);
      if (!drawing) throw std::invalid_argument("--renderer needs auto, gpu or software, not '" + std::string(v) + "'");
      o.drawing = *drawing;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after this, so a bad option further along still ends in an error instead
      // of the help text.
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else {
      // Stray words land here, and so does the form "--dt=0.1", since a value must be an argument
      // of its own.
      throw std::invalid_argument("unknown option '" + std::string(arg) + "'");
    }
  }
  return o;
}

}  // namespace app
