/*
 * Checks how one line of a script becomes a typed command. parse_line returns an optional variant:
 * empty for a line with nothing to do, a command struct for a good line, and a ScriptError for a
 * bad one. The first two tests read fields out of the expected alternative, after asserting that
 * it is the one held. The last goes through bad lines and looks for a telling part of each
 * message.
 */
#include "app/script_command.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using namespace app::script;

TEST(ScriptCommandTest, WindowsLineEndingsAndQuotedNames) {
  // The carriage return of a Windows line ending must be dropped before the number is read, or
  // "2.5\r" would not be a clean number. Exact comparison works because 2.5 has an exact binary
  // form.
  const auto wait = parse_line("wait 2.5\r");
  ASSERT_TRUE(wait && std::holds_alternative<Wait>(*wait));
  EXPECT_EQ(std::get<Wait>(*wait).seconds, 2.5);

  const auto load = parse_line("load farm\r");
  ASSERT_TRUE(load && std::holds_alternative<Load>(*load));
  EXPECT_EQ(std::get<Load>(*load).scene, "farm");

  struct NameCase {
    const char* line;
    const char* object;
  };
  for (const auto& c : {NameCase{"tap start button", "start button"}, NameCase{R"(tap "start button")", "start button"},
                        NameCase{R"(look "say \"hi\" \\ there")", R"(say "hi" \ there)"}}) {
    const auto parsed = parse_line(c.line);
    ASSERT_TRUE(parsed) << c.line;
    // tap parses to a Pointer and look to a Look. std::get would throw on another alternative.
    const std::string object = std::holds_alternative<Pointer>(*parsed) ? std::get<Pointer>(*parsed).object
                                                                        : std::get<Look>(*parsed).object;
    EXPECT_EQ(object, c.object) << c.line;
  }

  // Numbers follow the name here, so the quotes mark where it ends. Exponents are accepted: -1e1
  // is -10.
  const auto drag = parse_line("drag \"bgm slider\" 40 -1e1\r");
  ASSERT_TRUE(drag && std::holds_alternative<Drag>(*drag));
  EXPECT_EQ(std::get<Drag>(*drag).object, "bgm slider");
  EXPECT_EQ(std::get<Drag>(*drag).dx, 40.0f);
  EXPECT_EQ(std::get<Drag>(*drag).dy, -10.0f);

  // A string value is the rest of the line. The spaces between key and value are skipped, but the
  // double space inside the value and the one at its end stay; just the carriage return is cut.
  const auto set = parse_line("set string \"two words\"  keeps  its spaces \r");
  ASSERT_TRUE(set && std::holds_alternative<Set>(*set));
  EXPECT_EQ(std::get<Set>(*set).key, "two words");
  EXPECT_EQ(std::get<std::string>(std::get<Set>(*set).value), "keeps  its spaces ");

  // Blank lines and comments, even indented ones, give an empty optional and not an error, so a
  // script may contain them freely.
  for (const char* nothing : {"", "   ", "\r", "# a comment", "  #x"}) EXPECT_FALSE(parse_line(nothing)) << nothing;
}

TEST(ScriptCommandTest, ArrowKeysPadButtonsAndTheStick) {
  // hold and key share the KeyPress type; hold fills in hold_seconds. Key names are
  // case-sensitive: "Left" is the arrow, while "left" is refused in the error table below.
  const auto arrow = parse_line("hold Left 0.5");
  ASSERT_TRUE(arrow && std::holds_alternative<KeyPress>(*arrow));
  EXPECT_EQ(std::get<KeyPress>(*arrow).key, engine::Key::left);
  EXPECT_EQ(std::get<KeyPress>(*arrow).hold_seconds, 0.5);
  for (const auto& [line, key] : {std::pair{"key Right", engine::Key::right}, std::pair{"key Up", engine::Key::up},
                                  std::pair{"key Down", engine::Key::down}}) {
    const auto parsed = parse_line(line);
    ASSERT_TRUE(parsed && std::holds_alternative<KeyPress>(*parsed)) << line;
    EXPECT_EQ(std::get<KeyPress>(*parsed).key, key) << line;
  }

  const auto pad = parse_line("pad south");
  ASSERT_TRUE(pad && std::holds_alternative<PadPress>(*pad));
  EXPECT_EQ(std::get<PadPress>(*pad).button, engine::PadButton::south);
  // Empty means a plain press. padhold, tested next, gives the same type with a time in it.
  EXPECT_FALSE(std::get<PadPress>(*pad).hold_seconds);

  const auto held = parse_line("padhold right_trigger 1.25\r");
  ASSERT_TRUE(held && std::holds_alternative<PadPress>(*held));
  EXPECT_EQ(std::get<PadPress>(*held).button, engine::PadButton::right_trigger);
  EXPECT_EQ(std::get<PadPress>(*held).hold_seconds, 1.25);

  const auto stick = parse_line("stick -1 0.5");
  ASSERT_TRUE(stick && std::holds_alternative<Stick>(*stick));
  EXPECT_EQ(std::get<Stick>(*stick).x, -1.0f);
  EXPECT_EQ(std::get<Stick>(*stick).y, 0.5f);
}

TEST(ScriptCommandTest, NumbersOutOfRangeAndBrokenQuotesAreErrors) {
  struct Case {
    const char* line;
    const char* message;  // a part of the error
  };
  // Some rows differ by stage. "2e17" is a readable number outside the range, but "1e400" does not
  // fit a double and counts as no number at all. "1e39" fits a double but exceeds the largest
  // float, about 3.4e38, and 3000000000 is above the 32-bit limit of 2147483647. Words left over
  // after a full command are errors too, as in "frames 10 20".
  const Case cases[] = {
      {"wait 2e17", "wait must be from 0 to 1000000"},
      {"wait 1e400", "wait must be a number"},
      {"wait -1", "wait must be from 0"},
      {"wait nan", "wait must be a number"},
      {"wait inf", "wait must be a number"},
      {"wait 0x10", "wait must be a number"},
      {"wait", "wait must be a number, not ''"},
      {"hold A 1e7", "hold must be from 0 to 1000000"},
      {"drag slider inf 0", "DX must be a number"},
      {"drag slider 0 1e300", "DY must be from -100000 to 100000"},
      {"drag slider 1", "DY must be a number"},
      {"drag \"bgm slider 1 2", "a quote is not closed"},
      {"drag \"bgm\"slider 1 2", "a closing quote must end its word"},
      {"frames 10 20", "unexpected '20'"},
      {"frames 3000000000", "frames must be a 32-bit integer"},
      {"frames -1", "frames must not be negative"},
      {"set float k 1e39", "the value must be from"},
      {"set int k 1.5", "the value must be a 32-bit integer"},
      {"set bool k 1", "set takes int, float or string"},
      {"clock 5", "clock needs +SECONDS"},
      {"clock +1e10", "clock must be from"},
      {"key Q", "unknown key 'Q'"},
      {"key left", "unknown key 'left' (A, D, Down, Escape, Left, Right, S, Up, W)"},
      {"pad A", "unknown pad button 'A'"},
      {"pad", "unknown pad button ''"},
      {"pad south 2", "unexpected '2'"},
      {"padhold north -1", "padhold must be from 0"},
      {"padhold north", "padhold must be a number"},
      {"stick 1.5 0", "X must be from -1 to 1"},
      {"stick 0 nan", "Y must be a number"},
      {"stick 0", "Y must be a number, not ''"},
      {"tap", "an object name is missing"},
      {"jump 3", "unknown command 'jump'"},
  };
  for (const auto& c : cases) {
    try {
      parse_line(c.line);
      ADD_FAILURE() << c.line << " parsed";
    } catch (const app::ScriptError& e) {
      // Looks for a fragment, so the wording around it may change without breaking the test.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.line << ": " << e.what();
    }
  }
}

}  // namespace
