#pragma once
// Random legal play, for the invariant test and the benchmark: random takes, random
// acceptable lays (new combinations and single cards added to the table) and random
// discards. Seats 1..3 move through the timer tick; seat 4 through the local player's clicks.
#include <random>
#include <vector>

#include "game/effects.h"
#include "game/round_state.h"

namespace meldora::testing {

struct Lay {
  std::vector<int> slots;  // in the order they are chosen
  int cell = 0;            // where the lay goes by the rules
  int clickCell = 0;       // a single card: the cell clicked to get there
};

// Every lay the seat could make now: each new combination among its cards (slots in hand
// order, so a low-ace run is chosen as 2-3-A) and each single card with a table cell that
// accepts it.
std::vector<Lay> LegalLays(const RoundState& r, int seat);

class RandomPlayer {
 public:
  // `layChance`: how often a seat that could lay does lay rather than discard. A `greedy`
  // player takes the heap card when it makes a combination and discards the card with the
  // fewest partners in its hand, so it goes out more often than pure chance.
  RandomPlayer(std::uint32_t seed, double layChance, bool greedy = false)
      : random_(seed), layChance_(layChance), greedy_(greedy) {}
  // The computer-player answer for (seat, mode), filling the pending action for mode 2.
  int Decide(RoundState& r, int seat, ComputerMode mode);
  // One move of the local player through its clicks. Returns false when it made none.
  bool LocalMove(GameState& g, GameEffects& fx);

 private:
  std::mt19937 random_;
  double layChance_;
  bool greedy_;
  int lastClickCell_ = 0;
};

}  // namespace meldora::testing
