/*
 * Carries out every move, whoever makes it: TakeCard turns a seat's take state into its lay state,
 * and PutCards either lays and keeps the lay state or discards and hands the take state to the
 * next seat, ending the round through RoundOver or DeadHeat. Both check the whole move before
 * changing anything, send it on when asked, and report every visible change through GameEffects.
 * The button handlers start, sort, deal again or exit, and the hidden switch flips the opponents'
 * hands.
 */
#include "game/turns.h"

#include "game/deal.h"
#include "game/hand_order.h"
#include "game/laying.h"

namespace meldora {

namespace {

bool ValidSeat(int seat) {
  return seat >= 1 && seat <= kSeats;
}

void RedrawHand(const GameState& game, GameEffects& fx, int seat) {
  fx.Redraw(RedrawPart::Hand, seat, HandFaceUp(game, seat));
}

void SendPut(const GameState& game, GameEffects& fx, int seat, PutTarget target, int cell) {
  // Reads the hand slots of the selection, so it runs before the move empties them; a discard
  // sends only the first chosen card, a lay the chosen cards in selection order.
  const RoundState& r = game.Round;
  MoveMessage m;
  if (target == PutTarget::Heap) {
    m.Kind = MoveKind::Discard;
    m.Card = r.Hand[seat][r.SelSlots[1]];
  } else {
    m.Kind = MoveKind::Lay;
    m.Count = r.SelCount;
    m.SelKind = r.SelKind;
    m.Cell = cell;
    m.Cards.fill(kEmptyCard);
    for (int k = 1; k <= r.SelCount && k <= kHandSlots; ++k) {
      m.Cards[k - 1] = r.Hand[seat][r.SelSlots[k]];
    }
  }
  fx.SendMove(m);
}

}  // namespace

int SeatToMove(const RoundState& round) {
  return SeatToMove(round.TurnState);
}

bool HandFaceUp(const GameState& game, int seat) {
  // The local seat is always face up; others only with the hidden switch or once the round is
  // over.
  return seat == kLocalSeat || game.FaceUpSwitch || game.Round.TurnState == Turn::RoundOver;
}

bool TakeCard(GameState& game, GameEffects& fx, int seat, TakeSource source, bool announce) {
  RoundState& r = game.Round;
  if (!ValidSeat(seat) || r.TurnState != TakeTurn(seat)) return false;
  if (source == TakeSource::Heap && r.HeapCount < 1) return false;
  // DeckNext is checked against 1..52 as well, so the deck read below cannot throw.
  if (source == TakeSource::Deck && (r.DeckLeft < 1 || r.DeckNext < 1 || r.DeckNext > 52)) {
    return false;
  }
  if (source != TakeSource::Heap && source != TakeSource::Deck) return false;
  // A hand of 11 cards cannot take another.
  if (r.HandCount[seat] >= kHandSlots) return false;

  if (announce && SendsMoves(game.Setup)) {
    MoveMessage m;
    m.Kind = MoveKind::Take;
    m.Source = source;
    fx.SendMove(m);
  }
  if (game.Setup.Kind == GameKind::Tournament) fx.MoveTimer(seat, kMoveSeconds);

  TStr2 card;
  std::uint8_t value = 0;
  std::uint8_t points = 0;
  CardSpot from;
  if (source == TakeSource::Heap) {
    const int top = r.HeapCount;
    card = r.Heap[top];
    value = r.HeapValue[top];
    points = r.HeapPoints[top];
    // The top cell goes back to the empty card, keeping cells above HeapCount empty; a deck card
    // stays in Deck and only DeckNext moves.
    r.Heap[top] = kEmptyCard;
    r.HeapValue[top] = kNoValue;
    r.HeapPoints[top] = kNoValue;
    --r.HeapCount;
    from = CardSpot{Place::Heap, 0, top};
  } else {
    const int next = r.DeckNext;
    card = r.Deck[next];
    value = r.DeckValue[next];
    points = r.DeckPoints[next];
    --r.DeckLeft;
    ++r.DeckNext;
    from = CardSpot{Place::Deck, 0, next};
  }
  fx.Redraw(RedrawPart::Stacks, 0, false);

  // Sorting first packs the cards into slots 1..HandCount, so HandCount + 1 is free; the second
  // sort puts the new card in order.
  SortHand(r, seat);  // the cards stand in slots 1..HandCount
  const int slot = r.HandCount[seat] + 1;
  r.Hand[seat][slot] = card;
  r.HandValue[seat][slot] = value;
  r.HandPoints[seat][slot] = points;
  SortHand(r, seat);
  int landing = 0;
  for (int s = 1; s <= kHandSlots; ++s) {
    // The last slot holding an equal card is where the new card landed.
    if (r.Hand[seat][s] == card) landing = s;
  }

  // A deck card drawn by another seat is shown face down; a heap card was already public.
  const bool hidden = source == TakeSource::Deck && seat != kLocalSeat && !game.FaceUpSwitch;
  fx.CardMoved(hidden ? kFaceDown : card, from,
               CardSpot{Place::Hand, seat, seat == kLocalSeat ? landing : 0});
  RedrawHand(game, fx, seat);
  fx.Sound("WHodsDo");

  r.TurnState = LayTurn(seat);
  if (r.TurnState == LayTurn(kLocalSeat)) {
    game.Buttons.Enabled7 = true;
    fx.Redraw(RedrawPart::Buttons, 0, false);
  }
  fx.Redraw(RedrawPart::TurnPointer, Number(r.TurnState), false);
  return true;
}

bool PutCards(GameState& game, GameEffects& fx, int seat, PutTarget target, int cell,
              bool announce) {
  RoundState& r = game.Round;
  if (!ValidSeat(seat) || r.TurnState != LayTurn(seat)) return false;
  if (target == PutTarget::Table) {
    if (!CanPlaceOnTable(r, seat, cell)) return false;
  } else if (target == PutTarget::Heap) {
    const int slot = r.SelCount >= 1 ? r.SelSlots[1] : 0;
    if (slot < 1 || slot > kHandSlots || r.Hand[seat][slot].Empty()) return false;
    if (r.HeapCount >= 52) return false;
  } else {
    return false;
  }

  if (announce && SendsMoves(game.Setup)) SendPut(game, fx, seat, target, cell);
  if (game.Setup.Kind == GameKind::Tournament) {
    // A lay keeps the turn, so the seat's own timer restarts; a discard starts the next seat's,
    // seat 4 passing to 1.
    fx.MoveTimer(target == PutTarget::Table ? seat : seat % kSeats + 1, kMoveSeconds);
  }

  if (target == PutTarget::Table) {
    PlaceOnTable(game, fx, seat, cell);
    r.ClearPending();
    if (seat == kLocalSeat && r.HandCount[seat] > 0) {
      game.Buttons.Enabled7 = true;
      fx.Redraw(RedrawPart::Buttons, 0, false);
    }
    // The first lay of the round marks the seat 1; a later discard (below) turns that into 2, so
    // going out afterwards is no longer Rummy.
    if (r.LaidState[seat] == 0) r.LaidState[seat] = 1;
  } else {
    // With the deck empty nobody can draw again; a discard that would leave cards ends the round,
    // while the last card (HandCount 1) is discarded and the seat goes out.
    if (r.DeckLeft == 0 && r.HandCount[seat] >= 2) {
      r.ClearPending();
      // The card chosen for the discard stays in the hand: drawn again, without its mark.
      RedrawHand(game, fx, seat);
      DeadHeat(game, fx);
      return true;
    }
    const int slot = r.SelSlots[1];
    const TStr2 card = r.Hand[seat][slot];
    ++r.HeapCount;
    r.Heap[r.HeapCount] = card;
    r.HeapValue[r.HeapCount] = r.HandValue[seat][slot];
    r.HeapPoints[r.HeapCount] = r.HandPoints[seat][slot];
    r.Hand[seat][slot] = kEmptyCard;
    r.HandValue[seat][slot] = kNoValue;
    r.HandPoints[seat][slot] = kNoValue;
    // Guarded so the count never goes below 0; SortHand below closes the gap left in the hand.
    if (r.HandCount[seat] > 0) --r.HandCount[seat];
    fx.CardMoved(card, CardSpot{Place::Hand, seat, slot}, CardSpot{Place::Heap, 0, r.HeapCount});
    SortHand(r, seat);
    RedrawHand(game, fx, seat);
    if (seat == kLocalSeat) {
      game.Buttons.Enabled7 = false;
      fx.Redraw(RedrawPart::Buttons, 0, false);
    }
    fx.Redraw(RedrawPart::Stacks, 0, false);
    r.TurnState = TakeTurn(seat % kSeats + 1);
    r.ClearPending();
    fx.Sound("WHodsDo");
  }

  if (r.HandCount[seat] == 0) {
    // RoundOver sets the round-over state and its own turn pointer, hence the early return.
    RoundOver(game, fx, seat);
    return true;
  }
  if (target == PutTarget::Heap && r.LaidState[seat] == 1) r.LaidState[seat] = 2;
  fx.Redraw(RedrawPart::TurnPointer, Number(r.TurnState), false);
  return true;
}

bool Begin(GameState& game, GameEffects& fx, bool announce) {
  if (game.Round.RoundPhase != Phase::Dealt || !game.Round.GameActive) return false;
  game.Round.RoundPhase = Phase::Playing;
  fx.Step(RoundStep::StartTimer);
  game.Buttons.Label7 = Button7Label::Sort;
  game.Buttons.Enabled7 = false;
  fx.Redraw(RedrawPart::Buttons, 0, false);
  if (announce && SendsMoves(game.Setup)) {
    MoveMessage m;
    m.Kind = MoveKind::Begin;
    fx.SendMove(m);
  }
  if (game.Setup.Kind == GameKind::Tournament) fx.MoveTimer(game.Round.FirstSeat, kMoveSeconds);
  return true;
}

bool PressButton7(GameState& game, GameEffects& fx) {
  if (!game.Buttons.Visible || !game.Buttons.Enabled7) return false;
  RoundState& r = game.Round;
  switch (game.Buttons.Label7) {
    case Button7Label::ToBegin:
      return Begin(game, fx, true);
    case Button7Label::Sort:
      // Sorting is refused while cards are chosen, since SelSlots name hand slots that a re-sort
      // would reorder.
      if (r.TurnState != LayTurn(kLocalSeat) || r.SelCount != 0) return false;
      r.SortMode = r.SortMode == 1 ? 2 : 1;
      for (int seat = 1; seat <= kSeats; ++seat) {
        SortHand(r, seat);
        RedrawHand(game, fx, seat);
      }
      return true;
    case Button7Label::NextGame:
      if (r.TurnState != Turn::RoundOver) return false;
      // The main timer stops before the new deal.
      fx.Step(RoundStep::StopTimer);
      NewRound(game, fx, true);
      return true;
  }
  return false;
}

std::optional<GameResult> PressButton8(GameState& game, GameEffects& fx) {
  // Both the round's permission and the button must allow the exit.
  if (!game.Round.ExitAllowed || !game.Buttons.Enabled8) return std::nullopt;
  fx.Step(RoundStep::HideTurnPointers);
  game.Round.GameActive = false;
  game.Buttons.Visible = false;
  return ResultOfGame(game);
}

void TournamentTimeOut(GameState& game, GameEffects& fx) {
  game.Round.TurnState = Turn::RoundOver;
  game.Round.ExitAllowed = true;
  game.Buttons.Enabled7 = false;
  game.Buttons.Enabled8 = true;
  fx.MoveTimer(0, 0);
  fx.Redraw(RedrawPart::Buttons, 0, false);
  fx.Redraw(RedrawPart::TurnPointer, Number(game.Round.TurnState), false);
}

void AbandonGame(GameState& game, GameEffects& fx) {
  // Unlike PressButton8, no permission is checked and no result is produced.
  game.Round.GameActive = false;
  game.Buttons.Visible = false;
  fx.Step(RoundStep::HideTurnPointers);
}

bool TypeHiddenCode(GameState& game, GameEffects& fx, std::string_view typed) {
  if (typed != kHiddenSwitchCode) return false;
  game.FaceUpSwitch = !game.FaceUpSwitch;
  // Only seats 1..3 depend on the switch; the local seat is always face up.
  for (int seat = 1; seat <= 3; ++seat) RedrawHand(game, fx, seat);
  return true;
}

}  // namespace meldora
