/*
 * Fills temp folders with small sprite files and checks which names the catalog answers to, what
 * size it reports and what it warns about. A file answers to its path without the extension and
 * also to that path without its first folder; a full name wins over a short one. The PNG files are
 * bare headers, so these tests also show that names and sizes need no decoded picture.
 */
#include "engine/render/sprite_catalog.h"

#include <gtest/gtest.h>

#include <string>

#include "sdl/render_test_support.h"

namespace {

using render_test::square_svg;
using render_test::TempDir;

// A PNG header is all the catalog reads.
std::string png_header(int w, int h) {
  // The length is given because the text holds zero bytes, at which a plain C string would end.
  // The 16 bytes are the 8-byte signature, the 4-byte chunk length and the chunk's name.
  std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG stores numbers with the high byte first: a width of 300 is written as 00 00 01 2C.
  for (int v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<char>((v >> shift) & 0xff));
  // Nine zeros stand for the header's five remaining fields and its checksum, which makes the
  // chunk complete in length but not a picture to decode.
  return b + std::string(9, '\0');
}

TEST(SpriteCatalog, FullAndShortNamesWithFirstMatchWinning) {
  TempDir dir;
  dir.write("farm/heart100.svg", square_svg(100, 90, "red"));
  dir.write("farm/items_anim/shell1.svg", square_svg(30, 20, "red"));
  dir.write("title/heart100.png", png_header(7, 8));  // short name clashes with farm's
  dir.write("title/logo.PNG", png_header(300, 120));  // short name clashes with the top-level logo
  dir.write("logo.svg", square_svg(10, 10, "red"));
  dir.write("farm/notes.txt", "not a sprite");

  // Captured around the constructor alone: the clashes have to be reported while the folder is
  // scanned, not at the first lookup.
  testing::internal::CaptureStderr();
  const engine::SpriteCatalog catalog(dir.path());
  const std::string warnings = testing::internal::GetCapturedStderr();

  struct Case {
    const char* name;
    const char* file;  ///< relative to the folder; nullptr when nothing answers
  };
  const Case cases[] = {
      {"farm/heart100", "farm/heart100.svg"},
      {"heart100", "farm/heart100.svg"},
      {"title/heart100", "title/heart100.png"},
      {"farm/items_anim/shell1", "farm/items_anim/shell1.svg"},
      {"items_anim/shell1", "farm/items_anim/shell1.svg"},
      {"logo", "logo.svg"},  // a full name beats another file's short name
      {"title/logo", "title/logo.PNG"},
      {"shell1", nullptr},  // only the first folder is dropped
      {"farm/notes", nullptr},
      {"heart100.svg", nullptr},
  };
  for (const Case& c : cases) {
    const engine::SpriteEntry* e = catalog.find(c.name);
    // A null file marks a name that must not be found, so there is no entry to look into.
    if (!c.file) {
      EXPECT_EQ(e, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->file, dir.path() / c.file) << c.name;
  }
  // Six files were written; the text file is not counted. The logo with its extension in capitals
  // is.
  EXPECT_EQ(catalog.file_count(), 5u);

  // Each clash once, however many names point at it.
  for (const char* clash : {"\"heart100\"", "\"logo\""}) {
    // The quotes are part of the search, so a longer name or a path that merely contains the word
    // does not match. Searching again from one past the first hit must find nothing.
    const std::size_t first = warnings.find(clash);
    EXPECT_NE(first, std::string::npos) << clash << " in:\n" << warnings;
    EXPECT_EQ(warnings.find(clash, first + 1), std::string::npos) << clash << " in:\n" << warnings;
  }
}

TEST(SpriteCatalog, NaturalSizeWithoutRasterising) {
  TempDir dir;
  dir.write("farm/heart100.svg", square_svg(100, 90, "red"));
  dir.write("farm/board.png", png_header(300, 120));
  dir.write("farm/blank.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  const engine::SpriteCatalog catalog(dir.path());
  EXPECT_EQ(catalog.natural_size("heart100"), (std::pair{100, 90}));
  EXPECT_EQ(catalog.natural_size("farm/board"), (std::pair{300, 120}));
  // A drawing that states no size gives the same empty answer as a name the catalog does not know,
  // so callers cannot tell the two apart from this result.
  EXPECT_EQ(catalog.natural_size("blank"), std::nullopt);
  EXPECT_EQ(catalog.natural_size("nothing"), std::nullopt);
}

TEST(SpriteCatalog, MissingFolderIsEmpty) {
  testing::internal::CaptureStderr();
  const engine::SpriteCatalog catalog(std::filesystem::path("no-such-folder") / "sprites");
  // Whatever was printed is dropped: the test asks only that a missing folder gives an empty
  // catalog that still answers lookups, with no exception thrown.
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(catalog.file_count(), 0u);
  EXPECT_FALSE(catalog.contains("heart100"));
}

}  // namespace
