/*
 * Checks how key, pad and stick input becomes the state a frame sees. Tests push button events,
 * call begin_frame to take them in, then ask for pressed, released and held; pressed lasts one
 * frame, held lasts until the release. The pad's east and back buttons also act as the Escape key,
 * and stick values pass through a clamp and a radial dead zone.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Input;
using engine::Key;
using engine::PadButton;
using engine::PadStick;
using engine::Vec2;

TEST(Input, AKeyDownAndUpWithinOneFrameCountsAsBothAndASecondPressWaits) {
  Input input;
  input.push_key(Key::a, true);
  input.push_key(Key::a, false);
  input.push_key(Key::a, true);
  // Takes the down and the up but leaves the second down for the next frame; taken together, the
  // two presses would look like one.
  input.begin_frame();
  EXPECT_TRUE(input.key_pressed(Key::a));
  EXPECT_TRUE(input.key_released(Key::a));
  EXPECT_FALSE(input.key_held(Key::a));
  input.begin_frame();
  EXPECT_TRUE(input.key_pressed(Key::a));
  EXPECT_TRUE(input.key_held(Key::a));
}

TEST(Input, PadButtonsArePressedHeldAndReleasedFrameByFrame) {
  Input input;
  input.set_pad_connected(true);
  input.push_pad_button(PadButton::south, true);
  input.begin_frame();
  EXPECT_TRUE(input.pad_pressed(PadButton::south));
  EXPECT_TRUE(input.pad_held(PadButton::south));
  input.begin_frame();
  EXPECT_FALSE(input.pad_pressed(PadButton::south));
  EXPECT_TRUE(input.pad_held(PadButton::south));
  input.push_pad_button(PadButton::south, false);
  input.begin_frame();
  EXPECT_TRUE(input.pad_released(PadButton::south));
  EXPECT_FALSE(input.pad_held(PadButton::south));
  EXPECT_FALSE(input.key_held(Key::escape)) << "only the back buttons stand for Escape";
}

TEST(Input, EastAndBackActAsEscapeUntilTheLastOfThemIsUp) {
  Input input;
  input.set_pad_connected(true);
  input.push_pad_button(PadButton::east, true);
  input.begin_frame();
  EXPECT_TRUE(input.key_pressed(Key::escape));
  input.push_pad_button(PadButton::back, true);
  // Back goes down before east comes up within the same frame, so Escape stays held with no new
  // press.
  input.push_pad_button(PadButton::east, false);
  input.begin_frame();
  EXPECT_TRUE(input.key_held(Key::escape)) << "back still holds it";
  EXPECT_FALSE(input.key_pressed(Key::escape));
  input.push_pad_button(PadButton::back, false);
  input.begin_frame();
  EXPECT_TRUE(input.key_released(Key::escape));
}

TEST(Input, DisconnectingReleasesEveryPadButtonAndCentresTheSticks) {
  Input input;
  input.set_pad_connected(true);
  input.push_pad_button(PadButton::left_shoulder, true);
  input.push_pad_button(PadButton::east, true);
  input.set_pad_stick(PadStick::left, {1, 0});
  // The presses must reach a frame first, otherwise no button would be held for the disconnect to
  // release.
  input.begin_frame();
  input.set_pad_connected(false);
  input.begin_frame();
  EXPECT_FALSE(input.pad_connected());
  EXPECT_TRUE(input.pad_released(PadButton::left_shoulder));
  EXPECT_TRUE(input.key_released(Key::escape));
  EXPECT_EQ(input.pad_stick(PadStick::left), (Vec2{0, 0}));
}

TEST(Input, SticksReadThroughARadialDeadZone) {
  const float dz = Input::kStickDeadZone;
  struct Case {
    Vec2 raw;
    Vec2 expected;
  };
  // The expected length is (length - dz) / (1 - dz), in the stick's own direction. If dz were 0.2,
  // half would be 0.6, and 0.4 / 0.8 is 0.5. The last case has that length on a diagonal, so each
  // axis gets 0.5 * 0.707, about 0.354; a dead zone per axis would give other values.
  const float half = dz + (1 - dz) / 2;  // half way from the dead zone's edge to full travel
  const Case cases[] = {
      {{0, 0}, {0, 0}},
      {{dz * 0.99f, 0}, {0, 0}},                                  // resting off centre
      {{0, -dz}, {0, 0}},                                         // the edge itself is still
      {{half, 0}, {0.5f, 0}},
      {{0, 1}, {0, 1}},                                           // full travel up
      {{-1, 0}, {-1, 0}},
      {{1, 1}, {std::sqrt(0.5f), std::sqrt(0.5f)}},               // a square pad's corner: length 1
      {{half * std::sqrt(0.5f), -half * std::sqrt(0.5f)}, {0.5f * std::sqrt(0.5f), -0.5f * std::sqrt(0.5f)}},
  };
  for (const auto& c : cases) {
    const Vec2 got = Input::apply_dead_zone(c.raw);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.raw.x << "," << c.raw.y;
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.raw.x << "," << c.raw.y;
  }
}

TEST(Input, AStickOutOfRangeIsClampedBeforeTheDeadZone) {
  Input input;
  input.set_pad_connected(true);
  input.set_pad_stick(PadStick::right, {-3, 0});
  // Read without a begin_frame: a stick position does not wait for the next frame as button events
  // do. -3 is cut to -1, full travel, which the dead zone leaves at -1.
  EXPECT_NEAR(input.pad_stick(PadStick::right).x, -1, 1e-6f);
  EXPECT_EQ(input.pad_stick(PadStick::left), (Vec2{0, 0}));
}

}  // namespace
