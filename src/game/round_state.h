#pragma once
// The state of a game at the table: the round's cards and counters (RoundState), the running
// totals of the game (GameTotals), what kind of game it is (GameSetup), the two table buttons
// (TableButtons), all held together by GameState, which the main window owns and passes by
// reference to the operations of the game core.
#include <cstdint>
#include <random>
#include <string>

#include "game/cards.h"
#include "game/table1.h"
#include "game/vocabulary.h"

namespace meldora {

// Cells of the table row that the rules look at; the row itself holds 64.
inline constexpr int kRuleCells = 30;
inline constexpr int kTableCells = 64;
// Hand slots that are ever addressed; a hand never holds more than 7 cards.
inline constexpr int kHandSlots = 11;

using HandCards = Table1<TStr2, 64>;
using HandBytes = Table1<std::uint8_t, 64>;

struct RoundState {
  // The shuffled deck, unchanged during the round. DeckNext is the next cell to draw.
  Table1<TStr2, 52> Deck{kEmptyCard};
  Table1<std::uint8_t, 52> DeckValue{kNoValue};
  Table1<std::uint8_t, 52> DeckPoints{kNoValue};
  std::uint8_t DeckNext = 26;
  std::uint8_t DeckLeft = 27;

  // The discard heap, bottom to top in cells 1..HeapCount; every cell above is "##"/99/99.
  Table1<TStr2, 52> Heap{kEmptyCard};
  Table1<std::uint8_t, 52> HeapValue{kNoValue};
  Table1<std::uint8_t, 52> HeapPoints{kNoValue};
  std::uint8_t HeapCount = 0;

  // Hands [seat 1..4][slot 1..64]; after every change the cards stand in slots 1..HandCount.
  Table1<HandCards, 4> Hand{HandCards{kEmptyCard}};
  Table1<HandBytes, 4> HandValue{HandBytes{kNoValue}};
  Table1<HandBytes, 4> HandPoints{HandBytes{kNoValue}};
  Table1<std::uint8_t, 4> HandCount{0};

  // The table row: cells 1..30 are what the rules see; a combination that starts at or runs
  // past cell 30 goes on in the cells after it, so that no card is ever lost.
  Table1<TStr2, 64> TableCell{kEmptyCard};
  Table1<std::uint8_t, 64> TableValue{kNoValue};
  Table1<std::uint8_t, 64> TablePoints{kNoValue};

  // The pending action: the hand slots of the cards about to be laid or discarded.
  std::uint8_t SelCount = 0;
  Table1<std::uint8_t, 11> SelSlots{0};
  SelectionKind SelKind = SelectionKind::Single;

  // 0 nothing laid this round, 1 laid during the current turn, 2 laid in an earlier turn.
  Table1<std::uint8_t, 4> LaidState{0};

  Turn TurnState = Turn::None;     // take state 1..4, lay state 11..14, 6 round over
  Phase RoundPhase = Phase::None;  // 1 dealt, 2 after "To Begin"
  std::uint8_t SortMode = 2;       // 1 by value, 2 by suit
  std::uint8_t FirstSeat = 1;
  bool GameActive = false;
  bool ExitAllowed = false;

  void ClearPending();
  // Highest occupied cell among 1..upTo, 0 when they are all empty.
  int LastOccupiedCell(int upTo = kRuleCells) const;
  bool CellEmpty(int cell) const { return TableCell[cell].Empty(); }
};

struct GameTotals {
  Table1<std::int32_t, 4> SeatPenalty{0};
  Table1<std::int32_t, 4> SeatBalance{0};
  Table1<std::string, 4> SeatNames;
  std::int32_t SessionKon = 0;    // rounds dealt in this game
  std::int32_t KonNo = 0;         // the local player's lifetime round count
  std::int32_t CycleScore = 0;    // SeatBalance[4]
  std::int32_t StartScore = 0;    // the player's score before this game
  std::int32_t TotalScore = 0;    // StartScore + CycleScore
  std::int32_t RoundsBefore = 0;  // KonNo of the player's record at the start of the game
  double OldRating = 0.0;         // the rating of the record at the start of the game
  std::string PlayerName;         // the local player's name as chosen (may be padded)
};

enum class GameKind : std::uint8_t {
  Computer,    // one person against three computer players (cycle of 20 rounds)
  Rated,       // against the computer, played for the global rating (cycle of 4)
  Network,     // local network game (cycle of 4)
  Tournament,  // online tournament table (one round)
};

struct GameSetup {
  GameKind Kind = GameKind::Computer;
  int NetRole = 0;          // 0 none, 1 server, 2..4 client at that network seat
  int NetClients = -1;      // on the server: connected clients - 1
  int TourChair = 1;        // the local player's chair number at a tournament table
  bool AwaitDeal = false;   // a network client waiting for the server's first deal
  bool NotCounted = false;  // the next deal is not counted (cleared by NewRound)
  int AceValue = 1;         // points of an ace in decks built from now on (1 or 11)
};

enum class Button7Label : std::uint8_t { ToBegin, Sort, NextGame };

// The two buttons under the table as data; the table view shows them.
struct TableButtons {
  bool Visible = false;
  Button7Label Label7 = Button7Label::ToBegin;
  bool Enabled7 = false;
  bool Enabled8 = false;  // "Exit to menu"
};

struct GameState {
  RoundState Round;
  GameTotals Totals;
  GameSetup Setup;
  TableButtons Buttons;
  bool FaceUpSwitch = false;  // the hidden switch that shows seats 1..3 face up
  std::mt19937 Random{ClockSeed()};

  void Seed(std::uint32_t seed) { Random.seed(seed); }
  static std::uint32_t ClockSeed();
};

// The player a game starts with (from the club, the account or the tournament).
struct PlayerStart {
  std::string Name;
  std::int32_t KonNo = 0;
  std::int32_t StartScore = 0;
  double Rating = 0.0;
};

// Cycle length of each kind of game: 20, 4, 4, 1.
int CycleLength(GameKind kind);
// Whether a cycle ends with the round whose count is `konNo`.
bool CycleComplete(GameKind kind, std::int32_t konNo);
// Whether the game sends its moves to other machines.
bool SendsMoves(const GameSetup& setup);
// The local player's number for the first-seat table: 1 server, 2..4 clients, the chair at a
// tournament table.
int PlayerNumber(const GameSetup& setup);

}  // namespace meldora
