/*
 * Records every GameEffects call as a RecordedEffect, appended in call order, so tests and the
 * simulator can inspect what a move did. Each record carries its kind tag and only the fields of
 * that call, with the rest left as constructed. The query methods filter this list by kind and
 * keep the order of the calls.
 */
#include "game/effects_recorder.h"

#include <algorithm>

namespace meldora {

using K = RecordedEffect::Kind;

void EffectsRecorder::SendMove(const MoveMessage& message) {
  RecordedEffect e;
  e.What = K::SendMove;
  e.Message = message;
  effects_.push_back(e);
}
void EffectsRecorder::CardMoved(TStr2 shown, CardSpot from, CardSpot to) {
  RecordedEffect e;
  e.What = K::CardMoved;
  e.Shown = shown;
  e.From = from;
  e.To = to;
  effects_.push_back(e);
}
void EffectsRecorder::Redraw(RedrawPart part, int seat, bool faceUp) {
  RecordedEffect e;
  e.What = K::Redraw;
  e.Part = part;
  e.Seat = seat;
  e.FaceUp = faceUp;
  effects_.push_back(e);
}
void EffectsRecorder::Speech(int seat, const SpeechLine& line) {
  RecordedEffect e;
  e.What = K::Speech;
  e.Seat = seat;
  e.Line = line;
  effects_.push_back(e);
}
void EffectsRecorder::SeatHint(int seat, std::int32_t balance) {
  RecordedEffect e;
  e.What = K::SeatHint;
  e.Seat = seat;
  e.Number = balance;
  effects_.push_back(e);
}
void EffectsRecorder::Sound(std::string_view cue) {
  RecordedEffect e;
  e.What = K::Sound;
  // The cue is copied into the record, since the viewed text may not outlive the call.
  e.Cue = std::string(cue);
  effects_.push_back(e);
}
void EffectsRecorder::SelectionMark(int slot) {
  RecordedEffect e;
  e.What = K::SelectionMark;
  e.Number = slot;
  effects_.push_back(e);
}
void EffectsRecorder::MoveTimer(int seat, int seconds) {
  RecordedEffect e;
  e.What = K::MoveTimer;
  e.Seat = seat;
  e.Number = seconds;
  effects_.push_back(e);
}
void EffectsRecorder::Step(RoundStep step) {
  RecordedEffect e;
  e.What = K::Step;
  e.StepDone = step;
  effects_.push_back(e);
}
void EffectsRecorder::RoundEnded(const RoundResult& result) {
  RecordedEffect e;
  e.What = K::RoundEnded;
  e.Result = result;
  effects_.push_back(e);
}

// Sound cues in the order they were recorded, with duplicates kept.
std::vector<std::string> EffectsRecorder::Sounds() const {
  std::vector<std::string> out;
  for (const auto& e : effects_) {
    if (e.What == K::Sound) out.push_back(e.Cue);
  }
  return out;
}

std::vector<MoveMessage> EffectsRecorder::Messages() const {
  std::vector<MoveMessage> out;
  for (const auto& e : effects_) {
    if (e.What == K::SendMove) out.push_back(e.Message);
  }
  return out;
}

// Returns whole records, so From, To and Shown stay available.
std::vector<RecordedEffect> EffectsRecorder::Moves() const {
  std::vector<RecordedEffect> out;
  for (const auto& e : effects_) {
    if (e.What == K::CardMoved) out.push_back(e);
  }
  return out;
}

// Counts the records of one kind over the whole list, giving zero if there are none.
int EffectsRecorder::Count(RecordedEffect::Kind kind) const {
  return static_cast<int>(std::count_if(effects_.begin(), effects_.end(),
                                        [&](const auto& e) { return e.What == kind; }));
}

}  // namespace meldora
