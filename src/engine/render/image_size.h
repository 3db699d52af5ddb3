#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {

/// Width and height in pixels, read from an image's header without decoding it.
using ImageSize = std::pair<int, int>;

/// From the root <svg> element: width/height attributes (px, pt, pc, mm, cm, in
/// at 96 dpi, the same as the rasteriser), else the viewBox; a single given
/// dimension takes the other from the viewBox's aspect.
std::optional<ImageSize> svg_size_from_text(std::string_view svg);

/// From the IHDR chunk of a PNG.
std::optional<ImageSize> png_size_from_bytes(std::string_view bytes);

/// Reads only the start of the file; the format is chosen by extension.
std::optional<ImageSize> read_image_size(const std::filesystem::path& file);

}  // namespace engine
