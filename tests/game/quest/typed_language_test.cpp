// The quest box and the debt collector's line type the language shown at the
// pace of the game's own line, while the game keeps its own words.
#include <string>

#include "engine/text/localization.h"
#include "game/quest/tutorial_script.h"
#include "quest_fixture.h"

namespace quest_tests {
namespace {

class TypedInKorean : public QuestFarm {
 protected:
  void SetUp() override {
    QuestFarm::SetUp();
    ASSERT_TRUE(hg->engine().localization().set_language("ko"));
  }
  std::string korean(const std::string& line) { return hg->engine().localization().show(line); }
};

TEST_F(TypedInKorean, TheCollectorsLineIsTypedInKoreanAndATapShowsItWhole) {
  start_farm();  // a new game opens with the collector's terms
  const engine::Text& line = *tutorial().text;
  const std::string whole = korean(game::kCollectorLine);
  ASSERT_NE(whole, game::kCollectorLine) << "the line has a Korean entry";
  hg->seconds(2);
  const std::string typed = line.shown_text();
  EXPECT_TRUE(std::string(game::kCollectorLine).starts_with(line.text)) << "the game types its own line";
  EXPECT_TRUE(whole.starts_with(typed)) << typed;
  EXPECT_LT(typed.size(), whole.size());
  EXPECT_GT(typed.size(), 0u);
  tutorial().Next_text();
  EXPECT_EQ(line.shown_text(), whole);
}

TEST_F(TypedInKorean, TheQuestBoxTypesTheGiversSpeechInKoreanAndItsTaskLineFollows) {
  continue_game(1);
  start_farm();  // day 1 hands out the first daily quest
  const engine::Text& box = *board().box_text;
  const std::string whole = korean(quest(0).text);
  hg->seconds(2);
  EXPECT_TRUE(whole.starts_with(box.shown_text())) << box.shown_text();
  EXPECT_LT(box.shown_text().size(), whole.size());
  hg->seconds(20);  // the whole speech typed
  EXPECT_EQ(box.text, quest(0).text) << "the game's own words";
  EXPECT_EQ(box.shown_text(), whole);
  EXPECT_EQ(board().hilight_text->shown_text(), "조개 3개 모으기");
}

}  // namespace
}  // namespace quest_tests
