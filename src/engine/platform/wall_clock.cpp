/*
 * Tells the time from the system clock or from a stored count of seconds, and converts between
 * epoch seconds and local date text. The current time is always read through now_seconds(), so
 * callers need not know which kind of clock they hold. Text is written and read in the process's
 * time zone, and the whole-second parser is the precise one rounded down.
 */
#include "engine/platform/wall_clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
constexpr int kMillisPerSecond = 1000;
}  // namespace

WallClock WallClock::system() { return WallClock{}; }

WallClock WallClock::fixed(std::int64_t start) {
  WallClock c;
  c.virtual_ = true;
  c.virtual_now_ = static_cast<double>(start);
  return c;
}

// Floor, not a plain cast, which would round towards zero: -0.5 must give second -1, not 0.
std::int64_t WallClock::now() const { return static_cast<std::int64_t>(std::floor(now_seconds())); }

double WallClock::now_seconds() const {
  if (virtual_) return virtual_now_;
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string WallClock::now_text() const { return format_precise(now_seconds()); }

void WallClock::advance(double seconds) {
  if (virtual_) virtual_now_ += seconds;
}

void WallClock::shift(double seconds) {
  if (virtual_) virtual_now_ += seconds;
}

std::string WallClock::format(std::int64_t epoch_seconds) {
  const std::time_t t = static_cast<std::time_t>(epoch_seconds);
  std::tm local{};
  localtime_r(&t, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
  return buf;
}

std::string WallClock::format_precise(double epoch_seconds) {
  // Whole milliseconds first, so 0.9996 s carries into the next second.
  const auto millis = static_cast<std::int64_t>(std::llround(epoch_seconds * kMillisPerSecond));
  std::int64_t seconds = millis / kMillisPerSecond;
  std::int64_t rest = millis % kMillisPerSecond;
  // The remainder takes the sign of millis, so times before 1970 borrow a second: -1 ms splits
  // into 0 and -1, which becomes second -1 and ".999".
  if (rest < 0) {
    rest += kMillisPerSecond;
    seconds -= 1;
  }
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%03d", static_cast<int>(rest));
  return format(seconds) + fraction;
}

std::optional<std::int64_t> WallClock::parse(const std::string& text) {
  const std::optional<double> t = parse_precise(text);
  if (!t) return std::nullopt;
  return static_cast<std::int64_t>(std::floor(*t));
}

std::optional<double> WallClock::parse_precise(const std::string& text) {
  std::tm local{};
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &local.tm_year, &local.tm_mon, &local.tm_mday,
                  &local.tm_hour, &local.tm_min, &local.tm_sec, &consumed) != 6) {
    return std::nullopt;
  }
  // An optional fraction of the second: a point and at least one digit.
  double fraction = 0;
  // sscanf does not count %n among its six results; it stores where the seconds ended, and the
  // fraction is read from there.
  std::size_t i = static_cast<std::size_t>(consumed);
  if (i < text.size() && text[i] == '.') {
    ++i;
    double unit = 0.1;
    const std::size_t first_digit = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, unit /= 10) fraction += (text[i] - '0') * unit;
    if (i == first_digit) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  // Checked before mktime, which would roll month 13 into the next year instead of refusing it.
  // The month still counts from 1 here and the year is in full.
  if (local.tm_mon < 1 || local.tm_mon > 12 || local.tm_mday < 1 || local.tm_mday > 31 || local.tm_hour > 23 ||
      local.tm_min > 59 || local.tm_sec > 60 || local.tm_year < 1970) {
    return std::nullopt;
  }
  local.tm_year -= 1900;
  local.tm_mon -= 1;
  // Lets mktime decide whether daylight saving applies on that date; the zero from the initialiser
  // would claim standard time all year.
  local.tm_isdst = -1;
  const std::time_t t = std::mktime(&local);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<double>(t) + fraction;
}

}  // namespace engine
