/*
 * Tests the turn rules: taking from the heap or deck, laying and discarding with PutCards, the
 * click handlers of the local seat, the buttons and the hidden switch, and the timer tick that
 * moves the other seats. Each test starts from the Running fixture at a chosen turn state and sets
 * hands, heap and row by text. It then checks hands, heap, deck counters, turn state, buttons and
 * the effects seen by EffectsRecorder: moves, sounds and sent messages. A turn has a take half
 * (TakeTurn) followed by a lay half (LayTurn); only a discard passes the turn, from seat 4 to seat
 * 1.
 */
#include "game/turns.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "game/effects_recorder.h"
#include "game/laying.h"
#include "game/local_input.h"
#include "game/timer_tick.h"

namespace meldora {
namespace {

using testing::C;
using testing::HandText;
using testing::Row;
using testing::Running;
using testing::Select;
using testing::SetHand;
using testing::SetRow;

// Pushes a card on top of the 1-based heap, with its value and its points at ace value 1.
void PutOnHeap(RoundState& r, std::string_view card) {
  ++r.HeapCount;
  r.Heap[r.HeapCount] = C(card);
  r.HeapValue[r.HeapCount] = CardValue(C(card).Rank);
  r.HeapPoints[r.HeapCount] = CardPoints(C(card).Rank, 1);
}

// Taking Kh from heap index 2 clears that heap entry and sorts the card into hand slot 2, between
// 2h and 9c. The move's From and To name those exact spots.
TEST(TakeCard, FromTheHeapAndFromTheDeck) {
  GameState g = Running(TakeTurn(4));
  SetHand(g.Round, 4, {"2h", "9c"});
  PutOnHeap(g.Round, "5d");
  PutOnHeap(g.Round, "Kh");
  EffectsRecorder fx;
  ASSERT_TRUE(TakeCard(g, fx, 4, TakeSource::Heap, false));
  EXPECT_EQ(g.Round.HeapCount, 1);
  EXPECT_TRUE(g.Round.Heap[2].Empty());
  EXPECT_EQ(g.Round.HeapValue[2], kNoValue);
  EXPECT_EQ(HandText(g.Round, 4), "2h Kh 9c");
  EXPECT_EQ(g.Round.HandCount[4], 3);
  EXPECT_EQ(g.Round.TurnState, LayTurn(4));
  EXPECT_TRUE(g.Buttons.Enabled7);
  ASSERT_EQ(fx.Moves().size(), 1u);
  EXPECT_EQ(fx.Moves()[0].Shown, C("Kh"));
  EXPECT_EQ(fx.Moves()[0].From, (CardSpot{Place::Heap, 0, 2}));
  EXPECT_EQ(fx.Moves()[0].To, (CardSpot{Place::Hand, 4, 2}));  // the slot it landed in
  EXPECT_EQ(fx.Sounds(), std::vector<std::string>{"WHodsDo"});

  g.Round.TurnState = TakeTurn(2);
  SetHand(g.Round, 2, {"7s"});
  fx.Clear();
  ASSERT_EQ(g.Round.Deck[26],
            C("8d"));  // the deck in shuffle order: card 26 is the eight of diamonds
  ASSERT_TRUE(TakeCard(g, fx, 2, TakeSource::Deck, false));
  EXPECT_EQ(g.Round.DeckNext, 27);
  EXPECT_EQ(g.Round.DeckLeft, 26);
  EXPECT_EQ(g.Round.HandCount[2], 2);
  EXPECT_EQ(HandText(g.Round, 2), "8d 7s");  // the drawn card, in its place by suit
  EXPECT_EQ(g.Round.HandValue[2][1], CardValue(C("8d").Rank));
  EXPECT_EQ(g.Round.HandPoints[2][1], 8);
  EXPECT_EQ(g.Round.TurnState, LayTurn(2));
  ASSERT_EQ(fx.Moves().size(), 1u);
  // For another seat the destination slot is reported as 0 as well, so the animation reveals
  // neither the card nor where it went.
  EXPECT_EQ(fx.Moves()[0].Shown, kFaceDown);  // another seat's card from the deck stays hidden
  EXPECT_EQ(fx.Moves()[0].From, (CardSpot{Place::Deck, 0, 26}));
  EXPECT_EQ(fx.Moves()[0].To, (CardSpot{Place::Hand, 2, 0}));

  // The player's own card from the deck is shown, and flies to the slot it landed in.
  g.Round.TurnState = TakeTurn(4);
  fx.Clear();
  ASSERT_TRUE(TakeCard(g, fx, 4, TakeSource::Deck, false));
  EXPECT_EQ(g.Round.DeckNext, 28);
  // The next deck card, 27, is sorted into slot 3, and DeckNext moves on to 28.
  EXPECT_EQ(HandText(g.Round, 4), "2h Kh 8c 9c");  // card 27, the eight of clubs
  EXPECT_EQ(g.Round.HandValue[4][3], CardValue(C("8c").Rank));
  ASSERT_EQ(fx.Moves().size(), 1u);
  EXPECT_EQ(fx.Moves()[0].Shown, C("8c"));
  EXPECT_EQ(fx.Moves()[0].From, (CardSpot{Place::Deck, 0, 27}));
  EXPECT_EQ(fx.Moves()[0].To, (CardSpot{Place::Hand, 4, 3}));
}

// A refused take leaves the turn state and hand untouched: a wrong seat, an empty heap, an empty
// deck, or a source number with no meaning (3).
TEST(TakeCard, RefusesMovesThatDoNotFitTheState) {
  EXPECT_EQ(SeatToMove(Running(TakeTurn(3)).Round), 3);
  EXPECT_EQ(SeatToMove(Running(LayTurn(2)).Round), 2);
  EXPECT_EQ(SeatToMove(Running(Turn::RoundOver).Round), 0);
  GameState g = Running(TakeTurn(1));
  SetHand(g.Round, 1, {"7s"});
  NullEffects fx;
  EXPECT_FALSE(TakeCard(g, fx, 2, TakeSource::Deck, false));  // not seat 2's turn
  EXPECT_FALSE(TakeCard(g, fx, 1, TakeSource::Heap, false));  // empty heap
  g.Round.DeckLeft = 0;
  EXPECT_FALSE(TakeCard(g, fx, 1, TakeSource::Deck, false));  // no deck left
  EXPECT_FALSE(TakeCard(g, fx, 1, TakeSourceFromNumber(3), false));
  EXPECT_EQ(g.Round.TurnState, TakeTurn(1));
  EXPECT_EQ(g.Round.HandCount[1], 1);
}

// After the lay, LaidState 1 marks a lay in this turn and the turn stays in its lay half. The
// discard then sets LaidState 2, passes the turn and disables button 7.
TEST(PutCards, ALayKeepsTheTurnADiscardPassesIt) {
  GameState g = Running(LayTurn(4));
  SetHand(g.Round, 4, {"7h", "7s", "7d", "9c", "Kd"});
  PutOnHeap(g.Round, "2c");
  EffectsRecorder fx;
  Select(g.Round, 4, {1, 2, 3});
  ASSERT_TRUE(PutCards(g, fx, 4, PutTarget::Table, 1, false));
  EXPECT_EQ(Row(g.Round), "7h 7s 7d");
  EXPECT_EQ(g.Round.TurnState, LayTurn(4));
  EXPECT_EQ(g.Round.SelCount, 0);
  EXPECT_EQ(g.Round.LaidState[4], 1);
  EXPECT_TRUE(g.Buttons.Enabled7);
  EXPECT_EQ(HandText(g.Round, 4), "9c Kd");

  Select(g.Round, 4, {2});
  ASSERT_TRUE(PutCards(g, fx, 4, PutTarget::Heap, 0, false));
  EXPECT_EQ(g.Round.HeapCount, 2);
  EXPECT_EQ(g.Round.Heap[2], C("Kd"));
  EXPECT_EQ(HandText(g.Round, 4), "9c");
  EXPECT_EQ(g.Round.HandCount[4], 1);
  EXPECT_EQ(g.Round.TurnState, TakeTurn(1));  // seat 4 is followed by seat 1
  EXPECT_EQ(g.Round.LaidState[4], 2);
  EXPECT_FALSE(g.Buttons.Enabled7);
  EXPECT_FALSE(PutCards(g, fx, 4, PutTarget::Heap, 0, false));  // no longer its turn
}

// Laying every card ends the round at once, with the heap unchanged. The king's 10 doubles to 20
// because this was the seat's first lay.
TEST(PutCards, ASeatThatLaysItsLastCardsGoesOutWithoutDiscarding) {
  GameState g = Running(LayTurn(2));
  SetHand(g.Round, 2, {"5s", "6s", "7s"});
  SetHand(g.Round, 1, {"Kc"});
  PutOnHeap(g.Round, "2c");
  EffectsRecorder fx;
  Select(g.Round, 2, {1, 2, 3});
  ASSERT_TRUE(PutCards(g, fx, 2, PutTarget::Table, 1, false));
  EXPECT_EQ(g.Round.TurnState, Turn::RoundOver);
  EXPECT_EQ(g.Round.HeapCount, 1);
  EXPECT_EQ(g.Totals.SeatPenalty[1], 20);  // "Rummy!": laid everything in its first lay
  EXPECT_EQ(fx.Count(RecordedEffect::Kind::RoundEnded), 1);
}

// When the deck is used up and the hand holds more than one card, a discard ends the round as a
// dead heat. The chosen card stays in the hand, penalties keep their earlier value, and only the
// dead-heat sound plays.
TEST(PutCards, WithTheDeckUsedUpADiscardIsADeadHeat) {
  GameState g = Running(LayTurn(3));
  g.Round.DeckNext = 53;
  g.Round.DeckLeft = 0;
  SetHand(g.Round, 3, {"4h", "9c"});
  SetHand(g.Round, 1, {"Kc"});
  g.Totals.SeatPenalty[1] = 5;
  EffectsRecorder fx;
  Select(g.Round, 3, {2});
  ASSERT_TRUE(PutCards(g, fx, 3, PutTarget::Heap, 0, false));
  EXPECT_EQ(g.Round.TurnState, Turn::RoundOver);
  EXPECT_EQ(HandText(g.Round, 3), "4h 9c");  // the card stays in the hand
  EXPECT_EQ(g.Round.HeapCount, 0);
  EXPECT_EQ(g.Totals.SeatPenalty[1], 5);
  EXPECT_EQ(fx.Sounds(), std::vector<std::string>{"WKoloNo"});

  // With one card left the discard goes out instead.
  GameState h = Running(LayTurn(3));
  h.Round.DeckNext = 53;
  h.Round.DeckLeft = 0;
  SetHand(h.Round, 3, {"9c"});
  h.Round.LaidState[3] = 2;
  Select(h.Round, 3, {1});
  ASSERT_TRUE(PutCards(h, fx, 3, PutTarget::Heap, 0, false));
  EXPECT_EQ(h.Round.HeapCount, 1);
  EXPECT_EQ(h.Round.TurnState, Turn::RoundOver);
}

// Seat 4 takes 5h from the heap, lays 2d 3d Ad and discards whatever then sits in slot 1. The game
// against the computer sends nothing, while the network client (role 2) and the tournament game
// send take, lay and discard in that order.
TEST(PutCards, AnnouncedMovesAreSentOnlyInNetworkAndTournamentGames) {
  for (GameKind kind : {GameKind::Computer, GameKind::Network, GameKind::Tournament}) {
    GameState g = Running(TakeTurn(4));
    g.Setup.Kind = kind;
    g.Setup.NetRole = kind == GameKind::Network ? 2 : 0;
    SetHand(g.Round, 4, {"2d", "3d", "9c", "Ad"});
    PutOnHeap(g.Round, "5h");
    EffectsRecorder fx;
    ASSERT_TRUE(TakeCard(g, fx, 4, TakeSource::Heap, true));
    ASSERT_EQ(HandText(g.Round, 4), "5h 9c 2d 3d Ad");
    Select(g.Round, 4, {3, 4, 5});  // 2d 3d Ad in hand order
    ASSERT_TRUE(PutCards(g, fx, 4, PutTarget::Table, 1, true));
    Select(g.Round, 4, {1});
    const TStr2 discarded = g.Round.Hand[4][1];
    ASSERT_TRUE(PutCards(g, fx, 4, PutTarget::Heap, 0, true));
    const auto sent = fx.Messages();
    if (kind == GameKind::Computer) {
      EXPECT_TRUE(sent.empty());
      continue;
    }
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].Kind, MoveKind::Take);
    EXPECT_EQ(sent[0].Source, TakeSource::Heap);
    EXPECT_EQ(sent[1].Kind, MoveKind::Lay);
    EXPECT_EQ(sent[1].Count, 3);
    EXPECT_EQ(sent[1].SelKind, SelectionKind::Run);
    EXPECT_EQ(sent[1].Cell, 1);
    EXPECT_EQ(sent[1].Cards[0], C("2d"));  // as chosen; the table gets A-2-3
    EXPECT_EQ(sent[1].Cards[2], C("Ad"));
    EXPECT_TRUE(sent[1].Cards[3].Empty());
    EXPECT_EQ(sent[2].Kind, MoveKind::Discard);
    EXPECT_EQ(sent[2].Card, discarded);
    EXPECT_EQ(Row(g.Round), "Ad 2d 3d");
    // The message goes out before the card moves.
    EXPECT_EQ(fx.Effects().front().What, RecordedEffect::Kind::SendMove);
    if (kind == GameKind::Tournament) {
      EXPECT_GT(fx.Count(RecordedEffect::Kind::MoveTimer), 0);
    }
  }
}

