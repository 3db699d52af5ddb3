// Every text a player can see, in both languages, at the longest values it
// can carry, fits the box it is drawn in. The boxes are found in the scene
// files, so a new scene is checked as soon as it exists.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/sdl/text_metrics.h"
#include "engine/text/localization.h"
#include "engine/text/text_pattern.h"
#include "engine/ui/text.h"
#include "layout/scene_walk.h"
#include "layout/written_texts.h"
#include "support/headless_game.h"

namespace {

using layout::WrittenTexts;

/// A text box the code writes into through a field the catalogue does not know.
struct UnknownBox {
  std::string field;
  const engine::GameObject* object;
};

/// Every text box of the scene with what it can show: its own words and what the code writes.
std::vector<WrittenTexts> boxes_of(engine::Engine& engine, std::vector<UnknownBox>& unknown) {
  std::vector<WrittenTexts> boxes;
  for (engine::GameObject* o : layout::all_objects(engine)) {
    if (auto* t = o->get_component<engine::Text>(); t && !t->text.empty()) boxes.push_back({t, {t->text}});
  }
  for (auto& [field, objects] : layout::referenced_objects(engine)) {
    for (engine::GameObject* o : objects) {
      if (!layout::add_written_texts(engine, field, *o, boxes)) unknown.push_back({field, o});
    }
  }
  return boxes;
}

/// The faults found in one scene, one a line, each once.
class Findings {
 public:
  void add(const std::string& what) { faults_.insert(what); }
  std::string list() const {
    std::string out;
    for (const auto& f : faults_) out += "\n  " + f;
    return out;
  }

 private:
  std::set<std::string> faults_;
};

/// Where a wrapped paragraph was broken inside a word rather than at a space.
bool cuts_a_word(std::string_view text, const std::vector<std::string>& lines) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    pos += lines[i].size();
    if (i + 1 == lines.size()) break;
    if (pos < text.size() && (text[pos] == ' ' || text[pos] == '\n')) {
      ++pos;
    } else if (!lines[i + 1].empty()) {
      return true;
    }
  }
  return false;
}

class TextFit : public ::testing::TestWithParam<std::string> {};

TEST_P(TextFit, EveryTextFitsItsBoxInBothLanguages) {
  engine::TextMetrics metrics;
  ASSERT_TRUE(metrics.ready()) << "no Hangul-capable font (fonts-nanum) was found";
  testing_support::HeadlessGame game;
  game.load(GetParam());
  std::vector<UnknownBox> unknown;
  const std::vector<WrittenTexts> boxes = boxes_of(game.engine(), unknown);
  engine::Localization& words = game.engine().localization();
  const bool report = std::getenv("TIDES_LAYOUT_REPORT") != nullptr;

  for (const std::string language : {"en", "ko"}) {
    ASSERT_TRUE(words.set_language(language));
    for (const WrittenTexts& b : boxes) {
      engine::Text& box = *b.box;
      const engine::GameObject& object = box.game_object();
      const layout::FrameBox frame = layout::frame_box(object);
      const float scale = layout::frame_scale(object);
      const int font_px = static_cast<int>(std::lround(box.font_size * scale));
      const std::string own = box.text;
      for (const std::string& text : b.texts) {
        box.text = text;
        const std::string shown = box.shown_text();
        const auto block = metrics.measure(shown, font_px, box.bold, static_cast<int>(std::floor(frame.width())));
        ASSERT_TRUE(block);
        std::ostringstream at;
        at << layout::where(GetParam(), object) << " [" << language << "] \"" << shown << "\" at " << font_px << " px";
        EXPECT_LE(block->width, frame.width()) << at.str() << ": a line is " << block->width << " px wide in a box of "
                                               << frame.width();
        EXPECT_LE(block->height, std::ceil(frame.height()))
            << at.str() << ": " << block->lines.size() << " line(s) take " << block->height << " px in a box "
            << frame.height() << " px high";
        EXPECT_FALSE(cuts_a_word(shown, block->lines)) << at.str() << ": a word is broken across lines";
        // TIDES_LAYOUT_REPORT=1 prints where texts wrap, to judge the breaks by eye.
        if (report && block->lines.size() > 1) {
          std::cout << at.str() << "\n";
          for (const auto& line : block->lines) std::cout << "    | " << line << "\n";
        }
      }
      box.text = own;
    }
  }
}

TEST_P(TextFit, EveryShownTextHasAnEntryInBothLanguages) {
  testing_support::HeadlessGame game;
  game.load(GetParam());
  std::vector<UnknownBox> unknown;
  const std::vector<WrittenTexts> boxes = boxes_of(game.engine(), unknown);
  const engine::Localization& words = game.engine().localization();
  Findings missing;
  for (const WrittenTexts& b : boxes) {
    for (const std::string& text : b.texts) {
      for (const std::string language : {"en", "ko"}) {
        if (engine::has_words(text) && !words.table(language)->translate(text)) {
          missing.add(language + ": " + text);
        }
      }
    }
  }
  const std::string faults = missing.list();
  EXPECT_TRUE(faults.empty()) << GetParam() << " shows texts without an entry in assets/strings:" << faults;
}

TEST_P(TextFit, EveryTextBoxTheCodeWritesIsKnown) {
  testing_support::HeadlessGame game;
  game.load(GetParam());
  std::vector<UnknownBox> unknown;
  boxes_of(game.engine(), unknown);
  Findings findings;
  for (const UnknownBox& u : unknown) findings.add(u.field + " -> " + u.object->path());
  const std::string faults = findings.list();
  EXPECT_TRUE(faults.empty()) << GetParam()
                              << ": fields pointing at text boxes whose values tests/layout/written_texts.cpp "
                                 "does not know:"
                              << faults;
}

// What the scene shows after its first seconds, in either language, has an
// entry: this also catches texts composed by code the catalogue does not know.
TEST_P(TextFit, NothingShownLacksAnEntry) {
  for (const std::string language : {"en", "ko"}) {
    testing_support::HeadlessGame game;
    ASSERT_TRUE(game.engine().localization().set_language(language));
    game.load(GetParam());
    game.seconds(8);
    const engine::StringTable& table = *game.engine().localization().table(language);
    Findings findings;
    for (engine::GameObject* o : layout::all_objects(game.engine())) {
      const auto* t = o->get_component<engine::Text>();
      if (!t || !o->active_in_hierarchy() || !engine::has_words(t->text)) continue;
      const std::string& line = t->typing_target.empty() ? t->text : t->typing_target;
      const std::string shown = t->shown_as.empty() ? line : engine::fill_form(t->shown_as, line);
      if (!table.translate(shown)) findings.add(o->path() + ": " + shown);
    }
    const std::string faults = findings.list();
    EXPECT_TRUE(faults.empty()) << GetParam() << " [" << language << "] shows texts without an entry:" << faults;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, TextFit, ::testing::ValuesIn(layout::scene_names()),
                         [](const auto& p) { return p.param; });

}  // namespace
