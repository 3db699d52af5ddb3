/*
 * Checks what a Text component draws when the language shown differs from the words the game uses.
 * The fixture fills English and Korean tables and builds a canvas with one label; a test changes
 * the language or the label's fields, runs a frame and reads the text command from the draw list.
 * Without that frame the list would still hold the earlier text.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/text/localization.h"
#include "engine/ui/text.h"
#include "engine_fixture.h"

namespace {

using nlohmann::json;

class ShownText : public ::testing::Test, protected engine_test::EngineFixture {
 protected:
  ShownText() {
    auto table = [](json texts) { return engine::StringTable::from_json({{"texts", texts}}, "t.json"); };
    engine().localization().add("en", table({{"Loading...", "Loading..."}, {"Dive", "Dive"}}));
    engine().localization().add("ko", table({{"Loading...", "불러오는 중..."}, {"Dive", "잠수"}}));
    engine().localization().set_language("en");
    set_scene({{"objects", json::array({{{"name", "Canvas"},
                                        {"components", json::array({{{"type", "Canvas"}}})},
                                        {"children", json::array({{{"name", "label"},
                                                                   {"size", {400, 60}},
                                                                   {"components", json::array({{{"type", "Text"},
                                                                                                {"text", "Dive"}}})}}})}}})}});
    // Fills the draw list once, so drawn() has a result before a test changes anything.
    frames(1);
  }
  engine::Text& label() {
    engine::GameObject* o = engine().scene()->find("label");
    // A missing object or component ends in an exception, not in a null pointer being followed.
    engine::Text* t = o ? o->get_component<engine::Text>() : nullptr;
    if (!t) throw std::logic_error("no label");
    return *t;
  }
  /// The text of the one text command drawn last frame.
  std::string drawn() {
    for (const auto& c : engine().draw_list().commands) {
      if (c.kind == engine::DrawCommand::Kind::text) return c.text;
    }
    return "(none)";
  }
};

TEST_F(ShownText, IsDrawnInTheLanguageShownWhileTheTextKeepsTheGamesWords) {
  EXPECT_EQ(drawn(), "Dive");
  engine().localization().set_language("ko");
  frames(1);
  EXPECT_EQ(drawn(), "잠수");
  EXPECT_EQ(label().text, "Dive");
  // Neither table holds this text, so it is drawn unchanged.
  label().text = "Unknown";
  frames(1);
  EXPECT_EQ(drawn(), "Unknown");
}

TEST_F(ShownText, IsDrawnInTheFormTheSceneAsksFor) {
  engine::Localization& words = engine().localization();
  words.add("ko", engine::StringTable::from_json(
                      {{"units", {{"minutes", "분"}, {"seconds", "초"}}}, {"texts", {{"{0} seconds", "{0:time}"}}}}, "t.json"));
  words.set_language("ko");
  // The form is itself looked up: Korean turns it into {0:time}, which splits 90 into 1 minute and
  // 30 seconds. {0:n} below has no entry and is applied as it stands, grouping 170000 by
  // thousands.
  label().shown_as = "{0} seconds";
  label().text = "90";
  frames(1);
  EXPECT_EQ(drawn(), "1분 30초");
  label().shown_as = "{0:n}";
  label().text = "170000";
  frames(1);
  EXPECT_EQ(drawn(), "170,000");
}

TEST_F(ShownText, TypedLinesAreTypedInTheLanguageShownAtTheSamePace) {
  engine().localization().set_language("ko");
  label().typing_target = "Loading...";
  // "불러오는 중..." has 9 characters against the line's 10.
  const std::pair<const char*, const char*> typed[] = {
      {"L", "불"}, {"Loadi", "불러오는 "}, {"Loading..", "불러오는 중.."}, {"Loading...", "불러오는 중..."}};
  // The shown length follows the typed share, rounded to the nearest character: 1 of 10 gives 0.9,
  // so 1 of 9; 5 gives 4.5, so 5; 9 gives 8.1, so 8.
  for (const auto& [game_text, shown] : typed) {
    label().text = game_text;
    frames(1);
    EXPECT_EQ(drawn(), shown) << game_text;
  }
  label().text = "Dive";  // not part of the typed line: shown as any text
  frames(1);
  EXPECT_EQ(drawn(), "잠수");
}

}  // namespace
