/*
 * These tests drive a clip library through the life of a clip: a recipe is added as text, its
 * length is known at once, the samples are rendered on the first request and the same object is
 * handed out afterwards. The second test uses shared ownership as the sign that a clip is in use,
 * and sets the memory budget so that one music clip fits and two do not.
 */
#include <gtest/gtest.h>

#include "engine/audio/clip_library.h"
#include "test_recipes.h"

namespace {

TEST(ClipLibrary, KnowsLengthsBeforeRenderingAndRendersEachClipOnce) {
  engine::ClipLibrary library;
  library.add("a", tides_test::effect_of_length(0.3));
  library.add("b", tides_test::effect_of_length(0.7));
  library.add("c", tides_test::effect_of_length(0.1));

  EXPECT_DOUBLE_EQ(library.length("b"), 0.7);
  EXPECT_EQ(library.get_if_ready("b"), nullptr) << "nothing is rendered until asked";
  EXPECT_EQ(library.get("missing"), nullptr);

  auto first = library.get("a");
  ASSERT_NE(first, nullptr);
  // The length in seconds is rounded to the nearest frame by adding a half before the cast cuts
  // off the fraction.
  EXPECT_EQ(first->frames(), static_cast<std::size_t>(0.3 * engine::kSampleRate + 0.5));
  EXPECT_EQ(library.get("a"), first) << "cached, not rendered again";

  // Many callers racing the background renders still get one render per clip.
  library.preload({"a", "b", "c", "b", "missing"});
  // This call may arrive before, during or after the background render of the same clip, and must
  // end up with the one object the cache keeps.
  auto b = library.get("b");
  library.wait_for_preload();
  EXPECT_EQ(library.get_if_ready("b"), b);
  ASSERT_NE(library.get_if_ready("c"), nullptr);
  auto stats = library.render_stats();
  // The entries are a, b and c: neither the repeated "b" nor the unknown name adds one.
  ASSERT_EQ(stats.size(), 3u);
  for (const auto& s : stats) {
    EXPECT_DOUBLE_EQ(s.seconds, library.length(s.name)) << s.name;
  }
}

// One bar of a single held note: a short music clip (a quarter second at 240 bpm).
std::string music_clip() {
  return R"({"type":"music","tempo":240,"bars":1,"instruments":{"tone":{"wave":"sine"}},)"
         R"("tracks":[{"instrument":"tone","bars":["C4:4"]}]})";
}

TEST(ClipLibrary, MusicBeyondItsBudgetIsLetGoOnceNobodyHoldsIt) {
  engine::ClipLibrary library;
  for (const char* name : {"first", "second", "third"}) library.add(name, music_clip());
  library.add("click", tides_test::effect_of_length(0.1));
  const std::size_t one_clip = static_cast<std::size_t>(library.length("first") * engine::kSampleRate) * 4;
  library.set_music_budget(one_clip * 3 / 2);

  ASSERT_NE(library.get("click"), nullptr);
  auto playing = library.get("first");  // a player holds it
  // The returned pointer is dropped at once, so only the library holds this clip and it may be
  // evicted.
  library.get("second");
  library.get("third");  // over budget: the oldest one nobody holds goes
  EXPECT_NE(library.get_if_ready("first"), nullptr) << "held by a player";
  EXPECT_EQ(library.get_if_ready("second"), nullptr);
  EXPECT_NE(library.get_if_ready("third"), nullptr) << "just rendered";
  EXPECT_NE(library.get_if_ready("click"), nullptr) << "effects are always kept";

  playing.reset();
  library.trim_music();
  EXPECT_EQ(library.get_if_ready("first"), nullptr);
  EXPECT_NE(library.get("second"), nullptr) << "a dropped clip renders again when asked";
}

}  // namespace
