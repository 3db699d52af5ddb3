/*
 * Checks that the music and effects volumes survive a trip through the preference store, default
 * to full when absent, and are held to the range from 0 to 1 when read.
 */
#include <gtest/gtest.h>

#include "engine/save/pref_store.h"
#include "game/state/volume_settings.h"

namespace {

TEST(VolumeSettings, AbsentSettingsAreFullVolume) {
  engine::PrefStore store;
  const game::Volumes v = game::stored_volumes(store);
  EXPECT_EQ(v.music, 1.0f);
  EXPECT_EQ(v.effects, 1.0f);
}

TEST(VolumeSettings, WhatIsStoredIsReadBackUnderTheSettingsKeys) {
  engine::PrefStore store;
  game::store_volumes(store, {0.25f, 0.5f});
  // Reading the raw keys ties each volume to its own key, so swapping the two on both sides would
  // still fail. Both numbers are exact in binary, which allows plain equality.
  EXPECT_EQ(store.get_float("Bgm_volume", -1), 0.25f);
  EXPECT_EQ(store.get_float("Effect_volume", -1), 0.5f);
  const game::Volumes v = game::stored_volumes(store);
  EXPECT_EQ(v.music, 0.25f);
  EXPECT_EQ(v.effects, 0.5f);
}

TEST(VolumeSettings, StoredSettingsOutsideZeroToOneAreHeldToIt) {
  engine::PrefStore store;
  // The values bypass store_volumes, so the limit has to be applied on reading: 1e30 becomes 1 and
  // -2 becomes 0.
  store.set_float("Bgm_volume", 1e30f);
  store.set_float("Effect_volume", -2);
  const game::Volumes v = game::stored_volumes(store);
  EXPECT_EQ(v.music, 1.0f);
  EXPECT_EQ(v.effects, 0.0f);
}

}  // namespace
