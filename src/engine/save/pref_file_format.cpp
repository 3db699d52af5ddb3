#include "engine/save/pref_file_format.h"

#include <cctype>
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

namespace engine {
namespace {

// Written with float as the number type: it prints each float in its shortest
// exact form (0.1f as 0.1, not 0.10000000149011612).
using WriteJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                       std::int64_t, std::uint64_t, float>;
// Read event by event, so one bad entry never spoils its neighbours and each
// float is converted once from its own text (via double, one float in four
// billion would come back one step off).
using ReadJson = nlohmann::json;

constexpr int kFormatVersion = 1;
constexpr const char* kFormatMember = "format";
constexpr const char* kIntsSection = "ints";
constexpr const char* kFloatsSection = "floats";
constexpr const char* kStringsSection = "strings";

static_assert(std::numeric_limits<int>::digits == 31, "ints in the store are 32-bit");
static_assert(std::numeric_limits<float>::is_iec559, "floats in the store are IEEE single");

// One JSON scalar as the reader sees it; a float keeps its text.
struct Scalar {
  enum class Kind { null, boolean, integer, unsigned_integer, floating, string };

  static Scalar of(Kind kind) { return Scalar{kind, 0, 0, {}}; }
  static Scalar of_integer(std::int64_t v) { return Scalar{Kind::integer, v, 0, {}}; }
  static Scalar of_unsigned(std::uint64_t v) { return Scalar{Kind::unsigned_integer, 0, v, {}}; }
  static Scalar of_text(Kind kind, std::string text) {
    return Scalar{kind, 0, 0, std::move(text)};
  }

  Kind kind;
  std::int64_t integer;
  std::uint64_t unsigned_integer;
  std::string text;  // the string, or the float's digits
};

std::optional<PrefStore::Value> read_int(const Scalar& v) {
  constexpr auto lo = std::numeric_limits<int>::min();
  constexpr auto hi = std::numeric_limits<int>::max();
  if (v.kind == Scalar::Kind::integer && v.integer >= lo && v.integer <= hi) {
    return static_cast<int>(v.integer);
  }
  if (v.kind == Scalar::Kind::unsigned_integer &&
      v.unsigned_integer <= static_cast<std::uint64_t>(hi)) {
    return static_cast<int>(v.unsigned_integer);
  }
  return std::nullopt;
}

std::optional<PrefStore::Value> read_float(const Scalar& v) {
  switch (v.kind) {
    case Scalar::Kind::integer:
      return static_cast<float>(v.integer);
    case Scalar::Kind::unsigned_integer:
      return static_cast<float>(v.unsigned_integer);
    case Scalar::Kind::floating: {
      // Beyond float range either way (overflow, or a non-zero that would
      // become 0) fails here, as does anything not fully consumed.
      float f = 0.0f;
      const char* end = v.text.data() + v.text.size();
      const auto [ptr, ec] = std::from_chars(v.text.data(), end, f);
      if (ec != std::errc() || ptr != end || !std::isfinite(f)) return std::nullopt;
      return f;
    }
    default:
      return std::nullopt;
  }
}

std::optional<PrefStore::Value> read_string(const Scalar& v) {
  if (v.kind == Scalar::Kind::string) return v.text;
  return std::nullopt;
}

struct Section {
  const char* name;
  std::optional<PrefStore::Value> (*read)(const Scalar&);
};

constexpr Section kSections[] = {
    {kIntsSection, read_int},
    {kFloatsSection, read_float},
    {kStringsSection, read_string},
};
constexpr std::size_t kSectionCount = std::size(kSections);

const Section* find_section(const std::string& name) {
  for (const Section& s : kSections) {
    if (name == s.name) return &s;
  }
  return nullptr;
}

// Depth 0 is the document, 1 the members of the top-level object, 2 the
// entries of a section; anything deeper is inside a value we drop.
class PrefReader final : public nlohmann::json_sax<ReadJson> {
 public:
  ParsedPrefs finish(bool parsed) {
    if (!parsed) return unreadable("is not valid JSON");
    if (!top_is_object_) return unreadable("does not hold a JSON object");
    if (!format_matches_) {
      return unreadable(fmt::format("has no \"{}\": {} member", kFormatMember, kFormatVersion));
    }
    std::vector<std::string> reasons;
    if (unknown_members_ > 0) {
      reasons.push_back(fmt::format("{} unknown top-level member{}", unknown_members_,
                                    unknown_members_ == 1 ? "" : "s"));
    }
    for (std::size_t i = 0; i < kSectionCount; ++i) {
      if (section_not_object_[i]) {
        reasons.push_back(fmt::format("\"{}\" is not an object", kSections[i].name));
      } else if (bad_entries_[i] > 0) {
        reasons.push_back(fmt::format("{} unreadable in \"{}\"", bad_entries_[i],
                                      kSections[i].name));
      }
    }
    if (!reasons.empty()) {
      result_.outcome = ParsedPrefs::Outcome::partly_damaged;
      result_.problem = fmt::format("had entries that could not be read ({})",
                                    fmt::join(reasons, ", "));
    }
    return std::move(result_);
  }

