/*
 * Tests the phrase table and the language data around it. Rows are read by number from the column
 * of the current language, and neighbouring or named rows are joined into messages. Language and
 * row indexes out of range never read the table. The tests also cover language codes, names and
 * flag pictures, the titles and month names, the ordered row lists behind option menus, and a
 * count of screen columns. The fixture sets English before and after each test, so a language
 * switch in one test cannot change what the next one reads.
 */
#include "phrases/phrases.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "phrases/phrase_lists.h"
#include "phrases/phrase_rows.h"

namespace meldora {
namespace {

// Every test starts and ends in English, whatever it switched to.
class Phrases : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SetLanguage(kLanguageEnglish)); }
  void TearDown() override { SetLanguage(kLanguageEnglish); }
};

// The texts are pinned byte for byte, including leading and trailing spaces, runs of spaces,
// misspellings, backtick apostrophes and "\n\r" breaks, because other code joins, pads or quotes
// them as they stand. Rows 7 and 8 are padded headers that differ only in their last column, and
// rows 1038 and 1042 both read "Player".
TEST_F(Phrases, EnglishRowsReadExactlyAsTheProgramQuotesThem) {
  // Rows other code joins, pads, counts on or quotes with their quirks.
  const struct {
    int row;
    const char* text;
  } kRows[] = {
      {0, "New Player"},
      {6, "Mode"},
      {7, " The members of club    Games    Score "},
      {8, " The members of club    Games   Rating "},
      {22, "You want to leave in the main menu?"},
      {23, "All datas for want of it will be lost!"},
      {24, "You want to leave from game?"},
      {58, "Result: "},
      {59, "Place: "},
      {74, "Mr.X"},
      {76, "Your name and/or the password were successfully changed!\n\rNew name: "},
      {90, "The file \""},
      {91, "\" has incorrect attributes!\n\rThe work of the program will be incorrect!"},
      {93, "Can`t find the file"},
      {96, "Can`t save options!"},
      {101, "has interrupted game!"},
      {102, "Press OK for exit to the main menu..."},
      {140, "Play our other games"},
      {141, "More games!"},
      {148, "in Apk are temporarily unavailable!"},
      {195, "CLUB \"VELDRA GAMES\""},
      {209, "Club members: "},
      {283, "\"Fly\" cards"},
      {289, "Scale, %"},
      {291,
       "Attention!\n\rThese installations should be changed only in case of incorrect map of "
       "fonts!"},
      {377, "Orang"},
      {412, "Game"},
      {413, "To Begin"},
      {845, "Sort"},
      {1018, "Can`t find "},
      {1038, "Player"},
      {1039, "interrupted the game!"},
      {1042, "Player"},
      {1043, "time is up!"},
  };
  // The row number streamed after the check names the failing entry, since the loop alone would
  // not.
  for (const auto& [row, text] : kRows) EXPECT_EQ(Phrase(row), text) << "row " << row;
}

TEST_F(Phrases, RowsCombineAsMessages) {
  // With two rows and a separator, PhrasePair joins those two rows; with one row it joins that row
  // to the next. Here the two-argument form on the leave-to-menu row gives rows 22 and 23, and on
  // the other-games row gives rows 140 and 141.
  EXPECT_EQ(PhrasePair(kPhraseLeaveGameQuestion, kPhraseDataWillBeLost, " "),
            "You want to leave from game? All datas for want of it will be lost!");
  EXPECT_EQ(PhrasePair(kPhraseLeaveToMenuQuestion, "\n\r"),
            "You want to leave in the main menu?\n\rAll datas for want of it will be lost!");
  EXPECT_EQ(PhrasePair(kPhrasePlayOtherGames, " "), "Play our other games More games!");
  // PhraseByValue reads a row counted on from the named one: the mode row with value 1 gives the
  // header of row 7, and with value 2 the header of row 8.
  EXPECT_EQ(PhraseByValue(kPhraseMode, 1), " The members of club    Games    Score ");
  EXPECT_EQ(PhraseByValue(kPhraseMode, 2), " The members of club    Games   Rating ");
  // The file path goes between rows 90 and 91, and the quotes around it come from those rows, not
  // from the caller.
  EXPECT_EQ(std::string(Phrase(kPhraseBadAttributesBefore)) + "C:\\Games\\Tavlo4.clb" +
                std::string(Phrase(kPhraseBadAttributesAfter)),
            "The file \"C:\\Games\\Tavlo4.clb\" has incorrect attributes!\n\r"
            "The work of the program will be incorrect!");

  // After the switch, the same named rows must give the Russian column. The expected texts come
  // from PhraseIn, so the test checks which rows are used without fixing their Russian wording.
  ASSERT_TRUE(SetLanguage(kLanguageRussian));
  EXPECT_EQ(PhrasePair(kPhraseLeaveGameQuestion, kPhraseDataWillBeLost, " "),
            std::string(PhraseIn(24, kLanguageRussian)) + " " +
                std::string(PhraseIn(23, kLanguageRussian)));
  EXPECT_EQ(PhrasePair(kPhraseHasInterruptedGame, "\n\r"),
            std::string(PhraseIn(101, kLanguageRussian)) + "\n\r" +
                std::string(PhraseIn(102, kLanguageRussian)));
  EXPECT_EQ(PhraseByValue(kPhraseMode, 2), PhraseIn(8, kLanguageRussian));
}

