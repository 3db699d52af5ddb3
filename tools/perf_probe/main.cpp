// The measuring half of tools/perf-report: plays the game in real time with
// every frame timed, times flushes and headless play, and writes the report.
//
//   perf_probe tour --display window|offscreen [--renderer auto|gpu|software] --out FILE
//   perf_probe launch (as tour): only the start, to the title's button and music
//   perf_probe hold (as tour) [--panel NAME] [--seconds S]: the farm, one panel
//                   open, drawn at length for a profiler
//   perf_probe floor [--renderer auto|gpu|software] --out FILE
//   perf_probe flush --out FILE
//   perf_probe speed --out FILE
//   perf_probe report --tour LABEL=FILE ... [--os-peak LABEL=TIME_FILE ...]
//                     [--floor LABEL=FILE ... --floor-peak LABEL=TIME_FILE ...]
//                     --flush FILE --speed FILE --markdown FILE

#include <unistd.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/data_paths.h"
#include "app/game_host.h"
#include "engine/sdl/sdl_renderer.h"
#include "floor_probe.h"
#include "flush_probe.h"
#include "report.h"
#include "session.h"
#include "speed_probe.h"
#include "tour.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The command word and its flags. A flag keeps all the values it was given, in order, so `--tour`
// can be repeated once per run.
struct Args {
  std::string command;
  std::map<std::string, std::vector<std::string>> values;
  // For flags that take a single value: the last one given wins, and a missing flag throws.
  std::string one(const std::string& flag) const {
    auto it = values.find(flag);
    if (it == values.end() || it->second.empty()) throw std::invalid_argument(flag + " is needed");
    return it->second.back();
  }
  // For flags that may be repeated or left out: a missing flag gives an empty list.
  std::vector<std::string> all(const std::string& flag) const {
    auto it = values.find(flag);
    return it == values.end() ? std::vector<std::string>{} : it->second;
  }
};

Args parse(int argc, char** argv) {
  Args a;
  if (argc < 2) throw std::invalid_argument("usage: perf_probe tour|launch|hold|floor|flush|speed|report ...");
  a.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string flag = argv[i];
    // Flags come strictly in pairs with a value. Names are not checked here, so a flag that no
    // command reads is stored and has no effect.
    if (flag.rfind("--", 0) != 0 || i + 1 >= argc) throw std::invalid_argument("bad argument " + flag);
    a.values[flag].push_back(argv[++i]);
  }
  return a;
}

void write_json(const std::string& file, const json& j) {
  std::ofstream out(file);
  out << j.dump(2) << "\n";
  // One test after writing also catches a file that could not be opened, since the stream has
  // failed by then.
  if (!out) throw std::runtime_error("cannot write " + file);
}

json read_json(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file);
  return json::parse(in);
}

std::pair<std::string, std::string> label_and_file(const std::string& text) {
  // Splits at the first '=', so a file name may contain one but a label may not: "later=a=b.json"
  // gives "later" and "a=b.json".
  const auto eq = text.find('=');
  if (eq == std::string::npos) throw std::invalid_argument("expected LABEL=FILE, not " + text);
  return {text.substr(0, eq), text.substr(eq + 1)};
}

/// The peak resident set in a /usr/bin/time -v log, in MiB; 0 when absent.
double os_peak_mib(const std::string& file) {
  // A file that cannot be opened yields no lines and so ends in the same 0 as a log without the
  // key; the report shows that as a dash.
  std::ifstream in(file);
  std::string line;
  const std::string key = "Maximum resident set size (kbytes):";
  while (std::getline(in, line)) {
    const auto at = line.find(key);
    if (at != std::string::npos) return std::stod(line.substr(at + key.size())) / 1024.0;
  }
  return 0;
}

