#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// One token of a JSON text as `JsonScanner` sees it.
struct JsonToken {
  enum class Kind {
    begin_object,
    end_object,
    begin_array,
    end_array,
    colon,
    comma,
    string,      ///< a well-formed string; `value` holds it decoded
    bad_string,  ///< quoted, but with a bad escape, a lone surrogate, a control
                 ///< character or bytes that are not UTF-8
    bare,        ///< a run of other characters: a number, true, false, null or junk
    end,         ///< nothing but white space is left
    broken,      ///< a string that never closes: the structure is lost from here
  };
  Kind kind = Kind::end;
  /// The token's own text (for a string, with its quotes).
  std::string_view text;
  std::string value;
};

/// Splits a JSON text into tokens without judging the structure, and finds
/// where each value ends even when its content is bad, so that a reader can
/// drop one bad value and go on with the next. Never throws; never recurses.
class JsonScanner {
 public:
  explicit JsonScanner(std::string_view text) : text_(text) {}

  JsonToken next();
  /// True when only white space is left.
  bool at_end();

 private:
  JsonToken scan_string();

  std::string_view text_;
  std::size_t pos_ = 0;
};

/// True when `text` is a number as JSON writes it: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool is_json_number(std::string_view text);

/// The decoded content of a JSON string body (between the quotes), or nothing
/// when it holds a bad escape, a lone surrogate, a raw control character or
/// bytes that are not UTF-8.
std::optional<std::string> decode_json_string(std::string_view body);

}  // namespace engine
