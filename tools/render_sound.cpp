// Renders sound recipes to WAV files for listening and measuring.
//   render_sound RECIPE.json [OUT.wav]
//   render_sound --all SOUNDS_DIR OUT_DIR
//   render_sound --preload SOUNDS_DIR     (times the game's background preload)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "engine/audio/clip_library.h"
#include "engine/audio/recipe.h"
#include "engine/audio/synth.h"
#include "engine/audio/wav.h"

namespace fs = std::filesystem;

namespace {

// Full scale, 1.0, gives 0 dB and 0.5 about -6.0. Silence gets a floor of -120, because the
// logarithm of 0 would be minus infinity.
double to_db(double x) { return x > 0 ? 20 * std::log10(x) : -120.0; }

// Exceptions end here as a printed message and false, so one bad recipe does not stop a batch.
bool render_one(const fs::path& recipe_file, const fs::path& out_file) {
  try {
    auto start = std::chrono::steady_clock::now();
    auto recipe = engine::synth::load_recipe(recipe_file);
    double gain = 0;
    engine::PcmClip clip = engine::render_recipe(recipe, &gain);
    // The time covers loading the recipe and rendering it, but not the measuring or the WAV
    // encoding below.
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    double peak = 0, sum = 0;
    for (auto s : clip.samples) {
      // Scales 16-bit samples to -1..1: 16384 becomes 0.5, and -32768 exactly -1.
      double x = s / 32768.0;
      peak = std::max(peak, std::abs(x));
      sum += x * x;
    }
    // An empty clip would divide 0 by 0; it is given 0 instead, which prints as -120.
    double rms = clip.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(clip.samples.size()));
    // The raw level (before scaling to peak_db) lets stems of a mix be compared.
    fmt::print("{:<18} {:<6} {:7.3f} s {:8.1f} ms  peak {:6.1f} dBFS  rms {:6.1f} dBFS  raw rms {:6.1f} dB{}\n",
               recipe_file.stem().string(), recipe.kind == engine::synth::Recipe::Kind::music ? "music" : "effect",
               clip.seconds(), ms, to_db(peak), to_db(rms), to_db(rms / gain), clip.loop ? "  loop" : "");

    auto bytes = engine::encode_wav(clip);
    std::ofstream out(out_file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // False when the output file could not be opened, as the stream is then in a failed state.
    return static_cast<bool>(out);
  } catch (const std::exception& e) {
    fmt::print(stderr, "{}\n", e.what());
    return false;
  }
}

/// Renders every clip the way the game does at start-up, on the library's
/// background threads, and reports each clip's render time and the total.
int preload(const fs::path& dir) {
  auto start = std::chrono::steady_clock::now();
  engine::ClipLibrary library(dir);
  // Errors are printed but do not stop the preload; they only turn the exit code into 1 at the
  // end.
  for (const auto& e : library.errors()) {
    fmt::print(stderr, "{}\n", e);
  }
  library.preload_all();
  // Rendering runs in the background, so both the clock and the statistics have to wait for it to
  // finish.
  library.wait_for_preload();
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  double total_ms = 0;
  for (const auto& s : library.render_stats()) {
    fmt::print("{:<18} {:7.3f} s {:8.1f} ms{}\n", s.name, s.seconds, s.render_ms, library.is_music(s.name) ? "  music" : "");
    // The sum over clips can exceed the wall clock time: two clips of 300 ms rendered side by side
    // count as 600 ms of rendering in about 300 ms.
    total_ms += s.render_ms;
  }
  fmt::print("{} clips: {:.0f} ms of rendering, {:.0f} ms wall clock\n", library.render_stats().size(), total_ms, ms);
  return library.errors().empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "--all") {
    fs::path dir = args[1], out_dir = args[2];
    fs::create_directories(out_dir);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() == ".json") {
        files.push_back(entry.path());
      }
    }
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const auto& f : files) {
      // render_one stands before && so that it runs for every file; the other way round, the first
      // failure would skip all the rest.
      ok = render_one(f, out_dir / (f.stem().string() + ".wav")) && ok;
    }
    return ok ? 0 : 1;
  }
  // Has to come before the general case below, which would take "--preload" for a recipe name and
  // the directory for its output.
  if (args.size() == 2 && args[0] == "--preload") {
    return preload(args[1]);
  }
  if (args.size() == 1 || args.size() == 2) {
    fs::path in = args[0];
    // The stem drops the directory, so without a second argument sounds/bell.json is written to
    // bell.wav in the current directory.
    fs::path out = args.size() == 2 ? fs::path(args[1]) : fs::path(in.stem().string() + ".wav");
    return render_one(in, out) ? 0 : 1;
  }
  fmt::print(stderr,
             "usage: render_sound RECIPE.json [OUT.wav]\n"
             "       render_sound --all SOUNDS_DIR OUT_DIR\n"
             "       render_sound --preload SOUNDS_DIR\n");
  // 2 marks a wrong command line, apart from 1 for a failed render.
  return 2;
}
