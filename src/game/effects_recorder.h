#pragma once
// A GameEffects that writes every call down, for the tests and the headless simulator.
#include <string>
#include <vector>

#include "game/effects.h"

namespace meldora {

struct RecordedEffect {
  enum class Kind : std::uint8_t {
    SendMove,
    CardMoved,
    Redraw,
    Speech,
    SeatHint,
    Sound,
    SelectionMark,
    MoveTimer,
    Step,
    RoundEnded
  };
  Kind What = Kind::SendMove;
  MoveMessage Message;      // SendMove
  TStr2 Shown;              // CardMoved
  CardSpot From, To;        // CardMoved
  RedrawPart Part{};        // Redraw
  int Seat = 0;             // Redraw, Speech, SeatHint, MoveTimer
  bool FaceUp = false;      // Redraw
  SpeechLine Line;          // Speech
  std::int32_t Number = 0;  // SeatHint balance, SelectionMark slot, MoveTimer seconds
  std::string Cue;          // Sound
  RoundStep StepDone{};     // Step
  RoundResult Result;       // RoundEnded
};

class EffectsRecorder : public GameEffects {
 public:
  void SendMove(const MoveMessage& message) override;
  void CardMoved(TStr2 shown, CardSpot from, CardSpot to) override;
  void Redraw(RedrawPart part, int seat, bool faceUp) override;
  void Speech(int seat, const SpeechLine& line) override;
  void SeatHint(int seat, std::int32_t balance) override;
  void Sound(std::string_view cue) override;
  void SelectionMark(int slot) override;
  void MoveTimer(int seat, int seconds) override;
  void Step(RoundStep step) override;
  void RoundEnded(const RoundResult& result) override;

  const std::vector<RecordedEffect>& Effects() const { return effects_; }
  void Clear() { effects_.clear(); }
  // The sound cues in order.
  std::vector<std::string> Sounds() const;
  // The messages sent, in order.
  std::vector<MoveMessage> Messages() const;
  // The card moves, in order.
  std::vector<RecordedEffect> Moves() const;
  // How many effects of one kind were recorded.
  int Count(RecordedEffect::Kind kind) const;

 private:
  std::vector<RecordedEffect> effects_;
};

}  // namespace meldora
