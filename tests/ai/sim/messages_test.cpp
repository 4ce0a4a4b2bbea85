/*
 * Checks the fixed-length text messages for moves and deals: the exact layouts of take, discard
 * and lay messages, and a deal that survives a round trip through DealMessage and ParseDealMessage
 * while damaged copies are refused with an error.
 */
#include <gtest/gtest.h>

#include "deal_message.h"
#include "game/deal.h"
#include "move_messages.h"

namespace meldora {
namespace {

TEST(MoveMessages, LayoutsOfTakeDiscardAndLay) {
  EXPECT_EQ(TakeMessage(2), "htake2#### ######### ######### #####1");
  EXPECT_EQ(DiscardMessage(CardFromAscii("Td")), "hputskucha1\xE1######## ######### #####1");
  TStr2 cards[11];
  for (TStr2& c : cards) c = kEmptyCard;
  cards[0] = CardFromAscii("5h");
  cards[1] = CardFromAscii("6h");
  cards[2] = CardFromAscii("7h");
  const std::string lay = LayMessage(3, 3, 7, cards);
  EXPECT_EQ(lay,
            "hputsstol03307"
            "5\xF7"
            "6\xF7"
            "7\xF7"
            "################"
            "1");
  // All three kinds share the one length kMoveMessageLength.
  for (const std::string& m : {TakeMessage(1), DiscardMessage(cards[0]), lay}) {
    EXPECT_EQ(m.size(), kMoveMessageLength);
  }
}

TEST(DealMessage, RoundTripAndDamagedLines) {
  RoundState r;
  std::mt19937 random(11);
  ShuffleDeck(r, 11, random);
  const std::string text = DealMessage(r, 11);
  ASSERT_EQ(text.size(), kDealMessageLength);
  // The last two characters carry the ace value passed in, here 11.
  EXPECT_EQ(text.substr(313), "11");
  std::string error;
  const auto deal = ParseDealMessage(text, error);
  ASSERT_TRUE(deal.has_value()) << error;
  EXPECT_EQ(deal->Deck, r.Deck);
  EXPECT_EQ(deal->DeckPoints, r.DeckPoints);
  EXPECT_EQ(deal->AceValue, 11);

  // Overwrites bytes at an offset without changing the length, so only the content is wrong.
  auto damaged = [&](std::size_t at, std::string_view bytes) {
    std::string t = text;
    t.replace(at, bytes.size(), bytes);
    return t;
  };
  // Each entry breaks one rule; damaged(1, text.substr(3, 2)) copies the second card over the
  // first, so one card appears twice.
  const std::string bad[] = {
      text.substr(0, 314),            // too short
      "x" + text.substr(1),           // not a deal
      damaged(313, "07"),             // no ace rule
      damaged(1, text.substr(3, 2)),  // a card twice
      damaged(1, "##"),               // no card
      damaged(105, "77"),             // a value of another card
      damaged(209, "1x"),             // points that are no number
  };
  for (const std::string& t : bad) {
    // Cleared first so a message left from an earlier text cannot pass the non-empty check.
    error.clear();
    EXPECT_FALSE(ParseDealMessage(t, error).has_value());
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace meldora
