/*
 * Saves the desktop settings to a temporary folder, reads them back, and checks where a remembered
 * window opens. Reading returns usable settings in each tested case and reports trouble through a
 * note, so the tests compare both results. Placement is tested apart from the file: a saved window
 * and a list of display rectangles go in, and a place, a size and a display index come out. The
 * tables name each case, so a failure shows which input broke.
 */
#include "app/desktop_settings.h"

#include <gtest/gtest.h>

#include "engine/save/temp_dir.h"

namespace {

using app::DesktopSettings;
using app::ScreenRect;
using app::WindowPlacement;
using app::WindowState;
using store_test::TempDir;
using store_test::write_text;

TEST(DesktopSettings, WhatIsWrittenReadsBackTheSame) {
  TempDir dir;
  const auto file = app::desktop_settings_path(dir.path());
  DesktopSettings s;
  // The order is width, height, x, y, then the two flags. A y of -40 is a valid place, as on a
  // display above the primary, and must survive the round trip.
  s.window = {1000, 562, 300, -40, true, false};
  s.sound_in_background = true;
  ASSERT_EQ(app::write_desktop_settings(file, s), "");
  std::string note;
  EXPECT_EQ(app::read_desktop_settings(file, note), s);
  EXPECT_EQ(note, "");
}

TEST(DesktopSettings, NoFileGivesTheDefaultsQuietly) {
  TempDir dir;
  // Starts with text in it so that the test proves a quiet read clears the note and does not
  // merely leave it alone.
  std::string note = "stale";
  EXPECT_EQ(app::read_desktop_settings(dir.path() / "settings.json", note), DesktopSettings{});
  EXPECT_EQ(note, "");
}

TEST(DesktopSettings, DamageFallsBackToTheDefaultOfWhatIsWrongAndSaysSo) {
  struct Case {
    const char* text;
    DesktopSettings expected;
    const char* note;
  };
  // These hold what must survive beside a bad field. With width 900 and height 5, the width stays
  // 900 and just the height returns to its default, so damage is judged field by field. Text that
  // is not a JSON object at the top, such as a list, loses everything.
  DesktopSettings kept_size;
  kept_size.window.width = 900;
  DesktopSettings kept_place;
  kept_place.window.x = 10;
  kept_place.window.y = 20;
  DesktopSettings keep_sound;
  keep_sound.sound_in_background = true;
  const Case cases[] = {
      {"{not json", {}, "the settings file is damaged; using the defaults"},
      {"[1, 2]", {}, "the settings file is damaged; using the defaults"},
      {R"({"window": {"width": 900, "height": 5}})", kept_size, "ignored a bad \"height\""},
      {R"({"window": {"width": 900, "height": 1e9}})", kept_size, "ignored a bad \"height\""},
      {R"({"window": {"width": 900, "fullscreen": "yes"}})", kept_size, "ignored a bad \"fullscreen\""},
      {R"({"window": {"x": 10, "y": 20, "width": 720.5}})", kept_place, "ignored a bad \"width\""},
      {R"({"window": {"x": 10}})", {}, ""},  // half a place is no place: centred
      {R"({"window": {"x": 10, "y": 99999999}})", {}, "ignored a bad \"y\""},
      {R"({"window": 3, "sound_in_background": true})", keep_sound, "ignored a bad \"window\""},
      {R"({"sound_in_background": 1})", {}, "ignored a bad \"sound_in_background\""},
  };
  TempDir dir;
  const auto file = dir.path() / "settings.json";
  for (const auto& c : cases) {
    write_text(file, c.text);
    std::string note;
    EXPECT_EQ(app::read_desktop_settings(file, note), c.expected) << c.text;
    EXPECT_EQ(note, c.note) << c.text;
  }
}

TEST(DesktopSettings, AWindowReopensWhereItWasWhileThatPlaceIsOnADisplay) {
  const ScreenRect primary{0, 0, 1920, 1080};
  const ScreenRect right{1920, 0, 1280, 1024};
  // Takes the place first, while WindowState stores the size first, so the arguments change order
  // here.
  auto saved = [](int x, int y, int w = 1000, int h = 560) { return WindowState{w, h, x, y, false, false}; };
  struct Case {
    const char* what;
    WindowState saved;
    std::vector<ScreenRect> displays;
    WindowPlacement expected;
  };
  // Expected values are x, y, width, height and display index. At (1800, 1000) on 1920x1080 a
  // corner of 120x80 stays visible, which is enough to keep the place; at x 1870 just 50 columns
  // remain, so the place is dropped. At y -600 a window 560 high ends at -40, out of sight. A
  // 1600x1200 window shrinks to the second display's 1280x1024, but the minimum size wins over a
  // display of 320x240.
  const Case cases[] = {
      {"on the primary", saved(300, 200), {primary}, {300, 200, 1000, 560, 0}},
      {"on the second display", saved(2100, 100), {primary, right}, {2100, 100, 1000, 560, 1}},
      {"second display unplugged", saved(2100, 100), {primary}, {std::nullopt, std::nullopt, 1000, 560, 0}},
      {"mostly off the edge, still grabbable", saved(1800, 1000), {primary}, {1800, 1000, 1000, 560, 0}},
      {"off the edge but a sliver", saved(1870, 200), {primary}, {std::nullopt, std::nullopt, 1000, 560, 0}},
      {"above the top", saved(300, -600), {primary}, {std::nullopt, std::nullopt, 1000, 560, 0}},
      {"never placed", WindowState{}, {primary}, {std::nullopt, std::nullopt, 1280, 720, 0}},
      {"larger than the display it opens on", saved(1920, 0, 1600, 1200), {primary, right},
       {1920, 0, 1280, 1024, 1}},
      {"no display reported", saved(300, 200), {}, {std::nullopt, std::nullopt, 1000, 560, 0}},
      {"a tiny display keeps the minimum", saved(0, 0), {{0, 0, 320, 240}},
       {0, 0, WindowState::kMinWidth, WindowState::kMinHeight, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(app::place_window(c.saved, c.displays), c.expected) << c.what;
}

}  // namespace
