// The phrase table: every text the program shows, in ten languages.
//
// A text is looked up by its row (the constants of phrase_rows.h) and the current
// language. The table is constant data; only the current language changes.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace meldora {

inline constexpr int kPhraseRows = 1065;
inline constexpr int kLanguageCount = 10;

// Column order of the table.
inline constexpr int kLanguageEnglish = 0;
inline constexpr int kLanguageRussian = 1;
inline constexpr int kLanguageGerman = 2;
inline constexpr int kLanguageFrench = 3;
inline constexpr int kLanguageSpanish = 4;
inline constexpr int kLanguageChinese = 5;
inline constexpr int kLanguageItalian = 6;
inline constexpr int kLanguageCzech = 7;
inline constexpr int kLanguageJapanese = 8;
inline constexpr int kLanguageKorean = 9;

// The current language, 0..9. It starts as English. A value outside 0..9 is refused
// (false) and the language stays as it was, so no bad index ever reaches the table.
bool SetLanguage(int language);
int CurrentLanguage();
// Keeps the current language for as long as it lives (setting another one, when given) and
// puts it back afterwards; tests use it, so a failing assertion leaves no other language behind.
class LanguageGuard {
 public:
  LanguageGuard() : saved_(CurrentLanguage()) {}
  explicit LanguageGuard(int language) : LanguageGuard() { SetLanguage(language); }
  ~LanguageGuard() { SetLanguage(saved_); }
  LanguageGuard(const LanguageGuard&) = delete;
  LanguageGuard& operator=(const LanguageGuard&) = delete;

 private:
  int saved_;
};

// Cell [row][current language]. A row outside the table gives an empty text.
std::string_view Phrase(int row);
// Cell [row][language]; a language outside 0..9 reads the English column.
std::string_view PhraseIn(int row, int language);
// Phrase(row) + separator + Phrase(row + 1): messages kept in two consecutive rows.
std::string PhrasePair(int row, std::string_view separator);
// Phrase(first) + separator + Phrase(second), for the messages whose halves are not
// neighbours (the exit confirmation joins row 24 with row 23).
std::string PhrasePair(int first, int second, std::string_view separator);
// Phrase(row + k): a small number choosing one of consecutive rows.
std::string_view PhraseByValue(int row, int k);

// The rows that carry a text; every other row is empty in every language.
std::span<const int> UsedPhraseRows();

struct LanguageInfo {
  int index;
  std::string_view code;  // "Eng", "Rus", ... as used for flags and spoken card names
  std::string_view name;  // as shown in the language list, in the language itself
  std::string_view flag;  // flag picture name
};
const std::array<LanguageInfo, kLanguageCount>& Languages();

// Code used to pick the pictures that differ by language. Japanese and Korean have no pictures
// of their own and use the English ones; only flags and spoken card names use "Jap"
// and "Kor" (see LanguageInfo::code).
std::string_view PictureLanguageCode(int language);
// PictureLanguageCode of the current language.
std::string_view LanguageCode();
std::string_view FlagPicture(int language);

// The product title, the main window caption ("Meldora" in every language).
std::string_view ProductTitle();
std::string_view ProductTitleIn(int language);
// The short title in capitals drawn letter by letter on the title screen (at most 10
// letters).
std::string_view ShortTitle();
std::string_view ShortTitleIn(int language);

// Month names of the holiday calendar, month 1..12; empty outside that range.
std::string_view MonthName(int month);
std::string_view MonthNameIn(int month, int language);

// Width of a text in display columns: East Asian wide characters count 2, every other
// character 1. Used to judge whether a translation fits where its English text fits.
int DisplayColumns(std::string_view utf8);

}  // namespace meldora
