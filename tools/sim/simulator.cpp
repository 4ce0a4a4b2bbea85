/*
 * Plays rounds in which the computer chooses every move. NewGame, NewCycle and NewCycleAt only
 * record the next round's KonNo and clear started_, and StartRound then begins a new game or
 * continues the current one. PlayDealt and PlayShuffled start a round and pass it to Play, which
 * loops until the round is over, writing each move's message before applying it and collecting the
 * outcome through RoundEndEffects.
 */
#include "simulator.h"

#include "ai/computer_move.h"
#include "game/deal.h"
#include "game/hand_order.h"
#include "game/invariants.h"
#include "game/laying.h"
#include "game/turns.h"
#include "move_messages.h"

namespace meldora {

namespace {

// Keeps how the round ended and drops everything else.
class RoundEndEffects : public NullEffects {
 public:
  // Play reads Ended after its loop to tell a round that reported a result from one that merely
  // left the loop.
  void RoundEnded(const RoundResult& result) override {
    Result = result;
    Ended = true;
  }
  RoundResult Result;
  bool Ended = false;
};

}  // namespace

Simulator::Simulator(std::function<void(const std::string&)> line) : line_(std::move(line)) {
  game_.Setup.Kind = GameKind::Computer;
}

void Simulator::NewGame(std::int32_t firstKon, std::uint32_t seed) {
  // Resetting the whole state also resets the game kind, so it is set again before seeding.
  game_ = GameState{};
  game_.Setup.Kind = GameKind::Computer;
  game_.Seed(seed);
  firstKon_ = firstKon;
  started_ = false;
}

void Simulator::NewCycle() {
  // KonNo goes on counting from the last round played.
  firstKon_ = game_.Totals.KonNo + 1;
  started_ = false;
}

void Simulator::NewCycleAt(std::int32_t firstKon) {
  firstKon_ = firstKon;
  started_ = false;
}

void Simulator::SkipShuffles(long long count) {
  // The scratch round is thrown away and only the game's random numbers advance; a count of zero
  // or less does nothing.
  if (count <= 0) return;
  RoundState scratch;
  for (long long i = 0; i < count; ++i) ShuffleDeck(scratch, 1, game_.Random);
}

void Simulator::StartRound(int aceValue) {
  NullEffects fx;
  game_.Setup.AceValue = aceValue;
  if (!started_) {
    // One less than firstKon_ is passed so the dealt round gets KonNo firstKon_; only the first
    // round after NewGame or a new cycle gets this start record.
    PlayerStart start{"Sim", firstKon_ - 1, 0, 0.0};
    NewRound(game_, fx, false, &start);
    started_ = true;
  } else {
    NewRound(game_, fx, true);
  }
}

RoundReport Simulator::PlayDealt(const DealDeck& deal, const std::string& messageText) {
  StartRound(deal.AceValue);
  // The round was dealt from the game's own shuffle: deal it again from the message's deck,
  // as a game against the computer deals.
  RoundState& r = game_.Round;
  // Copying the deck and dealing from it replaces the hands NewRound dealt; the hands are sorted
  // before the message is written.
  r.Deck = deal.Deck;
  r.DeckValue = deal.DeckValue;
  r.DeckPoints = deal.DeckPoints;
  DealFromDeck(r, 0);
  for (int seat = 1; seat <= kSeats; ++seat) SortHand(r, seat);
  Emit(messageText);
  return Play();
}

RoundReport Simulator::PlayShuffled(int aceValue) {
  StartRound(aceValue);
  if (line_) Emit(DealMessage(game_.Round, aceValue));
  return Play();
}

RoundReport Simulator::Play() {
  RoundState& r = game_.Round;
  RoundEndEffects fx;
  RoundReport report;
  // Appending piece by piece (GCC 12 warns wrongly about chains of + on strings here).
  auto fail = [&](const std::string& what) {
    report.Error = "move ";
    report.Error += std::to_string(report.Moves + 1);
    report.Error += ": ";
    report.Error += what;
    return report;
  };
  auto seatText = [](int seat, const char* what) {
    std::string text = "seat ";
    text += std::to_string(seat);
    text += what;
    return text;
  };
  if (check_) {
    if (const std::string e = CheckInvariants(game_); !e.empty())
      return fail("after the deal, " + e);
  }
  if (!Begin(game_, fx, false)) return fail("the round could not begin");
  while (r.TurnState != Turn::RoundOver) {
    // Stops a round that never ends; this error carries no move number.
    if (report.Moves >= kMoveLimit) {
      report.Error = "the round has not ended after ";
      report.Error += std::to_string(kMoveLimit);
      report.Error += " moves";
      return report;
    }
    const Turn state = r.TurnState;
    const int seat = SeatToMove(state);
    if (IsTakeTurn(state)) {
      TakeSource source = TakeSourceFromNumber(ComputerMove(r, seat, ComputerMode::Take));
      // Falls back to the other pile when the chosen one is empty; if both are empty the source
      // ends as Heap and TakeCard's result decides.
      if (source == TakeSource::Heap && r.HeapCount < 1) source = TakeSource::Deck;
      if (source == TakeSource::Deck && r.DeckLeft < 1) source = TakeSource::Heap;
      // The message is written before the move is applied, so the transcript also shows a move
      // that then fails.
      if (line_) Emit(TakeMessage(Number(source)));
      if (!TakeCard(game_, fx, seat, source, false)) return fail(seatText(seat, " cannot take"));
    } else if (IsLayTurn(state)) {
      const int cell = ComputerMove(r, seat, ComputerMode::LayOrDiscard);
      bool discard = cell == 0;
      if (!discard && !CanPlaceOnTable(r, seat, cell)) {
        // The row cannot take the lay: the first chosen card is discarded instead, as the
        // main loop does, so a round can never stall.
        ++report.LayFallbacks;
        // SelSlots counts from 1, so a count of 1 leaves SelSlots[1] as the card to discard.
        r.SelCount = 1;
        r.SelKind = SelectionKind::Single;
        discard = true;
      }
      if (discard) {
        const int slot = r.SelCount >= 1 ? r.SelSlots[1] : 0;
        // An empty selection gives slot 0, which fails here before the hand is read.
        if (slot < 1 || slot > kHandSlots || r.Hand[seat][slot].Empty()) {
          return fail(seatText(seat, " chose no card to discard"));
        }
        if (line_) Emit(DiscardMessage(r.Hand[seat][slot]));
        if (!PutCards(game_, fx, seat, PutTarget::Heap, 0, false)) {
          return fail(seatText(seat, " cannot discard"));
        }
      } else {
        if (line_) {
          TStr2 cards[11];
          for (int k = 0; k < 11; ++k) {
            // Fields past the selection get kEmptyCard, so the message always carries eleven card
            // fields.
            cards[k] = k < r.SelCount ? r.Hand[seat][r.SelSlots[k + 1]] : kEmptyCard;
          }
          Emit(LayMessage(r.SelCount, Number(r.SelKind), cell, cards));
        }
        if (!PutCards(game_, fx, seat, PutTarget::Table, cell, false)) {
          return fail(seatText(seat, " cannot lay"));
        }
      }
    } else {
      std::string what = "unexpected TurnState ";
      what += std::to_string(Number(state));
      return fail(what);
    }
    // Only moves that were applied are counted.
    ++report.Moves;
    if (check_) {
      if (const std::string e = CheckInvariants(game_); !e.empty()) return fail(e);
    }
  }
  if (!fx.Ended) return fail("the round ended without a result");
  report.Ended = true;
  report.Winner = fx.Result.Winner;
  report.Rummy = fx.Result.Rummy;
  report.LastCell = r.LastOccupiedCell(kTableCells);
  if (line_) Emit(EndLine(report, game_.Totals));
  return report;
}

std::string EndLine(const RoundReport& report, const GameTotals& totals) {
  // A winner of 0 gives "end dead" with no seat number; each seat's penalty follows, so winner 2
  // with penalties 0, 10, 5, 7 in a rummy round gives "end out 2 0 10 5 7 rummy".
  std::string line = report.Winner != 0 ? "end out " : "end dead";
  if (report.Winner != 0) line += std::to_string(report.Winner);
  for (int seat = 1; seat <= kSeats; ++seat) {
    line += ' ';
    line += std::to_string(totals.SeatPenalty[seat]);
  }
  if (report.Rummy) line += " rummy";
  return line;
}

}  // namespace meldora
