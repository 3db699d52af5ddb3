/*
 * Works out an image's pixel size from the first bytes of a file. read_image_size uses the
 * lower-cased extension to choose how much to read and which parser gets it; both parsers also
 * work on data already in memory. For SVG, root_tag cuts out the inside of the root's opening tag,
 * attribute finds values in it, and parse_length or parse_number reads them, passing views into
 * the caller's text instead of copies. Width and height that are missing or unusable lead on to
 * the viewBox; other failures give nullopt.
 */
#include "engine/render/image_size.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace engine {
namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/// Finds the opening tag of the root <svg> element, skipping the prolog,
/// comments and doctype. Returns the text between "<svg" and the closing '>'.
std::optional<std::string_view> root_tag(std::string_view s) {
  std::size_t pos = 0;
  // Jumps from one '<' to the next, so text before the root element is passed over, not refused.
  while ((pos = s.find('<', pos)) != std::string_view::npos) {
    std::string_view rest = s.substr(pos);
    if (rest.starts_with("<!--")) {
      // The search starts after the four opening characters, so the dashes of "<!--" cannot count
      // as part of the end.
      std::size_t end = s.find("-->", pos + 4);
      if (end == std::string_view::npos) return std::nullopt;
      pos = end + 3;
      continue;
    }
    if (rest.starts_with("<?") || rest.starts_with("<!")) {
      pos = s.find('>', pos);
      if (pos == std::string_view::npos) return std::nullopt;
      continue;
    }
    // Root may carry a namespace prefix, e.g. <svg:svg>.
    std::size_t name_end = 1;
    while (name_end < rest.size() && !is_space(rest[name_end]) && rest[name_end] != '>' &&
           rest[name_end] != '/')
      ++name_end;
    std::string_view name = rest.substr(1, name_end - 1);
    // The first real element decides: if it is not svg, the search ends instead of looking for one
    // deeper down.
    if (name != "svg" && !name.ends_with(":svg")) return std::nullopt;
    std::size_t close = rest.find('>', name_end);
    if (close == std::string_view::npos) return std::nullopt;
    return rest.substr(name_end, close - name_end);
  }
  return std::nullopt;
}

// Steps through whole key="value" pairs instead of searching for the name, so "width" is not found
// inside "stroke-width" or inside another attribute's value. The result is a view into the tag,
// without the quotes.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
  std::size_t pos = 0;
  while (pos < tag.size()) {
    while (pos < tag.size() && is_space(tag[pos])) ++pos;
    std::size_t eq = tag.find('=', pos);
    if (eq == std::string_view::npos) return std::nullopt;
    std::string_view key = tag.substr(pos, eq - pos);
    while (!key.empty() && is_space(key.back())) key.remove_suffix(1);
    std::size_t q = eq + 1;
    while (q < tag.size() && is_space(tag[q])) ++q;
    if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) return std::nullopt;
    std::size_t end = tag.find(tag[q], q + 1);
    if (end == std::string_view::npos) return std::nullopt;
    if (key == name) return tag.substr(q + 1, end - q - 1);
    pos = end + 1;
  }
  return std::nullopt;
}

// Takes the view by reference and moves it past the number, so repeated calls read a list such as
// "0 0 24 16", and what is left after a length is its unit.
std::optional<float> parse_number(std::string_view& s) {
  while (!s.empty() && (is_space(s.front()) || s.front() == ',')) s.remove_prefix(1);
  // std::from_chars does not accept a leading '+', though SVG numbers may have one.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc()) return std::nullopt;
  s.remove_prefix(static_cast<std::size_t>(end - s.data()));
  return value;
}

/// A length in px; nullopt for percentages (relative to nothing here) and junk.
std::optional<float> parse_length(std::string_view s) {
  // For "10mm" this reads 10 and leaves "mm", which the table turns into 10 * 96 / 25.4, about
  // 37.8 px.
  auto value = parse_number(s);
  if (!value) return std::nullopt;
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  struct Unit {
    std::string_view name;
    float px;
  };
  // The empty name makes a bare number count as px. What is left must equal a name exactly, so
  // "%", "em" or "PX" gives nullopt.
  static constexpr std::array<Unit, 7> units{{{"", 1.0f},
                                              {"px", 1.0f},
                                              {"pt", 96.0f / 72.0f},
                                              {"pc", 16.0f},
                                              {"mm", 96.0f / 25.4f},
                                              {"cm", 96.0f / 2.54f},
                                              {"in", 96.0f}}};
  for (const Unit& u : units)
    if (s == u.name) return *value * u.px;
  return std::nullopt;
}

// Rounds to the nearest pixel but never below 1, so a tiny positive size such as 0.2 still gives a
// usable image.
int to_pixels(float v) { return std::max(1, static_cast<int>(std::lround(v))); }

}  // namespace

std::optional<ImageSize> svg_size_from_text(std::string_view svg) {
  auto tag = root_tag(svg);
  if (!tag) return std::nullopt;
  std::optional<float> w, h;
  if (auto a = attribute(*tag, "width")) w = parse_length(*a);
  if (auto a = attribute(*tag, "height")) h = parse_length(*a);
  if (w && h && *w > 0 && *h > 0) return ImageSize{to_pixels(*w), to_pixels(*h)};

  auto box = attribute(*tag, "viewBox");
  if (!box) return std::nullopt;
  std::string_view rest = *box;
  // Each call consumes one number from rest, so the order must stay x, y, width, height.
  auto x = parse_number(rest), y = parse_number(rest);
  auto vw = parse_number(rest), vh = parse_number(rest);
  if (!x || !y || !vw || !vh || *vw <= 0 || *vh <= 0) return std::nullopt;
  // One usable side sets the scale: width 200 with a 100 x 50 viewBox gives 200 x (200 * 50 / 100)
  // = 200 x 100.
  if (w && *w > 0) return ImageSize{to_pixels(*w), to_pixels(*w * *vh / *vw)};
  if (h && *h > 0) return ImageSize{to_pixels(*h * *vw / *vh), to_pixels(*h)};
  return ImageSize{to_pixels(*vw), to_pixels(*vh)};
}

std::optional<ImageSize> png_size_from_bytes(std::string_view b) {
  static constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
  // The 24 bytes are the signature (8), the chunk's length and type (4 each), then width and
  // height (4 each). The size test comes first because the later reads rely on it.
  if (b.size() < 24 || b.substr(0, 8) != signature || b.substr(12, 4) != "IHDR") return std::nullopt;
  auto be32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    // PNG stores the high byte first: 00 00 05 00 gives 1280. Without the cast a byte above 0x7f
    // could be sign-extended where char is signed and spoil the higher bits.
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
  };
  std::uint32_t w = be32(16), h = be32(20);
  // The upper limit is the largest 32-bit int, so the casts below keep the value.
  if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
  return ImageSize{static_cast<int>(w), static_cast<int>(h)};
}

std::optional<ImageSize> read_image_size(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string ext = file.extension().string();
  // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The root tag sits near the top; editors put at most some metadata before it.
  const std::size_t limit = ext == ".png" ? 24 : 64 * 1024;
  std::string head(limit, '\0');
  in.read(head.data(), static_cast<std::streamsize>(limit));
  // A file shorter than the limit is normal; this cuts off the zero filling so that the parsers
  // see only bytes that were read.
  head.resize(static_cast<std::size_t>(in.gcount()));
  if (ext == ".png") return png_size_from_bytes(head);
  if (ext == ".svg") return svg_size_from_text(head);
  return std::nullopt;
}

}  // namespace engine
