// TableView as the game core's GameEffects: moves, flights, redraws, speech, sounds and timers
// of the rules reach the table here.
#include <algorithm>
#include <cstdio>
#include <utility>

#include "game/hand_order.h"
#include "game/local_input.h"
#include "game/turns.h"
#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/form.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "platform/text_fields.h"
#include "ui/button.h"
#include "ui/card_families.h"
#include "ui/table_background.h"
#include "ui/table_view.h"

namespace meldora {

std::int64_t CueLengthMs(std::string_view name) {
  // A missing resource, a stream that isn't RIFF, or a data chunk with no fmt chunk before it
  // gives 0 ms.
  auto bytes = ProgramResources().Read(ResourceKind::RawData, name);
  if (!bytes) return 0;
  const std::vector<std::uint8_t>& b = bytes.Value();
  // Reads a little-endian 32-bit value; callers check that the 4 bytes are present.
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 |
           static_cast<std::uint32_t>(b[at + 3]) << 24;
  };
  // Requires the 12-byte RIFF header; the form type in bytes 8..11 is not checked.
  if (b.size() < 12 || std::string_view(reinterpret_cast<const char*>(b.data()), 4) != "RIFF")
    return 0;
  std::uint32_t byteRate = 0;
  // Walks the chunks from offset 12, each with an 8-byte id and size header, while a whole header
  // still fits.
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string_view id(reinterpret_cast<const char*>(b.data() + at), 4);
    const std::uint32_t size = u32(at + 4);
    // The byte rate is at offset 8 of the fmt chunk's data, that is at + 16; it is read only when
    // those bytes are present.
    if (id == "fmt " && at + 20 <= b.size()) byteRate = u32(at + 16);
    if (id == "data") {
      if (byteRate == 0) return 0;
      // The data length is clamped to the bytes actually present. For example, 88200 bytes at
      // 44100 bytes per second give 2000 ms.
      const std::uint64_t data = std::min<std::uint64_t>(size, b.size() - at - 8);
      return static_cast<std::int64_t>(data * 1000 / byteRate);
    }
    // Chunks are padded to an even size, so an odd size skips one extra byte.
    at += 8 + size + (size & 1);
  }
  return 0;
}

std::pair<std::string, char> SpeechText(const SpeechLine& line) {
  // Red gives 'r', Blue 'b', and every other style 'y'.
  const char style = line.Style == SpeechStyle::Red    ? 'r'
                     : line.Style == SpeechStyle::Blue ? 'b'
                                                       : 'y';
  switch (line.Kind) {
    case SpeechKind::NameAndPenalty:
      // A name with the number 12 gives "name: 12".
      return {line.Name + ": " + std::to_string(line.Number), style};
    case SpeechKind::Rummy:
      return {std::string(Phrase(kPhraseRummy)), style};
    case SpeechKind::Penalty:
      return {"$: " + std::to_string(line.Number), style};
    case SpeechKind::DeadHeat:
      return {std::string(Phrase(kPhraseDeadHeat)), style};
    case SpeechKind::AwaitingServer:
      return {std::string(Phrase(kPhraseAwaitingServer)), style};
    case SpeechKind::Clear:
      break;
  }
  // Clear, and any kind not listed, gives the empty text with 'n', which only clears the panel.
  return {"", 'n'};
}

// ---------------------------------------------------------------- GameEffects

void TableView::SendMove(const MoveMessage& message) {
  // With no OnSendMove hook the move is dropped.
  if (OnSendMove) OnSendMove(message);
}

void TableView::CardMoved(TStr2 shown, CardSpot from, CardSpot to) {
  // With flying cards off, nothing flies; the screen changes only through the later Redraw calls.
  if (!options_.FlyingCards) return;
  const Point start = SpotPosition(from);
  Point target = SpotPosition(to);
  // A card landing in a hand slot 1 or higher is aimed at that slot in the hand as the state now
  // counts it, because the hand image still shows the old layout. The index is capped at 36 and
  // the seat clamped to 1..4; slot 0 and other places use SpotPosition.
  if (to.Where == Place::Hand && to.Index >= 1) {
    // The hand is not redrawn yet: the landing slot's place comes from the new layout.
    const int seat = std::clamp(to.Seat, 1, 4);
    const HandPositions next =
        HandCardPositions(seat, scale_, game_.Round.HandCount[seat], images_.CardCellWidth());
    target = {layout_.Hand[seat].x + next[std::min(to.Index, 36)], layout_.Hand[seat].y};
  }
  // The flown card is not removed at the end of the flight.
  FlyCard(start.x, start.y, target.x, target.y, shown, false);
}

