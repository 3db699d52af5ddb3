/*
 * Turns the text of a bar into timed hits, and note names into MIDI numbers and frequencies.
 * parse_bar() cuts the text at blanks and takes each token apart from its end: repeat count, then
 * velocity, then length, then names. Helpers report unreadable text as nullopt, which parse_bar()
 * turns into an exception quoting the token. Names are stored as written, without a check that
 * they are notes, since they may also be drum keys.
 */
#include "engine/audio/note_text.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace engine::synth {
namespace {

std::optional<double> parse_number(std::string_view text) {
  if (text.empty()) {
    return std::nullopt;
  }
  double value = 0;
  const auto* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be used up, so "1x" is refused; from_chars also reads "inf" and "nan",
  // which the last test keeps out.
  if (ec != std::errc{} || ptr != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

/// "0.5", "2" or "1/3".
std::optional<double> parse_length(std::string_view text) {
  auto slash = text.find('/');
  if (slash == std::string_view::npos) {
    return parse_number(text);
  }
  auto num = parse_number(text.substr(0, slash));
  auto den = parse_number(text.substr(slash + 1));
  if (!num || !den || *den == 0) {
    return std::nullopt;
  }
  return *num / *den;
}

[[noreturn]] void bad_token(std::string_view token, std::string_view why) {
  throw std::invalid_argument("token '" + std::string(token) + "': " + std::string(why));
}

}  // namespace

std::optional<int> note_number(std::string_view name) {
  // Octaves change at C, not at A, which is why A and B have the highest values.
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
    return std::nullopt;
  }
  int semitone = kSemitone[name[0] - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  std::string_view octave_text = name.substr(i);
  if (octave_text.empty()) {
    return std::nullopt;
  }
  int octave = 0;
  const auto* end = octave_text.data() + octave_text.size();
  auto [ptr, ec] = std::from_chars(octave_text.data(), end, octave);
  if (ec != std::errc{} || ptr != end || octave < -1 || octave > 9) {
    return std::nullopt;
  }
  // C4 gives (4 + 1) * 12 + 0 = 60. An accidental may cross the octave line: Cb4 is 59, the same
  // as B3.
  return (octave + 1) * 12 + semitone;
}

double midi_to_hz(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }

Bar parse_bar(std::string_view text) {
  Bar bar;
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == ' ' || text[pos] == '\t') {
      ++pos;
      continue;
    }
    std::size_t stop = text.find_first_of(" \t", pos);
    if (stop == std::string_view::npos) {
      stop = text.size();
    }
    std::string_view token = text.substr(pos, stop - pos);
    pos = stop;

    auto colon = token.find(':');
    if (colon == std::string_view::npos) {
      bad_token(token, "needs NAME:LENGTH");
    }
    std::string_view names = token.substr(0, colon);
    std::string_view rest = token.substr(colon + 1);

    int count = 1;
    if (auto star = rest.find('*'); star != std::string_view::npos) {
      auto n = parse_number(rest.substr(star + 1));
      if (!n || *n < 1 || *n > 64 || *n != std::floor(*n)) {
        bad_token(token, "repeat count must be a whole number 1..64");
      }
      count = static_cast<int>(*n);
      rest = rest.substr(0, star);
    }
    double velocity = 1;
    if (auto at = rest.find('@'); at != std::string_view::npos) {
      auto v = parse_number(rest.substr(at + 1));
      if (!v || *v < 0 || *v > 1) {
        bad_token(token, "velocity must be 0..1");
      }
      velocity = *v;
      rest = rest.substr(0, at);
    }
    auto length = parse_length(rest);
    if (!length || *length <= 0) {
      bad_token(token, "length must be a positive number of beats");
    }

    BarHit hit;
    hit.beats = *length;
    hit.velocity = velocity;
    // A rest keeps its names empty, which is how the loop below knows to move time on without
    // adding a hit.
    if (names != "R") {
      std::size_t start = 0;
      while (true) {
        auto plus = names.find('+', start);
        std::string_view one = names.substr(start, plus == std::string_view::npos ? names.npos : plus - start);
        // Catches a missing name before the colon as well as a stray plus, as in "E4+:1".
        if (one.empty()) {
          bad_token(token, "empty name");
        }
        hit.names.emplace_back(one);
        if (plus == std::string_view::npos) {
          break;
        }
        start = plus + 1;
      }
    }
    // Each repeat starts where the last one ended: "C4:0.5*3" in an empty bar gives hits at 0, 0.5
    // and 1, and a bar length of 1.5.
    for (int i = 0; i < count; ++i) {
      if (!hit.names.empty()) {
        hit.beat = bar.beats;
        bar.hits.push_back(hit);
      }
      bar.beats += *length;
    }
  }
  return bar;
}

}  // namespace engine::synth
