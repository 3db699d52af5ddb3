/*
 * Breaks text into lines at three levels: wrap_lines cuts at newlines, wrap_paragraph fills each
 * line greedily with words, and cut_word splits a word too wide to stand alone. Widths come from
 * the caller's measure callback, and finished lines go into one shared vector in reading order.
 */
#include "engine/render/text_layout.h"

namespace engine {
namespace {

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

std::size_t next_char(std::string_view s, std::size_t i) {
  ++i;
  while (i < s.size() && is_continuation(s[i])) ++i;
  return i;
}

/// Appends `word` to the lines, cutting it between characters where it
/// overflows; whatever is left of it becomes the start of the current line.
void cut_word(std::string_view word, int max_width, const MeasureText& measure,
              std::vector<std::string>& lines, std::string& current) {
  while (!word.empty()) {
    std::size_t fit = 0;
    // Measures the whole prefix each time, so character widths need not add up; fit keeps the
    // longest prefix before the first overflow.
    for (std::size_t i = next_char(word, 0);; i = next_char(word, i)) {
      if (measure(word.substr(0, i)) > max_width) break;
      fit = i;
      if (i >= word.size()) break;
    }
    // Taking at least one character guarantees progress; with fit at 0 the loop would never end.
    if (fit == 0) fit = next_char(word, 0);  // a single character wider than the line
    if (fit >= word.size()) {
      // The tail is not pushed yet, so the next word can join it. At one unit per character and a
      // width of 4, "abcdefghij" pushes "abcd" and "efgh" and leaves "ij".
      current = std::string(word);
      return;
    }
    lines.emplace_back(word.substr(0, fit));
    word.remove_prefix(fit);
  }
}

void wrap_paragraph(std::string_view para, int max_width, const MeasureText& measure,
                    std::vector<std::string>& lines) {
  if (max_width <= 0 || measure(para) <= max_width) {
    lines.emplace_back(para);
    return;
  }
  std::string current;
  bool has_current = false;
  std::size_t pos = 0;
  while (pos <= para.size()) {
    std::size_t space = para.find(' ', pos);
    if (space == std::string_view::npos) space = para.size();
    std::string_view word = para.substr(pos, space - pos);
    pos = space + 1;

    // Consecutive spaces yield empty words. has_current, unlike a test for an empty string, counts
    // them, so "a  b" keeps both spaces when it stays on one line.
    std::string candidate = has_current ? current + " " + std::string(word) : std::string(word);
    if (measure(candidate) <= max_width) {
      current = std::move(candidate);
      has_current = true;
      continue;
    }
    if (has_current) lines.push_back(std::move(current));
    current.clear();
    has_current = true;
    if (measure(word) <= max_width)
      current = std::string(word);
    else
      cut_word(word, max_width, measure, lines, current);
  }
  if (has_current) lines.push_back(std::move(current));
}

}  // namespace

std::vector<std::string> wrap_lines(std::string_view text, int max_width, const MeasureText& measure) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (true) {
    std::size_t nl = text.find('\n', pos);
    std::string_view para = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    wrap_paragraph(para, max_width, measure, lines);
    // Tested after wrapping, so text ending in '\n' still yields a last, empty line.
    if (nl == std::string_view::npos) break;
    pos = nl + 1;
  }
  return lines;
}

}  // namespace engine
