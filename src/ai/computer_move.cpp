// How the computer plays
// ======================
//
// The computer never plans ahead and never guesses: it judges hands. A judgement
// (EvaluateHand) splits the hand into rows - complete combinations, cards that the table
// would take now, and unfinished starts such as a pair, two neighbours of a suit or a run
// with one hole - trying every way of splitting, and scores each split. What counts most is
// how few rows are still "open" (cannot be laid now); then a bonus for the shape of the last
// one or two open rows (a two-card start or a run with one hole beats a lonely card); then
// how many unseen cards would still complete or extend the rows ("outs": a card is unseen
// when it is not in the heap, on the table or in this hand); and last, fewer points left in
// open rows are better. A hand whose every row is closed scores 2,000,000,000: it can go out.
//
// Taking a card: the computer judges its hand as it is, and then every hand it could hold
// after taking the heap's top card and giving up one of its own cards. It takes the heap card
// only when the best of those hands scores more than 10,000 above the present hand (roughly:
// the heap card must win at least one more out, or close a row); otherwise it draws blind
// from the deck, which also keeps the other seats from learning what it collects.
//
// Laying and discarding, asked again after every action of the turn:
// - If the whole hand can be laid, it lays the first closed row, one per question, and goes
//   out without a discard.
// - With one card left it discards it.
// - Otherwise it tries throwing away each card in turn and keeps the hand that judges best
//   (the lower slot on a tie). If everything but that card can be laid, it starts laying.
// - While fewer than nine cards have been drawn from the deck (DeckNext below 35), it keeps
//   its complete combinations in hand: laying early only feeds the other seats, and going
//   out in one turn doubles their penalty ("Rummy!"). From then on it lays each closed row
//   as soon as it has one, to cut the points it could be caught with.
// - Otherwise it discards the card whose absence left the best hand.
// A new combination goes three cells after the last card on the table; a single card goes to
// the first combination that accepts it (a set at its end, a run at whichever end it fits;
// nothing is put in front of a run that starts with an ace).
//
// There is no memory between questions, no randomness and no look at other hands or the
// deck's order: the same table, heap and hand always give the same answer. Every trial hand is
// a private copy ordered the way the seat's hand is shown, so that ties break the same way a
// person looking at the hand would see them.
#include "ai/computer_move.h"

#include "ai/evaluate_hand.h"
#include "ai/trial_hand.h"
#include "game/laying.h"

