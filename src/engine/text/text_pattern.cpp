/*
 * Parses texts with numbered holes into pieces, matches whole texts against one form, and formats
 * numbers and durations for the other. The constructor parses both forms and rejects any pair that
 * could not be matched or filled, so match and fill can index holes without checks. has_holes and
 * parse both rely on hole_at, so they agree on what a hole is.
 */
#include "engine/text/text_pattern.h"

#include <stdexcept>

namespace engine {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

/// Length of the hole starting at `at` ("{N}", "{N:n}" or "{N:time}"), or 0 when there is none.
template <class Format>
std::size_t hole_at(std::string_view text, std::size_t at, int& number, Format& format) {
  // Callers must pass an `at` inside the text, since it is read without a check.
  if (text[at] != '{') return 0;
  std::size_t i = at + 1;
  // Reading stops once the number reaches 100, so it stays below 1000: "{1234}" stops at 123,
  // finds "4" where the brace should be, and counts as literal text.
  int n = 0;
  while (i < text.size() && is_digit(text[i]) && n < 100) n = n * 10 + (text[i++] - '0');
  // Rejects "{}" and a text that ends inside the hole, which also keeps the read of text[i] below
  // in range.
  if (i == at + 1 || i >= text.size()) return 0;
  format = Format::as_caught;
  // Both formats move i onto their closing brace. An unknown one, as in "{0:x}", leaves i on the
  // colon and fails the brace test, so it stays literal.
  if (text.substr(i, 3) == ":n}") {
    format = Format::grouped;
    i += 2;
  } else if (text.substr(i, 6) == ":time}") {
    format = Format::time;
    i += 5;
  }
  if (text[i] != '}') return 0;
  number = n;
  return i + 1 - at;
}

bool all_digits(std::string_view s) {
  // An empty string is no number, so a lone "-" passes through group_digits unchanged.
  if (s.empty()) return false;
  for (char c : s) {
    if (!is_digit(c)) return false;
  }
  return true;
}

}  // namespace

std::string group_digits(std::string_view digits) {
  const bool negative = !digits.empty() && digits.front() == '-';
  const std::string_view body = negative ? digits.substr(1) : digits;
  if (!all_digits(body)) return std::string(digits);
  std::string out = negative ? "-" : "";
  for (std::size_t i = 0; i < body.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains: in 299850 that is at i = 3,
    // giving 299,850.
    if (i > 0 && (body.size() - i) % 3 == 0) out += ',';
    out += body[i];
  }
  return out;
}

std::string write_duration(std::string_view seconds, const TimeUnits& units) {
  // Nine digits at most: a day of seconds is five, and longer cannot overflow.
  if (!all_digits(seconds) || seconds.size() > 9) return std::string(seconds);
  long total = 0;
  for (char c : seconds) total = total * 10 + (c - '0');
  // For 3661 the parts are 1, 61 % 60 = 1 and 1, written "1h 1m 1s". Hours are not wrapped into
  // days.
  const long parts[] = {total / 3600, total / 60 % 60, total % 60};
  const std::string* names[] = {&units.hours, &units.minutes, &units.seconds};
  std::string out;
  for (int i = 0; i < 3; ++i) {
    if (parts[i] == 0) continue;
    if (!out.empty()) out += units.joiner;
    out += std::to_string(parts[i]) + *names[i];
  }
  // Zero seconds skips all three parts, so it is written here as "0s".
  return out.empty() ? "0" + units.seconds : out;
}

std::string fill_form(std::string_view form, std::string_view value) {
  try {
    // Pairs the form with a bare "{0}" to reuse the parsing and filling of patterns. A form that
    // shows "{1}" makes the constructor throw, and the value comes back alone.
    const TextPattern whole("{0}", form);
    return whole.fill({std::string(value)}, [](const std::string& v) -> const std::string& { return v; }, TimeUnits{});
  } catch (const std::invalid_argument&) {
    return std::string(value);
  }
}

bool TextPattern::has_holes(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    int n = 0;
    Format format{};
    if (hole_at(text, i, n, format) > 0) return true;
  }
  return false;
}