// Every row that starts a pair, and the row after it, must be filled in each language.
TEST_F(Phrases, ThePairsOfTheProgramAreFilledRowsNextToEachOther) {
  // A pair that ran into an empty row would silently lose its second half.
  for (const int row :
       {kPhraseLeaveToMenuQuestion, kPhraseBadAttributesBefore, kPhraseHasInterruptedGame,
        kPhraseOnlinePlayer, kPhraseTimeUpPlayer, kPhrasePlayOtherGames}) {
    for (int language = 0; language < kLanguageCount; ++language) {
      EXPECT_FALSE(PhraseIn(row, language).empty()) << row;
      EXPECT_FALSE(PhraseIn(row + 1, language).empty()) << row + 1;
    }
  }
}

TEST_F(Phrases, LanguageSelectsTheColumnAndBadIndexesNeverReachTheTable) {
  for (int language = 0; language < kLanguageCount; ++language) {
    ASSERT_TRUE(SetLanguage(language));
    EXPECT_EQ(CurrentLanguage(), language);
    // Phrase must read the same cell as PhraseIn for whichever language was just set.
    EXPECT_EQ(Phrase(kPhraseNextGame), PhraseIn(kPhraseNextGame, language));
  }
  ASSERT_TRUE(SetLanguage(kLanguageJapanese));
  // The Japanese and Korean texts of this row differ, so the equality above cannot pass by
  // accident.
  EXPECT_NE(Phrase(kPhraseNextGame), PhraseIn(kPhraseNextGame, kLanguageKorean));
  // Indexes below zero, at the count or far past it are refused and leave the Japanese setting in
  // place. PhraseIn with such an index falls back to the English text.
  for (const int bad : {-1, 10, 255}) {
    EXPECT_FALSE(SetLanguage(bad));
    EXPECT_EQ(CurrentLanguage(), kLanguageJapanese);
    EXPECT_EQ(PhraseIn(kPhraseExit, bad), "Exit");
  }
  // A row below zero, at kPhraseRows or beyond it gives an empty string instead of a read outside
  // the table.
  for (const int row : {-1, kPhraseRows, kPhraseRows + 5}) EXPECT_TRUE(Phrase(row).empty());
  // The last row plus one is kPhraseRows, which is out of range, so the result is empty.
  EXPECT_TRUE(PhraseByValue(kPhraseRows - 1, 1).empty());
  EXPECT_TRUE(Phrase(1).empty());  // an unused row
}

// Each Languages() entry sits at its own index. Its name is written in that language, and its flag
// picture is "FlagO" followed by its code.
TEST_F(Phrases, LanguagesWithTheirCodesNamesAndFlags) {
  const char* const codes[] = {"Eng", "Rus", "Deu", "Fra", "Spa",
                               "Chi", "Ita", "Cze", "Jap", "Kor"};
  const char* const names[] = {"English", "Русский",  "Deutsche", "Français", "Español",
                               "中文",    "Italiano", "Čeština",  "日本",     "한국인"};
  for (int language = 0; language < kLanguageCount; ++language) {
    const LanguageInfo& info = Languages()[language];
    EXPECT_EQ(info.index, language);
    EXPECT_EQ(info.code, codes[language]);
    EXPECT_EQ(info.name, names[language]);
    EXPECT_EQ(info.flag, std::string("FlagO") + codes[language]);
    EXPECT_EQ(FlagPicture(language), info.flag);
  }
}

TEST_F(Phrases, JapaneseAndKoreanUseEnglishPicturesButTheirOwnFlags) {
  const char* const pictures[] = {"Eng", "Rus", "Deu", "Fra", "Spa",
                                  "Chi", "Ita", "Cze", "Eng", "Eng"};
  for (int language = 0; language < kLanguageCount; ++language) {
    ASSERT_TRUE(SetLanguage(language));
    // LanguageCode() names the picture set of the current language. Japanese and Korean borrow the
    // English set, while FlagPicture and Languages() keep their own codes.
    EXPECT_EQ(LanguageCode(), pictures[language]);
  }
  EXPECT_EQ(FlagPicture(kLanguageJapanese), "FlagOJap");
  EXPECT_EQ(FlagPicture(kLanguageKorean), "FlagOKor");
  EXPECT_EQ(Languages()[kLanguageJapanese].code, "Jap");  // spoken card names
  EXPECT_EQ(Languages()[kLanguageKorean].code, "Kor");
}

