#pragma once
// A player at the table who acts only through mouse events at the places the table shows:
// the deck and heap stacks, the cards of the own hand, the table row and the two buttons.
// Strategy: take from the deck, lay every combination the selection rules let it choose,
// discard the highest card.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/main_window.h"
#include "game/laying.h"
#include "game/local_input.h"
#include "platform/testing/headless.h"

namespace meldora {

class TablePlayer {
 public:
  TablePlayer(testing::HeadlessSession& s, MainWindow& w) : s_(s), w_(w) {}

  const RoundState& Round() const { return w_.Game().Round; }

  // Lets the main loop run (computer seats, flights) until `done` holds; false when it never
  // did within a generous number of ticks.
  bool RunUntil(const std::function<bool()>& done, int maxTicks = 5000) {
    for (int i = 0; i < maxTicks && !done(); ++i) s_.Advance(200);
    return done();
  }

  void PressButton7() { s_.ClickControl(w_.Table().Button7()); }
  void PressButton8() { s_.ClickControl(w_.Table().Button8()); }

  // One turn of the local player, from its take state.
  void PlayTurn() {
    ClickStack(kDeckStackX);
    ASSERT_EQ(Round().TurnState, LayTurn(kLocalSeat)) << "the take from the deck was not made";
    while (Round().TurnState == LayTurn(kLocalSeat) && LayOneCombination()) {
    }
    if (Round().TurnState != LayTurn(kLocalSeat)) return;  // went out by laying
    int highest = 1;
    for (int slot = 2; slot <= Round().HandCount[kLocalSeat]; ++slot)
      if (Round().HandValue[kLocalSeat][slot] > Round().HandValue[kLocalSeat][highest])
        highest = slot;
    ClickSlot(highest);
    ASSERT_EQ(Round().SelCount, 1);
    ClickStack(kHeapStackX);
  }

  int Lays() const { return lays_; }

 private:
  double Scale() const { return w_.Scale().CardScale; }

  void ClickStack(int stackX) {
    const double s = Scale();
    s_.ClickControlAt(w_.Table().DeckImage(), static_cast<int>((stackX + 35) * s),
                      static_cast<int>(120 * s));
  }
  void ClickSlot(int slot) {
    const Image& hand = w_.Table().HandImage(kLocalSeat);
    s_.ClickControlAt(w_.Table().HandImage(kLocalSeat), w_.Table().Positions(kLocalSeat)[slot] + 2,
                      hand.Height() / 2);
  }

  // Chooses, from each card in turn, every later card the selection rules accept; lays the
  // choice when it is a combination, else unchooses it again.
  bool LayOneCombination() {
    const RoundState& r = Round();
    for (int first = 1; first <= r.HandCount[kLocalSeat]; ++first) {
      std::vector<int> chosen;
      ClickSlot(first);
      if (r.SelCount != 1) return false;
      chosen.push_back(first);
      for (int slot = first + 1; slot <= r.HandCount[kLocalSeat]; ++slot) {
        if (SelectionRefused(r, slot)) continue;
        ClickSlot(slot);
        chosen.push_back(slot);
      }
      std::vector<TStr2> cards;
      for (int slot : chosen) cards.push_back(r.Hand[kLocalSeat][slot]);
      if (chosen.size() >= 3 && IsSetOrRun(cards.data(), static_cast<int>(cards.size()))) {
        for (int cell = 1; cell <= kRuleCells; ++cell) {
          const int x = TableCellX(cell) + 10, y = TableCellY(cell) + 40;
          if (TableTarget(r, x, y) == 0) continue;
          const double s = Scale();
          s_.ClickControlAt(w_.Table().TableImage(), static_cast<int>(x * s),
                            static_cast<int>(y * s));
          if (r.SelCount == 0) {
            ++lays_;
            return true;
          }
          break;
        }
      }
      for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) ClickSlot(*it);
      if (r.SelCount != 0) return false;
    }
    return false;
  }

  testing::HeadlessSession& s_;
  MainWindow& w_;
  int lays_ = 0;
};

}  // namespace meldora
