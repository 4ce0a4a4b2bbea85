// The card image cache: slots, cell sizes, the back of a deal, the fallbacks of a missing
// library.
#include "ui/card_images.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/resources.h"

namespace meldora {
namespace {

// FaceSlot groups the slots by rank, four suits to a rank, starting with the sixes at 1; for
// example "Th" is the fifth rank counted from six, so 4 × 4 + 1 = 17, and the aces fill 33..36.
TEST(CardImages, FaceSlotsFollowRankThenSuit) {
  const struct {
    const char* card;
    int slot;
  } cases[] = {{"6h", 1},  {"6d", 2},  {"6s", 4},  {"Th", 17}, {"Ah", 33},
               {"As", 36}, {"2h", 41}, {"2s", 44}, {"5s", 56}};
  for (const auto& c : cases) EXPECT_EQ(FaceSlot(CardFromAscii(c.card)), c.slot) << c.card;
  // The empty code and the face-down code both give slot 0, which no real card uses.
  EXPECT_EQ(FaceSlot(kEmptyCard), 0);
  EXPECT_EQ(FaceSlot(kFaceDown), 0);
  // The 52 card numbers must give 52 distinct slots, and none of them may fall in 37..40, between
  // the aces ending at 36 and the twos starting at 41.
  std::set<int> slots;
  for (int k = 1; k <= 52; ++k) slots.insert(FaceSlot(CardOfNumber(k)));
  EXPECT_EQ(slots.size(), 52u);
  EXPECT_EQ(slots.count(37) + slots.count(38) + slots.count(39) + slots.count(40), 0u);
}

// In these cases scales below 1.3 keep the normal 71 x 96 cell, 1.3 and 1.7 give a scaled cell,
// and 2.0 and 2.4 give the large cell. The large height stays 198 at 2.4, while a scaled height
// follows the scale: 96 × 1.3 = 124.8 gives 125.
TEST(CardImages, CellSizeForEveryScale) {
  const struct {
    double scale;
    bool wide;
    CardSizeKind size;
    CardCell cell;
  } cases[] = {
      {1.0, true, CardSizeKind::Normal, {71, 96}},   {1.29, false, CardSizeKind::Normal, {71, 96}},
      {1.3, true, CardSizeKind::Scaled, {92, 125}},  {1.3, false, CardSizeKind::Scaled, {79, 125}},
      {1.5, true, CardSizeKind::Scaled, {106, 144}},  // 106.5 rounds to the even 106
      {1.5, false, CardSizeKind::Scaled, {92, 144}},  // 91.5 rounds to the even 92
      {1.7, true, CardSizeKind::Scaled, {121, 163}}, {2.0, true, CardSizeKind::Large, {146, 198}},
      {2.4, false, CardSizeKind::Large, {126, 198}},
  };
  // Each case checks the size kind from the scale alone, and the cell from the scale together with
  // the wide flag.
  for (const auto& c : cases) {
    EXPECT_EQ(CardSizeFor(c.scale), c.size) << c.scale;
    EXPECT_EQ(CardCellFor(c.scale, c.wide), c.cell) << c.scale << " wide " << c.wide;
  }
}

TEST(CardImages, BackOfTheDeal) {
  // The fixed seed makes the random draws repeat from run to run.
  std::mt19937 random(5);
  // When the second argument is false, the first argument comes back unchanged, whatever the
  // third.
  EXPECT_EQ(ChooseDealBack(7, false, 0, random), 7);  // Sunday
  EXPECT_EQ(ChooseDealBack(2, false, 3, random), 2);
  // When the second argument is true, the third decides: 0 gives 7 here, and 8 gives a random
  // pick.
  EXPECT_EQ(ChooseDealBack(2, true, 0, random), 7);  // "Always one"
  std::set<int> seen;
  // In 300 draws with 8, the ordered set must reach from 1 to 10 and hold more than seven distinct
  // values.
  for (int i = 0; i < 300; ++i) seen.insert(ChooseDealBack(1, true, 8, random));  // "Animals"
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 10);
  EXPECT_GT(seen.size(), 7u);
}

struct Loaded {
  CardImages images;
  std::vector<std::string> notices;
  // The notice hook captures this, so a Loaded must stay where it was built; a copy would still
  // write into the original's notices.
  Loaded(double scale) {
    images.SetNotice([this](const std::string& line) { notices.push_back(line); });
    images.SetCardScale(scale);
  }
};

TEST(CardImages, ClassicFamilyComesFromTheProgram) {
  // The classic family loads without any notice, and the face of "2h" must equal the "Ch02"
  // resource pixel for pixel.
  Loaded l(1.0);
  Options o;
  EXPECT_TRUE(l.images.LoadFaces(o));
  EXPECT_TRUE(l.notices.empty());
  auto bmp = ProgramResources().LoadPicture(ResourceKind::Bitmap, "Ch02");
  ASSERT_TRUE(bmp) << bmp.Error();
  ASSERT_NE(l.images.FaceImage(CardFromAscii("2h")), nullptr);
  EXPECT_EQ(*l.images.FaceImage(CardFromAscii("2h")), bmp.Value());
  EXPECT_EQ(l.images.FaceImage(kEmptyCard), nullptr);
  auto back = ProgramResources().LoadPicture(ResourceKind::Bitmap, "Ob07Su");
  ASSERT_TRUE(back);
  EXPECT_EQ(l.images.BackImageAt(7), back.Value());

  // At scale 2.0 the large ace picture is 146 x 198 with alpha, the same as the large cell checked
  // above.
  Loaded large(2.0);
  EXPECT_TRUE(large.images.LoadFaces(o));
  const Bitmap* ace = large.images.FacePicture(CardFromAscii("Ah"));
  ASSERT_NE(ace, nullptr);
  EXPECT_EQ(ace->Width(), 146);
  EXPECT_EQ(ace->Height(), 198);
  EXPECT_TRUE(ace->HasAlpha());
}

TEST(CardImages, MissingLibrariesFallBackToTheClassicFamilies) {
  // No resource library lies beside the tests.
  {
    // Family 24 needs library A: the load fails, gives one notice naming that file, resets the
    // option to 0 and leaves wide faces.
    Loaded l(1.0);
    Options o;
    o.CardFaces = 24;  // "Doods"
    EXPECT_FALSE(l.images.LoadFaces(o));
    ASSERT_EQ(l.notices.size(), 1u);
    EXPECT_EQ(l.notices[0], "Can`t find the file QovCards06A.dll");
    EXPECT_EQ(o.CardFaces, 0);
    EXPECT_TRUE(l.images.WideFaces());
  }
  {
    // A narrow family in a large window: faces and backs return to the classic ones.
    Loaded l(2.0);
    Options o;
    o.CardFaces = 30;
    o.CardBacks = 5;
    EXPECT_FALSE(l.images.LoadFaces(o));
    EXPECT_EQ(o.CardFaces, 0);
    EXPECT_EQ(o.CardBacks, 0);
    EXPECT_EQ(l.images.CardCellWidth(), 146);
    ASSERT_EQ(l.notices.size(), 2u);
    EXPECT_EQ(l.notices[1], "Can`t find the file QovCards06B.dll");
    EXPECT_EQ(l.images.BackPicture().Width(), 146);
  }
  {
    // At 1.3, back family 8 needs library B: LoadBacks fails, resets CardBacks to 0 and gives
    // exactly that one notice.
    Loaded l(1.3);
    Options o;
    o.CardBacks = 8;
    EXPECT_FALSE(l.images.LoadBacks(o));
    EXPECT_EQ(o.CardBacks, 0);
    EXPECT_EQ(l.notices, std::vector<std::string>{"Can`t find the file QovCards06B.dll"});
  }
}

}  // namespace
}  // namespace meldora