namespace meldora {

namespace {

constexpr int kTrials = 11;
constexpr int kHeap = Number(TakeSource::Heap);
constexpr int kDeck = Number(TakeSource::Deck);

void SetDiscard(RoundState& round, int slot) {
  round.SelSlots.Fill(0);
  round.SelCount = 1;
  round.SelKind = SelectionKind::Single;
  round.SelSlots[1] = static_cast<std::uint8_t>(slot);
}

std::int32_t Judge(const Board& board, const TrialHand& hand, CombRows* rows) {
  return EvaluateHand(board, hand.Cards.data(), hand.Values.data(), hand.Points.data(), rows);
}

// The hand's trials, each without one card: true when the trial scores above `floor`; then
// `rows` (when not null) holds its best split.
bool JudgeAbove(const TrialJudge& trials, int skip, CombRows* rows, std::int32_t floor,
                std::int32_t& score) {
  score = trials.Above(skip, rows, floor);
  return score > floor;
}

// True when the ordered hand without entry `skip` lists its entries in slot order: then it is
// the hand as its slots hold it.
bool InSlotOrder(const TrialOrder& order, int skip) {
  int last = -1;
  for (int i = 0; i < order.Count(); ++i) {
    const int entry = order.Order()[i];
    if (entry == skip) continue;
    if (entry < last) return false;
    last = entry;
  }
  return true;
}

TrialJudge Trials(const Board& board, const TrialHand& hand, const TrialOrder& order) {
  return TrialJudge(board, hand.Cards.data(), hand.Values.data(), hand.Points.data(), order.Order(),
                    order.Count());
}

// True when some card of the hand can be in no closed row: the table takes it nowhere and no
// other card shares its value or lies within two of it in its suit. Such a hand cannot score
// the going-out score, so judging it for that is skipped.
bool SomeCardStaysOpen(const Board& board, const TrialHand& hand) {
  for (int i = 0; i < kHandSlots; ++i) {
    const TStr2 a = hand.Cards[i];
    if (a.Empty()) continue;
    const int pack = PackIndex(a);
    if (pack < 0 || hand.Values[i] != pack / 4 + 1) return false;  // left to the judgement
    if (board.LayOff(pack, a, hand.Values[i]) != 0) continue;
    bool partner = false;
    for (int j = 0; j < kHandSlots && !partner; ++j) {
      const TStr2 b = hand.Cards[j];
      if (j == i || b.Empty()) continue;
      const int va = hand.Values[i], vb = hand.Values[j];
      if (va == vb) partner = true;
      if (a.Suit == b.Suit) {
        const int d = va > vb ? va - vb : vb - va;
        // the ace also stands below the two
        partner = partner || d <= 2 || (va == kAceValue && vb <= 2) || (vb == kAceValue && va <= 2);
      }
    }
    if (!partner) return true;
  }
  return false;
}

int TakeDecision(const RoundState& round, int seat) {
  if (round.HeapCount < 1) return kDeck;  // nothing to take from the heap
  const int n = round.HandCount[seat];
  if (n < 0 || n + 1 > kHandSlots) return kDeck;
  const Board board = ReadBoard(round);
  TrialHand hand = CopyHand(round, seat);
  const TrialHand present = hand;
  hand.Cards[n] = round.Heap[round.HeapCount];
  hand.Values[n] = round.HeapValue[round.HeapCount];
  hand.Points[n] = round.HeapPoints[round.HeapCount];
  // Each trial gives up one of the seat's own cards (never the heap card) and is ordered as
  // the hand would be.
  const TrialOrder order(hand, round.SortMode);
  const TrialJudge trials = Trials(board, hand, order);
  // The present hand is the one without the heap card (judged from the rows already found
  // when its cards stand in that order, as a kept hand's cards do).
  const std::int64_t base =
      InSlotOrder(order, n) ? trials.Above(n, nullptr, -1) : Judge(board, present, nullptr);
  // No trial scores above a hand that can go out: the margin cannot be won.
  if (base + kTakeMargin >= kGoingOutScore) return kDeck;
  for (int i = 1; i <= n && i <= 10; ++i) {
    // The first trial above the margin decides: the best of them would be above it too.
    std::int32_t score = 0;
    if (JudgeAbove(trials, i - 1, nullptr, static_cast<std::int32_t>(base + kTakeMargin), score))
      return kHeap;
  }
  return kDeck;
}

int LayOrDiscard(RoundState& round, int seat) {
  const int n = round.HandCount[seat];
  if (n < 1) {
    round.ClearPending();
    return 0;
  }
  const Board board = ReadBoard(round);
  const TrialHand hand = CopyHand(round, seat);
  const TrialOrder order(hand, round.SortMode);
  const TrialJudge trials = Trials(board, hand, order);
  CombRows rows{RowEmpty};
  if (n <= 10 && !SomeCardStaysOpen(board, hand)) {
    const std::int32_t whole =
        InSlotOrder(order, -1) ? trials.Above(-1, &rows, -1) : Judge(board, hand, &rows);
    if (whole == kGoingOutScore) return LayFirstClosedRow(round, board.Scan, rows, seat);
  }
  if (n == 1) {
    SetDiscard(round, 1);
    return 0;
  }
  std::int32_t best = -1;
  int bestSlot = 1;
  CombRows bestRows{RowEmpty};
  // Only a trial above the best so far matters: its judgement searches no split below that.
  for (int i = 1; i <= n && i <= kTrials; ++i) {
    std::int32_t score = 0;
    if (JudgeAbove(trials, i - 1, &bestRows, best, score)) {
      best = score;
      bestSlot = i;
      if (best == kGoingOutScore) break;  // no later trial can score higher
    }
  }
  if (best == kGoingOutScore) return LayFirstClosedRow(round, board.Scan, bestRows, seat);
  bool anyClosed = false;
  for (int r = 1; r <= CombRows::kSize; ++r) anyClosed = anyClosed || bestRows[r].Close;
  if (anyClosed && round.DeckNext >= kLateDeckPos) {
    return LayFirstClosedRow(round, board.Scan, bestRows, seat);
  }
  SetDiscard(round, bestSlot);
  return 0;
}

int SlotOf(const RoundState& round, int seat, TStr2 card) {
  for (int s = 1; s <= kHandSlots; ++s) {
    if (round.Hand[seat][s] == card) return s;
  }
  return 0;
}

}  // namespace

int ComputerMove(RoundState& round, int seat, ComputerMode mode) {
  const bool take = mode == ComputerMode::Take;
  if (seat < 1 || seat > kSeats) return take ? kDeck : 0;
  return take ? TakeDecision(round, seat) : LayOrDiscard(round, seat);
}

int LayFirstClosedRow(RoundState& round, const TableScan& scan, const CombRows& rows, int seat) {
  int pick = 0;
  for (int r = 1; r <= CombRows::kSize && pick == 0; ++r) {
    if (!rows[r].Comb[1].Empty() && rows[r].Close) pick = r;
  }
  if (pick == 0) {  // nothing closed: cannot happen for rows the judgement called layable
    SetDiscard(round, 1);
    return 0;
  }
  const TCombH& row = rows[pick];
  round.SelSlots.Fill(0);
  if (!row.Comb[1].Empty() && !row.Comb[2].Empty() && !row.Comb[3].Empty()) {
    const int cell = NewCombinationCell(round);
    int count = 0;
    for (int s = 1; s <= kHandSlots; ++s) {
      const TStr2 card = round.Hand[seat][s];
      if (card.Empty()) continue;
      for (int c = 1; c <= 5; ++c) {
        if (row.Comb[c] == card) {
          round.SelSlots[++count] = static_cast<std::uint8_t>(s);
          break;
        }
      }
    }
    round.SelKind = SelKindOf(row.Comb[1], row.Comb[2]);
    int cards = 0;
    for (int c = 1; c <= 5; ++c) cards += row.Comb[c].Empty() ? 0 : 1;
    round.SelCount = static_cast<std::uint8_t>(cards);
    return cell;
  }
  for (int c = 1; c <= 2; ++c) {
    const TStr2 card = row.Comb[c];
    if (card.Empty()) break;
    const int slot = SlotOf(round, seat, card);
    if (slot == 0) continue;
    const int cell = FindLayOffCell(scan, card, round.HandValue[seat][slot]);
    if (cell != 0) {
      SetDiscard(round, slot);  // one card
      return cell;
    }
  }
  SetDiscard(round, SlotOf(round, seat, row.Comb[1]) == 0 ? 1 : SlotOf(round, seat, row.Comb[1]));
  return 0;
}

int FindLayOffCell(const RoundState& round, TStr2 card, int value) {
  return FindLayOffCell(ScanTable(round), card, value);
}

}  // namespace meldora
