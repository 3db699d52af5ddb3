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
  EXPECT_EQ(first->frames(), static_cast<std::size_t>(0.3 * engine::kSampleRate + 0.5));
  EXPECT_EQ(library.get("a"), first) << "cached, not rendered again";

  // Many callers racing the background renders still get one render per clip.
  library.preload({"a", "b", "c", "b", "missing"});
  auto b = library.get("b");
  library.wait_for_preload();
  EXPECT_EQ(library.get_if_ready("b"), b);
  ASSERT_NE(library.get_if_ready("c"), nullptr);
  auto stats = library.render_stats();
  ASSERT_EQ(stats.size(), 3u);
  for (const auto& s : stats) {
    EXPECT_DOUBLE_EQ(s.seconds, library.length(s.name)) << s.name;
  }
}

}  // namespace
