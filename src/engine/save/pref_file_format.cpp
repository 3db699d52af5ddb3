#include "engine/save/pref_file_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "engine/save/json_scanner.h"

namespace engine {
namespace {

// Written with float as the number type: it prints each float in its shortest
// exact form (0.1f as 0.1, not 0.10000000149011612).
using WriteJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                       std::int64_t, std::uint64_t, float>;

constexpr int kFormatVersion = 1;
constexpr const char* kFormatMember = "format";
constexpr const char* kIntsSection = "ints";
constexpr const char* kFloatsSection = "floats";
constexpr const char* kStringsSection = "strings";

static_assert(std::numeric_limits<int>::digits == 31, "ints in the store are 32-bit");
static_assert(std::numeric_limits<float>::is_iec559, "floats in the store are IEEE single");

using Kind = JsonToken::Kind;

bool is_scalar(Kind k) { return k == Kind::string || k == Kind::bad_string || k == Kind::bare; }

bool has_fraction_or_exponent(std::string_view t) { return t.find_first_of(".eE") != std::string_view::npos; }

// An int entry may also be written as a number with a fraction or exponent
// (66000.0, 6.6e4, as a hand edit leaves it) when its value is a whole number
// in range; anything that would have to be rounded or clipped is refused.
std::optional<PrefStore::Value> read_int(const JsonToken& t) {
  if (t.kind != Kind::bare || !is_json_number(t.text)) return std::nullopt;
  const char* begin = t.text.data();
  const char* end = begin + t.text.size();
  if (!has_fraction_or_exponent(t.text)) {
    long long v = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, v);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
  }
  double d = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, d);
  if (ec != std::errc() || ptr != end || !std::isfinite(d) || d != std::trunc(d)) return std::nullopt;
  if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(d);
}

// Converted once from its own text: through double, one float in four
// billion would come back one step off. Beyond float range either way
// (overflow, or a non-zero that would become 0) is refused.
std::optional<PrefStore::Value> read_float(const JsonToken& t) {
  if (t.kind != Kind::bare || !is_json_number(t.text)) return std::nullopt;
  float f = 0.0f;
  const char* end = t.text.data() + t.text.size();
  const auto [ptr, ec] = std::from_chars(t.text.data(), end, f);
  if (ec != std::errc() || ptr != end || !std::isfinite(f)) return std::nullopt;
  return f;
}

std::optional<PrefStore::Value> read_string(const JsonToken& t) {
  if (t.kind == Kind::string) return t.value;
  return std::nullopt;
}

struct Section {
  const char* name;
  std::optional<PrefStore::Value> (*read)(const JsonToken&);
};

constexpr Section kSections[] = {
    {kIntsSection, read_int},
    {kFloatsSection, read_float},
    {kStringsSection, read_string},
};
constexpr std::size_t kSectionCount = std::size(kSections);

const Section* find_section(std::string_view name) {
  for (const Section& s : kSections) {
    if (name == s.name) return &s;
  }
  return nullptr;
}

// The file's structure (braces, colons, commas) must be whole, or nothing is
// trusted and the last good copy is used; inside it each value is read on
// its own, so one bad value (1e400, a lone \ud800) drops only its key.
class PrefReader {
 public:
  explicit PrefReader(std::string_view text) : text_(text), scanner_(text) {}

  ParsedPrefs read() {
    const JsonToken first = scanner_.next();
    if (first.kind != Kind::begin_object) {
      return unreadable(nlohmann::json::accept(text_) ? "does not hold a JSON object" : "is not valid JSON");
    }
    if (!read_members()) return unreadable("is not valid JSON");
    if (!format_matches_) {
      return unreadable(fmt::format("has no \"{}\": {} member", kFormatMember, kFormatVersion));
    }
    text_after_end_ = !scanner_.at_end();
    return finish();
  }

 private:
  static ParsedPrefs unreadable(std::string problem) {
    ParsedPrefs r;
    r.outcome = ParsedPrefs::Outcome::unreadable;
    r.problem = std::move(problem);
    return r;
  }

  std::size_t index_of(const Section* s) const { return static_cast<std::size_t>(s - kSections); }

  /// After the opening brace of the top-level object; false when the structure breaks.
  bool read_members() {
    JsonToken t = scanner_.next();
    if (t.kind == Kind::end_object) return true;
    for (;;) {
      if (t.kind != Kind::string && t.kind != Kind::bad_string) return false;
      const bool name_readable = t.kind == Kind::string;
      const std::string name = std::move(t.value);
      if (scanner_.next().kind != Kind::colon) return false;
      JsonToken value = scanner_.next();
      const Section* section = name_readable ? find_section(name) : nullptr;
      if (name_readable && name == kFormatMember) {
        format_matches_ = value.kind == Kind::bare && value.text == "1";
        if (!skip_value(value)) return false;
      } else if (section && value.kind == Kind::begin_object) {
        if (!read_section(*section)) return false;
      } else {
        if (section) {
          section_not_object_[index_of(section)] = true;
        } else {
          ++unknown_members_;
        }
        ++result_.dropped;
        if (!skip_value(value)) return false;
      }
      t = scanner_.next();
      if (t.kind == Kind::end_object) return true;
      if (t.kind != Kind::comma) return false;
      t = scanner_.next();
    }
  }

