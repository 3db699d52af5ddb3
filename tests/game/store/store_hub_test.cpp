/*
 * Exercises the store's front room in the real scene: the falling signboard, the first-visit
 * introduction, the shopkeeper's remarks, the two panel buttons, the sound volumes and the way
 * back to the farm. Tests prepare the saved store first, load the scene, then advance the virtual
 * clock by frames or seconds and compare what is shown, played or saved. The introduction's
 * progress is a static step that outlives a scene load, and the fixture sets it back to 0 before
 * each test.
 */
#include <array>
#include <string>

#include "engine/audio/clip_library.h"
#include "engine/audio/sound_source.h"
#include "store_fixture.h"

namespace store_tests {
namespace {

using game::store_home;

constexpr std::array<const char*, 5> kFirstVisitLines{
    "Oh~ You're a haenyeo",
    "This is a store where you can buy and sell things!!",
    "There are a lot of fun things, so come and look around",
    "You can make a bet with me, especially when you sell natural resources, haha!",
    "Then~ I'll be counting on you in the future, haenyeo!!",
};

TEST_F(StoreTest, SignboardDropsInTenStepsToItsPlace) {
  store().set_int(game::keys::store_new, 0);
  // Loaded directly, not through open_store(), which would already run a frame and lose the
  // starting position at frame 0.
  hg->load("store");
  const auto& sign = hg->object("signboard");
  // The slide starts with the scene: one step a frame from above the frame down to y = -135.
  const struct {
    // Frames are counted from the load, not from the row before. The sign falls 55 a frame: 360 −
    // 5 × 55 = 85, and 360 − 9 × 55 = −135, where it must still be at frame 30.
    int frames;
    float y;
  } steps[] = {{0, 360}, {1, 305}, {5, 85}, {9, -135}, {30, -135}};
  int run = 0;
  for (const auto& s : steps) {
    // Only the difference is run: 0, 1, 4, 4 and then 21 frames.
    hg->frames(s.frames - run);
    run = s.frames;
    EXPECT_FLOAT_EQ(sign.transform().local_position.y, s.y) << "after " << s.frames << " frames";
    EXPECT_FLOAT_EQ(sign.transform().local_position.x, 532);
  }
  EXPECT_TRUE(hg->shown("signboard"));
}

TEST_F(StoreTest, FirstVisitIsStoredAndTheQuestMarkedBeforeAnyTap) {
  game::quest_Data::tutorial_quest_list.at(2).state = 1;
  open_store(/*first_visit=*/true);
  // The visit is saved on the first frame, so leaving before the last line does not bring the
  // introduction back.
  EXPECT_EQ(store().get_int("storeNew", 1), 0);
  EXPECT_EQ(game::quest_Data::tutorial_state(2), -1);
  EXPECT_EQ(store_home::step, 1);
  EXPECT_TRUE(hg->shown("touch_bg"));
  EXPECT_TRUE(hg->shown("tutorial_bg"));
  EXPECT_TRUE(hg->shown("bubble_image"));
  EXPECT_EQ(text("bubble_text"), kFirstVisitLines[0]);
}

TEST_F(StoreTest, FirstVisitLinesAreTappedThroughThenTheOverlayCloses) {
  open_store(/*first_visit=*/true);
  for (int line = 1; line < 5; ++line) {
    hg->tap("touch_bg");
    EXPECT_EQ(text("bubble_text"), kFirstVisitLines[static_cast<std::size_t>(line)]);
    EXPECT_EQ(store_home::step, line + 1);
  }
  hg->tap("touch_bg");
  EXPECT_EQ(store_home::step, 0);
  for (const char* o : {"touch_bg", "tutorial_bg", "bubble_image", "bubble_text"}) EXPECT_FALSE(hg->shown(o)) << o;
  // The overlay is gone: the sell button takes the tap now.
  hg->tap("sell_button");
  EXPECT_TRUE(hg->shown("wild_ui"));
}

TEST_F(StoreTest, IntroductionLeftHalfwayIsNotRepeatedAndItsStepIsInert) {
  open_store(/*first_visit=*/true);
  hg->tap("touch_bg");
  hg->tap("touch_bg");
  hg->load("store");  // leave mid-introduction and come back
  hg->frames(1);
  // The opening gave step 1 and the two taps made it 3; the static keeps that value across the
  // reload. Since the visit is already saved, the overlay stays hidden, and a call to tuto_click()
  // must neither advance the leftover step nor bring up the bubble.
  EXPECT_EQ(store_home::step, 3);
  EXPECT_FALSE(hg->shown("touch_bg"));
  home().tuto_click();
  EXPECT_EQ(store_home::step, 3);
  EXPECT_FALSE(hg->shown("bubble_text"));
}

TEST_F(StoreTest, ShopkeeperSpeaksOneOfHisRemarksWithOneOfHisVoices) {
  open_store();
  const std::array<std::string, 6> remarks{
      "허허, 오늘도 수고하는구나~",
      "아저씨는 내기를 좋아한단다. 가위바위보 한 판 할테니?",
      "그래, 오늘은 무슨 자원을 팔러 왔니?",
      "장비를 업그레이드 하면 물질이 더 편해질거란다~",
      "자연산과 양식산은 가격이 다르다는거, 알고 있지?",
      "가위바위보에서 이기면 자연산 가격을 좀 더 짭짤하게 쳐주마.",
  };
  // Measured before the tap, so sounds logged earlier do not count and exactly one new one is
  // required.
  const auto before = hg->audio().play_log().size();
  hg->tap("seller");
  ASSERT_EQ(hg->audio().play_log().size(), before + 1);
  const std::string voice = hg->audio().play_log().back();
  EXPECT_EQ(voice.rfind("store_voice", 0), 0u) << voice;
  // The remark is picked at random, so any of the six passes here; the next check ties the text to
  // the index that was drawn.
  EXPECT_NE(std::find(remarks.begin(), remarks.end(), text("bubble_text")), remarks.end());
  EXPECT_EQ(text("bubble_text"), remarks.at(static_cast<std::size_t>(home().rand_text)));
}

TEST_F(StoreTest, EveryVoiceTheShopkeeperPicksExists) {
  open_store();
  const engine::ClipLibrary clips(testing_support::asset_dir() / "sounds");
  // Without a minimum size the loop below would pass on an empty list.
  ASSERT_GE(home().seller_sound.size(), 3u);
  for (const auto& voice : home().seller_sound) EXPECT_TRUE(clips.contains(voice.name)) << voice.name;
}

TEST_F(StoreTest, ShopkeeperBlinksWhileTheBubbleShowsForItsTime) {
  open_store();
  home().seller_click();
  // Sampled between the 0.2 s steps: talking at 0.4 to 0.6 and 0.8 to 1.0 s.
  const struct {
    double at;
    bool talking;
  } blink[] = {{0.1, false}, {0.3, false}, {0.5, true}, {0.7, false}, {0.9, true}, {1.1, false}};
  double now = 0;
  for (const auto& b : blink) {
    // Sample times count from the tap, so the clock moves on only by the gap since the last
    // sample.
    hg->seconds(b.at - now);
    now = b.at;
    EXPECT_EQ(hg->shown("seller_2"), b.talking) << "at " << b.at << " s";
  }
  // The bubble: up after 0.1 s, down 0.1 s + five frames + 2.5 s after the tap.
  EXPECT_TRUE(hg->shown("bubble_image"));
  // The bubble closes at 0.1 + 5/60 + 2.5, about 2.68 s. The checks fall on either side of that,
  // at 2.6 s and 2.75 s.
  hg->seconds(2.6 - now);
  EXPECT_TRUE(hg->shown("bubble_text"));
  hg->seconds(0.15);
  EXPECT_FALSE(hg->shown("bubble_image"));
  EXPECT_FALSE(hg->shown("bubble_text"));
}

TEST_F(StoreTest, SellAndBuyButtonsOpenTheirPanelsWithAClick) {
  open_store();
  hg->tap("sell_button");
  EXPECT_TRUE(hg->shown("sell_frame"));
  EXPECT_TRUE(hg->shown("wild_ui"));
  EXPECT_FALSE(hg->shown("farmed_ui"));
  EXPECT_EQ(plays_of("store_click"), 1);
  catch_page().return_to_home();
  hg->frames(1);  // taps hit what the last frame showed
  hg->tap("buy_button");
  EXPECT_TRUE(hg->shown("buy_frame"));
  EXPECT_TRUE(hg->shown("item_ui"));
  EXPECT_FALSE(hg->shown("equip_ui"));
  EXPECT_EQ(plays_of("store_click"), 2);
}

TEST_F(StoreTest, VolumesComeFromTheStoredSettings) {
  // Two different values, so music and effects taking each other's setting would be noticed.
  store().set_float(game::keys::bgm_volume, 0.25f);
  store().set_float(game::keys::effect_volume, 0.5f);
  open_store();
  EXPECT_FLOAT_EQ(home().bgm->volume, 0.25f);
  EXPECT_FLOAT_EQ(home().panel->volume, 0.5f);
  EXPECT_TRUE(home().bgm->is_playing());
}

TEST_F(StoreTest, ReturnToTheFarmSavesMoneyAndBothInventories) {
  open_store();
  game::Zuraviz::money = 43210;
  game::Zuraviz::sea_item_number[4] = 6;
  game::Zuraviz::farm_item_number[7] = 2;
  hg->tap("farm_button");
  EXPECT_EQ(hg->scene(), "farm");
  EXPECT_EQ(store().get_int("Zuraviz_money", -1), 43210);
  EXPECT_EQ(store().get_int("Zuraviz_sea_item_number4", -1), 6);
  EXPECT_EQ(store().get_int("Zuraviz_farm_item_number7", -1), 2);
  // An item with no stock must be written as 0; a key left out would come back as the default −1.
  EXPECT_EQ(store().get_int("Zuraviz_sea_item_number0", -1), 0);
}

}  // namespace
}  // namespace store_tests
