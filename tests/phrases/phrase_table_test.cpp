// Keeps the table whole: every used row filled in every language, translations that
// keep the breaks, quotes, blanks and colons the program relies on, and texts short
// enough for the controls that show them. Also checks that the compiled table still
// matches the readable sources it was generated from.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"

namespace meldora {
namespace {

// The index is the language. Language 0 is read from rows.tsv, not from a file of its own.
const char* const kFileCodes[kLanguageCount] = {"eng", "rus", "deu", "fra", "spa",
                                                "chi", "ita", "cze", "jap", "kor"};

struct SourceRow {
  std::string name;
  std::string kind;
  std::string text[kLanguageCount];
};

std::vector<std::vector<std::string>> ReadTsv(const std::string& file) {
  // A missing file leaves the stream failed, so no lines are read and the result is empty. Binary
  // mode keeps any carriage returns in the lines.
  std::ifstream in(std::string(MELDORA_SOURCE_DIR) + "/src/phrases/data/" + file, std::ios::binary);
  std::vector<std::vector<std::string>> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::stringstream split(line);
    std::string field;
    while (std::getline(split, field, '\t')) fields.push_back(field);
    // getline drops an empty last field, so a line ending in a tab gets one added. For example,
    // "5\t" gives {"5", ""}.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    lines.push_back(fields);
  }
  return lines;
}

// Only the escapes \n and \r are turned into breaks. Any other backslash is kept as it stands, so
// "\t" stays two characters.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 'r')) {
      out += text[i + 1] == 'n' ? '\n' : '\r';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

const std::map<int, SourceRow>& Sources() {
  // The table is built once, on first use, and shared by every test.
  static const std::map<int, SourceRow> rows = [] {
    std::map<int, SourceRow> result;
    for (const auto& f : ReadTsv("rows.tsv")) {
      // Only rows.tsv lines with exactly four fields count: number, name, kind and English text.
      if (f.size() != 4) continue;
      SourceRow& row = result[std::stoi(f[0])];
      row.name = f[1];
      row.kind = f[2];
      row.text[0] = Unescape(f[3]);
    }
    for (int language = 1; language < kLanguageCount; ++language) {
      for (const auto& f : ReadTsv(std::string(kFileCodes[language]) + ".tsv")) {
        // A translation counts only for a row number that rows.tsv declares. stoi throws if the
        // first field is not a number.
        if (f.size() == 2 && result.count(std::stoi(f[0]))) {
          result[std::stoi(f[0])].text[language] = Unescape(f[1]);
        }
      }
    }
    for (auto& [number, row] : result) {
      for (auto& text : row.text) {
        // A "name" row with no translation takes the English text, so names need not be repeated
        // in every file.
        if (row.kind == "name" && text.empty()) text = row.text[0];
      }
    }
    return result;
  }();
  return rows;
}

std::string Where(int row, int language) {
  return "row " + std::to_string(row) + " (" + Sources().at(row).name + "), language " +
         kFileCodes[language] + ": \"" + std::string(PhraseIn(row, language)) + "\"";
}

int Count(std::string_view text, std::string_view what) {
  int n = 0;
  // The search restarts after each match, so overlapping matches are not counted: "\n\r\n\r" holds
  // "\n\r" twice.
  for (std::size_t at = text.find(what); at != std::string_view::npos;
       at = text.find(what, at + what.size()))
    ++n;
  return n;
}

std::size_t LeadingBlanks(std::string_view text) {
  // A text made only of blanks counts every character as leading.
  return text.find_first_not_of(' ') == std::string_view::npos ? text.size()
                                                               : text.find_first_not_of(' ');
}
std::size_t TrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  // For "ab  ", last is 1, so the result is 4 - 1 - 1 = 2.
  return last == std::string_view::npos ? text.size() : text.size() - last - 1;
}

bool EndsWithColon(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // The full-width colon counts as a colon too.
  return text.ends_with(":") || text.ends_with("：");
}

// How wide a translation may grow, in display columns, for a control whose English
// text is `english` columns wide. Buttons have the least room, messages the most.
int AllowedColumns(const std::string& kind, int english) {
  // Integer arithmetic: an English width of 10 allows max(15, 17) = 17 columns, and 20 allows
  // max(30, 27) = 30.
  if (kind == "button") return std::max(english * 3 / 2, english + 7);
  if (kind == "column") return std::max(english * 3 / 2, english + 4);
  // A 10-column message may grow to max(18, 22) = 22 columns.
  if (kind == "message") return std::max(english * 9 / 5, english + 12);
  return std::max(english * 8 / 5, english + 8);  // labels, captions, items, names
}

