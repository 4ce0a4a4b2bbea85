/*
 * Holds the phrase table and the other per-language constants, all built at compile time, and
 * answers lookups by row and language. kCells spreads the rows listed in kUsedRowData into a flat
 * row-major array in which unlisted rows stay empty, and kUsedRows keeps just their row numbers.
 * One atomic holds the current language; every function without a language argument reads it. Each
 * array indexed by language goes through OrEnglish, so an out-of-range language reads English.
 * DisplayColumns decodes UTF-8 itself to measure text width.
 */
#include "phrases/phrases.h"

#include <atomic>
#include <cstdint>

namespace meldora {
namespace {

// One row of the generated data: its row number and its text in each language, in the column order
// of the table.
struct UsedPhraseRow {
  int row;
  std::string_view text[kLanguageCount];
};

#include "phrases/phrase_data.inc"

// Row-major: the ten texts of row r stand at r * kLanguageCount .. + 9.
constexpr auto kCells = [] {
  // Value-initialised views are empty, so a row missing from the data reads as empty text in every
  // language; a row listed twice keeps its later entry.
  std::array<std::string_view, kPhraseRows * kLanguageCount> cells{};
  for (const UsedPhraseRow& used : kUsedRowData) {
    for (int language = 0; language < kLanguageCount; ++language) {
      // Example: row 304 in German (language 2) lands in cell 304 * 10 + 2 = 3042.
      cells[used.row * kLanguageCount + language] = used.text[language];
    }
  }
  return cells;
}();

constexpr auto kUsedRows = [] {
  std::array<int, std::size(kUsedRowData)> rows{};
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = kUsedRowData[i].row;
  return rows;
}();

constexpr std::array<LanguageInfo, kLanguageCount> kLanguages{{
    {0, "Eng", "English", "FlagOEng"},
    {1, "Rus", "Русский", "FlagORus"},
    {2, "Deu", "Deutsche", "FlagODeu"},
    {3, "Fra", "Français", "FlagOFra"},
    {4, "Spa", "Español", "FlagOSpa"},
    {5, "Chi", "中文", "FlagOChi"},
    {6, "Ita", "Italiano", "FlagOIta"},
    {7, "Cze", "Čeština", "FlagOCze"},
    {8, "Jap", "日本", "FlagOJap"},
    {9, "Kor", "한국인", "FlagOKor"},
}};

// Japanese (8) and Korean (9) map to "Eng", since they have no pictures of their own.
constexpr std::array<std::string_view, kLanguageCount> kPictureCodes{
    "Eng", "Rus", "Deu", "Fra", "Spa", "Chi", "Ita", "Cze", "Eng", "Eng"};

// Row 1: the product title; row 2: the short title in capitals.
constexpr std::array<std::string_view, kLanguageCount> kProductTitles{
    "Meldora",  "Мелдора", "Meldora", "Meldora",  "Meldora",
    "梅尔多拉", "Meldora", "Meldora", "メルドラ", "멜도라"};
constexpr std::array<std::string_view, kLanguageCount> kShortTitles{
    "TAVLO-4", "ТАВЛО-4", "TAVLO-4", "TAVLO-4", "TAVLO-4",
    "TAVLO-4", "TAVLO-4", "TAVLO-4", "TAVLO-4", "TAVLO-4"};

// Twelve names per language, grouped by language.
constexpr std::array<std::string_view, 12 * kLanguageCount> kMonths{
    "January",    "February",  "March",     "April",     "May",       "June",     "July",
    "August",     "September", "October",   "November",  "December",  "Январь",   "Февраль",
    "Март",       "Апрель",    "Май",       "Июнь",      "Июль",      "Август",   "Сентябрь",
    "Октябрь",    "Ноябрь",    "Декабрь",   "Januar",    "Februar",   "März",     "April",
    "Mai",        "Juni",      "Juli",      "August",    "September", "Oktober",  "November",
    "Dezember",   "Janvier",   "Février",   "Mars",      "Avril",     "Mai",      "Juin",
    "Juillet",    "Août",      "Septembre", "Octobre",   "Novembre",  "Décembre", "Enero",
    "Febrero",    "Marzo",     "Abril",     "Mayo",      "Junio",     "Julio",    "Agosto",
    "Septiembre", "Octubre",   "Noviembre", "Diciembre", "一月",      "二月",     "三月",
    "四月",       "五月",      "六月",      "七月",      "八月",      "九月",     "十月",
    "十一月",     "十二月",    "Gennaio",   "Febbraio",  "Marzo",     "Aprile",   "Maggio",
    "Giugno",     "Luglio",    "Agosto",    "Settembre", "Ottobre",   "Novembre", "Dicembre",
    "Leden",      "Únor",      "Březen",    "Duben",     "Květen",    "Červen",   "Červenec",
    "Srpen",      "Září",      "Říjen",     "Listopad",  "Prosinec",  "1月",      "2月",
    "3月",        "4月",       "5月",       "6月",       "7月",       "8月",      "9月",
    "10月",       "11月",      "12月",      "1월",       "2월",       "3월",      "4월",
    "5월",        "6월",       "7월",       "8월",       "9월",       "10월",     "11월",
    "12월"};

// Relaxed ordering is enough because only the number itself is shared; no other data is published
// along with it.
std::atomic<int> g_language{kLanguageEnglish};

constexpr bool ValidLanguage(int language) {
  return language >= 0 && language < kLanguageCount;
}
constexpr int OrEnglish(int language) {
  return ValidLanguage(language) ? language : kLanguageEnglish;
}

// Code point ranges drawn two columns wide; every code point outside them counts as one column.
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
         (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

bool SetLanguage(int language) {
  if (!ValidLanguage(language)) return false;
  g_language.store(language, std::memory_order_relaxed);
  return true;
}

int CurrentLanguage() {
  return g_language.load(std::memory_order_relaxed);
}

std::string_view PhraseIn(int row, int language) {
  // Only the row is checked here; the language falls back to English through OrEnglish.
  if (row < 0 || row >= kPhraseRows) return {};
  return kCells[static_cast<std::size_t>(row * kLanguageCount + OrEnglish(language))];
}

std::string_view Phrase(int row) {
  return PhraseIn(row, CurrentLanguage());
}

std::string PhrasePair(int first, int second, std::string_view separator) {
  const int language = CurrentLanguage();
  std::string text(PhraseIn(first, language));
  text += separator;
  text += PhraseIn(second, language);
  return text;
}

std::string PhrasePair(int row, std::string_view separator) {
  // For the last row of the table, row + 1 lies outside it, so the second half comes back empty.
  return PhrasePair(row, row + 1, separator);
}

std::string_view PhraseByValue(int row, int k) {
  // k is not checked: row + k outside the table gives an empty text, and inside it gives whatever
  // row stands there.
  return Phrase(row + k);
}

std::span<const int> UsedPhraseRows() {
  return kUsedRows;
}

const std::array<LanguageInfo, kLanguageCount>& Languages() {
  return kLanguages;
}

std::string_view PictureLanguageCode(int language) {
  return kPictureCodes[OrEnglish(language)];
}
std::string_view LanguageCode() {
  return PictureLanguageCode(CurrentLanguage());
}
std::string_view FlagPicture(int language) {
  return kLanguages[OrEnglish(language)].flag;
}

std::string_view ProductTitleIn(int language) {
  return kProductTitles[OrEnglish(language)];
}
std::string_view ProductTitle() {
  return ProductTitleIn(CurrentLanguage());
}
std::string_view ShortTitleIn(int language) {
  return kShortTitles[OrEnglish(language)];
}
std::string_view ShortTitle() {
  return ShortTitleIn(CurrentLanguage());
}

std::string_view MonthNameIn(int month, int language) {
  if (month < 1 || month > 12) return {};
  // Example: month 3 in French (3) reads index 3 * 12 + 2 = 38, "Mars".
  return kMonths[static_cast<std::size_t>(OrEnglish(language) * 12 + month - 1)];
}
std::string_view MonthName(int month) {
  return MonthNameIn(month, CurrentLanguage());
}

int DisplayColumns(std::string_view utf8) {
  int columns = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    // The lead byte gives the number of continuation bytes; a stray continuation byte or a lead of
    // 0xF8 or above gives -1.
    int extra = lead < 0x80             ? 0
                : (lead & 0xE0) == 0xC0 ? 1
                : (lead & 0xF0) == 0xE0 ? 2
                : (lead & 0xF8) == 0xF0 ? 3
                                        : -1;
    char32_t c = extra == 0   ? lead
                 : extra == 1 ? (lead & 0x1F)
                 : extra == 2 ? (lead & 0x0F)
                              : (lead & 0x07);
    // Requires every continuation byte to lie inside the text.
    bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < utf8.size();
    for (int k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<std::uint8_t>(utf8[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (next & 0x3F);
    }
    if (!valid) {  // a stray byte counts as one narrow character
      ++columns;
      // A broken sequence moves on by a single byte, so each of its remaining bytes is judged on
      // its own.
      ++i;
      continue;
    }
    // Example: "中a" has lead 0xE4, two continuation bytes and code point U+4E2D, which is wide, so
    // 2 columns; with 'a' the total is 3.
    columns += IsWide(c) ? 2 : 1;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return columns;
}

}  // namespace meldora