std::string machine_line() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line, model = "unknown processor";
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("model name", 0) == 0) {
      // Skips the colon and the space after it, leaving just the model text.
      model = line.substr(line.find(':') + 2);
      break;
    }
  }
  std::ifstream loadavg("/proc/loadavg");
  std::string load;
  // Reads only the first field, the one-minute average. If the file cannot be read, `load` stays
  // empty and the sentence below drops that part.
  loadavg >> load;
  return model + ", " + std::to_string(std::thread::hardware_concurrency()) + " cores" +
         (load.empty() ? "" : ", load average " + load + " when the report was written");
}

std::string today() {
  const std::time_t now = std::time(nullptr);
  char text[32];
  // The date is in UTC, so near midnight it can differ from the local one.
  std::strftime(text, sizeof text, "%Y-%m-%d", std::gmtime(&now));
  return text;
}

/// Starts this program again with the launch time, so start-up is timed from
/// the exec, loading of the libraries included.
int relaunch_timed(int argc, char** argv) {
  // On Linux the steady clock counts from the same origin in every process, so the child can
  // subtract this reading from its own.
  const auto launched = std::chrono::steady_clock::now().time_since_epoch();
  std::vector<std::string> args(argv, argv + argc);
  args.push_back("--launched-ns");
  args.push_back(std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(launched).count()));
  std::vector<char*> c_args;
  // These pointers lead into the strings of `args`, which must therefore be complete before this
  // loop and stay unchanged until the exec.
  for (auto& a : args) c_args.push_back(a.data());
  c_args.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  if (child == 0) {
    // Runs the same binary whatever argv[0] or the working directory says.
    execv("/proc/self/exe", c_args.data());
    // Reached only when the exec fails. _Exit leaves without running the exit handlers and stream
    // flushes copied from the parent.
    std::_Exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // The caller sees the child's own exit code; a child ended by a signal counts as 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

/// The source tree's assets unless $TIDES_ASSET_DIR names others: the probe
/// measures the tree it was built from.
fs::path asset_dir() {
  std::vector<app::DataCandidate> candidates;
  // The environment's directory goes into the list ahead of the source tree's, and an empty
  // variable counts as unset.
  if (const char* env = std::getenv("TIDES_ASSET_DIR"); env && *env) candidates.push_back({env, "TIDES_ASSET_DIR", true});
  candidates.push_back({TIDES_ASSET_DIR, "the source tree", false});
  return app::pick_asset_dir(candidates);
}

engine::WindowDrawing drawing_of(const Args& a) {
  if (!a.values.contains("--renderer")) return engine::WindowDrawing::automatic;
  const auto drawing = engine::parse_window_drawing(a.one("--renderer"));
  if (!drawing) throw std::invalid_argument("--renderer is auto, gpu or software");
  return *drawing;
}

// Undoes the conversion in relaunch_timed: the nanosecond count becomes a time point again. This
// holds only while Clock counts from the steady clock's origin.
probe::Clock::time_point launched_at(const Args& a) {
  return probe::Clock::time_point(std::chrono::nanoseconds(std::stoll(a.one("--launched-ns"))));
}

// Picks the run by command; whatever is neither "launch" nor "hold" is the full tour. A hold
// without flags passes an empty panel name and 20 seconds.
probe::TourResult play(const Args& a, probe::Session& session, const fs::path& assets) {
  if (a.command == "launch") return probe::run_launch(session);
  if (a.command == "hold") {
    const std::string panel = a.values.contains("--panel") ? a.one("--panel") : "";
    const double seconds = a.values.contains("--seconds") ? std::stod(a.one("--seconds")) : 20.0;
    return probe::run_hold(session, panel, seconds);
  }
  return probe::run_tour(session, assets / "scenes");
}

// Carries out tour, launch and hold alike, which differ only in what play() runs in the session.
int tour(const Args& a) {
  probe::SessionOptions o;
  const std::string display = a.one("--display");
  if (display != "window" && display != "offscreen") throw std::invalid_argument("--display is window or offscreen");
  o.display = display == "window" ? probe::SessionOptions::Display::window : probe::SessionOptions::Display::offscreen;
  o.drawing = drawing_of(a);
  o.assets = asset_dir();
  o.launched = launched_at(a);
  std::random_device random;
  // The random suffix gives each run a data directory of its own, so runs do not find each other's
  // files.
  o.data_dir = fs::temp_directory_path() / ("tides-probe-" + std::to_string(random()));
  json result;
  {
    // The inner scope ends the session before its data directory is removed. The driver name has
    // to be asked for inside it, while the renderer exists.
    probe::Session session(o);
    result = play(a, session, o.assets).to_json();
    result["renderer"] = session.renderer().driver_name();
  }
  std::error_code ignored;
  fs::remove_all(o.data_dir, ignored);
  write_json(a.one("--out"), result);
  return 0;
}

/// Every LABEL=FILE given with `flag`, each file read by `read`.
template <class Read>
auto labelled(const Args& a, const std::string& flag, Read read) {
  // The second type follows from the reader: JSON for read_json, a number for os_peak_mib.
  std::vector<std::pair<std::string, decltype(read(std::string()))>> out;
  for (const auto& t : a.all(flag)) {
    auto [label, file] = label_and_file(t);
    out.emplace_back(label, read(file));
  }
  return out;
}

int report(const Args& a) {
  probe::ReportInput in;
  in.tours = labelled(a, "--tour", read_json);
  in.os_peaks_mib = labelled(a, "--os-peak", os_peak_mib);
  in.floors = labelled(a, "--floor", read_json);
  in.floor_peaks_mib = labelled(a, "--floor-peak", os_peak_mib);
  in.flushes = read_json(a.one("--flush"));
  in.speed = read_json(a.one("--speed"));
  in.machine = machine_line();
  in.date = today();
  const std::string markdown = a.one("--markdown");
  std::string existing;
  {
    // The old report must be read in full before the output stream below opens the same path,
    // because opening it empties the file. If there is no old report, `existing` stays empty.
    std::ifstream old(markdown);
    for (std::string line; std::getline(old, line);) existing += line + "\n";
  }
  const std::string head = probe::kept_head(existing);
  // With a kept head the new text follows other content in the file, so it gets a title of its
  // own; otherwise the title already in ReportInput stands.
  if (!head.empty()) in.title = "The latest run";
  const std::string text = probe::render_report(in);
  std::ofstream out(markdown);
  out << head << text;
  if (!out) throw std::runtime_error("cannot write the report");
  std::cout << text;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Args a = parse(argc, argv);
    if (a.command == "tour" || a.command == "launch" || a.command == "hold") {
      // The first process has no launch time and only starts the child. The child finds the flag
      // and goes on to measure, so this happens once.
      if (!a.values.contains("--launched-ns")) return relaunch_timed(argc, argv);
      return tour(a);
    }
    if (a.command == "floor") {
      if (!a.values.contains("--launched-ns")) return relaunch_timed(argc, argv);
      write_json(a.one("--out"), probe::measure_graphics_floor(drawing_of(a), launched_at(a)));
      return 0;
    }
    if (a.command == "flush") {
      write_json(a.one("--out"), probe::measure_flushes());
      return 0;
    }
    if (a.command == "speed") {
      std::random_device random;
      const fs::path dir = fs::temp_directory_path() / ("tides-speed-" + std::to_string(random()));
      write_json(a.one("--out"), probe::measure_headless_speed(asset_dir(), dir));
      std::error_code ignored;
      fs::remove_all(dir, ignored);
      return 0;
    }
    if (a.command == "report") return report(a);
    throw std::invalid_argument("unknown command " + a.command);
  } catch (const std::exception& e) {
    // Bad arguments, unreadable files and failed measurements thrown as exceptions all end here,
    // with one line of text and exit code 2.
    std::cerr << "perf_probe: " << e.what() << "\n";
    return 2;
  }
}
