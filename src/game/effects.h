#pragma once
// Everything a move does besides changing the state leaves the game core, in order, through
// GameEffects: the table view sends the messages, flies the cards, redraws and plays the
// sounds; the tests and the headless simulator record the calls or drop them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/cards.h"
#include "game/vocabulary.h"

namespace meldora {

// A place a card moves from or to.
enum class Place : std::uint8_t { Deck, Heap, Hand, Table };
struct CardSpot {
  Place Where = Place::Deck;
  int Seat = 0;   // Hand: the seat
  int Index = 0;  // Deck: deck cell; Heap: heap cell; Hand: slot (0 = the middle of the
                  // seat's card area); Table: table cell
  bool operator==(const CardSpot&) const = default;
};

// A move to send to the other machines (network game or tournament table). The wire text
// is built by the network code from these fields (and, for a deal, from the deck itself).
enum class MoveKind : std::uint8_t { Take, Discard, Lay, Begin, Deal };
struct MoveMessage {
  MoveKind Kind = MoveKind::Take;
  TakeSource Source{};            // Take: heap or deck
  TStr2 Card;                     // Discard: the card
  int Count = 0;                  // Lay: SelCount
  SelectionKind SelKind{};        // Lay: single card, set or run
  int Cell = 0;                   // Lay: the target table cell
  std::array<TStr2, 11> Cards{};  // Lay: the cards in SelSlots order, unused "##"
};

// What to draw again.
enum class RedrawPart : std::uint8_t {
  Hand,         // the seat's hand (faceUp says how seats 1..3 are shown)
  Stacks,       // the deck and heap stacks
  TableRow,     // the laid combinations
  TurnPointer,  // the pointer at the seat named by TurnState (hidden when it is 6)
  Buttons,      // Button7 / Button8 as GameState::Buttons says
  RoundPanel,   // "Game " + SessionKon, hint KonNo / cycle length
};

// A text for a seat's speech panel; the view formats it from the phrase table.
enum class SpeechKind : std::uint8_t {
  NameAndPenalty,  // SeatNames[seat] + ": " + Number (the seat's SeatPenalty)
  Rummy,           // "Rummy!"
  Penalty,         // "$: " + Number (the penalty of this round)
  DeadHeat,        // "Dead heat..."
  AwaitingServer,  // "Expectation of the server..."
  Clear,           // an empty panel
};
enum class SpeechStyle : std::uint8_t { Yellow, Red, Blue };
struct SpeechLine {
  SpeechKind Kind = SpeechKind::Clear;
  std::string Name;
  std::int32_t Number = 0;
  SpeechStyle Style = SpeechStyle::Yellow;
};

// The presentation steps of a new deal that are not card moves or redraws.
enum class RoundStep : std::uint8_t {
  PrepareScreen,     // card back of the round, round screen, stop menu music, clear speech
                     // panels, enable the pop-up entries "Exit to menu" and "General score"
  ShowChat,          // network or tournament: show the chat area
  ClearChat,         // ... and clear its four lines (first round of a game)
  StopTimer,         // main timer to 200 ms and stopped until "To Begin"
  StartTimer,        // "To Begin": the main timer runs
  StartRecording,    // the round's recording may start (when GifSave is on)
  HideTurnPointers,  // leaving the table
};

// How a round ended.
struct RoundResult {
  int Winner = 0;                         // seat that went out, 0 for a dead heat
  bool Rummy = false;                     // penalties doubled
  std::array<std::int32_t, 5> Penalty{};  // this round's penalty of seats 1..4
  int PauseMs = 0;                        // the pause network and tournament games keep
  bool CycleComplete = false;
};

class GameEffects {
 public:
  virtual ~GameEffects() = default;
  virtual void SendMove(const MoveMessage& message) = 0;
  // `shown` is the face the flying card shows ("00" when it must stay hidden).
  virtual void CardMoved(TStr2 shown, CardSpot from, CardSpot to) = 0;
  virtual void Redraw(RedrawPart part, int seat, bool faceUp) = 0;
  virtual void Speech(int seat, const SpeechLine& line) = 0;
  // The hint of a seat's speech panel: "$: " + balance.
  virtual void SeatHint(int seat, std::int32_t balance) = 0;
  // A sound cue by resource name; the view plays it only when SoundOn is set.
  virtual void Sound(std::string_view cue) = 0;
  // The inverted mark of a chosen card of the local hand, toggled.
  virtual void SelectionMark(int slot) = 0;
  // Tournament tables: the four move timers are reset; `seat` (0 = none) gets `seconds`.
  virtual void MoveTimer(int seat, int seconds) = 0;
  virtual void Step(RoundStep step) = 0;
  virtual void RoundEnded(const RoundResult& result) = 0;
};

// Drops everything.
class NullEffects : public GameEffects {
 public:
  void SendMove(const MoveMessage&) override {}
  void CardMoved(TStr2, CardSpot, CardSpot) override {}
  void Redraw(RedrawPart, int, bool) override {}
  void Speech(int, const SpeechLine&) override {}
  void SeatHint(int, std::int32_t) override {}
  void Sound(std::string_view) override {}
  void SelectionMark(int) override {}
  void MoveTimer(int, int) override {}
  void Step(RoundStep) override {}
  void RoundEnded(const RoundResult&) override {}
};

}  // namespace meldora