TEST(PhraseTable, CompiledTableMatchesItsSources) {
  // With the sources missing, ReadTsv gives nothing and the table is empty. This check stops the
  // test before it passes on an empty table.
  ASSERT_GT(Sources().size(), 300u) << "sources not found under " << MELDORA_SOURCE_DIR;
  std::set<int> used(UsedPhraseRows().begin(), UsedPhraseRows().end());
  for (const auto& [row, source] : Sources()) {
    EXPECT_TRUE(used.count(row)) << "row " << row << " is in the sources but not compiled in";
    for (int language = 0; language < kLanguageCount; ++language) {
      EXPECT_EQ(PhraseIn(row, language), source.text[language])
          << Where(row, language) << " differs from the sources; run make_phrase_table.py";
    }
  }
  // Every source row must be compiled in, and the two sets must be the same size. Together these
  // mean the compiled rows are exactly the source rows.
  EXPECT_EQ(used.size(), Sources().size());
}

TEST(PhraseTable, UsedRowsAreFilledInEveryLanguageAndOthersAreEmpty) {
  std::set<int> used(UsedPhraseRows().begin(), UsedPhraseRows().end());
  // Every row up to kPhraseRows is checked: a used row must be filled in every language, an unused
  // row empty in all.
  for (int row = 0; row < kPhraseRows; ++row) {
    for (int language = 0; language < kLanguageCount; ++language) {
      if (used.count(row)) {
        EXPECT_FALSE(PhraseIn(row, language).empty())
            << "row " << row << " empty in " << kFileCodes[language];
      } else {
        EXPECT_TRUE(PhraseIn(row, language).empty()) << "unused row " << row << " holds a text";
      }
    }
  }
}

TEST(PhraseTable, TranslationsKeepBreaksQuotesBlanksAndColons) {
  for (const int row : UsedPhraseRows()) {
    const std::string_view english = PhraseIn(row, kLanguageEnglish);
    for (int language = 1; language < kLanguageCount; ++language) {
      const std::string_view text = PhraseIn(row, language);
      // The pairs "\n\r" are counted as well as each character, so a translation must also keep
      // each break pair together and in that order.
      EXPECT_EQ(Count(text, "\n\r"), Count(english, "\n\r")) << Where(row, language);
      EXPECT_EQ(Count(text, "\n"), Count(english, "\n")) << Where(row, language);
      EXPECT_EQ(Count(text, "\r"), Count(english, "\r")) << Where(row, language);
      EXPECT_EQ(Count(text, "\""), Count(english, "\"")) << Where(row, language);
      EXPECT_EQ(Count(text, "%"), Count(english, "%")) << Where(row, language);
      // Texts are joined to names, numbers and other rows at their ends.
      EXPECT_EQ(LeadingBlanks(text), LeadingBlanks(english)) << Where(row, language);
      // The number of leading blanks must match exactly. For trailing blanks only whether there
      // are any must match.
      EXPECT_EQ(TrailingBlanks(text) > 0, TrailingBlanks(english) > 0) << Where(row, language);
      EXPECT_EQ(EndsWithColon(text), EndsWithColon(english)) << Where(row, language);
    }
  }
}

TEST(PhraseTable, TranslationsFitWhereTheEnglishFits) {
  for (const int row : UsedPhraseRows()) {
    const std::string& kind = Sources().at(row).kind;
    const int english = DisplayColumns(PhraseIn(row, kLanguageEnglish));
    for (int language = 1; language < kLanguageCount; ++language) {
      EXPECT_LE(DisplayColumns(PhraseIn(row, language)), AllowedColumns(kind, english))
          << Where(row, language) << " is too long for a " << kind;
    }
  }
}

TEST(PhraseTable, ClubListHeadersKeepTheColumnsOfTheFixedPitchList) {
  // The header stands over fixed-pitch lines: name (20), four blanks, rounds, four
  // blanks, score. Every language keeps the English width so the columns line up.
  for (const int row : {kPhraseClubHeaderScore, kPhraseClubHeaderRating}) {
    for (int language = 0; language < kLanguageCount; ++language) {
      // English is held to 39 columns as well, so the width stays the same across all languages.
      EXPECT_EQ(DisplayColumns(PhraseIn(row, language)), 39) << Where(row, language);
    }
  }
}

TEST(PhraseTable, NamesStayTheSameInEveryLanguage) {
  for (const int row :
       {kPhraseFaceDoods, kPhraseFaceShakespeare, kPhraseDefaultPlayerName, kPhraseQovs}) {
    for (int language = 0; language < kLanguageCount; ++language) {
      EXPECT_EQ(PhraseIn(row, language), PhraseIn(row, kLanguageEnglish)) << Where(row, language);
    }
  }
  for (int language = 0; language < kLanguageCount; ++language) {
    // The quoted name must appear, quotes included, in every language's caption.
    EXPECT_NE(PhraseIn(kPhraseClubCaption, language).find("\"VELDRA GAMES\""),
              std::string_view::npos)
        << Where(kPhraseClubCaption, language);
    EXPECT_NE(PhraseIn(kPhraseTransferQovs, language).find("Qovs"), std::string_view::npos)
        << Where(kPhraseTransferQovs, language);
  }
}

}  // namespace
}  // namespace meldora
