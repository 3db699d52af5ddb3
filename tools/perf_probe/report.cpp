/*
 * Turns the results of the probes into one Markdown report. The renderer writes the sections in a
 * fixed order, and each table builder walks the runs it is given and returns finished text. Scenes
 * and moments are matched across runs by name, so a run that lacks one gets a dash in its column.
 * A separate function cuts the part to keep out of an earlier report, for the caller to put in
 * front of the new text.
 */
#include "report.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

namespace probe {

namespace {

using nlohmann::json;

// The targets for this machine, shown beside the figures.
constexpr double kColdMomentTargetMs = 50;
// This or the cold target is shown under a run's column, depending on what cold() makes of its
// label.
constexpr double kWarmMomentTargetMs = 17;
constexpr double kSteadyDrawTargetMs = 8;
// In decimal megabytes, while the probes record MiB; the tables multiply by 1.048576 (1024 * 1024
// / 1000000) so that both sides compare.
constexpr double kPeakTargetMb = 150;
constexpr double kFirstFrameTargetMs = 200;
constexpr double kMusicTargetMs = 500;
constexpr double kFlushTargetUs = 500;
constexpr double kHeadlessTargetSpeed = 1000;

// Cells go in as they are, so a text holding a | would start another column.
std::string row(const std::vector<std::string>& cells) {
  std::string out = "|";
  for (const auto& c : cells) out += " " + c + " |";
  return out + "\n";
}

// The line under a table's head: names to the left, figures to the right. `n` must equal the
// number of head cells; 3 gives |---|---:|---:|.
std::string rule(std::size_t n) {
  std::string out = "|";
  for (std::size_t i = 0; i < n; ++i) out += i == 0 ? "---|" : "---:|";
  return out + "\n";
}

// Zero stands for "not measured" in the results, so it shows as a dash and not as a very good
// figure.
std::string ms(double v) { return v <= 0 ? "–" : fmt::format("{:.1f}", v); }

/// Labels of every entry named `what` in the tours, in first-seen order.
std::vector<std::string> ordered_names(const ReportInput& in, const char* list, const char* key) {
  // A list searched linearly, because a set would lose the order of the visits. Runs with title,
  // farm and farm, shop together give title, farm, shop.
  std::vector<std::string> names;
  for (const auto& [label, tour] : in.tours) {
    for (const auto& e : tour.value(list, json::array())) {
      const std::string n = e.value(key, "");
      if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    }
  }
  return names;
}

// The pointer leads into `tour` itself and is valid only as long as that is; null means the run
// has no such entry.
const json* find_entry(const json& tour, const char* list, const std::string& what) {
  if (!tour.contains(list)) return nullptr;
  // Uses at(), which refers to the stored list. value() would return a copy, and the pointer would
  // outlive it.
  for (const auto& e : tour.at(list)) {
    if (e.value("what", "") == what) return &e;
  }
  return nullptr;
}

// The label alone decides: one containing "first" marks a run with an empty cache. The LABEL given
// to `--tour` therefore chooses the target and whether steady_table leaves the run out.
bool cold(const std::string& label) { return label.find("first") != std::string::npos; }

std::string moments_table(const ReportInput& in) {
  std::vector<std::string> head{"moment"};
  for (const auto& t : in.tours) head.push_back(t.first);
  std::string out = row(head) + rule(head.size());
  for (const std::string& what : ordered_names(in, "moments", "what")) {
    std::vector<std::string> cells{what};
    for (const auto& [label, tour] : in.tours) {
      const json* m = find_entry(tour, "moments", what);
      // A cell such as "21.4 (180)" is the longest frame, then the time until the result was
      // shown.
      cells.push_back(m ? fmt::format("{} ({:.0f})", ms(m->value("worst_ms", 0.0)), m->value("shown_after_ms", 0.0)) : "–");
    }
    out += row(cells);
  }
  std::vector<std::string> worst{"**worst**"};
  for (const auto& [label, tour] : in.tours) {
    // Starts at 0, so a run without any moments ends up with a dash in the bottom row.
    double w = 0;
    for (const auto& m : tour.value("moments", json::array())) w = std::max(w, m.value("worst_ms", 0.0));
    const double target = cold(label) ? kColdMomentTargetMs : kWarmMomentTargetMs;
    worst.push_back(fmt::format("**{}** (target ≤ {:.0f})", ms(w), target));
  }
  return out + row(worst);
}

std::string steady_table(const ReportInput& in) {
  // The later launches show the game as it is played most of the time.
  std::vector<const std::pair<std::string, json>*> runs;
  // The list holds pointers into `in.tours`, which spares copying whole runs and is valid because
  // `in` outlives the list.
  for (const auto& t : in.tours) {
    if (!cold(t.first)) runs.push_back(&t);
  }
  // If every label counts as a first launch, all runs are used, so the table is not left without
  // columns.
  if (runs.empty()) {
    for (const auto& t : in.tours) runs.push_back(&t);
  }
  std::vector<std::string> head{"scene"};
  for (const auto* r : runs) {
    head.push_back(r->first + ": logic median / p99");
    head.push_back(r->first + ": draw median / p99");
  }
  std::string out = row(head) + rule(head.size());
  double worst_draw = 0;
  for (const std::string& what : ordered_names(in, "steady", "what")) {
    std::vector<std::string> cells{what};
    for (const auto* r : runs) {
      const json* s = find_entry(r->second, "steady", what);
      if (!s) {
        // Each run owns two columns here, so a missing scene needs two dashes to keep the later
        // runs under their heads.
        cells.insert(cells.end(), {"–", "–"});
        continue;
      }
      const json& logic = (*s)["logic"];
      const json& draw = (*s)["draw"];
      cells.push_back(fmt::format("{:.3f} / {:.3f}", logic.value("median", 0.0), logic.value("p99", 0.0)));
      cells.push_back(fmt::format("{:.2f} / {:.2f}", draw.value("median", 0.0), draw.value("p99", 0.0)));
      // Collects the worst p99 over the runs shown, which leaves out first launches when there are
      // others.
      worst_draw = std::max(worst_draw, draw.value("p99", 0.0));
    }
    out += row(cells);
  }
  return out + fmt::format("\nWorst p99 of drawing: **{:.2f} ms** (target ≤ {:.0f} ms).\n", worst_draw, kSteadyDrawTargetMs);
}

/// The OS's peak for `label` in `peaks`, as "N MB", or a dash.
std::string os_peak(const std::vector<std::pair<std::string, double>>& peaks, const std::string& label) {
  for (const auto& [l, mib] : peaks) {
    // A peak of 0 is what os_peak_mib returns for a log without the figure, so it is passed over.
    // 200 MiB comes out as "210 MB".
    if (l == label && mib > 0) return fmt::format("{:.0f} MB", mib * 1.048576);
  }
  return "–";
}

/// When `what` was marked in a run's start-up list, in ms from launch (0: never).
double startup_mark(const json& run, const char* what) {
  for (const auto& m : run.value("startup", json::array())) {
    // The size is checked before indexing, so an entry that is not a name and time pair is
    // skipped.
    if (m.size() == 2 && m[0] == what) return m[1].get<double>();
  }
  return 0;
}

std::string startup_table(const ReportInput& in) {
  // The head has eight cells; the 8 below and the rows in the loop must change along with it.
  std::string out = row({"run", "first whole frame", "start button (tap at the first frame)", "title music ready",
                         "peak memory (OS)", "peak memory (in process)", "of it the game's own", "peak reached in"}) +
                    rule(8);
  // The OS peak is joined by label, so a `--os-peak` label must match its `--tour` label exactly
  // or the cell stays a dash.
  for (const auto& [label, tour] : in.tours) {
    out += row({label, ms(tour.value("first_frame_ms", 0.0)), ms(tour.value("interactive_ms", 0.0)),
                ms(tour.value("music_ready_ms", 0.0)), os_peak(in.os_peaks_mib, label),
                fmt::format("{:.0f} MB", tour.value("peak_rss_mib", 0.0) * 1.048576),
                fmt::format("{:.0f} MB", tour.value("peak_private_mib", 0.0) * 1.048576),
                fmt::format("{} ({:.1f} s)", tour.value("peak_scene", ""), tour.value("peak_at_ms", 0.0) / 1000)});
  }
  return out + fmt::format(
                   "\nTargets: first frame ≤ {:.0f} ms and title music ≤ {:.0f} ms after launch; peak ≤ {:.0f} MB. "
                   "*The game's own* leaves out pages of shared libraries and files (resident anonymous memory, "
                   "sampled every sixth frame): under llvmpipe most of the rest is the software GL driver's code.\n",
                   kFirstFrameTargetMs, kMusicTargetMs, kPeakTargetMb);
}

std::string floor_table(const ReportInput& in) {
  std::string out =
      row({"run", "renderer", "renderer made", "first frame", "peak memory (OS)", "of it the process's own"}) + rule(6);
  // Floor runs have labels and peaks of their own, apart from the tours'. The time the renderer
  // was made comes from the start-up marks, the first frame from its own field.
  for (const auto& [label, run] : in.floors) {
    out += row({label, run.value("renderer", ""), ms(startup_mark(run, "renderer")), ms(run.value("first_frame_ms", 0.0)),
                os_peak(in.floor_peaks_mib, label), fmt::format("{:.0f} MB", run.value("private_mib", 0.0) * 1.048576)});
  }
  return out;
}

std::string memory_table(const ReportInput& in) {
  std::vector<std::string> head{"scene"};
  for (const auto& t : in.tours) head.push_back(t.first);
  std::string out = row(head) + rule(head.size());
  // Reuses the steady entries, which carry the memory figures next to the timings.
  for (const std::string& what : ordered_names(in, "steady", "what")) {
    if (what.find(" + ") != std::string::npos) continue;  // panels: the scene's own figure says it
    std::vector<std::string> cells{what};
    for (const auto& [label, tour] : in.tours) {
      const json* s = find_entry(tour, "steady", what);
      cells.push_back(s ? fmt::format("{:.0f} MB ({:.0f})", s->value("rss_mib", 0.0) * 1.048576,
                                      s->value("private_mib", 0.0) * 1.048576)
                        : "–");
    }
    out += row(cells);
  }
  return out;
}

std::string flush_table(const ReportInput& in) {
  std::string out = row({"keys", "median", "p99", "max"}) + rule(4);
  // The rows keep the order in which measure_flushes wrote them, smallest store first.
  for (const auto& r : in.flushes) {
    out += row({fmt::format("{}", r.value("keys", 0)), fmt::format("{:.1f} µs", r.value("median_us", 0.0)),
                fmt::format("{:.1f} µs", r.value("p99_us", 0.0)), fmt::format("{:.1f} µs", r.value("max_us", 0.0))});
  }
  // The target is only printed; no row is compared with it.
  return out + fmt::format("\nTarget: ≤ {:.0f} µs at 10,000 keys.\n", kFlushTargetUs);
}

std::string speed_table(const ReportInput& in) {
  std::string out = row({"starting scene", "× real time", "µs a frame", "scene after 60 s"}) + rule(4);
  for (const auto& r : in.speed) {
    out += row({r.value("scene", ""), fmt::format("{:.0f}", r.value("times_real_time", 0.0)),
                fmt::format("{:.1f}", r.value("us_per_frame", 0.0)), r.value("ended_in", "")});
  }
  return out + fmt::format("\nTarget: ≥ {:.0f} × real time.\n", kHeadlessTargetSpeed);
}

std::string notes(const ReportInput& in) {
  std::string out;
  for (const auto& [label, tour] : in.tours) {
    for (const auto& n : tour.value("notes", json::array())) out += "- " + label + ": " + n.get<std::string>() + "\n";
  }
  // The heading is added only when some run left a note, so the report never ends in an empty
  // section.
  return out.empty() ? "" : "\n## Notes from the runs\n\n" + out;
}

}  // namespace

std::string render_report(const ReportInput& in) {
  std::string out = "# " + in.title + "\n\n";
  out += "Written by `tools/perf-report` (" + in.date + ", " + in.machine + ", Release build). ";
  out += "*software* is SDL's software renderer drawing 1280×720 offscreen; *window* is a 1280×720 window under "
         "Xvfb as the game opens it (there OpenGL would be Mesa's llvmpipe, so the game draws in software and "
         "presents to the window); *llvmpipe* is the same window drawn by OpenGL on llvmpipe (`--renderer gpu`), "
         "so the GPU is the CPU. A *first launch* starts with an empty "
         "raster cache, a *later launch* finds what the first one kept. Each run plays the title, the story and the "
         "farm, opens every panel and visits every other scene in `assets/scenes` from the farm and back, in real "
         "time with sound. The farm's panels open through its panel switcher; in other scenes each hidden child of a "
         "canvas is shown directly. Drawing is timed without waiting for the display's refresh. Other work on the "
         "machine shows in the figures, the 99th percentiles most.\n\n";
  out += "## Scene switches and panel openings\n\n";
  out += "The longest frame from the request until the result has shown for 0.6 s, in ms; in brackets, the ms "
         "from the request until the result showed whole (the old picture stays up meanwhile).\n\n";
  out += moments_table(in);
  out += "\n## Steady frames\n\nPer scene once settled (2 s; panels 1 s), in ms: the engine's step without drawing, "
         "and drawing with present.\n\n";
  out += steady_table(in);
  out += "\n## Start-up and memory\n\nFrom the launch of the process.\n\n";
  out += startup_table(in);
  // `--floor` is optional, so without such runs the whole section is left out, explanation
  // included.
  if (!in.floors.empty()) {
    // The 2 s in this text is typed by hand and must follow kShowFor in the floor probe.
    out += "\n### The graphics stack alone\n\nNo game: a window opened as the tour opens it, SDL's renderer made as "
           "the game makes it, a full-window picture and a tinted translucent one drawn over it for 2 s "
           "(`perf_probe floor`). Every figure of the game's above starts from these; a *first launch* starts "
           "with an empty shader cache.\n\n";
    out += floor_table(in);
  }
  out += "\n### Resident memory per scene, once settled (in brackets, the game's own)\n\n";
  out += memory_table(in);
  // The 200 flushes named here must follow kFlushesPerSize in the flush probe.
  out += "\n## Saving\n\nThe calling frame's share of a flush (one key written, then `flush()`), the writer idle "
         "before each, 200 flushes per size.\n\n";
  out += flush_table(in);
  out += "\n## Headless play\n\nNo window, no drawing, the virtual clock at 1/60 s a frame, 60 s of game time per "
         "starting scene.\n\n";
  out += speed_table(in);
  out += notes(in);
  return out;
}

// Returns the earlier text up to the end of the line holding the first mark, plus a blank line.
// What came after that line is dropped, so a new run replaces the last one and does not pile up
// behind it.
std::string kept_head(const std::string& existing) {
  const auto at = existing.find(kGeneratedMark);
  // Without the mark nothing is kept, and the caller then writes the report as the whole file.
  if (at == std::string::npos) return {};
  const auto line_end = existing.find('\n', at);
  // If the mark's line ends the file without a newline, two are added, which gives the same blank
  // line before the report as the other case.
  return line_end == std::string::npos ? existing + "\n\n" : existing.substr(0, line_end + 1) + "\n";
}

}  // namespace probe
