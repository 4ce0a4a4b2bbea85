// The wire layouts, the seat mapping, the reader that cuts reads into messages, and the
// checks of deals and moves.
#include <gtest/gtest.h>

#include "game/deal.h"
#include "net/net_protocol.h"
#include "platform/text.h"

namespace meldora {
namespace {

// Lets the tests write cards by their ASCII names. The card bytes used on the wire come from its
// Bytes(), so no test spells them out.
TStr2 C(std::string_view ascii) {
  return CardFromAscii(ascii);
}

TEST(SeatMapping, EveryMachineShowsItselfAtSeatFourAndTheOthersInTheCycle) {
  // This machine -> network seats 1..4 at local seats.
  const int table[5][5] = {{}, {0, 4, 2, 1, 3}, {0, 2, 4, 3, 1}, {0, 3, 1, 4, 2}, {0, 1, 3, 2, 4}};
  // Row `role` of the table gives, for network seats 1..4, the local seat where that machine shows
  // them. In every row the role's own seat maps to 4: role 3, for example, puts network seat 3 at
  // local 4, seat 1 at local 3, seat 2 at local 1 and seat 4 at local 2.
  for (int role = 1; role <= 4; ++role) {
    for (int n = 1; n <= 4; ++n) {
      EXPECT_EQ(LocalSeatOf(role, n), table[role][n]) << role << " " << n;
      // Feeding each local seat back through NetworkSeatOf must return the network seat it came
      // from, so the two mappings are exact inverses over all sixteen pairs.
      EXPECT_EQ(NetworkSeatOf(role, table[role][n]), n);
    }
  }
  // Out-of-range inputs (role 0, network seat 5, local seat 0) give 0 instead of a seat.
  EXPECT_EQ(LocalSeatOf(0, 1), 0);
  EXPECT_EQ(LocalSeatOf(1, 5), 0);
  EXPECT_EQ(NetworkSeatOf(1, 0), 0);
}

TEST(Messages, LayoutsAndLengths) {
  // Names travel as exactly four characters: "Ann" is padded with a space and "Annabel" is cut to
  // "Anna".
  EXPECT_EQ(HelloMessage("Ann"), "qov6225connect1Ann ");
  EXPECT_EQ(HelloMessage("Annabel"), "qov6225connect1Anna");
  const std::array<std::string, 4> one = {"Bob", "Ann", "PC  ", "PC  "};
  // The welcome carries a seat digit after "+" and then all four padded names. The joined message
  // has no digit after "+", but its size must still equal kJoinedLength.
  EXPECT_EQ(WelcomeMessage(2, one), "connect2+2Bob Ann PC  PC  ");
  EXPECT_EQ(JoinedMessage(3, one), "connect3+Bob Ann PC  PC  ");
  EXPECT_EQ(JoinedMessage(4, one).size(), kJoinedLength);

  MoveMessage take;
  take.Kind = MoveKind::Take;
  take.Source = TakeSource::Deck;
  // Each move has the same shape: a tag, fields padded with '#', and the sender's seat as the
  // final character. Here a take from the deck writes source digit 2 and sender 3.
  EXPECT_EQ(MoveText(take, 3), "htake2#### ######### ######### #####3");
  MoveMessage begin;
  begin.Kind = MoveKind::Begin;
  EXPECT_EQ(MoveText(begin, 1), "hbegin ### ######### ######### #####1");
  MoveMessage discard;
  discard.Kind = MoveKind::Discard;
  discard.Card = C("Qh");
  EXPECT_EQ(MoveText(discard, 2), "hputskucha" + C("Qh").Bytes() + "######## ######### #####2");
  MoveMessage lay;
  lay.Kind = MoveKind::Lay;
  lay.Count = 3;
  lay.SelKind = SelectionKind::Set;
  lay.Cell = 4;
  lay.Cards.fill(kEmptyCard);
  lay.Cards[0] = C("7h");
  lay.Cards[1] = C("7c");
  lay.Cards[2] = C("7s");
  const std::string text = MoveText(lay, 4);
  // The lay fields read, in order: count "03", selection kind "2" and cell "04". Then come eleven
  // two-byte card slots, filled here by three cards plus 16 '#'. That is 14 + 22 + 1 = 37 bytes.
  EXPECT_EQ(text, "hputsstol03204" + C("7h").Bytes() + C("7c").Bytes() + C("7s").Bytes() +
                      std::string(16, '#') + "4");
  // The length is fixed whatever the kind, which the reader relies on to cut moves out of a
  // stream.
  for (const auto* m : {&take, &begin, &discard, &lay}) EXPECT_EQ(MoveText(*m, 1).size(), 37u);
  // A chat message is only "s", the sender seat and the text. It has no padding and no fixed
  // length.
  EXPECT_EQ(ChatMessage(3, "hi"), "s3hi");
}

TEST(Messages, ADealCarriesTheDeckAndTheAceRuleAndReadsBack) {
  GameState g;
  g.Seed(7);
  g.Setup.AceValue = 11;
  ShuffleDeck(g);
  const std::string deal = DealMessage(g.Round, 11);
  ASSERT_EQ(deal.size(), kDealLength);
  // The ace rule is the last two digits, starting at offset 313.
  EXPECT_EQ(deal.substr(313), "11");
  // Reading back must restore the deck, the per-card values and points, and the ace value
  // unchanged.
  const auto back = ReadDeal(deal);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Deck, g.Round.Deck);
  EXPECT_EQ(back->Value, g.Round.DeckValue);
  EXPECT_EQ(back->Points, g.Round.DeckPoints);
  EXPECT_EQ(back->AceValue, 11);
}

TEST(Messages, ADealThatIsNoPermutationOrDisagreesWithItsCardsIsRefused) {
  GameState g;
  g.Seed(3);
  ShuffleDeck(g);
  const std::string good = DealMessage(g.Round, 1);
  // Every case below damages this valid deal in one place, so it must read back first or the
  // refusals would prove nothing.
  ASSERT_TRUE(ReadDeal(good));
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::vector<Case> cases;
  {
    std::string twice = good;  // cell 2 repeats cell 1
    // Cards sit two bytes each from offset 1. Copying bytes 1-2 over bytes 3-4 therefore puts the
    // first card in twice, so the deck is no permutation.
    twice.replace(3, 2, good.substr(1, 2));
    cases.push_back({"card twice", twice});
  }
  {
    std::string value = good;
    // Choosing between "05" and "06" guarantees that the value at offset 105 changes, whatever the
    // shuffle left there.
    value.replace(105, 2, value.substr(105, 2) == "05" ? "06" : "05");
    cases.push_back({"wrong value", value});
  }
  {
    std::string points = good;
    points.replace(209, 2, "77");
    cases.push_back({"wrong points", points});
  }
  {
    std::string ace = good;
    ace.replace(313, 2, "07");
    cases.push_back({"ace rule", ace});
  }
  {
    std::string ace = good;  // the aces' points say 1, the rule says 11
    // The deal was made with ace rule 1. Claiming 11 here leaves the aces' points in the message
    // disagreeing with the rule.
    ace.replace(313, 2, "11");
    cases.push_back({"aces disagree with the rule", ace});
  }
  {
    std::string junk = good;
    junk.replace(1, 2, "zz");
    cases.push_back({"no card", junk});
  }
  // Drops the final byte, so the ace rule is incomplete.
  cases.push_back({"short", good.substr(0, 314)});
  for (const auto& c : cases) {
    std::string why;
    // A refusal must also fill the optional reason, which every case checks as non-empty.
    EXPECT_FALSE(ReadDeal(c.bytes, &why)) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
  }
}

TEST(Messages, MoveFieldsOutOfRangeAreRefused) {
  const std::string cards3 = C("7h").Bytes() + C("7c").Bytes() + C("7s").Bytes();
  const std::string fill16(16, '#');
  struct Case {
    const char* name;
    std::string bytes;
    // Each case alters one field of a valid 37-byte move from sender seat 2. A count must match
    // the cards sent (4 with three cards, 2 and 12 are refused), kind 4 and cells 0 and 31 are
    // refused, and a 38th byte makes the move too long.
    bool ok;
  } cases[] = {
      {"take", "htake1#### ######### ######### #####2", true},
      {"take source 3", "htake3#### ######### ######### #####2", false},
      {"discard", "hputskucha" + C("Ah").Bytes() + "######## ######### #####2", true},
      {"discard of no card", "hputskuchaXY######## ######### #####2", false},
      {"lay", "hputsstol03204" + cards3 + fill16 + "2", true},
      {"lay count 2", "hputsstol02204" + cards3 + fill16 + "2", false},
      {"lay count 12", "hputsstol12204" + cards3 + fill16 + "2", false},
      {"lay kind 4", "hputsstol03404" + cards3 + fill16 + "2", false},
      {"lay cell 31", "hputsstol03231" + cards3 + fill16 + "2", false},
      {"lay cell 0", "hputsstol03200" + cards3 + fill16 + "2", false},
      {"lay fields disagree", "hputsstol04204" + cards3 + fill16 + "2", false},
      {"too long", "htake1#### ######### ######### #####22", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadMove(c.bytes).has_value(), c.ok) << c.name;
  }
  // cases[4] is the valid lay; its parsed sender, count, cell and last card are checked.
  const auto lay = ReadMove(cases[4].bytes);
  ASSERT_TRUE(lay);
  EXPECT_EQ(lay->SenderSeat, 2);
  EXPECT_EQ(lay->Move.Count, 3);
  EXPECT_EQ(lay->Move.Cell, 4);
  EXPECT_EQ(lay->Move.Cards[2], C("7s"));
}

TEST(Messages, HelloRosterAndChatRead) {
  // The parsed name keeps its padding. Changing a single digit of the prefix is enough to refuse
  // the hello.
  EXPECT_TRUE(ReadHello("qov6225connect1Ann ").Ok);
  EXPECT_EQ(ReadHello("qov6225connect1Ann ").Name, "Ann ");
  EXPECT_FALSE(ReadHello("qov6325connect1Ann ").Ok);  // another game
  EXPECT_FALSE(ReadHello("qov6226connect1Ann ").Ok);
  const RosterFields w = ReadRoster("connect2+4Bob Ann Cy  Dee ");
  EXPECT_EQ(w.Seat, 4);
  EXPECT_EQ(w.Names[3], "Dee ");
  // Per this test, a seat digit outside 1..4 reads as seat 2 rather than failing.
  EXPECT_EQ(ReadRoster("connect2+9Bob Ann Cy  Dee ").Seat, 2);
  // The joined form has no seat digit, so the names start right after "+".
  EXPECT_EQ(ReadRoster("connect4+Bob Ann Cy  Dee ").Names[2], "Cy  ");
  const ChatFields c = ReadChat("s3" + std::string(40, 'x'));
  EXPECT_EQ(c.SenderSeat, 3);
  // ReadChat keeps only the first 15 characters of the 40 sent.
  EXPECT_EQ(c.Text.size(), 15u);  // cut before it is shown or passed on
  // The text is converted from UTF-8 to code page 1251 and cut to 15 characters, here ending at
  // "дел". Characters outside 1251 become "?".
  EXPECT_EQ(ChatText1251("Привет, как дела у вас?"), Utf8ToCp1251("Привет, как дел"));
  EXPECT_EQ(ChatText1251("a\xE2\x82\xAC"
                         "b"),
            "a\x88"
            "b");  // the euro sign is in 1251
  EXPECT_EQ(ChatText1251("a\xE4\xB8\xAD"
                         "b"),
            "a?b");  // no CJK in 1251: "?"
}

// Collects each message's bytes so that a whole read can be compared with the expected texts in
// one expectation.
std::vector<std::string> Kinds(const std::vector<NetMessage>& ms) {
  std::vector<std::string> out;
  for (const auto& m : ms) out.push_back(m.Bytes);
  return out;
}

TEST(Reader, ReadsAreReassembledIntoWholeMessages) {
  const std::string take = "htake2#### ######### ######### #####2";
  const std::string take3 = "htake1#### ######### ######### #####3";
  const std::string begin = "hbegin ### ######### ######### #####1";
  GameState g;
  g.Seed(1);
  ShuffleDeck(g);
  const std::string deal = DealMessage(g.Round, 1);

  NetReader r;  // two moves in one write
  EXPECT_EQ(Kinds(r.Feed(take + take3)), (std::vector<std::string>{take, take3}));

  NetReader split;  // a message split across writes
  // Nothing is emitted until a message is complete: the first 10 bytes wait, and after the take is
  // finished the single byte of take3 stays buffered.
  EXPECT_TRUE(split.Feed(take.substr(0, 10)).empty());
  EXPECT_EQ(split.Pending(), 10u);
  EXPECT_EQ(Kinds(split.Feed(take.substr(10) + take3.substr(0, 1))),
            (std::vector<std::string>{take}));
  EXPECT_EQ(Kinds(split.Feed(take3.substr(1))), (std::vector<std::string>{take3}));

  NetReader db;  // a deal and a begin in one read
  const auto both = db.Feed(deal + begin);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].Kind, NetKind::Deal);
  EXPECT_EQ(both[1].Kind, NetKind::Begin);

  NetReader welcome;  // the welcome, split, then an update in the same read as its end
  // "conn" could still begin either connect form, so it waits. The rest completes a welcome, and a
  // whole Joined4 follows in the same read.
  EXPECT_TRUE(welcome.Feed("conn").empty());
  const auto w = welcome.Feed(std::string("ect2+3Bob Ann Cy  PC  ") + "connect4+Bob Ann Cy  Dee ");
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].Kind, NetKind::Welcome);
  EXPECT_EQ(w[1].Kind, NetKind::Joined4);
}

