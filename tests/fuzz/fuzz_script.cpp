// The script parser: every line parses or fails with a ScriptError, and what
// it accepts is within the documented ranges.
#include <cmath>

#include "app/script_command.h"
#include "fuzz_target.h"

namespace {

// Checks the numbers of an accepted command against the parser's limits. Kinds of command without
// a branch here pass unchecked.
void check(const app::script::Command& command) {
  using namespace app::script;
  if (const auto* wait = std::get_if<Wait>(&command)) {
    // The range is written as a negated "inside" test so that NaN fails: each comparison with NaN
    // is false, and the negation turns that into a failure.
    if (!(wait->seconds >= 0 && wait->seconds <= kMaxWaitSeconds)) fuzz::fail("wait out of range");
  } else if (const auto* drag = std::get_if<Drag>(&command)) {
    // These comparisons ask for "outside" instead, which NaN would slip past, hence the separate
    // isfinite checks.
    if (!std::isfinite(drag->dx) || !std::isfinite(drag->dy) || std::fabs(drag->dx) > kMaxDragDistance ||
        std::fabs(drag->dy) > kMaxDragDistance || drag->object.empty()) {
      fuzz::fail("drag out of range");
    }
  } else if (const auto* press = std::get_if<KeyPress>(&command)) {
    // The hold time is optional and is checked only when the line gave one.
    if (press->hold_seconds && !(*press->hold_seconds >= 0 && *press->hold_seconds <= kMaxWaitSeconds)) {
      fuzz::fail("hold out of range");
    }
  } else if (const auto* pad = std::get_if<PadPress>(&command)) {
    if (pad->hold_seconds && !(*pad->hold_seconds >= 0 && *pad->hold_seconds <= kMaxWaitSeconds)) {
      fuzz::fail("padhold out of range");
    }
  } else if (const auto* stick = std::get_if<Stick>(&command)) {
    if (!(std::fabs(stick->x) <= 1 && std::fabs(stick->y) <= 1)) fuzz::fail("stick out of range");
  } else if (const auto* frames = std::get_if<Frames>(&command)) {
    if (frames->count < 0) fuzz::fail("negative frames");
  } else if (const auto* shift = std::get_if<ClockShift>(&command)) {
    if (!(std::fabs(shift->seconds) <= kMaxClockShift)) fuzz::fail("clock shift out of range");
  } else if (const auto* set = std::get_if<Set>(&command)) {
    // get_if yields null when the value is not a float, so other kinds of value pass.
    if (const auto* f = std::get_if<float>(&set->value); f && !std::isfinite(*f)) fuzz::fail("set a non-finite float");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = fuzz::text_of(data, size);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A ScriptError is a proper answer to a bad line. Any other exception leaves the function and
    // ends the run as a finding.
    try {
      if (const auto command = app::script::parse_line(line)) check(*command);
    } catch (const app::ScriptError&) {
    }
    // Without a newline, substr has already taken the whole rest as the last line. Going on would
    // add 1 to npos, wrap to 0, remove nothing and loop forever.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return 0;
}
