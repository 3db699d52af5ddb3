/*
 * Splits JSON text into tokens, decodes string bodies and checks number syntax. JsonScanner::next
 * skips white space, returns punctuation as one-character tokens, hands quotes to scan_string and
 * gathers anything else into a bare run. scan_string finds the closing quote first and then lets
 * decode_json_string judge the content. Only pos_ changes between calls, and token text is a view
 * into the scanned buffer, which must outlive it.
 */
#include "engine/save/json_scanner.h"

#include <cstdint>

namespace engine {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// next handles each of these characters before it starts a bare run, so a run has at least one
// character and the scanner always advances.
bool ends_bare_run(char c) {
  return is_space(c) || c == '{' || c == '}' || c == '[' || c == ']' || c == ':' || c == ',' || c == '"';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// Four hex digits at `at`, or -1.
long hex4(std::string_view s, std::size_t at) {
  // The length is checked before any digit is read. Valid results lie in 0 to 0xFFFF, which leaves
  // -1 free for failure.
  if (at + 4 > s.size()) return -1;
  long v = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const int h = hex_value(s[at + i]);
    if (h < 0) return -1;
    v = v * 16 + h;
  }
  return v;
}

// Expects a code point that is no surrogate and at most 0x10FFFF; decode_json_string ensures both.
// The lead byte takes the top bits and each later byte six more: 0x20AC becomes E2 82 AC.
void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

/// The length of the well-formed UTF-8 sequence starting at `at` (at least
/// two bytes long), or 0: no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t utf8_sequence(std::string_view s, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  // Bounds for the second byte, narrowed for four leads: after E0 and F0 a lower byte would be an
  // overlong form, after ED a higher one a surrogate, and after F4 a higher one would pass
  // U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must precede the byte checks, which would otherwise read past the end of a truncated sequence.
  if (at + length > s.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

bool is_json_number(std::string_view t) {
  std::size_t i = 0;
  // Advances i over a run of digits and tells whether there was at least one, so "1." and "1e"
  // fail.
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < t.size() && is_digit(t[i])) ++i;
    return i > from;
  };
  if (i < t.size() && t[i] == '-') ++i;
  // A leading zero stands alone: for "012" i stops at 1, no later part matches, and the final
  // comparison with the size 3 fails.
  if (i < t.size() && t[i] == '0') {
    ++i;
  } else if (!digits()) {
    return false;
  }
  if (i < t.size() && t[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == t.size();
}

std::optional<std::string> decode_json_string(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20) return std::nullopt;
    if (c >= 0x80) {
      const std::size_t n = utf8_sequence(s, i);
      if (n == 0) return std::nullopt;
      out.append(s.substr(i, n));
      i += n;
      continue;
    }
    if (c != '\\') {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    if (i + 1 >= s.size()) return std::nullopt;
    const char e = s[i + 1];
    // Steps past the backslash and the letter, so for 'u' i is now at the first hex digit.
    i += 2;
    switch (e) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        const long first = hex4(s, i);
        if (first < 0) return std::nullopt;
        i += 4;
        auto cp = static_cast<std::uint32_t>(first);
        if (cp >= 0xDC00 && cp <= 0xDFFF) return std::nullopt;  // a low half alone
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          // A high half must be followed by an escaped low half.
          if (i + 1 >= s.size() || s[i] != '\\' || s[i + 1] != 'u') return std::nullopt;
          const long second = hex4(s, i + 2);
          // Also catches the -1 that hex4 returns for bad digits.
          if (second < 0xDC00 || second > 0xDFFF) return std::nullopt;
          i += 6;
          // Each half carries ten bits. For D83D DE00: 0x3D shifted left by ten is 0xF400, the low
          // half adds 0x200, and with 0x10000 the sum is 0x1F600.
          cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<std::uint32_t>(second) - 0xDC00);
        }
        append_utf8(out, cp);
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return out;
}

// Moves pos_ past white space as it looks; next relies on this to reach the start of a token.
bool JsonScanner::at_end() {
  while (pos_ < text_.size() && is_space(text_[pos_])) ++pos_;
  return pos_ >= text_.size();
}

JsonToken JsonScanner::next() {
  JsonToken token;
  // The default kind is `end`, so further calls after the last token keep returning it.
  if (at_end()) return token;
  const char c = text_[pos_];
  const auto single = [&](JsonToken::Kind kind) {
    token.kind = kind;
    token.text = text_.substr(pos_, 1);
    ++pos_;
    return token;
  };
  switch (c) {
    case '{': return single(JsonToken::Kind::begin_object);
    case '}': return single(JsonToken::Kind::end_object);
    case '[': return single(JsonToken::Kind::begin_array);
    case ']': return single(JsonToken::Kind::end_array);
    case ':': return single(JsonToken::Kind::colon);
    case ',': return single(JsonToken::Kind::comma);
    case '"': return scan_string();
    default: break;
  }
  const std::size_t from = pos_;
  while (pos_ < text_.size() && !ends_bare_run(text_[pos_])) ++pos_;
  // The run is not judged here: "12x" comes out as bare, and is_json_number can tell it from a
  // number.
  token.kind = JsonToken::Kind::bare;
  token.text = text_.substr(from, pos_ - from);
  return token;
}

JsonToken JsonScanner::scan_string() {
  JsonToken token;
  const std::size_t from = pos_;
  std::size_t i = pos_ + 1;
  // The closing quote is the first one not escaped; what lies between is
  // judged afterwards, so a bad escape spoils only this string.
  while (i < text_.size() && text_[i] != '"') i += text_[i] == '\\' ? 2 : 1;
  // A backslash as the last character makes the loop jump one past the end, hence >= and not ==.
  if (i >= text_.size()) {
    token.kind = JsonToken::Kind::broken;
    // Nothing after an unclosed string can be split reliably, so the rest is given up and the next
    // call returns `end`.
    pos_ = text_.size();
    return token;
  }
  // Set before the content is judged, so that scanning resumes after the closing quote even for a
  // bad string.
  pos_ = i + 1;
  token.text = text_.substr(from, pos_ - from);
  if (auto decoded = decode_json_string(text_.substr(from + 1, i - from - 1))) {
    token.kind = JsonToken::Kind::string;
    token.value = std::move(*decoded);
  } else {
    token.kind = JsonToken::Kind::bad_string;
  }
  return token;
}

}  // namespace engine
