#pragma once
// Plays whole rounds with the computer player at all four seats, through the game core's own
// deal and move operations, and writes what a network server would send for every move.
#include <cstdint>
#include <functional>
#include <string>

#include "deal_message.h"
#include "game/round_state.h"

namespace meldora {

inline constexpr int kMoveLimit = 1000;

struct RoundReport {
  bool Ended = false;  // false: an error stopped the round (see Error)
  std::string Error;
  int Winner = 0;  // seat that went out, 0 for a dead heat
  bool Rummy = false;
  int Moves = 0;         // takes, lays and discards
  int LastCell = 0;      // the highest occupied table cell at the end
  int LayFallbacks = 0;  // lays the row could not take, turned into discards
};

class Simulator {
 public:
  // `line` receives every transcript line (without line end); it may be empty.
  explicit Simulator(std::function<void(const std::string&)> line = {});

  // Checks the invariants after every move (slower).
  void CheckEveryMove(bool on) { check_ = on; }

  // A new game: seat penalties cleared; the first round dealt will have KonNo `firstKon`.
  void NewGame(std::int32_t firstKon, std::uint32_t seed);
  // The next round starts a new game (penalties cleared) and goes on counting rounds; the
  // shuffle goes on from where it is.
  void NewCycle();
  // The next round starts a new game whose first round has KonNo `firstKon`.
  void NewCycleAt(std::int32_t firstKon);
  // Draws the shuffles of `count` rounds without playing them: the shuffle then stands where
  // it would after those rounds (only the shuffle draws from the game's random numbers).
  void SkipShuffles(long long count);

  // Plays one round from a deal message's deck (the ace rule comes with it).
  RoundReport PlayDealt(const DealDeck& deal, const std::string& messageText);
  // Plays one round from the game's own shuffle.
  RoundReport PlayShuffled(int aceValue = 1);

  const GameState& Game() const { return game_; }

 private:
  void StartRound(int aceValue);
  RoundReport Play();
  // The lines are only made when someone reads them.
  void Emit(const std::string& text) {
    if (line_) line_(text);
  }

  GameState game_;
  std::function<void(const std::string&)> line_;
  bool check_ = false;
  bool started_ = false;
  std::int32_t firstKon_ = 1;
};

// "end out W P1 P2 P3 P4" or "end dead P1 P2 P3 P4", then " rummy" when doubled.
std::string EndLine(const RoundReport& report, const GameTotals& totals);

}  // namespace meldora
