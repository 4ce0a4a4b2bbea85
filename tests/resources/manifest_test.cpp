// The program's own resource module, as the build packs it, checked against the manifest and
// against what the drawing code relies on.
#include <gtest/gtest.h>

#include "resource_files.h"

namespace meldora::testing {
namespace {

using Entry = ManifestEntry;

// Reads the packed archive once for the whole suite and shares the resulting map among all its
// tests.
class ResourceModuleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The map is keyed by "kind/name" and is allocated in SetUpTestSuite and freed in
    // TearDownTestSuite.
    module_ = new std::map<std::string, Bytes>(
        ReadArchive(std::string(MELDORA_BINARY_DIR) + "/resources/meldora.res"));
  }
  static void TearDownTestSuite() {
    delete module_;
    module_ = nullptr;
  }
  static const Bytes* Find(const std::string& kind, const std::string& name) {
    auto it = module_->find(kind + "/" + name);
    return it == module_->end() ? nullptr : &it->second;
  }
  // Chooses the BMP decoder when the data is detected as BMP and the PNG decoder otherwise; a
  // missing or undecodable picture adds a non-fatal failure and returns empty Pixels, so the
  // caller's size assertions then fail.
  static Pixels Picture(const std::string& kind, const std::string& name) {
    const Bytes* data = Find(kind, name);
    if (!data) {
      ADD_FAILURE() << kind << "/" << name << " is missing";
      return {};
    }
    auto px = DetectFormat(*data) == FileFormat::Bmp ? DecodeBmp(*data) : DecodePng(*data);
    if (!px) {
      ADD_FAILURE() << kind << "/" << name << " does not decode";
      return {};
    }
    return *px;
  }
  static std::map<std::string, Bytes>* module_;
};
std::map<std::string, Bytes>* ResourceModuleTest::module_ = nullptr;

TEST_F(ResourceModuleTest, EveryManifestEntryIsPackedWithItsKindSizeFormatAndAlpha) {
  auto manifest = ReadManifest();
  // A lower bound on the entry count catches a manifest that was read as empty or partly read.
  ASSERT_GT(manifest.size(), 300u) << "the manifest could not be read";
  ASSERT_FALSE(module_->empty()) << "the module could not be read";
  for (const Entry& e : manifest) {
    SCOPED_TRACE(e.kind + "/" + e.name);
    const Bytes* data = Find(e.kind, e.name);
    ASSERT_NE(data, nullptr) << "not in the module";
    EXPECT_EQ(FormatName(DetectFormat(*data)), e.format);
    // A negative width marks an entry that is not a picture, so only its kind and format are
    // checked.
    if (e.width < 0) continue;
    auto info = ReadPictureInfo(*data);
    ASSERT_TRUE(info.has_value()) << "unreadable picture header";
    EXPECT_EQ(info->width, e.width);
    EXPECT_EQ(info->height, e.height);
    // Alpha is required only when the manifest asks for it; entries without the flag may have
    // alpha or not.
    if (e.alpha) {
      EXPECT_TRUE(info->alpha) << "needs a PNG with alpha";
    }
  }
}

TEST_F(ResourceModuleTest, EveryCardStemHasANormalBitmapAndALargePicture) {
  // Four suits times thirteen ranks give 52 stems such as "Ch02", whose large pictures are named
  // "Ch02B".
  for (const char* suit : {"Ch", "Bu", "Kr", "Pi"}) {
    for (const char* rank :
         {"02", "03", "04", "05", "06", "07", "08", "09", "10", "2J", "3Q", "4K", "5A"}) {
      std::string stem = std::string(suit) + rank;
      SCOPED_TRACE(stem);
      Pixels small = Picture("BITMAP", stem);
      ASSERT_EQ(small.width, 69);
      ASSERT_EQ(small.height, 94);
      // The bitmap is the inside of the card: white paper up to the frame the drawer adds.
      EXPECT_EQ(small.Rgb(34, 2), 0xFFFFFFu);
      Pixels large = Picture("RCDATA", stem + "B");
      ASSERT_EQ(large.width, 146);
      ASSERT_EQ(large.height, 198);
      // Rounded corners are transparent, the card itself opaque.
      EXPECT_EQ(large.Alpha(0, 0), 0);
      EXPECT_EQ(large.Alpha(145, 197), 0);
      EXPECT_EQ(large.Alpha(73, 99), 255);
      EXPECT_EQ(large.Alpha(73, 0), 255);
    }
  }
}

