#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

/// Local date and time, to the millisecond. The desktop reads the system clock;
/// headless runs keep a virtual clock that advances with frame time and that
/// tests and scripts can move.
class WallClock {
 public:
  /// A clock following the system's local time.
  static WallClock system();
  /// A virtual clock starting at `start` (seconds since the epoch, local time zone).
  static WallClock fixed(std::int64_t start);

  /// Whole seconds since the epoch (rounded down).
  std::int64_t now() const;
  /// Seconds since the epoch, with fractions.
  double now_seconds() const;
  /// "YYYY-MM-DD HH:MM:SS.mmm" in local time.
  std::string now_text() const;
  /// Moves a virtual clock by frame time; the system clock ignores it.
  void advance(double seconds);
  /// Moves the clock by hand (a virtual clock only; tests and scripts).
  void shift(double seconds);
  bool is_virtual() const { return virtual_; }

  /// "YYYY-MM-DD HH:MM:SS".
  static std::string format(std::int64_t epoch_seconds);
  /// "YYYY-MM-DD HH:MM:SS.mmm", rounded to the nearest millisecond.
  static std::string format_precise(double epoch_seconds);
  /// Parses what format() or format_precise() writes (any number of decimals
  /// after the seconds), rounded down to the second; nullopt for anything else.
  static std::optional<std::int64_t> parse(const std::string& text);
  /// The same, keeping the fraction.
  static std::optional<double> parse_precise(const std::string& text);

 private:
  bool virtual_ = false;
  double virtual_now_ = 0;
};

}  // namespace engine
