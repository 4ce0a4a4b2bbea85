/*
 * Random and greedy play for the tests. LegalLays lists every lay a seat could make, built from
 * bitmask subsets of the hand and from probing each single card against the table. Decide answers
 * the timer tick's question for a computer seat by writing the chosen selection into the
 * RoundState and returning a take source or a target cell. LocalMove reuses Decide on a copy of
 * the round and replays the choice as clicks, which go through the same input checks as a
 * person's. lastClickCell_ carries the probed cell of a single-card lay from Decide to LocalMove.
 */
#include "random_player.h"

#include <algorithm>
#include <cstdlib>

#include "fixture.h"
#include "game/laying.h"
#include "game/local_input.h"
#include "game/turns.h"

namespace meldora::testing {

// Each mask picks a subset of slots, with bit s-1 for slot s, so a hand of n cards gives 2^n - 1
// masks; a 3-card hand has only mask 7 with three cards. The cost doubles with each card in hand.
std::vector<Lay> LegalLays(const RoundState& r, int seat) {
  std::vector<Lay> lays;
  const int n = r.HandCount[seat];
  const int last = r.LastOccupiedCell(kRuleCells);
  // A new combination goes in cell 1 on an empty table, otherwise three cells past the last
  // occupied one: last cell 5 gives cell 8.
  const int newCell = last == 0 ? 1 : last + 3;
  for (int mask = 1; mask < (1 << n); ++mask) {
    std::vector<int> slots;
    std::vector<TStr2> cards;
    for (int s = 1; s <= n; ++s) {
      if (mask & (1 << (s - 1))) {
        slots.push_back(s);
        cards.push_back(r.Hand[seat][s]);
      }
    }
    if (slots.size() < 3) continue;
    bool ok = IsSetOrRun(cards.data(), static_cast<int>(cards.size()));
    // The cards are in hand order, so an ace ends the list; testing it again with the ace moved to
    // the front checks an A-2-3 run.
    if (!ok && cards.back().Rank == kAceRank) {
      // A low-ace run stands in hand order as 2-3-A.
      std::vector<TStr2> front{cards.back()};
      front.insert(front.end(), cards.begin(), cards.end() - 1);
      ok = IsSetOrRun(front.data(), static_cast<int>(front.size()));
    }
    if (ok) lays.push_back(Lay{slots, newCell});
  }
  // Each slot is selected alone on a copy and tried at the click point of every table cell. Only
  // the first cell that accepts it is kept, so each slot adds at most one single-card lay.
  RoundState probe = r;
  for (int s = 1; s <= n; ++s) {
    probe.ClearPending();
    probe.SelCount = 1;
    probe.SelSlots[1] = static_cast<std::uint8_t>(s);
    for (int cell = 1; cell <= kRuleCells; ++cell) {
      const int target = TableTargetFor(probe, seat, ClickX(cell), ClickY(cell));
      if (target != 0) {
        lays.push_back(Lay{{s}, target, cell});
        break;
      }
    }
  }
  return lays;
}

namespace {

// How many cards of the hand could stand in one combination with the card in `slot`.
int Partners(const RoundState& r, int seat, int slot) {
  const TStr2 card = r.Hand[seat][slot];
  const int v = r.HandValue[seat][slot];
  int partners = 0;
  for (int s = 1; s <= r.HandCount[seat]; ++s) {
    if (s == slot) continue;
    const TStr2 other = r.Hand[seat][s];
    // A same-suit card counts when the values differ by at most 2, or by 11 or more: values 1 and
    // 13 differ by 12 and count. A card is counted once for sharing the rank and once more for
    // sharing the suit.
    const int d = std::abs(r.HandValue[seat][s] - v);
    if (other.Rank == card.Rank) ++partners;
    if (other.Suit == card.Suit && (d <= 2 || d >= 11)) ++partners;
  }
  return partners;
}

// Whether the heap's top card would join a combination in the hand.
bool HeapCardCompletes(const RoundState& r, int seat) {
  // The heap's top card is added as one extra slot on a copy of the round, so a full hand or an
  // empty heap cannot be tested.
  if (r.HeapCount == 0 || r.HandCount[seat] >= kHandSlots) return false;
  RoundState probe = r;
  const int slot = probe.HandCount[seat] + 1;
  probe.Hand[seat][slot] = r.Heap[r.HeapCount];
  probe.HandValue[seat][slot] = r.HeapValue[r.HeapCount];
  probe.HandPoints[seat][slot] = r.HeapPoints[r.HeapCount];
  probe.HandCount[seat] = static_cast<std::uint8_t>(slot);
  // Only a combination of three or more cards that uses the added slot counts; single-card lays
  // are ignored.
  for (const Lay& lay : LegalLays(probe, seat)) {
    if (lay.slots.size() >= 3 &&
        std::find(lay.slots.begin(), lay.slots.end(), slot) != lay.slots.end()) {
      return true;
    }
  }
  return false;
}

}  // namespace

// In Take mode it returns 1 for the heap and 2 for the deck. An empty heap forces the deck and an
// empty deck forces the heap, before any greedy or random choice.
int RandomPlayer::Decide(RoundState& r, int seat, ComputerMode mode) {
  lastClickCell_ = 0;
  if (mode == ComputerMode::Take) {
    if (r.HeapCount == 0) return 2;
    if (r.DeckLeft == 0) return 1;
    if (greedy_) return HeapCardCompletes(r, seat) ? 1 : 2;
    return std::uniform_int_distribution<int>(1, 2)(random_);
  }
  r.ClearPending();
  const auto lays = LegalLays(r, seat);
  // With probability layChance_, a uniformly chosen lay is made whenever any exists; otherwise the
  // seat discards.
  if (!lays.empty() && std::uniform_real_distribution<double>(0, 1)(random_) < layChance_) {
    const Lay& lay = lays[std::uniform_int_distribution<std::size_t>(0, lays.size() - 1)(random_)];
    for (int slot : lay.slots) {
      ++r.SelCount;
      r.SelSlots[r.SelCount] = static_cast<std::uint8_t>(slot);
    }
    if (lay.slots.size() >= 2) {
      const TStr2 a = r.Hand[seat][lay.slots[0]];
      const TStr2 b = r.Hand[seat][lay.slots[1]];
      // The kind is judged from the first two chosen cards: the same rank makes a set, anything
      // else a run.
      r.SelKind = a.Rank == b.Rank ? SelectionKind::Set : SelectionKind::Run;
    }
    lastClickCell_ = lay.clickCell;
    // A return of 0 means discard; any other value is the cell of the lay.
    return lay.cell;
  }
  r.SelCount = 1;
  r.SelSlots[1] =
      static_cast<std::uint8_t>(std::uniform_int_distribution<int>(1, r.HandCount[seat])(random_));
  // Greedy play scans every slot and keeps the earliest one with strictly fewer partners than the
  // current choice, so the random pick survives a tie.
  if (greedy_) {
    for (int s = 1; s <= r.HandCount[seat]; ++s) {
      if (Partners(r, seat, s) < Partners(r, seat, r.SelSlots[1])) {
        r.SelSlots[1] = static_cast<std::uint8_t>(s);
      }
    }
  }
  return 0;
}

// Take turns go to ClickHeap or ClickDeck. Lay turns plan on a copy of the round and then click,
// so the real round changes only through the clicks.
bool RandomPlayer::LocalMove(GameState& g, GameEffects& fx) {
  RoundState& r = g.Round;
  if (r.TurnState == TakeTurn(kLocalSeat)) {
    const int source = Decide(r, kLocalSeat, ComputerMode::Take);
    return source == 1 ? ClickHeap(g, fx) : ClickDeck(g, fx);
  }
  if (r.TurnState != LayTurn(kLocalSeat)) return false;
  // Unchoose whatever is chosen, as a player changing its mind would.
  for (int i = r.SelCount; i >= 1; --i) ClickHandCard(g, fx, r.SelSlots[i]);
  // A one-in-six chance to press Sort. This comes before the plan is made, so the planned slots
  // match the hand order after sorting.
  if (std::uniform_int_distribution<int>(0, 5)(random_) == 0) PressButton7(g, fx);  // "Sort"
  RoundState plan = r;
  const int cell = Decide(plan, kLocalSeat, ComputerMode::LayOrDiscard);
  std::vector<int> order;
  for (int i = 1; i <= plan.SelCount; ++i) order.push_back(plan.SelSlots[i]);
  // A low-ace run must be clicked ace first.
  if (order.size() >= 3 && r.Hand[kLocalSeat][order.back()].Rank == kAceRank &&
      r.Hand[kLocalSeat][order[order.size() - 2]].Rank != kKingRank &&
      r.Hand[kLocalSeat][order[0]].Rank != r.Hand[kLocalSeat][order.back()].Rank) {
    order.insert(order.begin(), order.back());
    order.pop_back();
  }
  for (int slot : order) {
    if (!ClickHandCard(g, fx, slot)) return false;
  }
  if (cell == 0) return ClickHeap(g, fx);
  if (order.size() == 1) {
    // A single card is clicked at the cell that LegalLays found to accept it, which Decide stored
    // in lastClickCell_.
    return ClickTable(g, fx, ClickX(lastClickCell_), ClickY(lastClickCell_));
  }
  // A new combination is laid by clicking the free part of the table, if there is one.
  for (int d = 1; d <= kRuleCells; ++d) {
    if (ClickTable(g, fx, ClickX(d), ClickY(d))) return true;
  }
  // No free place to click: discard the first chosen card instead.
  for (int i = r.SelCount; i >= 2; --i) ClickHandCard(g, fx, r.SelSlots[i]);
  return ClickHeap(g, fx);
}

}  // namespace meldora::testing