// Counts UTF-8 code points by skipping continuation bytes, those of the form 10xxxxxx. For example
// "ТАВЛО-4" is 12 bytes but 7 letters: five two-byte Cyrillic letters plus "-4".
int Letters(std::string_view utf8) {
  int n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

TEST_F(Phrases, TitlesAndMonths) {
  EXPECT_EQ(ProductTitle(), "Meldora");
  EXPECT_EQ(ShortTitle(), "TAVLO-4");
  ASSERT_TRUE(SetLanguage(kLanguageRussian));
  EXPECT_EQ(ShortTitle(), "ТАВЛО-4");
  EXPECT_EQ(MonthName(3), "Март");
  for (int language = 0; language < kLanguageCount; ++language) {
    EXPECT_FALSE(ProductTitleIn(language).empty());
    // The short title is limited by letters, not bytes, so titles in other scripts get the same 1
    // to 10 letters as Latin ones.
    EXPECT_GE(Letters(ShortTitleIn(language)), 1);
    EXPECT_LE(Letters(ShortTitleIn(language)), 10) << language;
    std::set<std::string_view> months;
    // Months are numbered from 1. A set of twelve distinct names catches a repeated or missing
    // month; months 0 and 13 read empty below.
    for (int month = 1; month <= 12; ++month) months.insert(MonthNameIn(month, language));
    EXPECT_EQ(months.size(), 12u) << "twelve different month names in language " << language;
    EXPECT_FALSE(months.count(""));
  }
  EXPECT_EQ(MonthNameIn(12, kLanguageEnglish), "December");
  EXPECT_TRUE(MonthName(0).empty());
  EXPECT_TRUE(MonthName(13).empty());
}

TEST_F(Phrases, ListsFollowTheOrderOfTheirItems) {
  // The row lists hold row numbers, and this maps them to their English texts so each list's order
  // can be compared. "Orang" is kept as the table spells it.
  const auto english = [](const auto& rows) {
    std::vector<std::string> texts;
    for (const int row : rows) texts.emplace_back(PhraseIn(row, kLanguageEnglish));
    return texts;
  };
  using List = std::vector<std::string>;
  EXPECT_EQ(english(kBackgroundColourRows),
            (List{"Green", "Red", "Orang", "Yellow", "Light-Blue", "Dark Blue", "Violet"}));
  EXPECT_EQ(english(kBackgroundRows), (List{"Sun", "Felt", "Gradient", "Cloth", "Carpet", "Tree",
                                            "Casino", "Pattern", "Silk", "Ornament"}));
  EXPECT_EQ(english(kBackFamilyRows),
            (List{"Classical-1", "Medieval-1", "Medieval-2", "Carpet", "Cross", "Chess", "Diamond",
                  "Knightly", "Animals", "Flowers", "Places", "Other", "Russian"}));
  EXPECT_EQ(english(kWindowSizeRows), (List{"Small window", "Full screen", "Average window 1",
                                            "Average window 2", "Large window"}));
  EXPECT_EQ(english(kAuxDesignRows),
            (List{"Gray aristocratic", "Gray concise", "Gray with red ribbons", "Purple"}));
  EXPECT_EQ(english(kHistoryKindRows), (List{"Local", "Net", "Account", "Tourney"}));
  EXPECT_EQ(english(kHistoryColumnRows),
            (List{"Time", "Date", "Player", "Games", "Result", "Rating", "Type"}));
  EXPECT_EQ(english(kContinentRows).back(), "Africa");
  // There are 48 face families, numbered 0 to 47. Only a few positions are sampled here.
  const List faces = english(kFaceFamilyRows);
  EXPECT_EQ(faces[0], "Classical-1");
  EXPECT_EQ(faces[24], "Doods");
  EXPECT_EQ(faces[30], "Skat - Tournament suits");
  EXPECT_EQ(faces[47], "Czech");
}

TEST_F(Phrases, OnlyFourFaceFamilyNamesChangeWithTheLanguage) {
  for (int family = 0; family < 48; ++family) {
    // Exactly families 18, 21, 26 and 39 must differ from column 0 in every other language. Every
    // other family must read the same as column 0 in all of them.
    const bool translated = family == 18 || family == 21 || family == 26 || family == 39;
    for (int language = 1; language < kLanguageCount; ++language) {
      EXPECT_EQ(PhraseIn(kFaceFamilyRows[family], language) != PhraseIn(kFaceFamilyRows[family], 0),
                translated)
          << "family " << family << ", language " << language;
    }
  }
}

// DisplayColumns counts one column per code point and two for wide Chinese, Japanese and Korean
// characters. For example "メルドラ!" is four katakana at 2 columns each plus "!" at 1, giving 9. Each
// invalid byte counts as one column.
TEST(DisplayColumns, WideEastAsianCharactersCountTwice) {
  EXPECT_EQ(DisplayColumns(""), 0);
  EXPECT_EQ(DisplayColumns("Exit"), 4);
  EXPECT_EQ(DisplayColumns("Čeština"), 7);
  EXPECT_EQ(DisplayColumns("Русский"), 7);
  EXPECT_EQ(DisplayColumns("中文"), 4);
  EXPECT_EQ(DisplayColumns("日本"), 4);
  EXPECT_EQ(DisplayColumns("한국인"), 6);
  EXPECT_EQ(DisplayColumns("メルドラ!"), 9);
  EXPECT_EQ(DisplayColumns("\xFF\xC3"), 2);  // broken bytes count one each
}

}  // namespace
}  // namespace meldora