// Gathers characters into a literal until a hole begins, so two literal pieces never stand side by
// side: "Clam {0}/3" becomes "Clam ", hole 0, "/3".
std::vector<TextPattern::Piece> TextPattern::parse(std::string_view text, bool allow_format) {
  std::vector<Piece> pieces;
  std::string literal;
  for (std::size_t i = 0; i < text.size();) {
    int n = 0;
    Format format{};
    if (const std::size_t len = hole_at(text, i, n, format); len > 0) {
      if (format != Format::as_caught && !allow_format) {
        throw std::invalid_argument("a hole to be matched takes no format: " + std::string(text));
      }
      if (!literal.empty()) pieces.push_back({std::move(literal), -1, Format::as_caught});
      // A moved-from string has an unspecified value, so it is cleared before it collects the next
      // literal.
      literal.clear();
      pieces.push_back({{}, n, format});
      i += len;
    } else {
      literal += text[i++];
    }
  }
  if (!literal.empty()) pieces.push_back({std::move(literal), -1, Format::as_caught});
  return pieces;
}

TextPattern::TextPattern(std::string_view match, std::string_view shown)
    : source_(match), match_(parse(match, false)), shown_(parse(shown, true)) {
  // Marks each hole number found. "{0} of {2}" leaves seen[1] false and is refused below.
  std::vector<bool> seen;
  for (std::size_t i = 0; i < match_.size(); ++i) {
    const Piece& p = match_[i];
    if (p.hole < 0) {
      literal_length_ += p.literal.size();
      continue;
    }
    if (i > 0 && match_[i - 1].hole >= 0) throw std::invalid_argument("two holes touch in " + source_);
    if (static_cast<std::size_t>(p.hole) >= seen.size()) seen.resize(static_cast<std::size_t>(p.hole) + 1, false);
    if (seen[static_cast<std::size_t>(p.hole)]) throw std::invalid_argument("a hole is caught twice in " + source_);
    seen[static_cast<std::size_t>(p.hole)] = true;
  }
  for (bool s : seen) {
    if (!s) throw std::invalid_argument("the holes are not numbered from 0 without gaps in " + source_);
  }
  // With no gaps or repeats, the size of seen is the number of holes, and each hole number is a
  // valid index into the caught texts.
  holes_ = static_cast<int>(seen.size());
  if (holes_ == 0) throw std::invalid_argument("no hole in " + source_);
  for (const Piece& p : shown_) {
    // Literal pieces carry hole -1 and always pass.
    if (p.hole >= holes_) {
      throw std::invalid_argument("\"" + std::string(shown) + "\" shows a hole that \"" + source_ + "\" does not catch");
    }
  }
}

// Matches the pieces from `piece` on against all of `rest`, backtracking through the recursion. A
// failed branch may leave text in `caught`, which a later try overwrites or match throws away.
bool TextPattern::match_from(std::size_t piece, std::string_view rest, std::vector<std::string>& caught) const {
  if (piece == match_.size()) return rest.empty();
  const Piece& p = match_[piece];
  if (p.hole < 0) {
    if (rest.substr(0, p.literal.size()) != p.literal) return false;
    return match_from(piece + 1, rest.substr(p.literal.size()), caught);
  }
  auto& slot = caught[static_cast<std::size_t>(p.hole)];
  // A hole at the end takes everything left, which must be at least one character.
  if (piece + 1 == match_.size()) {
    if (rest.empty()) return false;
    slot = std::string(rest);
    return true;
  }
  // The next piece is a literal: try each place it occurs, nearest first.
  const std::string& next = match_[piece + 1].literal;
  // Starting at 1 keeps the hole from being empty. For "{0}s" and "Bass", the split at 2 leaves an
  // extra "s" and fails, then the split at 3 catches "Bas".
  for (std::size_t at = rest.find(next, 1); at != std::string_view::npos; at = rest.find(next, at + 1)) {
    slot = std::string(rest.substr(0, at));
    if (match_from(piece + 1, rest.substr(at), caught)) return true;
  }
  return false;
}

std::optional<std::vector<std::string>> TextPattern::match(std::string_view text) const {
  // Sized up front because match_from writes each caught text by hole number.
  std::vector<std::string> caught(static_cast<std::size_t>(holes_));
  if (!match_from(0, text, caught)) return std::nullopt;
  return caught;
}

}  // namespace engine
