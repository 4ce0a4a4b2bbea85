/*
 * Tests the card helpers in game/cards.h: the names each of the 52 card numbers maps to, the value
 * and points of each rank, the 1-based range-checked Table1, hand sorting and the hand layout with
 * its hit test. Hands are built with the fixture's C, SetHand and HandText. SortHand works on one
 * seat's slots inside a RoundState and reads r.SortMode, so each sort test sets the mode first.
 * HandLayout gives left edges for slots 1 up to the card count, and HandSlotAt hit-tests those
 * edges.
 */
#include "game/cards.h"

#include <gtest/gtest.h>

#include <set>

#include "fixture.h"
#include "game/hand_order.h"

namespace meldora {
namespace {

using testing::C;
using testing::HandText;
using testing::SetHand;

TEST(Cards, EveryCardHasOnePictureAndOneVoiceName) {
  std::set<std::string> pictures, voices;
  // Both sets reaching 52 entries proves that no two card numbers share a picture name or a voice
  // name.
  for (int k = 1; k <= 52; ++k) {
    const TStr2 card = CardOfNumber(k);
    ASSERT_TRUE(IsCard(card));
    pictures.insert(CardPictureName(card));
    voices.insert(CardVoiceName(card, 1));
  }
  EXPECT_EQ(pictures.size(), 52u);
  EXPECT_EQ(voices.size(), 52u);
  EXPECT_EQ(CardPictureName(C("2h")), "Ch02");
  EXPECT_EQ(CardPictureName(C("Ts")), "Pi10");
  EXPECT_EQ(CardPictureName(C("Ad")), "Bu5A");
  EXPECT_EQ(CardPictureName(C("Jc")), "Kr2J");
  // The second argument of CardVoiceName picks the suffix: 0 gives "Eng" and 9 gives "Kor".
  EXPECT_EQ(CardVoiceName(C("Qh"), 0), "Ch3QVoiceEng");
  EXPECT_EQ(CardVoiceName(C("Kd"), 9), "Bu4KVoiceKor");
  // The empty card, the face-down card and a code that is no card all yield empty names.
  for (TStr2 none : {kEmptyCard, kFaceDown, TStr2{'X', 'y'}}) {
    EXPECT_EQ(CardPictureName(none), "");
    EXPECT_EQ(CardVoiceName(none, 0), "");
  }
}

TEST(Cards, ValuesAndPointsFollowTheRank) {
  struct Case {
    const char* card;
    int value, points1, points11;
  } cases[] = {{"2h", 1, 2, 2},    {"9c", 8, 9, 9},    {"Td", 9, 10, 10}, {"Js", 10, 10, 10},
               {"Qh", 11, 10, 10}, {"Kc", 12, 10, 10}, {"Ad", 13, 1, 11}};
  for (const auto& c : cases) {
    const TStr2 card = C(c.card);
    EXPECT_EQ(CardValue(card.Rank), c.value) << c.card;
    EXPECT_EQ(CardPoints(card.Rank, 1), c.points1) << c.card;
    EXPECT_EQ(CardPoints(card.Rank, 11), c.points11) << c.card;
  }
  // Characters that are no rank, such as '#' and '0', give kNoValue.
  EXPECT_EQ(CardValue('#'), kNoValue);
  EXPECT_EQ(CardPoints('0', 1), kNoValue);
  // The codes are the two 1251 bytes: ten '1', ace 0xD2, hearts 0xF7.
  EXPECT_EQ(C("Th").Bytes(), "1\xF7");
  EXPECT_EQ(C("As").Bytes(), "\xD2\xEF");
}

TEST(Table1, RejectsIndicesOutsideItsRange) {
  // The braced value fills indices 1 to 4; index 0 and index 5 throw std::out_of_range.
  Table1<int, 4> t{7};
  EXPECT_EQ(t[1], 7);
  EXPECT_EQ(t[4], 7);
  EXPECT_THROW(t[0], std::out_of_range);
  EXPECT_THROW(t[5], std::out_of_range);
}

TEST(SortHand, BySuitHeartsClubsDiamondsSpadesThenValue) {
  RoundState r;
  SetHand(r, 4, {"As", "2s", "Kd", "7c", "Ah", "2h", "3d"});
  r.SortMode = 2;
  SortHand(r, 4);
  // The suit order is hearts, clubs, diamonds, spades, and within a suit the ace sorts above the
  // two ("2h Ah").
  EXPECT_EQ(HandText(r, 4), "2h Ah 7c 3d Kd 2s As");
  EXPECT_EQ(r.HandCount[4], 7);
}

TEST(SortHand, ByValueKeepsTheOrderOfEqualValues) {
  RoundState r;
  SetHand(r, 2, {"7s", "Ah", "7h", "2c", "7d"});
  r.SortMode = 1;
  SortHand(r, 2);
  // The sort is stable: the three sevens keep their input order s, h, d.
  EXPECT_EQ(HandText(r, 2), "2c 7s 7h 7d Ah");
}

TEST(SortHand, CompactsAnEmptiedSlotAndRecounts) {
  RoundState r;
  SetHand(r, 1, {"5h", "6h", "9c", "Kd"});
  // Both the card and its value are cleared. SortHand closes the gap, the count drops from 4 to 3,
  // and slot 4 ends empty with kNoValue.
  r.Hand[1][2] = kEmptyCard;
  r.HandValue[1][2] = kNoValue;
  SortHand(r, 1);
  EXPECT_EQ(HandText(r, 1), "5h 9c Kd");
  EXPECT_EQ(r.HandCount[1], 3);
  EXPECT_TRUE(r.Hand[1][4].Empty());
  EXPECT_EQ(r.HandValue[1][4], kNoValue);
}

TEST(HandLayout, CentresCardsThatFitAndOverlapsThoseThatDoNot) {
  // 260 wide, cards 71 + 3: three fit side by side, centred.
  auto fit = HandLayout(250, 510, 3);
  EXPECT_EQ(fit[1], 269);  // round(250 + 130 - 37 * 3) = 269
  // The step is 74 (card 71 plus a 3-pixel gap): 269 + 74 = 343 and 343 + 74 = 417. Slot 4 lies
  // past the count and stays 0.
  EXPECT_EQ(fit[2], 343);
  EXPECT_EQ(fit[3], 417);
  EXPECT_EQ(fit[4], 0);
  // Six do not: step = trunc(260/6 - (74 - 260/6) / 5) = trunc(37.2) = 37.
  auto overlap = HandLayout(250, 510, 6);
  // Overlapping cards start at the left edge: 250 + 37 = 287 and 250 + 5 * 37 = 435.
  EXPECT_EQ(overlap[1], 250);
  EXPECT_EQ(overlap[2], 287);
  EXPECT_EQ(overlap[6], 435);
  // Zero cards leave all 37 entries at 0.
  EXPECT_EQ(HandLayout(0, 100, 0), (std::array<int, 37>{}));
  EXPECT_EQ(HandLayout(10, 50, 1)[1], 10);  // one card wider than the area
}

TEST(HandLayout, TheCardUnderAPointIsTheTopmostOne) {
  // Overlapping: each card lies over the one before it; past the last card's edge is none.
  const HandPositions overlap = HandLayout(250, 510, 6);
  // A card covers x from its left edge to left + 70, so 435 + 70 hits slot 6, while 435 + 71 and
  // 249 hit nothing.
  EXPECT_EQ(HandSlotAt(overlap, 6, kCardWidth, 250), 1);
  EXPECT_EQ(HandSlotAt(overlap, 6, kCardWidth, 287 + 36), 2);  // slot 1 lies under it
  EXPECT_EQ(HandSlotAt(overlap, 6, kCardWidth, 435 + 70), 6);
  EXPECT_EQ(HandSlotAt(overlap, 6, kCardWidth, 435 + 71), 0);
  EXPECT_EQ(HandSlotAt(overlap, 6, kCardWidth, 249), 0);
  // Side by side: the three pixels between two cards belong to neither.
  const HandPositions fit = HandLayout(250, 510, 3);
  // 269 + 70 = 339 is the last pixel of slot 1. The pixels 340 to 342 form the gap, and slot 2
  // begins at 343.
  EXPECT_EQ(HandSlotAt(fit, 3, kCardWidth, 269 + 70), 1);
  EXPECT_EQ(HandSlotAt(fit, 3, kCardWidth, 269 + 71), 0);
  EXPECT_EQ(HandSlotAt(fit, 3, kCardWidth, 343), 2);
  // Only the first `count` slots count.
  EXPECT_EQ(HandSlotAt(fit, 2, kCardWidth, 417), 0);
}

}  // namespace
}  // namespace meldora
