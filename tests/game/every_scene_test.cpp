/*
 * Loads each scene file of the assets in a headless game, runs it for a moment and checks that the
 * sprites, animation frames and sound clips its objects name exist. The scene list is read from
 * the folder, so a new scene file becomes a test case without a change here. A separate test
 * covers pictures that are named in code; its list is kept by hand and has to follow the code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/sound_source.h"
#include "engine/render/sprite_catalog.h"
#include "engine/ui/image.h"
#include "support/headless_game.h"

namespace {

// The stem is the name a scene is loaded by. Directory order is unspecified, so sorting keeps the
// order of the tests the same on each machine.
std::vector<std::string> scene_names() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::asset_dir() / "scenes")) {
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class EveryScene : public ::testing::TestWithParam<std::string> {};

// Every reference, field and binding of a scene file resolves, its first
// seconds run, and everything it shows or plays exists.
TEST_P(EveryScene, BuildsRunsAndFindsItsPicturesAndSounds) {
  // Each scene gets a game of its own, so nothing carries over from the scene before.
  testing_support::HeadlessGame game;
  ASSERT_NO_THROW(game.load(GetParam()));
  // The checks below look at the scene as it stands after these two seconds, not as the file
  // describes it. ASSERT stops here on a throw, since a scene that failed to build or run is not
  // worth walking.
  ASSERT_NO_THROW(game.seconds(2));

  const engine::SpriteCatalog sprites(testing_support::asset_dir() / "sprites");
  const engine::ClipLibrary clips(testing_support::asset_dir() / "sounds");
  for (const auto& root : game.engine().scene()->roots()) {
    std::vector<engine::Image*> images;
    root->get_components_in_children(images);
    for (const auto* image : images) {
      // An empty name means that no sprite is set, which is allowed; only a name that leads
      // nowhere is a failure.
      if (!image->sprite.name.empty()) {
        EXPECT_TRUE(sprites.contains(image->sprite.name))
            << GetParam() << ": " << image->game_object().path() << " shows a missing sprite '" << image->sprite.name << "'";
      }
    }
    std::vector<engine::Animator*> animators;
    root->get_components_in_children(animators);
    for (const auto* animator : animators) {
      if (animator->controller.empty()) continue;
      const auto graph = engine::AnimController::load((testing_support::asset_dir() / "anims").string(), animator->controller);
      // Goes through all states of the controller, including those the two seconds never reached,
      // so a missing frame in a rarely played state is found too.
      for (const auto& [state, s] : graph->states) {
        for (const auto& frame : s.frames) {
          EXPECT_TRUE(sprites.contains(frame)) << GetParam() << ": " << animator->game_object().path() << " animates '"
                                               << animator->controller << "' state '" << state << "' with a missing sprite '"
                                               << frame << "'";
        }
      }
    }
    std::vector<engine::SoundSource*> sounds;
    root->get_components_in_children(sounds);
    for (const auto* sound : sounds) {
      if (!sound->clip_name().empty()) {
        EXPECT_TRUE(clips.contains(sound->clip_name()))
            << GetParam() << ": " << sound->game_object().path() << " plays a missing clip '" << sound->clip_name() << "'";
      }
    }
  }
}

// The scene name becomes the test name. GoogleTest accepts only letters, digits and underscores
// there, so a scene file called "a-b.json" would stop the test program at start.
INSTANTIATE_TEST_SUITE_P(Assets, EveryScene, ::testing::ValuesIn(scene_names()),
                         [](const auto& p) { return p.param; });

}  // namespace

namespace {

// Pictures the code picks by name rather than the scene files.
TEST(CodeSprites, EveryPictureTheGameNamesExists) {
  const engine::SpriteCatalog sprites(testing_support::asset_dir() / "sprites");
  std::vector<std::string> names = {"switch_day", "switch_night", "heart100", "heart80", "heart60",
                                    "heart40",    "heart20",      "heart0"};
  // Each name stands for three pictures: "shell" needs "shell", "items_anim/shell1" and
  // "items_anim/shell2". Nine names give 27, and with the 8 above and the 4 rewards below 39 are
  // looked up.
  for (const char* r : {"shell", "seaweed", "starfish", "shrimp", "jellyfish", "crab", "octopus", "abalone", "turtle"}) {
    names.push_back(r);
    names.push_back(std::string("items_anim/") + r + "1");
    names.push_back(std::string("items_anim/") + r + "2");
  }
  // The quest board's reward display.
  for (const char* r : {"net", "kick", "double", "bonus"}) names.push_back(std::string("rewards/") + r);
  for (const auto& n : names) EXPECT_TRUE(sprites.contains(n)) << n;
}

}  // namespace
