#pragma once

#include <string>
#include <vector>

#include "balance_report/report.h"

namespace balance {

/// The debt by day as an SVG picture: one line per bot and skill (the
/// median), its band from the lower to the upper quartile, the starting debt
/// and day axes, and a legend.
std::string debt_plot_svg(const std::vector<Group>& groups, int days);

}  // namespace balance
