// Face families read from a resource library beside the program.
#include <gtest/gtest.h>

#include "../support/fake_library.h"
#include "game/cards.h"
#include "ui/card_families.h"
#include "ui/card_images.h"

namespace meldora {
namespace {

// Writes the faces (and suit glyphs) of a family into library A: plain white pictures.
void AddFamily(meldora::testing::FakeLibraryFolder& folder, int family, std::string_view suffix,
               int w, int h) {
  const FaceFamily& f = FaceFamilyOf(family);
  Bitmap white(w, h, Rgb(255, 255, 255));
  white.SetHasAlpha(true);
  for (int k = 1; k <= 52; ++k) {
    const TStr2 card = CardOfNumber(k);
    std::string_view code = f.Code;
    if ((card.Rank >= '2' && card.Rank <= '9') || card.Rank == '1') code = f.Spots;
    if (card.Rank == kAceRank) code = f.Aces;
    folder.Png(CardPictureName(card) + std::string(code) + std::string(suffix), white);
  }
  for (const char* glyph : {"Cher", "Bubi", "Kres", "Piki"}) {
    folder.Png(glyph + std::string(f.Glyphs), Bitmap(20, 20, Rgb(255, 255, 255)));
    folder.Png(glyph + std::string(f.Glyphs) + "B", Bitmap(40, 40, Rgb(255, 255, 255)));
  }
}

TEST(CardLibraries, FacesOfALibraryCarryTheInvertedEllipse) {
  meldora::testing::FakeLibraryFolder folder;
  AddFamily(folder, 24, "", 69, 94);
  folder.Write(kLibraryCardsA);
  CardImages images;
  std::vector<std::string> notices;
  images.SetNotice([&](const std::string& line) { notices.push_back(line); });
  images.SetCardScale(1.0);
  Options o;
  o.CardFaces = 24;  // "Doods", from library A
  EXPECT_TRUE(images.LoadFaces(o));
  EXPECT_TRUE(notices.empty());
  EXPECT_EQ(o.CardFaces, 24);
  const Bitmap& face = *images.FaceImage(CardFromAscii("Jh"));
  EXPECT_EQ(face.Get(40, 30), Rgb(0, 0, 0));      // inside the ellipse (10, 10)-(84, 59)
  EXPECT_EQ(face.Get(5, 5), Rgb(255, 255, 255));  // outside it
  EXPECT_EQ(face.Get(40, 80), Rgb(255, 255, 255));
  EXPECT_EQ(face.Get(68, 30), Rgb(0, 0, 0));  // the box is clipped to the picture
}

TEST(CardLibraries, NarrowFacesWithoutLibraryBReturnToTheClassicFamilies) {
  meldora::testing::FakeLibraryFolder folder;
  AddFamily(folder, 30, "B", 126, 198);
  folder.Write(kLibraryCardsA);
  CardImages images;
  std::vector<std::string> notices;
  images.SetNotice([&](const std::string& line) { notices.push_back(line); });
  images.SetCardScale(2.0);
  Options o;
  o.CardFaces = 30;  // narrow, needs the narrow classic backs of library B
  EXPECT_FALSE(images.LoadFaces(o));
  EXPECT_EQ(notices, std::vector<std::string>{"Can`t find the file QovCards06B.dll"});
  EXPECT_EQ(o.CardFaces, 0);
  EXPECT_EQ(o.CardBacks, 0);
  EXPECT_TRUE(images.WideFaces());
  EXPECT_EQ(images.CardCellWidth(), 146);
  EXPECT_EQ(images.FacePicture(CardFromAscii("2h"))->Width(), 146);
}

}  // namespace
}  // namespace meldora
