/*
 * Decides whether an SVG is just one plain rectangle and, if so, gives its colour. flat_svg_color
 * pulls tags from a single Markup reader in a fixed order: svg, rect, an optional /rect, /svg,
 * then the end of the text. Each next() moves the reader's shared position on, so these calls
 * cannot be reordered. Attributes are held to short allow-lists, the rectangle is compared with
 * the box from view_box, and the colour and opacities are worked out last. Any step that fails
 * ends the check with nullopt.
 */
#include "engine/render/flat_svg.h"

#include <array>
#include <charconv>
#include <map>
#include <string>

namespace engine {
namespace {

// The four characters XML counts as white space; unlike std::isspace, the answer does not depend
// on the locale.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/// Reads the markup one element at a time; anything unexpected stops it.
class Markup {
 public:
  // Keeps a view only, so the text must outlive the reader. The tags it returns own copies of
  // their names and values.
  explicit Markup(std::string_view text) : s_(text) {}

  struct Tag {
    std::string name;  ///< "svg", "rect", "/svg"
    // The transparent comparator lets find() compare a plain const char* without building a
    // std::string first.
    std::map<std::string, std::string, std::less<>> attributes;
    bool self_closing = false;
  };

  /// The next element tag, skipping white space, the prolog, comments and a
  /// doctype; nullopt at the end or on anything else (text, bad markup).
  std::optional<Tag> next() {
    for (;;) {
      skip_space();
      if (at_end()) return std::nullopt;
      if (s_[pos_] != '<') return std::nullopt;  // character data
      const std::string_view rest = s_.substr(pos_);
      // Must be tested before "<!", which matches comments too: that branch stops at the first
      // '>', and a comment may contain one.
      if (rest.starts_with("<!--")) {
        if (!skip_past("-->")) return std::nullopt;
      } else if (rest.starts_with("<?") || rest.starts_with("<!")) {
        // Ends at the first '>', so a doctype with an internal subset leaves text such as "]>"
        // behind, and the next pass stops on it.
        if (!skip_past(">")) return std::nullopt;
      } else {
        return tag();
      }
    }
  }
  // Skips white space but not comments, so a comment after the closing tag counts as more content.
  // Not const, because it moves pos_.
  bool at_end() {
    skip_space();
    return pos_ >= s_.size();
  }

