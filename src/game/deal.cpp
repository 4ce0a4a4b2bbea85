/*
 * Shuffles the deck, deals it and starts each round. NewRound runs the start in a fixed order of
 * effects: screen, totals, shuffle and deal message, first seat, heap, buttons and chat. It then
 * shows either the awaiting-server text or the deal, the sorted hands and the speech panels.
 * DealFromDeck places deck cells 1..24 in four blocks of six by network role, and StartHeap puts
 * cell 25 on the heap with the draw from 26.
 */
#include "game/deal.h"

#include <array>

#include "game/hand_order.h"
#include "platform/text_fields.h"

namespace meldora {

namespace {

// First seat by the remainder (index 0 for remainder 0) and the player's number 1..4.
constexpr int kFirstSeatTable[5][4] = {
    {1, 1, 2, 3},  // unused
    {4, 1, 2, 3},  // p = 1: remainder 0 -> 4, 1 -> 1, 2 -> 2, 3 -> 3
    {2, 3, 4, 1},  // p = 2
    {3, 4, 1, 2},  // p = 3
    {1, 2, 3, 4},  // p = 4
};

// Seat of deck block 1..4 by network role (0 and 1 share a row).
constexpr int kBlockSeat[5][4] = {
    {4, 2, 1, 3}, {4, 2, 1, 3}, {2, 4, 3, 1}, {3, 1, 4, 2}, {1, 3, 2, 4},
};

void EmptyHands(RoundState& r) {
  for (int seat = 1; seat <= kSeats; ++seat) {
    r.Hand[seat].Fill(kEmptyCard);
    r.HandValue[seat].Fill(kNoValue);
    r.HandPoints[seat].Fill(kNoValue);
    r.HandCount[seat] = 0;
  }
}

// The heap starts with Deck[25] (nothing yet on a client with no deck); the draw at cell 26.
void StartHeap(RoundState& r) {
  r.Heap.Fill(kEmptyCard);
  r.HeapValue.Fill(kNoValue);
  r.HeapPoints.Fill(kNoValue);
  // 27 cells remain, 26..52, after 24 are dealt and one goes on the heap.
  r.DeckLeft = 27;
  r.DeckNext = 26;
  if (IsCard(r.Deck[25])) {
    r.HeapCount = 1;
    r.Heap[1] = r.Deck[25];
    r.HeapValue[1] = r.DeckValue[25];
    r.HeapPoints[1] = r.DeckPoints[25];
  } else {
    r.HeapCount = 0;
  }
}

// The local seat that shows the server's player on a network client.
int ServerSeatOnClient(int netRole) {
  switch (netRole) {
    case 3:
      return 3;
    case 4:
      return 1;
    default:
      return 2;
  }
}

}  // namespace

void ShuffleDeck(RoundState& round, int aceValue, std::mt19937& random) {
  std::uniform_int_distribution<int> draw(1, 52);
  // Indexed 1..52 by shuffle number; index 0 is never used.
  std::array<bool, 53> used{};
  for (int i = 1; i <= 52; ++i) {
    int k = draw(random);
    while (used[k]) k = draw(random);
    used[k] = true;
    const TStr2 card = CardOfNumber(k);
    round.Deck[i] = card;
    round.DeckValue[i] = CardValue(card.Rank);
    round.DeckPoints[i] = CardPoints(card.Rank, aceValue);
  }
}

void ShuffleDeck(GameState& game) {
  ShuffleDeck(game.Round, game.Setup.AceValue, game.Random);
}

int ChooseFirstSeat(const GameSetup& setup, const GameTotals& totals) {
  if (setup.Kind == GameKind::Computer || setup.Kind == GameKind::Rated) {
    // Made non-negative before the mapping, and remainder 0 becomes seat 4: KonNo 6 gives seat 2,
    // KonNo 8 gives seat 4.
    const int rem = ((totals.KonNo % 4) + 4) % 4;
    return rem == 0 ? 4 : rem;
  }
  int p = PlayerNumber(setup);
  if (p < 1 || p > 4) p = 1;
  const int rem = ((totals.SessionKon % 4) + 4) % 4;
  // Player 2 with SessionKon 5 has remainder 1, which gives seat 3.
  return kFirstSeatTable[p][rem];
}

int DealBlockSeat(int netRole, int block) {
  if (netRole < 0 || netRole > 4) netRole = 0;
  // An unknown network role uses row 0, and a block outside 1..4 gives seat 0.
  if (block < 1 || block > 4) return 0;
  return kBlockSeat[netRole][block - 1];
}

void DealFromDeck(RoundState& r, int netRole) {
  EmptyHands(r);
  for (int block = 1; block <= 4; ++block) {
    const int seat = DealBlockSeat(netRole, block);
    for (int i = 1; i <= 6; ++i) {
      // Role 2 puts cells 1..6 in seat 2 and cells 19..24 in seat 1.
      const int cell = (block - 1) * 6 + i;
      r.Hand[seat][i] = r.Deck[cell];
      r.HandValue[seat][i] = r.DeckValue[cell];
      r.HandPoints[seat][i] = r.DeckPoints[cell];
    }
  }
  for (int seat = 1; seat <= kSeats; ++seat) r.HandCount[seat] = 6;
  StartHeap(r);
}

void NewRound(GameState& game, GameEffects& effects, bool continuing, const PlayerStart* player) {
  RoundState& r = game.Round;
  GameTotals& t = game.Totals;
  GameSetup& s = game.Setup;
  const bool againstComputer = s.Kind == GameKind::Computer || s.Kind == GameKind::Rated;
  const bool tournament = s.Kind == GameKind::Tournament;
  const bool server = s.Kind == GameKind::Network && s.NetRole == 1;

  effects.Step(RoundStep::PrepareScreen);

  if (!continuing) {
    t.SeatPenalty.Fill(0);
    t.SeatBalance.Fill(0);
    t.SessionKon = 0;
    t.CycleScore = 0;
    t.TotalScore = 0;
    r.ExitAllowed = false;
    game.FaceUpSwitch = false;
    s.NotCounted = false;
    if (player != nullptr) {
      t.PlayerName = player->Name;
      t.KonNo = player->KonNo;
      t.RoundsBefore = player->KonNo;
      t.StartScore = player->StartScore;
      t.OldRating = player->Rating;
    }
  }

  // NotCounted skips the count for this one deal and is then cleared.
  if (!s.NotCounted) {
    ++t.SessionKon;
    ++t.KonNo;
  }
  s.NotCounted = false;

  if (againstComputer) {
    s.NetRole = 0;
    for (int seat = 1; seat <= 3; ++seat) t.SeatNames[seat] = "PC";
    t.SeatNames[kLocalSeat] = TrimRight(t.PlayerName);
  }

  if (tournament) {
    effects.MoveTimer(0, 0);
    game.Buttons.Enabled7 = false;
  }

  if (!tournament) EmptyHands(r);
  // The server sends its Deal message only after shuffling, because the deal's wire text is built
  // from the deck.
  if (againstComputer || server) ShuffleDeck(game);
  if (server) {
    MoveMessage deal;
    deal.Kind = MoveKind::Deal;
    effects.SendMove(deal);
  }

  r.FirstSeat = static_cast<std::uint8_t>(ChooseFirstSeat(s, t));
  r.TurnState = TakeTurn(r.FirstSeat);

  r.SortMode = 2;
  r.LaidState.Fill(0);

  // Sets up the heap here as well, for the paths that return early or skip DealFromDeck.
  StartHeap(r);

  r.ClearPending();
  r.TableCell.Fill(kEmptyCard);
  r.TableValue.Fill(kNoValue);
  r.TablePoints.Fill(kNoValue);

  r.GameActive = true;
  r.ExitAllowed = false;

  game.Buttons.Visible = true;
  game.Buttons.Label7 = Button7Label::ToBegin;
  if (tournament) {
    // At a tournament table only chair 1 may press Button7.
    game.Buttons.Enabled7 = s.TourChair == 1;
  } else {
    game.Buttons.Enabled7 = againstComputer || server;
  }
  game.Buttons.Enabled8 = false;
  effects.Redraw(RedrawPart::Buttons, 0, false);
  // The row shows its emptied cells (and its cloth) from the deal on, not the last round's.
  effects.Redraw(RedrawPart::TableRow, 0, false);

  if (s.Kind == GameKind::Network || tournament) {
    effects.Step(RoundStep::ShowChat);
    if (!continuing) effects.Step(RoundStep::ClearChat);
  }

  // A client still awaiting the server's deal stops here. The round is marked active but no hands
  // are dealt, the phase is not set to Dealt and the timer is not stopped.
  if (s.Kind == GameKind::Network && s.NetRole >= 2 && s.AwaitDeal) {
    SpeechLine line;
    line.Kind = SpeechKind::AwaitingServer;
    effects.Speech(ServerSeatOnClient(s.NetRole), line);
    return;
  }

  // Tournament hands are not dealt here, yet every seat's count is still set to 6 below.
  if (!tournament) DealFromDeck(r, s.Kind == GameKind::Network ? s.NetRole : 0);
  for (int seat = 1; seat <= kSeats; ++seat) {
    r.HandCount[seat] = 6;
    effects.SeatHint(seat, t.SeatBalance[seat]);
  }

  effects.Redraw(RedrawPart::RoundPanel, 0, false);
  for (int seat = 1; seat <= kSeats; ++seat) {
    SortHand(r, seat);
    // Seats other than the local one are shown face up only with FaceUpSwitch.
    effects.Redraw(RedrawPart::Hand, seat, seat == kLocalSeat || game.FaceUpSwitch);
    SpeechLine line;
    line.Kind = SpeechKind::NameAndPenalty;
    line.Name = t.SeatNames[seat];
    line.Number = t.SeatPenalty[seat];
    line.Style = SpeechStyle::Yellow;
    effects.Speech(seat, line);
  }
  effects.Redraw(RedrawPart::TurnPointer, Number(r.TurnState), false);
  effects.Redraw(RedrawPart::Stacks, 0, false);

  effects.Sound("WTasoKo");
  r.RoundPhase = Phase::Dealt;
  effects.Step(RoundStep::StopTimer);
  effects.Step(RoundStep::StartRecording);
}

}  // namespace meldora
