#pragma once

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace probe {

/// What one call of tools/perf-report measured.
struct ReportInput {
  /// Tour runs in column order, each with its label ("software, first launch").
  std::vector<std::pair<std::string, nlohmann::json>> tours;
  /// The peak resident set of each tour run as the OS counted it, by label, in MiB.
  std::vector<std::pair<std::string, double>> os_peaks_mib;
  /// Graphics-floor runs (a bare window, no game) and their OS peaks, by label.
  std::vector<std::pair<std::string, nlohmann::json>> floors;
  std::vector<std::pair<std::string, double>> floor_peaks_mib;
  nlohmann::json flushes;
  nlohmann::json speed;
  std::string machine;  ///< a line naming the processor and core count
  std::string date;
  std::string title = "Performance";
};

/// The report as Markdown: one table per kind of figure.
std::string render_report(const ReportInput& input);

/// The line of docs/performance.md below which the report is written; what
/// is above it (the summary, written by hand) is kept.
inline constexpr const char* kGeneratedMark = "<!-- tools/perf-report writes the rest of this file. -->";
/// `existing` up to and including its kGeneratedMark line, or empty.
std::string kept_head(const std::string& existing);

}  // namespace probe
