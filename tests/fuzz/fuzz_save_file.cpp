// The save file reader: any text reads without a crash, what it keeps is what
// the file said, and writing that back reads back clean and equal.
#include "engine/save/pref_file_format.h"
#include "fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::ParsedPrefs parsed = engine::parse_prefs(fuzz::text_of(data, size));
  if (parsed.outcome == engine::ParsedPrefs::Outcome::unreadable && !parsed.entries.empty()) {
    fuzz::fail("an unreadable file gave entries");
  }
  if (parsed.outcome == engine::ParsedPrefs::Outcome::clean && parsed.dropped != 0) {
    fuzz::fail("a clean read dropped entries");
  }
  const engine::ParsedPrefs again = engine::parse_prefs(engine::serialise_prefs(parsed.entries));
  if (again.outcome != engine::ParsedPrefs::Outcome::clean) fuzz::fail("a written file did not read back clean");
  if (again.entries != parsed.entries) fuzz::fail("a written file read back different");
  return 0;
}