  /// After the opening brace of a section.
  bool read_section(const Section& section) {
    JsonToken t = scanner_.next();
    if (t.kind == Kind::end_object) return true;
    for (;;) {
      if (t.kind != Kind::string && t.kind != Kind::bad_string) return false;
      const bool key_readable = t.kind == Kind::string;
      std::string key = std::move(t.value);
      if (scanner_.next().kind != Kind::colon) return false;
      JsonToken value = scanner_.next();
      std::optional<PrefStore::Value> read;
      if (is_scalar(value.kind)) {
        if (key_readable) read = section.read(value);
      } else if (!skip_value(value)) {
        return false;
      }
      // A key seen before (in an earlier section, or twice here) keeps the first.
      if (!read || !result_.entries.try_emplace(std::move(key), std::move(*read)).second) {
        ++bad_entries_[index_of(&section)];
        ++result_.dropped;
      }
      t = scanner_.next();
      if (t.kind == Kind::end_object) return true;
      if (t.kind != Kind::comma) return false;
      t = scanner_.next();
    }
  }

  /// Passes over a value that is not read, given its first token: a scalar,
  /// or a whole array or object whose brackets must pair up.
  bool skip_value(const JsonToken& first) {
    if (is_scalar(first.kind)) return true;
    if (first.kind != Kind::begin_object && first.kind != Kind::begin_array) return false;
    std::vector<Kind> open{first.kind};
    while (!open.empty()) {
      const JsonToken t = scanner_.next();
      switch (t.kind) {
        case Kind::begin_object:
        case Kind::begin_array:
          open.push_back(t.kind);
          break;
        case Kind::end_object:
        case Kind::end_array:
          if (open.back() != (t.kind == Kind::end_object ? Kind::begin_object : Kind::begin_array)) return false;
          open.pop_back();
          break;
        case Kind::end:
        case Kind::broken:
          return false;
        default:
          break;
      }
    }
    return true;
  }

  ParsedPrefs finish() {
    std::vector<std::string> reasons;
    if (unknown_members_ > 0) {
      reasons.push_back(fmt::format("{} unknown top-level member{}", unknown_members_, unknown_members_ == 1 ? "" : "s"));
    }
    for (std::size_t i = 0; i < kSectionCount; ++i) {
      if (section_not_object_[i]) {
        reasons.push_back(fmt::format("\"{}\" is not an object", kSections[i].name));
      } else if (bad_entries_[i] > 0) {
        reasons.push_back(fmt::format("{} unreadable in \"{}\"", bad_entries_[i], kSections[i].name));
      }
    }
    if (text_after_end_) reasons.push_back("text after its end");
    if (!reasons.empty()) {
      result_.outcome = ParsedPrefs::Outcome::partly_damaged;
      result_.problem = fmt::format("had entries that could not be read ({})", fmt::join(reasons, ", "));
    }
    return std::move(result_);
  }

  std::string_view text_;
  JsonScanner scanner_;
  ParsedPrefs result_;
  bool format_matches_ = false;
  bool text_after_end_ = false;
  std::size_t unknown_members_ = 0;
  bool section_not_object_[kSectionCount] = {};
  std::size_t bad_entries_[kSectionCount] = {};
};

}  // namespace

std::string serialise_prefs(const PrefEntries& entries) {
  WriteJson ints = WriteJson::object();
  WriteJson floats = WriteJson::object();
  WriteJson strings = WriteJson::object();
  // The keys are unique and sorted already: appended straight to each
  // section's member list, without the ordered object's linear look-up per key.
  auto append = [](WriteJson& section, const std::string& k, WriteJson v) {
    static_cast<WriteJson::object_t::Container&>(section.get_ref<WriteJson::object_t&>()).emplace_back(k, std::move(v));
  };
  for (const auto& [key, value] : entries) {
    std::visit(
        [&, &k = key](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, int>) {
            append(ints, k, v);
          } else if constexpr (std::is_same_v<T, float>) {
            append(floats, k, v);
          } else {
            append(strings, k, v);
          }
        },
        value);
  }
  // Built whole and moved in: members of an ordered object live in a vector,
  // so a reference into it would not survive the next insertion.
  WriteJson doc = WriteJson::object();
  doc[kFormatMember] = kFormatVersion;
  doc[kIntsSection] = std::move(ints);
  doc[kFloatsSection] = std::move(floats);
  doc[kStringsSection] = std::move(strings);
  std::string text = doc.dump(2, ' ', false, nlohmann::detail::error_handler_t::replace);
  text += '\n';
  return text;
}

ParsedPrefs parse_prefs(std::string_view text) { return PrefReader(text).read(); }

std::optional<int> exact_int(const PrefStore::Value& value) {
  if (const int* i = std::get_if<int>(&value)) return *i;
  const float* f = std::get_if<float>(&value);
  // 2147483648.0f is the first float above the int range.
  if (!f || *f != std::trunc(*f) || *f < -2147483648.0f || *f >= 2147483648.0f) return std::nullopt;
  return static_cast<int>(*f);
}

std::optional<float> exact_float(const PrefStore::Value& value) {
  if (const float* f = std::get_if<float>(&value)) return *f;
  const int* i = std::get_if<int>(&value);
  if (!i) return std::nullopt;
  const auto f = static_cast<float>(*i);
  // Compared as doubles: the float nearest a large int may not be that int.
  if (static_cast<double>(f) != static_cast<double>(*i)) return std::nullopt;
  return f;
}

}  // namespace engine