// Each click is checked against the turn half and the current selection. A refused click returns
// false and changes nothing, so the test can go on from the same state.
TEST(LocalInput, ClicksBecomeMovesOnlyWhenTheyFitTheState) {
  GameState g = Running(TakeTurn(4));
  SetHand(g.Round, 4, {"7h", "7s", "9c", "Kd", "2c", "3c"});
  PutOnHeap(g.Round, "7d");
  EffectsRecorder fx;
  EXPECT_FALSE(ClickHandCard(g, fx, 1));  // not in the lay half yet
  EXPECT_TRUE(ClickHeap(g, fx));          // take the 7d
  EXPECT_FALSE(ClickDeck(g, fx));         // only one take per turn
  const int s7h = 1;
  EXPECT_TRUE(ClickHandCard(g, fx, s7h));
  // 3c is refused because it shares neither rank nor suit with the chosen 7h.
  EXPECT_FALSE(ClickHandCard(g, fx, 3));  // 3c: neither rank nor suit, "WWrongs"
  EXPECT_EQ(fx.Sounds().back(), "WWrongs");
  EXPECT_FALSE(ClickTable(g, fx, 10, 50));  // a single card cannot start a combination
  int s7s = 0, s7d = 0;
  for (int s = 1; s <= 7; ++s) {
    if (g.Round.Hand[4][s] == C("7s")) s7s = s;
    if (g.Round.Hand[4][s] == C("7d")) s7d = s;
  }
  // Two sevens chosen: a table click and a heap click are both refused, because neither a lay nor
  // a discard fits two cards. The third seven makes the click at (200, 150) lay the set.
  EXPECT_TRUE(ClickHandCard(g, fx, s7s));
  EXPECT_FALSE(ClickTable(g, fx, 10, 50));  // two cards chosen: nothing
  EXPECT_FALSE(ClickHeap(g, fx));           // a discard needs exactly one card
  EXPECT_TRUE(ClickHandCard(g, fx, s7d));
  EXPECT_TRUE(ClickTable(g, fx, 200, 150));
  EXPECT_EQ(Row(g.Round), "7h 7s 7d");
  EXPECT_EQ(g.Round.TurnState, LayTurn(4));
  // After the set is laid, slot 1 holds a remaining card, and discarding it passes the turn to
  // seat 1.
  EXPECT_TRUE(ClickHandCard(g, fx, 1));
  EXPECT_TRUE(ClickHeap(g, fx));
  EXPECT_EQ(g.Round.TurnState, TakeTurn(1));
}

