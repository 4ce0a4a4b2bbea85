/*
 * Checks the Cp1251 conversions to and from UTF-8. Each byte must survive a round trip, and chosen
 * bytes must map to known characters both ways. Characters without a byte must become '?', and
 * malformed UTF-8 must turn into '?' rather than nothing.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

namespace meldora {
namespace {

TEST(Cp1251, EveryByteSurvivesTheRoundTrip) {
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    // All 256 values, each alone in a string, must come back unchanged, so no two bytes may share
    // one character.
    EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(one)), one) << "byte " << b;
  }
}

TEST(Cp1251, KnownCharacters) {
  struct Case {
    unsigned char byte;
    const char* utf8;
  } cases[] = {
      {'A', "A"},  {0xC0, "А"}, {0xFF, "я"}, {0xA8, "Ё"}, {0xB8, "ё"},
      {0x88, "€"}, {0xB9, "№"}, {0x96, "–"}, {0xA2, "ў"}, {0x60, "`"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1251ToUtf8(std::string(1, char(c.byte))), c.utf8);
    EXPECT_EQ(Utf8ToCp1251(c.utf8), std::string(1, char(c.byte)));
  }
}

TEST(Cp1251, CharactersWithoutAByteBecomeQuestionMarks) {
  // One '?' stands for each character, whatever its UTF-8 byte length.
  EXPECT_EQ(Utf8ToCp1251("a中b"), "a?b");
  EXPECT_EQ(Utf8ToCp1251("♥"), "?");
  EXPECT_EQ(Utf8ToCp1251("한국"), "??");
  EXPECT_EQ(Utf8ToCp1251("😀x"), "?x");
}

TEST(Cp1251, MalformedUtf8NeverCrashesOrVanishes) {
  const std::string bad[] = {"\xC3",         "\xE2\x82", "\x80", "\xF8\x88\x80\x80\x80",
                             "\xED\xA0\x80", "\xC0\xAF"};
  for (const auto& s : bad) {
    std::string out = Utf8ToCp1251(s);
    EXPECT_FALSE(out.empty());
    EXPECT_EQ(out.find_first_not_of('?'), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace meldora
