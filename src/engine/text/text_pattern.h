#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Unit words for durations written by a "{N:time}" hole.
struct TimeUnits {
  std::string hours = "h";
  std::string minutes = "m";
  std::string seconds = "s";
  std::string joiner = " ";  ///< between the parts: "1h 30m"
};

/// A text with numbered holes, "{0} Nursery" or "Clam {0}/3", that matches
/// whole texts the game composes and rewrites them in another form.
///
/// In the matching form a hole stands for one or more characters; two holes
/// may not touch, since nothing would tell where one ends. In the shown form
/// "{N}" puts back what hole N caught, "{N:n}" puts it back with its digits
/// grouped by commas (299850 -> 299,850) and "{N:time}" writes a number of
/// seconds as hours, minutes and seconds (90 -> 1m 30s). Every hole shown
/// must be caught.
class TextPattern {
 public:
  /// Throws std::invalid_argument, naming the fault, for a malformed pair.
  TextPattern(std::string_view match, std::string_view shown);

  /// True when `text` contains a hole, so it is a pattern and not a plain text.
  static bool has_holes(std::string_view text);

  /// What each hole caught, in hole order, or nullopt when `text` is not of
  /// this form. The earliest split wins when several would fit.
  std::optional<std::vector<std::string>> match(std::string_view text) const;
  /// The shown form with the holes filled from `caught`; a plain hole passes
  /// through `translate` first (a caught name is shown in the table's language).
  template <class Translate>
  std::string fill(const std::vector<std::string>& caught, Translate&& translate, const TimeUnits& units) const;

  /// The characters outside the holes; a longer literal is a more specific pattern.
  std::size_t literal_length() const { return literal_length_; }
  const std::string& source() const { return source_; }
  int holes() const { return holes_; }

 private:
  enum class Format { as_caught, grouped, time };
  struct Piece {
    std::string literal;  ///< empty for a hole
    int hole = -1;
    Format format = Format::as_caught;
  };
  static std::vector<Piece> parse(std::string_view text, bool allow_format);
  bool match_from(std::size_t piece, std::string_view rest, std::vector<std::string>& caught) const;

  std::string source_;
  std::vector<Piece> match_;
  std::vector<Piece> shown_;
  std::size_t literal_length_ = 0;
  int holes_ = 0;
};

/// `digits` with commas between groups of three when it is a whole number
/// (an optional minus and digits only); anything else unchanged.
std::string group_digits(std::string_view digits);
/// `form` with every "{0}" replaced by `value` ("{0:n}" groups its digits);
/// `value` itself when `form` is not a form with a hole 0.
std::string fill_form(std::string_view form, std::string_view value);
/// A whole number of seconds as its non-zero hours, minutes and seconds
/// ("3600" -> "1h", "90" -> "1m 30s", "0" -> "0s"); anything else unchanged.
std::string write_duration(std::string_view seconds, const TimeUnits& units);

template <class Translate>
std::string TextPattern::fill(const std::vector<std::string>& caught, Translate&& translate,
                              const TimeUnits& units) const {
  std::string out;
  for (const Piece& p : shown_) {
    if (p.hole < 0) {
      out += p.literal;
      continue;
    }
    const std::string& value = caught[static_cast<std::size_t>(p.hole)];
    switch (p.format) {
      case Format::grouped: out += group_digits(value); break;
      case Format::time: out += write_duration(value, units); break;
      case Format::as_caught: out += translate(value); break;
    }
  }
  return out;
}

}  // namespace engine