// The top card's y falls as the stack grows: 48 for one card, 40 for 27. A 27-card deck stack is
// hit from (72, 40) to (142, 143); one pixel above or below misses.
TEST(LocalInput, StackClicksCountFromTheTopCardDownToACardAtY48) {
  EXPECT_EQ(StackTopY(1), 48);
  EXPECT_EQ(StackTopY(7), 46);
  EXPECT_EQ(StackTopY(13), 44);
  EXPECT_EQ(StackTopY(24), 42);
  EXPECT_EQ(StackTopY(27), 40);
  EXPECT_TRUE(StackHit(kDeckStackX, 27, 72, 40));
  EXPECT_FALSE(StackHit(kDeckStackX, 27, 72, 39));
  EXPECT_TRUE(StackHit(kDeckStackX, 27, 142, 143));
  EXPECT_FALSE(StackHit(kDeckStackX, 27, 72, 144));
  EXPECT_FALSE(StackHit(kHeapStackX, 3, 71, 60));
  EXPECT_FALSE(StackHit(kHeapStackX, 3, 10, 47));
}

// Begin on a network server moves the round from Dealt to Playing, relabels button 7 as Sort and
// sends a Begin message. In the lay half, Sort switches SortMode from 2 to 1, which here puts the
// ace after 5h.
TEST(Buttons, BeginSortAndTheHiddenSwitch) {
  GameState g = Running(TakeTurn(4));
  g.Round.RoundPhase = Phase::Dealt;
  g.Buttons.Label7 = Button7Label::ToBegin;
  g.Buttons.Enabled7 = true;
  g.Setup.Kind = GameKind::Network;
  g.Setup.NetRole = 1;
  EffectsRecorder fx;
  ASSERT_TRUE(PressButton7(g, fx));
  EXPECT_EQ(g.Round.RoundPhase, Phase::Playing);
  EXPECT_EQ(g.Buttons.Label7, Button7Label::Sort);
  EXPECT_FALSE(g.Buttons.Enabled7);
  ASSERT_EQ(fx.Messages().size(), 1u);
  EXPECT_EQ(fx.Messages()[0].Kind, MoveKind::Begin);
  EXPECT_FALSE(PressButton7(g, fx));  // disabled until the local player has taken

  SetHand(g.Round, 4, {"2s", "As", "5h"});
  g.Round.SortMode = 2;
  g.Round.TurnState = LayTurn(4);
  g.Buttons.Enabled7 = true;
  ASSERT_TRUE(PressButton7(g, fx));
  EXPECT_EQ(g.Round.SortMode, 1);
  EXPECT_EQ(HandText(g.Round, 4), "2s 5h As");
  Select(g.Round, 4, {1});
  EXPECT_FALSE(PressButton7(g, fx));  // not while a card is chosen

  // A wrong code is refused. The switch code flips FaceUpSwitch, which shows the hand of seat 2;
  // typing it again hides it.
  EXPECT_FALSE(TypeHiddenCode(g, fx, "12345"));
  EXPECT_TRUE(TypeHiddenCode(g, fx, kHiddenSwitchCode));
  EXPECT_TRUE(g.FaceUpSwitch);
  EXPECT_TRUE(HandFaceUp(g, 2));
  EXPECT_TRUE(TypeHiddenCode(g, fx, kHiddenSwitchCode));
  EXPECT_FALSE(HandFaceUp(g, 2));
}

