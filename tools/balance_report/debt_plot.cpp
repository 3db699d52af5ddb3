/*
 * Draws the debt of several groups over time as an SVG chart and returns it as text. The scale is
 * settled first, from the starting debt and the highest upper quartile; two small functions then
 * turn a day and a debt into canvas coordinates for the grid, axes, bands and lines. SVG paints in
 * the order written, so the grid comes first, the axes over it, and the groups after them, each
 * with its legend row.
 */
#include "balance_report/debt_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include <fmt/format.h>

namespace balance {

namespace {

constexpr double kWidth = 960, kHeight = 540;
// The right margin is wide because the legend stands in it; the plot keeps 960 - 90 - 230 = 640 by
// 540 - 50 - 60 = 430.
constexpr double kLeft = 90, kRight = 230, kTop = 50, kBottom = 60;
constexpr double kStartingDebt = 10e6;
// Sea blues, warm village colours and a deep red, in the game's palette.
constexpr std::array<const char*, 8> kColours = {"#1f77b4", "#e07a1f", "#2a9d5c", "#c0392b",
                                                 "#7b4fb8", "#8c6d31", "#d6418a", "#3a3a3a"};

double plot_width() { return kWidth - kLeft - kRight; }
double plot_height() { return kHeight - kTop - kBottom; }

}  // namespace

// Needs days of at least 1, since x divides by it, and at least that many debt_by_day entries in
// each group, day 1 being entry 0. With no groups the axes and the caption are still drawn.
std::string debt_plot_svg(const std::vector<Group>& groups, int days) {
  double top = kStartingDebt;
  for (const Group& g : groups) {
    for (const Quartiles& q : g.debt_by_day) top = std::max(top, q.q3);
  }
  // The debt axis in steps of two million won.
  const double step = 2e6;
  // Rounded up to a whole step so that the highest grid line is the plot's top edge: 10.5 million
  // becomes 12 million, while 10 million stays.
  top = std::ceil(top / step) * step;
  auto x = [&](double day) { return kLeft + plot_width() * day / days; };
  // SVG's y grows downwards, so the share is taken from 1: no debt lies at 480, the top value at
  // 50.
  auto y = [&](double debt) { return kTop + plot_height() * (1 - debt / top); };

  std::ostringstream svg;
  svg << fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}" font-family="sans-serif">)",
                     kWidth, kHeight)
      << "\n";
  svg << fmt::format(R"(<rect width="{}" height="{}" fill="#fbf7ef"/>)", kWidth, kHeight) << "\n";
  svg << fmt::format(R"(<text x="{}" y="28" font-size="18" font-weight="bold" fill="#223">Debt at the end of each day</text>)",
                     kLeft)
      << "\n";
  // The extra 1 keeps rounding from dropping the top line and is far too small to add another.
  for (double d = 0; d <= top + 1; d += step) {
    svg << fmt::format(R"(<line x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}" stroke="#ddd"/>)", x(0), y(d), x(days), y(d))
        << fmt::format(R"(<text x="{:.1f}" y="{:.1f}" font-size="12" text-anchor="end" fill="#555">{:.0f} M</text>)",
                       kLeft - 8, y(d) + 4, d / 1e6)
        << "\n";
  }
  for (int d = 0; d <= days; d += 5) {
    svg << fmt::format(R"(<line x1="{0:.1f}" y1="{1:.1f}" x2="{0:.1f}" y2="{2:.1f}" stroke="#eee"/>)", x(d), y(0), y(top))
        << fmt::format(R"(<text x="{:.1f}" y="{:.1f}" font-size="12" text-anchor="middle" fill="#555">{}</text>)", x(d),
                       y(0) + 18, d)
        << "\n";
  }
  svg << fmt::format(R"(<text x="{:.1f}" y="{:.1f}" font-size="13" text-anchor="middle" fill="#333">day</text>)",
                     x(days / 2.0), kHeight - 16)
      << "\n";
  svg << fmt::format(R"(<line x1="{0:.1f}" y1="{1:.1f}" x2="{2:.1f}" y2="{1:.1f}" stroke="#333"/>)", x(0), y(0), x(days))
      << fmt::format(R"(<line x1="{0:.1f}" y1="{1:.1f}" x2="{0:.1f}" y2="{2:.1f}" stroke="#333"/>)", x(0), y(0), y(top)) << "\n";

  for (std::size_t i = 0; i < groups.size(); ++i) {
    const Group& g = groups[i];
    // A ninth group starts again at the first colour.
    const char* colour = kColours[i % kColours.size()];
    // The quartile band: along the upper quartile, back along the lower one; day 0 is the starting debt.
    std::string band = fmt::format("{:.1f},{:.1f}", x(0), y(kStartingDebt));
    for (int d = 1; d <= days; ++d) band += fmt::format(" {:.1f},{:.1f}", x(d), y(g.debt_by_day[static_cast<std::size_t>(d - 1)].q3));
    // Walking back from the last day keeps the outline in order around the band; the polygon then
    // closes by itself at day 0, where the band is a single point.
    for (int d = days; d >= 1; --d) band += fmt::format(" {:.1f},{:.1f}", x(d), y(g.debt_by_day[static_cast<std::size_t>(d - 1)].q1));
    svg << fmt::format(R"(<polygon points="{}" fill="{}" fill-opacity="0.15" stroke="none"/>)", band, colour) << "\n";
    std::string line = fmt::format("{:.1f},{:.1f}", x(0), y(kStartingDebt));
    for (int d = 1; d <= days; ++d) line += fmt::format(" {:.1f},{:.1f}", x(d), y(g.debt_by_day[static_cast<std::size_t>(d - 1)].median));
    svg << fmt::format(R"(<polyline points="{}" fill="none" stroke="{}" stroke-width="2.5"/>)", line, colour) << "\n";
    // Legend rows are 26 apart: the first at 74, the second at 100.
    const double ly = kTop + 24 + 26 * static_cast<double>(i);
    svg << fmt::format(R"(<line x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}" stroke="{}" stroke-width="3"/>)",
                       kWidth - kRight + 20, ly, kWidth - kRight + 50, ly, colour)
        << fmt::format(R"(<text x="{:.1f}" y="{:.1f}" font-size="13" fill="#223">{} ({}): {:.0f} % won</text>)",
                       kWidth - kRight + 58, ly + 4, g.bot, g.skill, g.win_share() * 100)
        << "\n";
  }
  svg << fmt::format(R"(<text x="{:.1f}" y="{:.1f}" font-size="11" fill="#666">line: median; band: quartiles</text>)",
                     kWidth - kRight + 20, kTop + 24 + 26 * static_cast<double>(groups.size()))
      << "\n";
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace balance