 private:
  void skip_space() {
    while (pos_ < s_.size() && is_space(s_[pos_])) ++pos_;
  }
  bool skip_past(std::string_view end) {
    const std::size_t at = s_.find(end, pos_);
    if (at == std::string_view::npos) return false;
    pos_ = at + end.size();
    return true;
  }
  // Expects pos_ on '<' and leaves it just past the tag. <rect x="1"/> gives the name "rect", x =
  // "1" and self_closing true; text that runs out before the tag ends gives nullopt.
  std::optional<Tag> tag() {
    ++pos_;  // '<'
    Tag t;
    // A closing tag keeps its slash: "/svg".
    const std::size_t name_start = pos_;
    if (pos_ < s_.size() && s_[pos_] == '/') ++pos_;
    while (pos_ < s_.size() && !is_space(s_[pos_]) && s_[pos_] != '>' && s_[pos_] != '/') ++pos_;
    t.name = std::string(s_.substr(name_start, pos_ - name_start));
    for (;;) {
      skip_space();
      if (pos_ >= s_.size()) return std::nullopt;
      if (s_[pos_] == '>') {
        ++pos_;
        return t;
      }
      if (s_.substr(pos_).starts_with("/>")) {
        pos_ += 2;
        t.self_closing = true;
        return t;
      }
      const std::size_t key_start = pos_;
      while (pos_ < s_.size() && !is_space(s_[pos_]) && s_[pos_] != '=' && s_[pos_] != '>' && s_[pos_] != '/') ++pos_;
      const std::string key(s_.substr(key_start, pos_ - key_start));
      skip_space();
      // The key is empty when a '/' without '>' or a bare '=' stands here. Refusing it, like a key
      // without a value, also keeps the loop from spinning in place.
      if (key.empty() || pos_ >= s_.size() || s_[pos_] != '=') return std::nullopt;
      ++pos_;
      skip_space();
      if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\'')) return std::nullopt;
      const char quote = s_[pos_++];
      // The value ends at the same kind of quote that opened it, so the other kind may appear
      // inside.
      const std::size_t end = s_.find(quote, pos_);
      if (end == std::string_view::npos) return std::nullopt;
      // emplace does not overwrite, so a repeated attribute shows up as false and fails the tag.
      if (!t.attributes.emplace(key, std::string(s_.substr(pos_, end - pos_))).second) return std::nullopt;
      pos_ = end + 1;
    }
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

// The whole text has to be one number: "12px" and " 12 " give 12, while "12%", "12 px" and an
// empty string give nullopt.
std::optional<float> number(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  if (s.ends_with("px")) s.remove_suffix(2);
  float v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Gives x, y, width and height of the visible area. A viewBox wins over width and height, and a
// malformed one fails instead of falling back to them; without one, width="64" height="32" gives
// {0, 0, 64, 32}.
std::optional<std::array<float, 4>> view_box(const Markup::Tag& svg) {
  if (auto it = svg.attributes.find("viewBox"); it != svg.attributes.end()) {
    std::array<float, 4> box{};
    std::string_view rest = it->second;
    for (float& v : box) {
      while (!rest.empty() && (is_space(rest.front()) || rest.front() == ',')) rest.remove_prefix(1);
      std::size_t len = 0;
      while (len < rest.size() && !is_space(rest[len]) && rest[len] != ',') ++len;
      auto n = number(rest.substr(0, len));
      if (!n) return std::nullopt;
      v = *n;
      rest.remove_prefix(len);
    }
    if (box[2] <= 0 || box[3] <= 0) return std::nullopt;
    return box;
  }
  auto w = svg.attributes.find("width"), h = svg.attributes.find("height");
  if (w == svg.attributes.end() || h == svg.attributes.end()) return std::nullopt;
  auto wn = number(w->second), hn = number(h->second);
  if (!wn || !hn || *wn <= 0 || *hn <= 0) return std::nullopt;
  return std::array<float, 4>{0, 0, *wn, *hn};
}

std::optional<float> hex_digit(char c) {
  if (c >= '0' && c <= '9') return static_cast<float>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<float>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<float>(c - 'A' + 10);
  return std::nullopt;
}

std::optional<Color> fill_colour(std::string_view s) {
  if (s == "black") return Color{0, 0, 0, 1};
  if (s == "white") return Color{1, 1, 1, 1};
  // The length test also keeps the indexing below in range: the long form reads up to s[6]. Forms
  // with an alpha part, and names other than the two above, are refused.
  if (s.empty() || s[0] != '#' || (s.size() != 4 && s.size() != 7)) return std::nullopt;
  std::array<float, 3> rgb{};
  const bool short_form = s.size() == 4;
  for (std::size_t i = 0; i < 3; ++i) {
    if (short_form) {
      auto d = hex_digit(s[1 + i]);
      if (!d) return std::nullopt;
      // A single digit stands for itself doubled: in "#f80" the 8 becomes 8 * 16 + 8 = 136, or
      // about 0.533.
      rgb[i] = (*d * 16 + *d) / 255.0f;
    } else {
      auto hi = hex_digit(s[1 + 2 * i]), lo = hex_digit(s[2 + 2 * i]);
      if (!hi || !lo) return std::nullopt;
      rgb[i] = (*hi * 16 + *lo) / 255.0f;
    }
  }
  return Color{rgb[0], rgb[1], rgb[2], 1};
}

/// A coordinate that must equal `expected`; "100%" stands for the whole extent.
bool matches(const Markup::Tag& rect, const char* name, float expected, float whole, float fallback) {
  auto it = rect.attributes.find(name);
  // With fallback 0 a missing x passes only if the view box starts at 0. The -1 given for width
  // and height can't equal a positive extent, so leaving those out fails.
  if (it == rect.attributes.end()) return fallback == expected;
  if (it->second == "100%") return whole == expected;
  auto n = number(it->second);
  return n && *n == expected;
}

// A missing attribute means fully opaque. A value below 0 or above 1 fails instead of being
// clamped, and so does a percentage, which number() does not accept.
std::optional<float> opacity(const Markup::Tag& rect, const char* name) {
  auto it = rect.attributes.find(name);
  if (it == rect.attributes.end()) return 1.0f;
  auto n = number(it->second);
  if (!n || *n < 0 || *n > 1) return std::nullopt;
  return *n;
}

}  // namespace

std::optional<Color> flat_svg_color(std::string_view svg) {
  Markup m(svg);
  auto root = m.next();
  if (!root || root->name != "svg" || root->self_closing) return std::nullopt;
  for (const auto& [key, value] : root->attributes) {
    // An allow-list, so an attribute that could change the picture in a way not handled here, such
    // as style, fails by default.
    if (key != "xmlns" && !key.starts_with("xmlns:") && key != "version" && key != "width" && key != "height" &&
        key != "viewBox")
      return std::nullopt;
  }
  const auto box = view_box(*root);
  if (!box) return std::nullopt;

  auto rect = m.next();
  if (!rect || rect->name != "rect") return std::nullopt;
  for (const auto& [key, value] : rect->attributes) {
    if (key != "x" && key != "y" && key != "width" && key != "height" && key != "fill" && key != "fill-opacity" &&
        key != "opacity")
      return std::nullopt;
  }
  if (!rect->self_closing) {
    // Between <rect> and </rect> there may be only white space or comments; a child element comes
    // back under another name and fails.
    auto close = m.next();
    if (!close || close->name != "/rect") return std::nullopt;
  }
  auto end = m.next();
  if (!end || end->name != "/svg" || !m.at_end()) return std::nullopt;

  const auto [vx, vy, vw, vh] = *box;
  // Missing x and y are 0; a missing width or height draws nothing, so it fails.
  if (!matches(*rect, "x", vx, vw, 0) || !matches(*rect, "y", vy, vh, 0) ||
      !matches(*rect, "width", vw, vw, -1) || !matches(*rect, "height", vh, vh, -1))
    return std::nullopt;

  auto fill_it = rect->attributes.find("fill");
  // A rectangle without a fill is black by SVG's default, but a fill that is present and not
  // understood fails.
  auto colour = fill_it == rect->attributes.end() ? std::optional<Color>(Color{0, 0, 0, 1}) : fill_colour(fill_it->second);
  auto fill_opacity = opacity(*rect, "fill-opacity");
  auto whole_opacity = opacity(*rect, "opacity");
  if (!colour || !fill_opacity || !whole_opacity) return std::nullopt;
  // The two opacities multiply: 0.5 and 0.5 give an alpha of 0.25.
  colour->a = *fill_opacity * *whole_opacity;
  return colour;
}

}  // namespace engine
