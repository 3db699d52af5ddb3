/*
 * Checks line wrapping with a made-up width function, so the expected breaks don't depend on a
 * font.
 */
#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// Every character 10 px wide, counted by code point so Hangul counts once.
int fake_width(std::string_view s) {
  // UTF-8 continuation bytes have 10 as their top bits and are skipped, so a three-byte Hangul
  // syllable counts once.
  int chars = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++chars;
  return chars * 10;
}

struct WrapCase {
  const char* what;
  std::string text;
  int width;
  std::vector<std::string> lines;
};

TEST(TextLayout, WrapsAtSpacesNewlinesAndInsideLongWords) {
  // At 10 px each, the seven characters of "aaa bbb" fill 70 exactly and stay together. A long
  // word starts on a new line before it is cut. A line takes at least one character, however
  // narrow it is.
  const WrapCase cases[] = {
      {"fits", "tide pool", 200, {"tide pool"}},
      {"no width only breaks at newlines", "one two\nthree", 0, {"one two", "three"}},
      {"greedy at spaces", "aaa bbb ccc", 70, {"aaa bbb", "ccc"}},
      {"exact fit stays on the line", "aaa bbb", 70, {"aaa bbb"}},
      {"long word cut between characters", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
      {"long word after a short one", "ab cdefgh", 40, {"ab", "cdef", "gh"}},
      {"hangul cut on code points", "가나다라마", 20, {"가나", "다라", "마"}},
      {"hangul words", "바다 조개 소라", 50, {"바다 조개", "소라"}},
      {"blank lines kept", "a\n\nb", 100, {"a", "", "b"}},
      {"carriage returns dropped", "a\r\nb", 100, {"a", "b"}},
      {"character wider than the line", "가나", 5, {"가", "나"}},
  };
  for (const WrapCase& c : cases) EXPECT_EQ(engine::wrap_lines(c.text, c.width, fake_width), c.lines) << c.what;
}

}  // namespace