TEST(Reader, AChatLineEndsWhereTheRestOfItsReadParsesAsWholeMessages) {
  const std::string take = "htake2#### ######### ######### #####2";
  const std::string discard = "hputskucha" + C("Ah").Bytes() + "######## ######### #####2";
  NetReader r;
  // A chat line between moves, all in one read.
  auto ms = r.Feed(take + "s2hello there" + discard);
  ASSERT_EQ(ms.size(), 3u);
  EXPECT_EQ(ms[1].Kind, NetKind::Chat);
  EXPECT_EQ(ms[1].Bytes, "s2hello there");
  EXPECT_EQ(ms[2].Bytes, discard);
  // A chat line alone takes the rest of its read, whatever it holds.
  ms = r.Feed("s3" + std::string(40, 'z'));
  ASSERT_EQ(ms.size(), 1u);
  EXPECT_EQ(ms[0].Bytes.size(), 42u);
  // Fifteen characters followed by a move: the move is not lost.
  ms = r.Feed("s4" + std::string(15, 'h') + take);
  ASSERT_EQ(ms.size(), 2u);
  EXPECT_EQ(ms[0].Bytes, "s4" + std::string(15, 'h'));
  EXPECT_EQ(ms[1].Bytes, take);
  EXPECT_EQ(r.Pending(), 0u);
}