void TableView::Redraw(RedrawPart part, int seat, bool faceUp) {
  // Only Hand uses seat and faceUp, and only TurnPointer uses seat; the other parts redraw from
  // the state.
  switch (part) {
    case RedrawPart::Hand:
      DrawHand(seat, faceUp);
      break;
    case RedrawPart::Stacks:
      DrawStacks();
      break;
    case RedrawPart::TableRow:
      DrawTableRow();
      break;
    case RedrawPart::TurnPointer:
      DrawTurnPointer(seat);
      break;
    case RedrawPart::Buttons:
      UpdateButtons();
      break;
    case RedrawPart::RoundPanel:
      DrawRoundPanel();
      break;
  }
}

void TableView::Speech(int seat, const SpeechLine& line) {
  const auto [text, style] = SpeechText(line);
  DrawSpeechPanel(seat, text, style);
}

void TableView::SeatHint(int seat, std::int32_t balance) {
  // Seats outside 1..4 are ignored. The hint shows the balance, as in "$: 150".
  if (seat >= 1 && seat <= 4) say_[seat]->Hint = "$: " + std::to_string(balance);
}

void TableView::Sound(std::string_view cue) {
  const std::int64_t now = clock_.NowMs();
  // Holding applies only with sound on. While the "WPlMore" cue is still playing, a new cue waits,
  // and a later one replaces it, so only the last held cue plays.
  if (options_.SoundOn && now < cueHeldUntil_) {
    // One cue cuts another: this one follows when "Rummy!" has been heard.
    heldCue_ = std::string(cue);
    if (!cueTimer_) {
      // The timer is made once and reused. Its handler disables it first, so each hold plays at
      // most one cue.
      cueTimer_ = std::make_unique<Timer>(1, false);
      cueTimer_->SetOnTimer([this] {
        cueTimer_->SetEnabled(false);
        if (!heldCue_.empty()) PlayCue(std::exchange(heldCue_, std::string()));
      });
    }
    cueTimer_->SetEnabled(false);
    // The timer is restarted to fire when the hold ends, at least 1 ms from now.
    cueTimer_->SetInterval(std::max<std::int64_t>(1, cueHeldUntil_ - now));
    cueTimer_->SetEnabled(true);
    return;
  }
  PlayCue(std::string(cue));
  // Only "WPlMore" starts a hold, for its measured length. A length of 0, from a resource that
  // can't be read, starts none.
  if (options_.SoundOn && cue == "WPlMore") cueHeldUntil_ = now + CueLengthMs(cue);
}

void TableView::PlayCue(const std::string& cue) {
  // With no PlaySound hook the cue is silent; the sound option is passed along, and the hook
  // decides what to do with it.
  if (PlaySound) PlaySound(cue, options_.SoundOn);
}

void TableView::SelectionMark(int slot) {
  Image& hand = *hands_[kLocalSeat];
  // Draws on the local hand's canvas with that hand's positions, card count and width.
  drawer_.InvertCardMark(positions_[kLocalSeat], slot, ElementCanvas(hand),
                         game_.Round.HandCount[kLocalSeat], hand.Width());
}

void TableView::MoveTimer(int seat, int seconds) {
  if (OnMoveTimer) OnMoveTimer(seat, seconds);
}

void TableView::Step(RoundStep step) {
  switch (step) {
    case RoundStep::PrepareScreen:
      // A new deal first takes the next card back, then lays out the table, shows it and empties
      // all four speech panels.
      images_.NextDealBack(options_);
      LayoutTable();
      SetVisible(true);
      for (int seat = 1; seat <= 4; ++seat) DrawSpeechPanel(seat, "", 'n');
      break;
    case RoundStep::HideTurnPointers:
      HideTurnPointers();
      break;
    case RoundStep::ClearChat:
      ClearChat();
      break;
    default:
      break;
  }
  // Every step, handled here or not, is passed to OnStep after the view's own work.
  if (OnStep) OnStep(step);
}

void TableView::RoundEnded(const RoundResult& result) {
  // With no OnRoundEnded hook the result is dropped.
  if (OnRoundEnded) OnRoundEnded(result);
}

}  // namespace meldora