TEST_F(ResourceModuleTest, KeyedBitmapsStandOnTheirTransparentColour) {
  struct Case {
    const char* name;
    std::uint32_t key;
    int width;
  };
  for (const Case& c :
       {Case{"Cher", 0xC0C0C0, 20}, Case{"Bubi", 0xC0C0C0, 20}, Case{"Kres", 0xC0C0C0, 20},
        Case{"Piki", 0xC0C0C0, 20}, Case{"ImageList2", 0x008000, 120}}) {
    SCOPED_TRACE(c.name);
    Pixels px = Picture("BITMAP", c.name);
    ASSERT_EQ(px.width, c.width);
    // Both the top-left and the bottom-right pixel must carry the key colour.
    EXPECT_EQ(px.Rgb(0, 0), c.key);
    EXPECT_EQ(px.Rgb(px.width - 1, px.height - 1), c.key);
    int drawn = 0;
    for (int y = 0; y < px.height; ++y)
      for (int x = 0; x < px.width; ++x) drawn += px.Rgb(x, y) != c.key;
    // More than a sixth of the pixels must differ from the key, using integer division of the
    // area.
    EXPECT_GT(drawn, px.width * px.height / 6) << "hardly anything drawn";
  }
}

TEST_F(ResourceModuleTest, OldButtonMiddleIsTheGradientTableOfHeightThirty) {
  // The drawn middle of a 30-pixel button and the picture slice must be the same colours,
  // or a button shows seams where the caps meet the middle.
  const std::uint32_t rows[29] = {0x800000, 0x110000, 0x875B5B, 0xE8ADAD, 0xDFA3A3, 0xD79999,
                                  0xCF9191, 0xC88888, 0xC27F7F, 0xBC7575, 0xB86C6C, 0xB46363,
                                  0xB25959, 0xB05050, 0x982424, 0x880000, 0x900000, 0x990000,
                                  0xA10000, 0xAA0000, 0xB20000, 0xBB0000, 0xC30000, 0xCC0000,
                                  0xD40000, 0xDD0000, 0xE50000, 0xEE0000, 0x800000};
  Pixels middle = Picture("RCDATA", "R29_2");
  // The table has exactly 29 rows, so the middle slice must match its height.
  ASSERT_EQ(middle.height, 29);
  Pixels cap = Picture("RCDATA", "R29_L");
  for (int y = 0; y < 29; ++y) {
    EXPECT_EQ(middle.Rgb(0, y), rows[y]) << "row " << y;
    // Column 1 must be fully opaque on every row.
    EXPECT_EQ(middle.Alpha(1, y), 255);
  }
  // The cap's inner column carries the same rows, so the join is invisible.
  for (int y = 3; y < 26; ++y) EXPECT_EQ(cap.Rgb(7, y), rows[y]) << "cap row " << y;
  EXPECT_EQ(cap.Alpha(0, 0), 0);
}

