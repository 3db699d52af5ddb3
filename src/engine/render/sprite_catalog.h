#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image_size.h"

namespace engine {

enum class SpriteFormat { svg, png };

struct SpriteEntry {
  std::string name;  ///< full resource name, e.g. "farm/heart100"
  std::filesystem::path file;
  SpriteFormat format = SpriteFormat::svg;
  std::optional<ImageSize> natural_size;  ///< nullopt when the header says nothing usable
  /// Set for an SVG that is one plain rectangle filling its view: drawn as a
  /// filled box of this colour, never rasterised.
  std::optional<Color> flat_color;
};

/// Every .svg and .png under a sprites folder, by resource name: the path
/// relative to the folder without extension ("farm/items_anim/shell1"), and
/// also that path without its first folder ("items_anim/shell1") so artists
/// can group files per scene. Full names are taken before short ones; among
/// files claiming the same name the first in path order wins and the clash is
/// reported once to stderr.
class SpriteCatalog {
 public:
  /// An empty catalog; every lookup misses.
  SpriteCatalog() = default;
  /// Indexes `sprites_dir` recursively. A missing folder gives an empty
  /// catalog (and a note on stderr), so a build without art still runs.
  explicit SpriteCatalog(const std::filesystem::path& sprites_dir);

  const SpriteEntry* find(std::string_view name) const;
  bool contains(std::string_view name) const { return find(name) != nullptr; }

  /// Size of the sprite as drawn at scale 1 (SVG width/height or viewBox, PNG
  /// pixels), for layout; nothing is rasterised.
  std::optional<std::pair<int, int>> natural_size(std::string_view name) const;

  /// Number of sprite files indexed (not names).
  std::size_t file_count() const { return entries_.size(); }
  const std::filesystem::path& root() const { return root_; }

 private:
  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  std::filesystem::path root_;
  std::vector<SpriteEntry> entries_;
  std::unordered_map<std::string, std::size_t, StringHash, std::equal_to<>> by_name_;
};

}  // namespace engine