// NetClients is -1 where no network is used. A server fills seats 1, 2 and 3 with remote players
// as clients join, starting from seat 2, and leaves the rest to the computer; seat 4 is always the
// local human.
TEST(TimerTick, SeatsPlayedByTheComputer) {
  struct Case {
    GameKind kind;
    int netRole, netClients;
    SeatPlayer s1, s2, s3;
  } cases[] = {
      {GameKind::Computer, 0, -1, SeatPlayer::Computer, SeatPlayer::Computer, SeatPlayer::Computer},
      {GameKind::Network, 1, 0, SeatPlayer::Computer, SeatPlayer::Remote, SeatPlayer::Computer},
      {GameKind::Network, 1, 1, SeatPlayer::Remote, SeatPlayer::Remote, SeatPlayer::Computer},
      {GameKind::Network, 1, 2, SeatPlayer::Remote, SeatPlayer::Remote, SeatPlayer::Remote},
      {GameKind::Network, 3, 2, SeatPlayer::Remote, SeatPlayer::Remote, SeatPlayer::Remote},
      {GameKind::Tournament, 0, -1, SeatPlayer::Remote, SeatPlayer::Remote, SeatPlayer::Remote},
  };
  for (const auto& c : cases) {
    GameSetup s;
    s.Kind = c.kind;
    s.NetRole = c.netRole;
    s.NetClients = c.netClients;
    const SeatPlayers p = WhoPlays(s);
    EXPECT_EQ(p[1], c.s1);
    EXPECT_EQ(p[2], c.s2);
    EXPECT_EQ(p[3], c.s3);
    EXPECT_EQ(p[4], SeatPlayer::LocalHuman);
  }
  // A network server with three clients moves nobody.
  GameState g = Running(TakeTurn(1));
  g.Setup.Kind = GameKind::Network;
  g.Setup.NetRole = 1;
  g.Setup.NetClients = 2;
  EXPECT_FALSE(NextTickMove(g, WhoPlays(g.Setup)));
}