TEST(Reader, BytesThatBeginNoMessageAreOneGarbageMessage) {
  NetReader r;
  // Bytes no message can start with become a single Garbage message with nothing left pending,
  // however long the read.
  const auto ms = r.Feed(std::string(65536, 'x'));
  ASSERT_EQ(ms.size(), 1u);
  EXPECT_EQ(ms[0].Kind, NetKind::Garbage);
  EXPECT_EQ(r.Pending(), 0u);
  NetReader a;
  // A prefix of a known word waits for more bytes. Once a byte rules every word out, the read is
  // garbage.
  EXPECT_TRUE(a.Feed("abo").empty());  // may still become "abort"
  EXPECT_EQ(a.Feed("rt")[0].Kind, NetKind::Abort);
  EXPECT_EQ(a.Feed("abx")[0].Kind, NetKind::Garbage);
}

TEST(StartDialog, PortAndAddressChecks) {
  // Ports must be plain digits from 1 to 65535. Empty, zero, too large, signed, lettered and
  // six-digit text are all refused.
  for (const char* ok : {"1", "25666", "65535"}) EXPECT_TRUE(ValidPortText(ok)) << ok;
  for (const char* bad : {"", "0", "65536", "99999", "12a", "-1", "000000"})
    EXPECT_FALSE(ValidPortText(bad)) << bad;
  // An address must be four dot-separated numbers of at most three digits. Missing, empty or extra
  // parts are refused.
  for (const char* ok : {"127.0.0.1", "192.168.100.254", "1.2.3.4"})
    EXPECT_TRUE(ValidServerAddress(ok)) << ok;
  for (const char* bad : {"127.0.0", "127.0.0.1.", "1..2.3", "1234.1.1.1", "1.2.3.4.5", ""})
    EXPECT_FALSE(ValidServerAddress(bad)) << bad;
}

}  // namespace
}  // namespace meldora
