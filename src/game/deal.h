#pragma once
// The shuffle and the deal that start every round.
#include <random>

#include "game/effects.h"
#include "game/round_state.h"

namespace meldora {

// Fills Deck, DeckValue and DeckPoints with a random permutation of the 52 cards: for each
// cell a number 1..52 is drawn, again and again until it differs from those drawn before;
// number k is the card of rank (k - 1) div 4 and suit (k - 1) mod 4. Aces get `aceValue`
// points; cards already dealt keep theirs.
void ShuffleDeck(RoundState& round, int aceValue, std::mt19937& random);
// The same with the game's generator (seeded from the clock unless GameState::Seed was
// called) and the game's AceValue.
void ShuffleDeck(GameState& game);

// Starts a round: counts the deal, chooses the first seat, shuffles (against the computer
// and on a network server), deals the four blocks of six by the network role, starts the heap
// with Deck[25] and waits for "To Begin". With `continuing` false a new game starts: the
// totals are cleared and `player` (when given) supplies the name, KonNo, starting score and
// rating. A network client still waiting for the server's first deal (Setup.AwaitDeal) shows
// the waiting text and deals nothing; a tournament table deals nothing (its hands come from
// the tournament server).
void NewRound(GameState& game, GameEffects& effects, bool continuing,
              const PlayerStart* player = nullptr);

// The seat that moves first: by KonNo against the computer, by SessionKon and the player's
// number in network and tournament games.
int ChooseFirstSeat(const GameSetup& setup, const GameTotals& totals);

// The seat that receives deck block b (1..4, cells 6b-5 .. 6b) for a network role 0..4.
int DealBlockSeat(int netRole, int block);

// Deals the round from the deck it holds (Deck, DeckValue and DeckPoints, shuffled here or
// received from a network server): deck block b goes to seat DealBlockSeat(netRole, b), so
// every hand holds six cards in deck order; Deck[25] starts the heap and the draw begins at
// cell 26. The hands are not sorted (SortHand does that, seat by seat).
void DealFromDeck(RoundState& round, int netRole);

}  // namespace meldora
