// The resource libraries the build makes beside the program, read through the game's own
// loaders: every face family equals its art pixel for pixel at the three card sizes (the
// ellipse the loader inverts has been inverted beforehand), and every name the loaders ask
// for is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/cards.h"
#include "platform/file_io.h"
#include "platform/graphics.h"
#include "platform/pictures.h"
#include "platform/resources.h"
#include "ui/card_families.h"
#include "ui/card_images.h"
#include "ui/table_background.h"

namespace meldora {
namespace {

// kBin holds the built program and its libraries. kArt holds the art those libraries were made
// from, in a folder per library.
const std::filesystem::path kBin = std::filesystem::path(MELDORA_BINARY_DIR) / "bin";
const std::filesystem::path kArt = std::filesystem::path(MELDORA_BINARY_DIR) / "resources" /
                                   "libraries";

// The libraries are found beside the program, as the game finds them.
class BuiltLibraries : public ::testing::Test {
 protected:
  // Lookup is pointed at kBin for each test and cleared afterwards, so no other test finds these
  // libraries.
  void SetUp() override { SetLibraryFolders({kBin}); }
  void TearDown() override { SetLibraryFolders({}); }
};

// Returns an empty Bitmap when the file cannot be read or decoded; callers assert non-empty with
// the name.
Bitmap Art(const std::string& library, const std::string& name) {
  auto bytes = ReadWholeFile(kArt / library / "faces" / name);
  if (!bytes) return {};
  auto png = DecodePng(ByteView(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  return png ? std::move(png.Value()) : Bitmap{};
}

std::string LibraryStem(int family) {
  const std::string file = FaceLibrary(family);
  // The last four characters of the library's file name are dropped to give its art folder under
  // kArt.
  return file.substr(0, file.size() - 4);
}

// The family whose own pictures a card of `family` shows (spots and aces may be borrowed).
std::string_view CodeOf(const FaceFamily& f, TStr2 card) {
  // Ranks '2' to '9' and '1' take the spots family, aces take the aces family, and every other
  // rank takes the family's own code.
  if ((card.Rank >= '2' && card.Rank <= '9') || card.Rank == '1') return f.Spots;
  if (card.Rank == kAceRank) return f.Aces;
  return f.Code;
}

class EveryFamily : public BuiltLibraries, public ::testing::WithParamInterface<int> {};

TEST_P(EveryFamily, LoadsAsItsArtAtEverySize) {
  const int family = GetParam();
  const FaceFamily& f = FaceFamilyOf(family);
  // A scale below 1.3 loads the normal faces, read through FaceImage. The larger scales load the
  // big ones, whose art names end in "B" and which are read through FacePicture.
  for (const double scale : {1.0, 1.5, 2.0}) {
    CardImages images;
    std::vector<std::string> notices;
    images.SetNotice([&](const std::string& line) { notices.push_back(line); });
    images.SetCardScale(scale);
    Options o;
    o.CardFaces = family;
    ASSERT_TRUE(images.LoadFaces(o)) << family << " at " << scale;
    // Without notices, and with CardFaces unchanged, the loader took the family as asked instead
    // of falling back.
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(o.CardFaces, family);
    EXPECT_EQ(images.WideFaces(), f.Wide);
    const bool normal = scale < 1.3;
    for (int k = 1; k <= 52; ++k) {
      const TStr2 card = CardOfNumber(k);
      const std::string name =
          CardPictureName(card) + std::string(CodeOf(f, card)) + (normal ? "" : "B");
      const Bitmap art = Art(LibraryStem(family), name);
      ASSERT_FALSE(art.Empty()) << name;
      const Bitmap& loaded = normal ? *images.FaceImage(card) : *images.FacePicture(card);
      ASSERT_EQ(loaded.Width(), art.Width()) << name;
      ASSERT_EQ(loaded.Height(), art.Height()) << name;
      int differing = 0;
      for (int y = 0; y < art.Height(); ++y)
        for (int x = 0; x < art.Width(); ++x) {
          // transparent pixels carry no colour; the normal faces are opaque
          const Pixel a = art.Get(x, y), b = loaded.Get(x, y);
          if (AlphaOf(a) == 0 && AlphaOf(b) == 0) continue;
          // The normal faces are compared on colour alone, because they are opaque. Big faces must
          // match in alpha as well.
          if (normal ? (a & 0xFFFFFF) != (b & 0xFFFFFF) : a != b) ++differing;
        }
      EXPECT_EQ(differing, 0) << name << " at " << scale;
    }
    // the suit glyphs are there: something other than the transparent grey
    for (int s = 1; s <= 4; ++s) {
      int drawn = 0;
      const Bitmap& g = images.Glyph(s);
      for (int y = 0; y < g.Height(); ++y)
        for (int x = 0; x < g.Width(); ++x) drawn += (g.Get(x, y) & 0xFFFFFF) != 0xC0C0C0;
      EXPECT_GT(drawn, 20) << "glyph " << s;
      EXPECT_EQ(images.GlyphPicture(s).Width(), 40) << "glyph " << s;
    }
  }
}

// Families run from 1 to kFaceFamilies - 1 and the tests are named F1, F2 and so on.
INSTANTIATE_TEST_SUITE_P(Families, EveryFamily, ::testing::Range(1, kFaceFamilies),
                         [](const auto& info) { return "F" + std::to_string(info.param); });

TEST_F(BuiltLibraries, TheTwoFrankfurtAndFrenchFamiliesSharingACodeLookDifferent) {
  EXPECT_EQ(FaceFamilyOf(9).Code, FaceFamilyOf(40).Code);
  Bitmap nine, forty;
  for (const int family : {9, 40}) {
    CardImages images;
    images.SetCardScale(1.0);
    Options o;
    o.CardFaces = family;
    ASSERT_TRUE(images.LoadFaces(o));
    (family == 9 ? nine : forty) = *images.FaceImage(CardFromAscii("Kh"));
  }
  int differing = 0;
  for (int y = 0; y < nine.Height(); ++y)
    for (int x = 0; x < nine.Width(); ++x) differing += nine.Get(x, y) != forty.Get(x, y);
  // Sharing a code, the two kings must still differ in more than a quarter of their pixels, so the
  // loader picks the family's own library and not just the code.
  EXPECT_GT(differing, nine.Width() * nine.Height() / 4);
}

TEST_F(BuiltLibraries, EpicDiamondsGlyphIsFloodedInsideItsRing) {
  CardImages images;
  images.SetCardScale(1.0);
  Options o;
  o.CardFaces = 26;
  ASSERT_TRUE(images.LoadFaces(o));
  const Bitmap& g = images.Glyph(2);
  // The corners stay the transparent grey, and more than 10 pixels carry the ring colour.
  EXPECT_EQ(g.Get(0, 0) & 0xFFFFFF, 0xC0C0C0u);
  EXPECT_EQ(g.Get(19, 19) & 0xFFFFFF, 0xC0C0C0u);
  int ring = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ring += (g.Get(x, y) & 0xFFFFFF) == 0xC3C3C3;
  EXPECT_GT(ring, 10);
}

TEST_F(BuiltLibraries, EveryBackFamilyInEveryForm) {
  for (int family = 0; family < kBackFamilies; ++family)
    for (const auto& [faces, scale] : {std::pair{0, 1.0}, {0, 2.0}, {30, 1.5}, {30, 2.0}}) {
      CardImages images;
      std::vector<std::string> notices;
      images.SetNotice([&](const std::string& line) { notices.push_back(line); });
      images.SetCardScale(scale);
      Options o;
      o.CardFaces = faces;
      o.CardBacks = family;
      ASSERT_TRUE(images.LoadFaces(o)) << family;
      EXPECT_TRUE(notices.empty());
      EXPECT_EQ(o.CardBacks, family);
      for (int p = 1; p <= kBackSlots; ++p) {
        // A big back is chosen by setting BackIndex before calling BackPicture. Normal backs are
        // taken by position instead.
        const Bitmap& back = scale < 1.3 ? images.BackImageAt(p) : [&]() -> const Bitmap& {
          images.BackIndex = p;
          return images.BackPicture();
        }();
        // Normal backs are 69 wide. Big backs are 126 wide with face family 30 and 146 wide
        // otherwise.
        EXPECT_EQ(back.Width(), scale < 1.3 ? 69 : (faces == 30 ? 126 : 146));
        // a back is drawn, not the blank that stands in for a missing picture
        int white = 0;
        for (int y = 0; y < back.Height(); ++y)
          for (int x = 0; x < back.Width(); ++x) white += (back.Get(x, y) & 0xFFFFFF) == 0xFFFFFF;
        // Mostly white would be the blank shown for a missing picture, so fewer than half the
        // pixels may be white.
        EXPECT_LT(white, back.Width() * back.Height() / 2) << family << " picture " << p;
      }
    }
}

TEST_F(BuiltLibraries, EveryBackgroundButTheProgramsOwnAtBothSizes) {
  auto library = FindLibrary(kLibraryBackgrounds);
  ASSERT_TRUE(library);
  for (int background = 1; background <= 10; ++background)
    for (int colour = 0; colour <= 6; ++colour)
      for (const int size : {1, 3}) {
        const std::string name = BackgroundPictureName(background, colour, size);
        // Every combination of background, colour and size must be present, except background 2 in
        // colour 0, which the test name calls the program's own.
        EXPECT_EQ(library->Contains(ResourceKind::Jpeg, name), !(background == 2 && colour == 0))
            << name;
      }
  auto small = library->LoadPicture(ResourceKind::Jpeg, "Fon05Re");
  ASSERT_TRUE(small);
  EXPECT_EQ(small->Width(), 760);
  EXPECT_EQ(small->Height(), 500);
}

TEST_F(BuiltLibraries, EveryCardSpokenInEveryLanguage) {
  auto library = FindLibrary(kLibraryVoice);
  ASSERT_TRUE(library);
  for (int language = 0; language < 10; ++language)
    for (int k = 1; k <= 52; ++k) {
      const std::string name = CardVoiceName(CardOfNumber(k), language);
      // This covers 10 languages times 52 cards. Each entry must exceed 1000 bytes and begin with
      // "RIFF", the header of a WAV file.
      auto wave = library->Read(ResourceKind::RawData, name);
      ASSERT_TRUE(wave) << name;
      ASSERT_GT(wave->size(), 1000u) << name;
      EXPECT_EQ(std::string(wave->begin(), wave->begin() + 4), "RIFF") << name;
    }
  EXPECT_TRUE(library->Contains(ResourceKind::RawData, "Ch5AVoiceJap"));
}

TEST_F(BuiltLibraries, GraphicsOfThePurpleDesignsAndTheTouchEffect) {
  auto library = FindLibrary(kLibraryGraphics);
  ASSERT_TRUE(library);
  EXPECT_TRUE(library->LoadPicture(ResourceKind::Jpeg, "BGLilu"));
  auto touch = library->LoadPicture(ResourceKind::RawData, "GTouch");
  ASSERT_TRUE(touch);
  // The touch effect is stored as raw data, yet it loads as a 3000 by 100 picture.
  EXPECT_EQ(touch->Width(), 3000);
  EXPECT_EQ(touch->Height(), 100);
  for (const char* name : {"OptionsEng", "SpeedRus", "Pw", "CountInfo", "HistoryDeu", "EndGameCze",
                           "GFormOptFra", "GFormSpeedSpa", "GFormPwL", "GFormCountL",
                           "GFormHistoryChi", "GFormEndGIta", "GFormOptL", "GFormEndGL"})
    EXPECT_TRUE(library->Contains(ResourceKind::RawData, name)) << name;
  for (const char* name : {"GFormOpt", "GFormSpeed", "GFormPw", "GFormCount", "GFormHistory",
                           "GFormEndG"})
    EXPECT_TRUE(library->Contains(ResourceKind::Jpeg, name)) << name;
}

TEST_F(BuiltLibraries, ThePeripherysFilesAreThere) {
  for (const char* name : {"QovCalendar01.dll", "QovRadio02.dll"}) EXPECT_TRUE(FindLibrary(name));
  // The .rad file is checked with LibraryPresent, not FindLibrary.
  EXPECT_TRUE(LibraryPresent("QovRadio.rad"));
}

}  // namespace
}  // namespace meldora
