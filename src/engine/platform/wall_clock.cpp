#include "engine/platform/wall_clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

WallClock WallClock::system() { return WallClock{}; }

WallClock WallClock::fixed(std::int64_t start) {
  WallClock c;
  c.virtual_ = true;
  c.virtual_now_ = static_cast<double>(start);
  return c;
}

std::int64_t WallClock::now() const {
  if (virtual_) return static_cast<std::int64_t>(std::floor(virtual_now_));
  return static_cast<std::int64_t>(std::time(nullptr));
}

std::string WallClock::now_text() const { return format(now()); }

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

std::optional<std::int64_t> WallClock::parse(const std::string& text) {
  std::tm local{};
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &local.tm_year, &local.tm_mon, &local.tm_mday,
                  &local.tm_hour, &local.tm_min, &local.tm_sec, &consumed) != 6 ||
      static_cast<std::size_t>(consumed) != text.size()) {
    return std::nullopt;
  }
  if (local.tm_mon < 1 || local.tm_mon > 12 || local.tm_mday < 1 || local.tm_mday > 31 || local.tm_hour > 23 ||
      local.tm_min > 59 || local.tm_sec > 60 || local.tm_year < 1970) {
    return std::nullopt;
  }
  local.tm_year -= 1900;
  local.tm_mon -= 1;
  local.tm_isdst = -1;
  const std::time_t t = std::mktime(&local);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<std::int64_t>(t);
}

}  // namespace engine
