/*
 * Builds an in-memory index of the .svg and .png files below a folder and answers lookups by
 * resource name. The constructor does all the disk work once: it gathers the paths, sorts them,
 * reads each file's size and possible flat colour into entries_, then fills by_name_ with indices
 * into that vector. Lookups consult only those two containers, so a file added later is not seen.
 */
#include "engine/render/sprite_catalog.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

#include <fmt/core.h>

#include "engine/render/flat_svg.h"

namespace engine {
namespace {

std::optional<SpriteFormat> format_of(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".svg") return SpriteFormat::svg;
  if (ext == ".png") return SpriteFormat::png;
  return std::nullopt;
}

// A plain rectangle takes a few hundred bytes; larger files are real pictures.
constexpr std::uintmax_t kFlatSvgMaxBytes = 4096;

std::optional<Color> flat_color_of(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // Checked before opening, so a large picture costs a size query and no read.
  if (ec || size > kFlatSvgMaxBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string text(static_cast<std::size_t>(size), '\0');
  if (!in.read(text.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return flat_svg_color(text);
}

}  // namespace

SpriteCatalog::SpriteCatalog(const std::filesystem::path& sprites_dir) : root_(sprites_dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(sprites_dir, ec)) {
    fmt::print(stderr, "sprites: no folder {}\n", sprites_dir.string());
    return;
  }
  std::vector<fs::path> files;
  // Errors land in ec instead of throwing; a failed increment ends the walk, and the files
  // gathered so far are still indexed.
  for (auto it = fs::recursive_directory_iterator(sprites_dir, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_regular_file(ec) && format_of(it->path())) files.push_back(it->path());
  }
  // Directory order differs between machines; path order makes "first" stable.
  std::sort(files.begin(), files.end());

  entries_.reserve(files.size());
  for (const fs::path& file : files) {
    // Under a root "art", "art/farm/coin.png" becomes "farm/coin". A "coin.svg" beside it gets the
    // same name, and the .png wins because it sorts first.
    fs::path rel = file.lexically_relative(sprites_dir);
    rel.replace_extension();
    const SpriteFormat format = *format_of(file);
    entries_.push_back(SpriteEntry{rel.generic_string(), file, format, read_image_size(file),
                                   format == SpriteFormat::svg ? flat_color_of(file) : std::nullopt});
  }

  std::unordered_map<std::string, bool> reported;
  auto claim = [&](const std::string& name, std::size_t index) {
    auto [it, inserted] = by_name_.try_emplace(name, index);
    if (!inserted && it->second != index && !reported[name]) {
      reported[name] = true;
      fmt::print(stderr, "sprites: name \"{}\" is used by {} and {}; keeping the first\n", name,
                 entries_[it->second].file.lexically_relative(sprites_dir).generic_string(),
                 entries_[index].file.lexically_relative(sprites_dir).generic_string());
    }
  };
  // Two passes are needed: "farm/ui/coin" sorts before "ui/coin", so in a single pass its short
  // name would take "ui/coin" from the file whose full name that is.
  for (std::size_t i = 0; i < entries_.size(); ++i) claim(entries_[i].name, i);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const std::string& full = entries_[i].name;
    std::size_t slash = full.find('/');
    if (slash != std::string::npos) claim(full.substr(slash + 1), i);
  }
}

const SpriteEntry* SpriteCatalog::find(std::string_view name) const {
  auto it = by_name_.find(name);
  // The pointer leads into entries_, so it must not outlive the catalog.
  return it == by_name_.end() ? nullptr : &entries_[it->second];
}

std::optional<std::pair<int, int>> SpriteCatalog::natural_size(std::string_view name) const {
  const SpriteEntry* e = find(name);
  if (!e) return std::nullopt;
  // Empty for a known sprite of unreadable size too, so an empty result does not prove the name is
  // unknown.
  return e->natural_size;
}

}  // namespace engine
