/*
 * Tests the options file of 35 CRLF lines. ParseOptions reads the lines in order into an Options
 * value. Anything missing or out of range, and everything after the first line that stops reading,
 * keeps its DefaultOptions value. A failed number conversion goes to an optional callback and ends
 * the reading. FormatOptions writes every value back with the service addresses enciphered, and
 * SaveOptions and LoadOptions do the same against a file on disk. Most cases start from BaseLines,
 * the default file byte for byte, change one line, and compare fields or whole Options values with
 * operator==.
 */
#include "storage/options_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "storage/file_bytes.h"
#include "storage/service_cipher.h"
#include "temp_dir.h"

namespace meldora {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// The default player name given to every parse and to every DefaultOptions call.
constexpr const char* kMrX = "Mr.X";

// A complete file holding the default values.
std::vector<std::string> BaseLines() {
  // Tests address these lines by 1-based number, so line N is index N-1; the lines in angle
  // brackets are section headers. The service lines go through the cipher, so the file holds the
  // default addresses only in enciphered form.
  return {"<# General>",
          "011110141RL010020000",
          "<# Cards>",
          "0",
          "<# Decks>",
          "000",
          "<# Individual>",
          "1#####",
          "<# Fonts>",
          "Comic Sans MS",
          "Comic Sans MS",
          "FixedSys",
          "Courier New",
          "100",
          "100",
          "100",
          "100",
          "<# IP & Port>",
          "127.0.0.1",
          "25666",
          "<# Background>",
          "020",
          "<# Name Of Player>",
          "Mr.X",
          "<# World Top Ten>",
          EncipherServiceAddress(DefaultWorldRecordsService()),
          "Incognito",
          "1-001",
          "Moscow",
          "M",
          EncipherServiceAddress(DefaultWorldService()),
          "<# Save Games as GIF>",
          "\xEB",
          "1",
          "1000"};
}

// Replaces one 1-based line of the default file, e.g. WithLine(2, "1") changes only the general
// line, and joins the lines with CRLF.
std::string WithLine(int line, const std::string& text) {
  auto l = BaseLines();
  l[line - 1] = text;
  return JoinLinesCrLf(l);
}

TEST(OptionsFile, MissingFileGivesDefaults) {
  TempDir dir;
  // Without a file, LoadOptions gives the defaults except that both statistics flags are false.
  Options o = LoadOptions(dir / kOptionsFileName, kMrX);
  // Without a file the start is not counted yet and the like not sent; everything else is
  // the default.
  EXPECT_FALSE(o.StatsReported);
  EXPECT_FALSE(o.StatsSent);
  // The two flags are set to the defaults' values so that the whole-struct comparison checks
  // everything else.
  o.StatsReported = o.StatsSent = true;
  EXPECT_EQ(o, DefaultOptions(kMrX));
  EXPECT_EQ(o.Language, 0);
  EXPECT_TRUE(o.SoundOn && o.MusicOn);
  EXPECT_EQ(o.FlightSpeed, 4);
  EXPECT_EQ(o.WindowSize, 1);
  EXPECT_EQ(o.CardFaces, 0);
  EXPECT_EQ(o.CardBacks, 0);
  EXPECT_EQ(o.Background, 2);
  EXPECT_EQ(o.BackgroundColour, 0);
  EXPECT_EQ(o.FontSpecial1, "FixedSys");
  EXPECT_EQ(o.ScaleLarge, 100);
  EXPECT_EQ(o.ServerIp, "127.0.0.1");
  EXPECT_EQ(o.ServerPort, "25666");
  EXPECT_EQ(o.PlayerName, "Mr.X");
  EXPECT_EQ(o.AceValue, 1);
}

// All four combinations of the two statistics flags must survive a save and a load, unlike the
// missing-file case, where both come back false.
TEST(OptionsFile, AFileKeepsItsStatisticsFlags) {
  for (bool reported : {false, true})
    for (bool sent : {false, true}) {
      Options o = DefaultOptions(kMrX);
      o.StatsReported = reported;
      o.StatsSent = sent;
      TempDir dir;
      ASSERT_EQ(SaveOptions(dir / kOptionsFileName, o, true), SaveOptionsStatus::Saved);
      Options back = LoadOptions(dir / kOptionsFileName, kMrX);
      EXPECT_EQ(back.StatsReported, reported);
      EXPECT_EQ(back.StatsSent, sent);
    }
}

// A default address with one trailing slash added reads back as the default without it.
TEST(OptionsFile, ServiceDefaultsWithTheirFormerTrailingSlashReadAsToday) {
  Options o = DefaultOptions(kMrX);
  o.WorldRecordsService = DefaultWorldRecordsService() + "/";
  o.WorldService = DefaultWorldService() + "/";
  Options back = ParseOptions(FormatOptions(o), kMrX);
  EXPECT_EQ(back.WorldRecordsService, DefaultWorldRecordsService());
  EXPECT_EQ(back.WorldService, DefaultWorldService());
  EXPECT_EQ(DefaultWorldRecordsService(), "http://127.0.0.1:8062/records");
  EXPECT_EQ(DefaultWorldService(), "http://127.0.0.1:8062/stats");
  // Any other address stays as written.
  o.WorldRecordsService = "http://club.example/records/";
  EXPECT_EQ(ParseOptions(FormatOptions(o), kMrX).WorldRecordsService,
            "http://club.example/records/");
}

TEST(OptionsFile, DefaultsAreWrittenByteForByte) {
  // Formatting the defaults must give exactly the base file. The name argument "x" does not show
  // in the result, because the file's own name line is read.
  EXPECT_EQ(FormatOptions(DefaultOptions(kMrX)), JoinLinesCrLf(BaseLines()));
  EXPECT_EQ(ParseOptions(JoinLinesCrLf(BaseLines()), "x"), DefaultOptions(kMrX));
}

// With only 34 lines the whole file is ignored, so even the changed general and card lines give
// defaults. With 35 or more lines the card line is read, and lines after the 35th are ignored.
TEST(OptionsFile, FileOfThirtyFourLinesIsIgnored) {
  auto l = BaseLines();
  l[1] = "1";
  l[3] = "31";
  l.pop_back();
  EXPECT_EQ(ParseOptions(JoinLinesCrLf(l), kMrX), DefaultOptions(kMrX));
  l.push_back("1000");
  l.push_back("extra lines are ignored");
  EXPECT_EQ(ParseOptions(JoinLinesCrLf(l), kMrX).CardFaces, 31);
}

// One line changed from the default file, and what must follow.
struct LineCase {
  // name labels the generated test, line is the 1-based line replaced, and check inspects the
  // parsed Options.
  const char* name;
  int line;
  std::string text;
  std::function<void(const Options&)> check;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class OptionsLine : public ::testing::TestWithParam<LineCase> {};

// None of these cases may report a conversion error; only the check decides what was read.
TEST_P(OptionsLine, Reads) {
  const LineCase& c = GetParam();
  std::vector<OptionsConversionError> errors;
  Options o = ParseOptions(WithLine(c.line, c.text), kMrX,
                           [&](const OptionsConversionError& e) { errors.push_back(e); });
  EXPECT_TRUE(errors.empty());
  c.check(o);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionsLine,
    ::testing::Values(
        LineCase{"GeneralLineOfOneCharacter", 2, "1",
                 [](const Options& o) {
                   // A one-character general line sets only the language, and every other general
                   // switch keeps its default.
                   Options want = DefaultOptions(kMrX);
                   want.Language = 1;
                   EXPECT_EQ(o, want);
                 }},
        LineCase{"SoundOffMusicOn", 2, "03",
                 [](const Options& o) { EXPECT_TRUE(!o.SoundOn && o.MusicOn); }},
        LineCase{"RadioListFromDisk", 2, "011110141RL110020000",
                 [](const Options& o) { EXPECT_FALSE(o.RadioListFromServer); }},
        LineCase{"GeneralSwitches", 2, "9210210 6 #1211311",  // short line: G19, G20 stay
                 [](const Options& o) {
                   // The general line is read one character per option: 1 language, 2 sound and
                   // music, 4 flying cards, 5 club column, 6 multiplayer, 7 red cursor, 8 flight
                   // speed, 9 window size, 10–11 statistics flags, 12 radio list, 13–18 colours
                   // and designs. This line has 18 characters.
                   EXPECT_EQ(o.Language, 9);
                   EXPECT_TRUE(o.SoundOn && !o.MusicOn);
                   EXPECT_FALSE(o.FlyingCards);
                   EXPECT_EQ(o.ClubColumn, 2);
                   EXPECT_TRUE(o.Multiplayer);
                   EXPECT_FALSE(o.RedCursor);
                   EXPECT_EQ(o.FlightSpeed, 4);  // blank keeps the default
                   EXPECT_EQ(o.WindowSize, 1);   // 6 is not a size
                   // A blank at position 10 and '#' at 11 both read as false, where the default
                   // file has R and L there.
                   EXPECT_FALSE(o.StatsReported);
                   EXPECT_FALSE(o.StatsSent);
                   EXPECT_FALSE(o.RadioListFromServer);
                   EXPECT_EQ(o.TitleColour, 2);
                   EXPECT_TRUE(o.NewButtons);
                   EXPECT_TRUE(o.AuxPurple);
                   EXPECT_EQ(o.AuxGrey, 3);
                   EXPECT_EQ(o.MainMenuDesign, 1);
                   EXPECT_EQ(o.TableDesign, 1);
                   EXPECT_FALSE(o.SaluteButtons);
                 }},
        LineCase{"BackFamilyAndAlwaysOne", 6, "121",
                 [](const Options& o) {
                   EXPECT_EQ(o.CardBacks, 12);
                   EXPECT_TRUE(o.BackFixed);
                 }},
        LineCase{"AcesElevenPoints", 8, "2#####",
                 [](const Options& o) { EXPECT_EQ(o.AceValue, 11); }},
        LineCase{"BackgroundTenColourOne", 22, "101",
                 [](const Options& o) {
                   EXPECT_EQ(o.Background, 10);
                   EXPECT_EQ(o.BackgroundColour, 1);
                 }},
        LineCase{"CountryOutsideItsContinent", 28, "2-052",
                 [](const Options& o) {
                   EXPECT_EQ(o.WorldCountry, "1-001");
                   EXPECT_EQ(o.WorldCity, "Moscow");
                 }},
        LineCase{"CountryAtTheEndOfItsContinent", 28, "6-054",
                 [](const Options& o) { EXPECT_EQ(o.WorldCountry, "6-054"); }},
        LineCase{"CountryNotANumber", 28, "3-0x1",
                 [](const Options& o) { EXPECT_EQ(o.WorldCountry, "1-001"); }},
        LineCase{"SexOtherThanMOrW", 30, "X", [](const Options& o) { EXPECT_EQ(o.WorldSex, 'M'); }},
        LineCase{"SexW", 30, "Woman", [](const Options& o) { EXPECT_EQ(o.WorldSex, 'W'); }},
        LineCase{"GifSaveByteE8", 33, "\xE8", [](const Options& o) { EXPECT_TRUE(o.GifSave); }},
        LineCase{"GifSaveOtherByte", 33, "\xE9", [](const Options& o) { EXPECT_FALSE(o.GifSave); }},
        LineCase{"GifSaveEmptyLine", 33, "", [](const Options& o) { EXPECT_FALSE(o.GifSave); }},
        LineCase{"GifSaveE8Twice", 33, "\xE8\xE8",
                 [](const Options& o) { EXPECT_FALSE(o.GifSave); }},
        LineCase{"NickCut", 27, "ABCDEFGHIJKLMNOP",
                 [](const Options& o) { EXPECT_EQ(o.WorldNick, "ABCDEFGHIJKL"); }},
        LineCase{"OutOfRangeKeepsDefault", 4, "48",
                 [](const Options& o) { EXPECT_EQ(o.CardFaces, 0); }},
        LineCase{"LeadingBlanksConvert", 14, " 120",
                 [](const Options& o) { EXPECT_EQ(o.ScaleLarge, 120); }},
        LineCase{"DamagedServiceAddressKeepsDefault", 26, "ZZ",
                 [](const Options& o) {
                   EXPECT_EQ(o.WorldRecordsService, DefaultWorldRecordsService());
                   EXPECT_EQ(o.WorldNick, "Incognito");
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Where reading stops: everything from that line on keeps its default.
TEST(OptionsFile, ReadingStopsAtTheFirstBrokenLink) {
  // Each value is placed at a known line. Every Break names a line to damage and says which of the
  // later values must still be read.
  auto l = BaseLines();
  l[3] = "7";       // read before the break
  l[7] = "2#####";  // aces 11: read before the break only if line 6 is long enough
  l[9] = "Arial";
  l[23] = "Someone";
  struct Break {
    int line;
    std::string text;
    bool aces11, arial, someone;
  };
  for (const Break& b : {Break{6, "12", false, false, false}, Break{10, "A", true, false, false},
                         Break{15, "", true, true, false}, Break{18, "", true, true, false},
                         Break{21, "", true, true, false}, Break{23, "", true, true, false},
                         Break{26, "", true, true, true}}) {
    auto cut = l;
    cut[b.line - 1] = b.text;
    cut[29] = "W";
    Options o = ParseOptions(JoinLinesCrLf(cut), kMrX);
    SCOPED_TRACE(b.line);
    EXPECT_EQ(o.CardFaces, 7);
    EXPECT_EQ(o.AceValue == 11, b.aces11);
    EXPECT_EQ(o.FontLarge == "Arial", b.arial);
    EXPECT_EQ(o.PlayerName == "Someone", b.someone);
    EXPECT_EQ(o.WorldSex, 'M');
  }
}

TEST(OptionsFile, ConversionFailureIsReportedAndEndsReading) {
  struct Case {
    int line;
    std::string text;
    std::string reported;
  };
  for (const Case& c :
       {Case{14, "1x0", "1x0"}, Case{4, "", ""}, Case{2, "011110141RL0x0020000", "x"},
        Case{22, "0A0", "0A"}, Case{35, "fast", "fast"}}) {
    auto l = BaseLines();
    l[9] = "Arial";
    l[33] = "2";
    l[c.line - 1] = c.text;
    std::vector<OptionsConversionError> errors;
    Options o = ParseOptions(JoinLinesCrLf(l), kMrX,
                             [&](const OptionsConversionError& e) { errors.push_back(e); });
    SCOPED_TRACE(c.line);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, c.line);
    EXPECT_EQ(errors[0].text, c.reported);
    EXPECT_EQ(o.FontLarge == "Arial", c.line > 10);
    EXPECT_EQ(o.GifCapture == 2, c.line > 34);
  }
}

// ResetFontNames puts the four font names back to their defaults but leaves all four scales as
// read.
TEST(OptionsFile, FontNamesResetAtStartKeepScales) {
  auto l = BaseLines();
  for (int i = 10; i <= 13; ++i) l[i - 1] = "Arial";
  for (int i = 14; i <= 17; ++i) l[i - 1] = "120";
  Options o = ParseOptions(JoinLinesCrLf(l), kMrX);
  EXPECT_EQ(o.FontSmall, "Arial");
  ResetFontNames(o);
  EXPECT_EQ(o.FontLarge, "Comic Sans MS");
  EXPECT_EQ(o.FontSmall, "Comic Sans MS");
  EXPECT_EQ(o.FontSpecial1, "FixedSys");
  EXPECT_EQ(o.FontSpecial2, "Courier New");
  EXPECT_EQ(o.ScaleLarge, 120);
  EXPECT_EQ(o.ScaleSpecial2, 120);
}

TEST(OptionsFile, WriteThenReadGivesEveryValueBack) {
  Options o = DefaultOptions(kMrX);
  o.Language = 7;
  o.SoundOn = false;
  o.MusicOn = true;
  o.GifAnimation = false;
  o.FlyingCards = false;
  o.ClubColumn = 2;
  o.Multiplayer = true;
  o.RedCursor = false;
  o.FlightSpeed = 6;
  o.WindowSize = 5;
  o.StatsReported = false;
  o.StatsSent = false;
  o.RadioListFromServer = false;
  o.TitleColour = 7;
  o.NewButtons = true;
  o.AuxPurple = true;
  o.AuxGrey = 3;
  o.MainMenuDesign = 1;
  o.TableDesign = 1;
  o.SaluteButtons = true;
  o.SaluteCards = true;
  o.CardFaces = 47;
  o.CardBacks = 9;
  o.BackFixed = true;
  o.AceValue = 11;
  o.FontLarge = "Arial";
  o.FontSmall = "Verdana";
  o.FontSpecial1 = "Tahoma";
  o.FontSpecial2 = "Impact";
  o.ScaleLarge = 50;
  o.ScaleSmall = 150;
  o.ScaleSpecial1 = 77;
  o.ScaleSpecial2 = 120;
  o.ServerIp = "192.168.0.7";
  o.ServerPort = "31000";
  o.Background = 10;
  o.BackgroundColour = 6;
  o.PlayerName = "\xC8\xE2\xE0\xED";  // a Cyrillic name in 1251
  o.WorldRecordsService = "https://records.example/top";
  o.WorldNick = "Nick";
  o.WorldCountry = "4-014";
  o.WorldCity = "Tver";
  o.WorldSex = 'W';
  o.WorldService = "https://stats.example/s";
  o.GifSave = true;
  o.GifCapture = 2;
  o.GifDelay = 5000;

  TempDir dir;
  ASSERT_EQ(SaveOptions(dir / kOptionsFileName, o, true), SaveOptionsStatus::Saved);
  const std::string bytes = ReadBytes(dir / kOptionsFileName);
  EXPECT_EQ(SplitLines(bytes).size(), 35u);
  EXPECT_EQ(bytes.find("records.example"), std::string::npos);  // kept enciphered
  // A full save and load gives back every field, statistics flags included, because the file
  // carries them.
  EXPECT_EQ(LoadOptions(dir / kOptionsFileName, kMrX), o);

  // On reading, the nick is cut to 12 characters and the city to 15, so longer values do not
  // survive a round trip.
  o.WorldNick = "ThirteenChars";
  o.WorldCity = "Sixteen-letters!";
  Options back = ParseOptions(FormatOptions(o), kMrX);
  EXPECT_EQ(back.WorldNick, "ThirteenChar");
  EXPECT_EQ(back.WorldCity, "Sixteen-letters");
}

// '#' is written where a value has no character of its own. Language 12, club column 3, flight
// speed 0 and a false stats-reported flag show as '#' at positions 1, 5, 8 and 10.
TEST(OptionsFile, GeneralLineMarksUnmatchedValues) {
  Options o = DefaultOptions(kMrX);
  o.Language = 12;
  o.ClubColumn = 3;
  o.StatsReported = false;
  o.FlightSpeed = 0;
  EXPECT_EQ(SplitLines(FormatOptions(o))[1], "#111#01#1#L010020000");
}

// With the check flag false, SaveOptions returns Refused and the existing bytes stay as they were.
TEST(OptionsFile, NothingIsWrittenAfterAFailedClubCheck) {
  TempDir dir;
  WriteBytes(dir / kOptionsFileName, "the user's file");
  EXPECT_EQ(SaveOptions(dir / kOptionsFileName, DefaultOptions(kMrX), false),
            SaveOptionsStatus::Refused);
  EXPECT_EQ(ReadBytes(dir / kOptionsFileName), "the user's file");
}

// A missing parent folder is not created, and the save reports Failed.
TEST(OptionsFile, UnwritableFolderFails) {
  TempDir dir;
  EXPECT_EQ(SaveOptions(dir / "no-such-folder" / kOptionsFileName, DefaultOptions(kMrX), true),
            SaveOptionsStatus::Failed);
}

// The enciphered form holds no "http" and deciphers to the same bytes, bytes above 127 included.
// The strings ABC and G0 give no result.
TEST(ServiceCipher, RoundTripAndRejects) {
  const std::string plain = "http://127.0.0.1:8062/records/?a=\xE8";
  const std::string c = EncipherServiceAddress(plain);
  EXPECT_EQ(c.find("http"), std::string::npos);
  EXPECT_EQ(DecipherServiceAddress(c), plain);
  EXPECT_FALSE(DecipherServiceAddress("ABC"));
  EXPECT_FALSE(DecipherServiceAddress("G0"));
}

}  // namespace
}  // namespace meldora
