/*
 * Picks a regular and a bold Korean font file through fontconfig. Each request is built as a
 * pattern, matched against a privately loaded configuration, checked for the language and any
 * family asked for, and copied into a plain FontFile, so nothing returned depends on fontconfig's
 * memory. Both searches run on the first call, and their results, even empty ones, are kept for
 * the life of the process.
 */
#include "engine/sdl/font_locator.h"

#include <array>
#include <memory>
#include <string_view>

#include <fontconfig/fontconfig.h>

namespace engine {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* fc_text(const char* s) { return reinterpret_cast<const FcChar8*>(s); }
const char* as_text(const FcChar8* s) { return reinterpret_cast<const char*>(s); }

// A font can list several family names, for instance one per language, so they are compared in
// turn, ignoring case.
bool has_family(FcPattern* font, std::string_view wanted) {
  FcChar8* family = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i)
    if (FcStrCmpIgnoreCase(family, fc_text(std::string(wanted).c_str())) == 0) return true;
  return false;
}

// Accepts only an exact "ko" entry; the language set still belongs to the font and must not be
// freed here.
bool covers_korean(FcPattern* font) {
  FcLangSet* langs = nullptr;
  return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
         FcLangSetHasLang(langs, fc_text("ko")) == FcLangEqual;
}

struct ConfigDeleter {
  void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

Pattern match(FcConfig* config, const char* family, bool bold) {
  Pattern pattern(FcPatternCreate());
  if (!pattern) return nullptr;
  if (family) FcPatternAddString(pattern.get(), FC_FAMILY, fc_text(family));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcLangSet* langs = FcLangSetCreate();
  FcLangSetAdd(langs, fc_text("ko"));
  FcPatternAddLangSet(pattern.get(), FC_LANG, langs);
  // The pattern holds its own copy of the set.
  FcLangSetDestroy(langs);
  // Only scalable outlines: bitmap faces cannot be sized freely.
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // Both substitutions must come before FcFontMatch, which expects a pattern with the
  // configuration's rules and the defaults filled in.
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  return Pattern(FcFontMatch(config, pattern.get(), &result));
}

std::optional<FontFile> describe(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FontFile out;
  out.path = as_text(file);
  FcPatternGetInteger(font, FC_INDEX, 0, &out.face_index);
  FcChar8* family = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch) out.family = as_text(family);
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
  // Demibold and heavier count as bold; a face with no weight entry counts as regular.
  out.bold = weight >= FC_WEIGHT_DEMIBOLD;
  return out;
}

std::optional<FontFile> search(FcConfig* config, bool bold) {
  static constexpr std::array<const char*, 3> preferred{"NanumGothic", "NanumSquareRound", "NanumBarunGothic"};
  for (const char* family : preferred) {
    // Family outranks weight: a preferred family with only a regular face is still returned for a
    // bold request, with its bold flag false, and the next family is not tried.
    Pattern font = match(config, family, bold);
    // fontconfig always answers something; only take it if it is the family asked for.
    if (font && has_family(font.get(), family) && covers_korean(font.get())) return describe(font.get());
  }
  Pattern font = match(config, nullptr, bold);
  if (font && covers_korean(font.get())) return describe(font.get());
  return std::nullopt;
}

struct Found {
  std::optional<FontFile> regular;
  std::optional<FontFile> bold;
};

Found search_once() {
  // A private configuration rather than FcInit's global one: it is freed
  // here, and nobody else's use of fontconfig is disturbed.
  Config config(FcInitLoadConfigAndFonts());
  if (!config) return {};
  return {search(config.get(), false), search(config.get(), true)};
}

}  // namespace

std::optional<FontFile> find_hangul_font(bool bold) {
  // Fonts do not come and go while the game runs; asking once saves ~10 ms a renderer.
  static const Found found = search_once();
  return bold ? found.bold : found.regular;
}

}  // namespace engine
