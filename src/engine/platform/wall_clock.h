#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

/// Local date and time, to the second. The desktop reads the system clock;
/// headless runs keep a virtual clock that advances with frame time and that
/// tests and scripts can move.
class WallClock {
 public:
  /// A clock following the system's local time.
  static WallClock system();
  /// A virtual clock starting at `start` (seconds since the epoch, local time zone).
  static WallClock fixed(std::int64_t start);

  /// Seconds since the epoch.
  std::int64_t now() const;
  /// "YYYY-MM-DD HH:MM:SS" in local time.
  std::string now_text() const;
  /// Moves a virtual clock by frame time; the system clock ignores it.
  void advance(double seconds);
  /// Moves the clock by hand (a virtual clock only; tests and scripts).
  void shift(double seconds);
  bool is_virtual() const { return virtual_; }

  static std::string format(std::int64_t epoch_seconds);
  /// Parses what format() writes; nullopt for anything else.
  static std::optional<std::int64_t> parse(const std::string& text);

 private:
  bool virtual_ = false;
  double virtual_now_ = 0;
};

}  // namespace engine