  bool null() override { return scalar(Scalar::of(Scalar::Kind::null)); }
  bool boolean(bool) override { return scalar(Scalar::of(Scalar::Kind::boolean)); }
  bool number_integer(number_integer_t v) override { return scalar(Scalar::of_integer(v)); }
  bool number_unsigned(number_unsigned_t v) override { return scalar(Scalar::of_unsigned(v)); }
  bool number_float(number_float_t, const string_t& text) override {
    // The lexer writes the current locale's decimal point; from_chars wants '.'.
    std::string digits = text;
    for (char& c : digits) {
      if (!std::isdigit(static_cast<unsigned char>(c)) && c != 'e' && c != 'E' && c != '+' &&
          c != '-') {
        c = '.';
      }
    }
    return scalar(Scalar::of_text(Scalar::Kind::floating, std::move(digits)));
  }
  bool string(string_t& v) override {
    return scalar(Scalar::of_text(Scalar::Kind::string, std::move(v)));
  }
  bool binary(binary_t&) override { return scalar(Scalar::of(Scalar::Kind::null)); }

  bool start_object(std::size_t) override { return open_container(/*is_object=*/true); }
  bool start_array(std::size_t) override { return open_container(/*is_object=*/false); }
  bool end_object() override { return close_container(); }
  bool end_array() override { return close_container(); }

  bool key(string_t& name) override {
    if (depth_ == 1) {
      member_ = std::move(name);
    } else if (depth_ == 2) {
      entry_key_ = std::move(name);
    }
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  static ParsedPrefs unreadable(std::string problem) {
    ParsedPrefs r;
    r.outcome = ParsedPrefs::Outcome::unreadable;
    r.problem = std::move(problem);
    return r;
  }

  std::size_t index_of(const Section* s) const { return static_cast<std::size_t>(s - kSections); }

  // A member of the top-level object that is not a readable section.
  void drop_member(bool is_object) {
    if (member_ == kFormatMember) return;  // an object or array there stays unmatched
    const Section* s = find_section(member_);
    if (!s) {
      ++unknown_members_;
      ++result_.dropped;
    } else if (!is_object) {
      section_not_object_[index_of(s)] = true;
      ++result_.dropped;
    }
  }

  void drop_entry() {
    ++bad_entries_[index_of(section_)];
    ++result_.dropped;
  }

  bool scalar(const Scalar& v) {
    if (depth_ == 1) {
      if (member_ == kFormatMember) {
        format_matches_ = v.kind == Scalar::Kind::unsigned_integer &&
                          v.unsigned_integer == static_cast<std::uint64_t>(kFormatVersion);
      } else {
        drop_member(/*is_object=*/false);
      }
    } else if (depth_ == 2 && section_) {
      std::optional<PrefStore::Value> value = section_->read(v);
      // A key seen before (in an earlier section, or twice here) keeps the first.
      if (!value || !result_.entries.try_emplace(entry_key_, std::move(*value)).second) {
        drop_entry();
      }
    }
    return true;
  }

  bool open_container(bool is_object) {
    if (depth_ == 0) {
      top_is_object_ = is_object;
    } else if (depth_ == 1) {
      const Section* s = find_section(member_);
      if (s && is_object) {
        section_ = s;
      } else {
        drop_member(is_object);
      }
    } else if (depth_ == 2 && section_) {
      drop_entry();
    }
    ++depth_;
    return true;
  }

  bool close_container() {
    --depth_;
    if (depth_ == 1) section_ = nullptr;
    return true;
  }

  ParsedPrefs result_;
  int depth_ = 0;
  bool top_is_object_ = false;
  std::string member_;
  std::string entry_key_;
  const Section* section_ = nullptr;
  bool format_matches_ = false;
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

ParsedPrefs parse_prefs(std::string_view text) {
  PrefReader reader;
  const bool parsed = ReadJson::sax_parse(text.begin(), text.end(), &reader,
                                          nlohmann::detail::input_format_t::json,
                                          /*strict=*/true);
  return reader.finish(parsed);
}

}  // namespace engine