// Every seat takes from the deck and discards slot 1. Each tick asks seat 1, then 2, then 3 for
// the Take answer (1) and then for the lay answer (2), and returns 2. On seat 4's take turn it
// returns 0 and asks nothing.
TEST(TimerTick, OneTickTakesAndMakesTheFirstLayOrDiscardTheNextSeatWaits) {
  GameState g = Running(TakeTurn(1));
  for (int seat = 1; seat <= 4; ++seat) SetHand(g.Round, seat, {"2h", "9c"});
  PutOnHeap(g.Round, "Kd");
  const SeatPlayers players = WhoPlays(g.Setup);
  std::vector<std::pair<int, int>> asked;
  auto decide = [&](int seat, ComputerMode mode) {
    asked.push_back({seat, Number(mode)});
    if (mode == ComputerMode::Take) return Number(TakeSource::Deck);
    g.Round.ClearPending();
    g.Round.SelCount = 1;
    g.Round.SelSlots[1] = 1;
    return 0;
  };
  NullEffects fx;
  EXPECT_EQ(NextTickMove(g, players).Check, 1);
  EXPECT_TRUE(NextTickMove(g, players).Announce);
  EXPECT_EQ(RunTimerTick(g, fx, players, decide), 2);
  EXPECT_EQ(g.Round.TurnState, TakeTurn(2));
  EXPECT_EQ(RunTimerTick(g, fx, players, decide), 2);
  EXPECT_EQ(RunTimerTick(g, fx, players, decide), 2);
  EXPECT_EQ(g.Round.TurnState, TakeTurn(4));
  EXPECT_EQ(RunTimerTick(g, fx, players, decide), 0);  // the local player's turn
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {1, 2}, {2, 1},
                                                     {2, 2}, {3, 1}, {3, 2}};
  EXPECT_EQ(asked, expected);
  // Seat 2 is announced false, as only a game against the computer plays it here.
  g.Round.TurnState = LayTurn(2);
  EXPECT_FALSE(NextTickMove(g, players).Announce);
  // Nothing moves before "To Begin".
  g.Round.RoundPhase = Phase::Dealt;
  EXPECT_FALSE(NextTickMove(g, players));
}

// The row is 64 cells: every fourth cell from the fourth to the 64th is empty, and the rest hold
// 5s. Asked to lay three nines at cell 33, the tick returns 1 and discards instead: the hand drops
// from 4 to 3 cards and the turn passes to seat 2.
TEST(TimerTick, ALayTheRowCannotHoldBecomesADiscard) {
  GameState g = Running(LayTurn(1));
  std::string full;
  for (int i = 0; i < 63; ++i) full += (i % 4 == 3) ? ". " : "5s ";
  SetRow(g.Round, full + "5s");
  SetHand(g.Round, 1, {"9h", "9c", "9d", "2s"});
  NullEffects fx;
  auto decide = [&](int, ComputerMode) {
    Select(g.Round, 1, {1, 2, 3});
    return 33;
  };
  EXPECT_EQ(RunTimerTick(g, fx, WhoPlays(g.Setup), decide), 1);
  EXPECT_EQ(g.Round.TurnState, TakeTurn(2));
  EXPECT_EQ(g.Round.HandCount[1], 3);
}

}  // namespace
}  // namespace meldora
