#pragma once

#include <cstdint>
#include <span>

namespace engine {

/// A copy with a colour or alpha mod: the mod's channels, and the source's
/// pixel order (ABGR8888 pictures have red and blue the other way round).
struct ModBlend {
  std::uint16_t r = 255, g = 255, b = 255, a = 255;
  /// A colour mod other than white (white skips that step).
  bool tinted = false;
  /// The source is ABGR8888.
  bool swap = false;
};

/// A colour blended over a row: the target's share (255 - alpha), and what
/// is added to each of its channels (the premultiplied colour, and alpha).
struct FillBlend {
  std::uint16_t keep = 0;
  std::uint16_t add_b = 0, add_g = 0, add_r = 0, add_a = 0;
};

/// The inner loops of the software blends for one vector width. Each blends
/// a row of `n` pixels as far as its vectors go (a multiple of four pixels)
/// and returns how many it did; the caller does the rest one at a time with
/// the same arithmetic, so every set gives the same pixels.
struct BlendRows {
  const char* isa;
  /// surface_blend.h's blend_copy, over a target in ARGB8888.
  int (*mod)(const std::uint32_t* src, std::uint32_t* dst, int n, const ModBlend& blend);
  /// surface_blend.h's blend_copy_plain: an ABGR8888 source over ARGB8888.
  int (*plain)(const std::uint32_t* src, std::uint32_t* dst, int n);
  /// surface_blend.h's blend_fill for a colour that is not opaque.
  int (*fill)(std::uint32_t* row, int n, const FillBlend& blend);
};

/// Every set this build has that the CPU runs, widest first; empty where
/// there are none (the blends then go a pixel at a time).
std::span<const BlendRows* const> blend_row_sets();

/// The widest of blend_row_sets(), picked once; null when there is none.
const BlendRows* best_blend_rows();

}  // namespace engine