TEST_F(ResourceModuleTest, CursorsHaveHotSpotsInsideTheirFramesAndAnimatedOnesADelay) {
  for (auto [kind, name] : {std::pair{"CURSOR", "CURARROW"},
                            {"ANICURSOR", "CURHAND"},
                            {"ANICURSOR", "CURWAIT"},
                            {"ANICURSOR", "CUREDIT"}}) {
    SCOPED_TRACE(name);
    const Bytes* data = Find(kind, name);
    ASSERT_NE(data, nullptr);
    auto info = ReadPictureInfo(*data);
    ASSERT_TRUE(info && info->alpha);
    // The width must be a whole multiple of the height, so the strip divides into square frames.
    EXPECT_EQ(info->width % info->height, 0) << "frames must be square";
    auto text = PngText(*data);
    int x = -1, y = -1;
    // Reads "x,y" from the PNG text entry; a missing entry becomes an empty string, and sscanf
    // then does not return 2.
    ASSERT_EQ(std::sscanf(text["hotspot"].c_str(), "%d,%d", &x, &y), 2);
    // The bound is the height, so the hot spot must lie inside the first frame.
    EXPECT_TRUE(x >= 0 && y >= 0 && x < info->height && y < info->height);
    if (std::string(kind) == "ANICURSOR") {
      EXPECT_GT(info->width / info->height, 1);
      EXPECT_GT(std::atoi(text["delay"].c_str()), 0);
    }
    Pixels px = Picture(kind, name);
    // Since x is below the frame size, this samples the first frame at the hot spot.
    EXPECT_GT(px.Alpha(x, y), 0) << "the hot spot should lie on the drawn cursor";
  }
}

TEST_F(ResourceModuleTest, FlagListsHoldOneFlagPerCountryNumber) {
  // Countries of each continent, number 0 ("Unknown") included.
  for (auto [name, count] : {std::pair{"ILEuro", 49},
                             {"ILAsia", 52},
                             {"ILNAme", 36},
                             {"ILSAme", 15},
                             {"ILOcea", 24},
                             {"ILAfri", 55}}) {
    SCOPED_TRACE(name);
    Pixels px = Picture("RCDATA", name);
    EXPECT_LE(px.height, 18) << "must fit a list item of height 18";
    // Flags are 20 pixels wide and placed side by side, so for example the 49 European entries
    // need 980 pixels.
    EXPECT_EQ(px.width, count * 20);
  }
}

TEST_F(ResourceModuleTest, SoundsAreShortCleanPcm) {
  for (const char* name :
       {"WOpenFo", "WWrongs", "WToMenK", "WKoGutX", "WHodsDo", "WTasoKo", "WPlMore", "WKoloNo",
        "WKoBads", "WKoBadX", "WFiBads", "WFiBest", "WFiGood", "WKoGood", "STimerA", "STimerB"}) {
    SCOPED_TRACE(name);
    const Bytes* data = Find("RCDATA", name);
    ASSERT_NE(data, nullptr);
    auto wav = ReadWav(*data);
    // ReadWav gives a value only for 16-bit PCM, which is why the checks below can read its length
    // and peak.
    ASSERT_TRUE(wav.has_value()) << "not a 16-bit PCM wave";
    EXPECT_GT(wav->seconds, 0.03);
    EXPECT_LT(wav->seconds, 3.0);
    // The peak must stay under 32000, just below the 16-bit maximum of 32767, and above 8000.
    EXPECT_LT(wav->peak, 32000) << "clipped";
    EXPECT_GT(wav->peak, 8000) << "too quiet";
  }
  // A countdown tick must end well within its second.
  EXPECT_LT(ReadWav(*Find("RCDATA", "STimerA"))->seconds, 0.5);
}

TEST_F(ResourceModuleTest, SongIsAMinuteOrTwoOfGeneralMidi) {
  const Bytes* data = Find("RCDATA", "MidiSong");
  ASSERT_NE(data, nullptr);
  // MidiSeconds gives no value for data it cannot read as MIDI.
  auto seconds = MidiSeconds(*data);
  ASSERT_TRUE(seconds.has_value()) << "not a readable MIDI file";
  EXPECT_GE(*seconds, 60.0);
  EXPECT_LE(*seconds, 150.0);
}

}  // namespace
}  // namespace meldora::testing
