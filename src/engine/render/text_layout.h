#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Width in pixels of a piece of UTF-8 text in the font being laid out.
using MeasureText = std::function<int(std::string_view)>;

/// Splits UTF-8 text into lines no wider than `max_width`: hard breaks at
/// '\n', soft breaks at spaces (the breaking space is dropped), and a word
/// wider than the line is cut between characters. max_width <= 0 only
/// honours '\n'. Empty lines are kept so blank lines take their height.
std::vector<std::string> wrap_lines(std::string_view text, int max_width, const MeasureText& measure);

}  // namespace engine
