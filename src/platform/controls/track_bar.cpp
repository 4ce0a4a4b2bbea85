/*
 * Keeps a position within min_ .. max_ and maps it to and from an x inside the control. ThumbX
 * places the thumb for painting, and PositionAt inverts it for mouse input. Every way of moving
 * the thumb goes through SetPosition, which clamps the value and fires OnChange only when the
 * position actually changes.
 */
#include "platform/controls/track_bar.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>

#include "platform/graphics.h"

namespace meldora {

namespace {
constexpr int kMargin = 12;  // from the edge to the centre of the thumb at either end
constexpr int kThumbW = 11;
}  // namespace

TrackBar::TrackBar(Control* parent) : Control(parent) {
  TabStop = true;
  SetSize(150, 45);
}

void TrackBar::SetRange(int min, int max) {
  min_ = min;
  // A max below min collapses the range to min. The current position is pulled into the new range
  // without firing OnChange.
  max_ = std::max(min, max);
  pos_ = std::clamp(pos_, min_, max_);
  Invalidate();
}

void TrackBar::SetPosition(int p) {
  p = std::clamp(p, min_, max_);
  if (p == pos_) return;
  pos_ = p;
  Invalidate();
  if (OnChange) OnChange();
}

int TrackBar::ThumbX(int pos) const {
  const int span = std::max(1, max_ - min_);
  // Positions spread linearly over the width minus the margins. For example, with width 150 and
  // range 0 .. 10, position 5 gives 12 + lround(5 * 125 / 10) = 75.
  return kMargin +
         static_cast<int>(std::lround(double(pos - min_) * (Width() - 2 * kMargin - 1) / span));
}

int TrackBar::PositionAt(int x) const {
  const int span = max_ - min_;
  if (span <= 0) return min_;
  // This is the inverse of ThumbX: x 75 gives f = 63 / 125, about 0.504, and times 10 that rounds
  // to 5.
  const double f = double(x - kMargin) / std::max(1, Width() - 2 * kMargin - 1);
  return std::clamp(min_ + static_cast<int>(std::lround(f * span)), min_, max_);
}

void TrackBar::Paint(Bitmap& canvas) {
  if (!Transparent()) FillRect(canvas, canvas.Bounds(), Color());
  const int cy = 12;
  const Rect channel{kMargin - 4, cy - 2, canvas.Width() - 2 * kMargin + 8, 4};
  FillRect(canvas, channel, theme::kField);
  DrawEdge(canvas, channel, false);
  // Ticks sit below the channel, one at min and one every Frequency positions after it, up to max.
  if (Frequency > 0)
    for (int p = min_; p <= max_; p += Frequency)
      DrawLine(canvas, ThumbX(p), cy + 12, ThumbX(p), cy + 15, theme::kText);
  const int tx = ThumbX(pos_);
  const Rect thumb{tx - kThumbW / 2, cy - 9, kThumbW, 18};
  FillRect(canvas, thumb, EffectivelyEnabled() ? theme::kFace : theme::kWindow);
  DrawEdge(canvas, thumb, true);
  if (Focused()) FrameRect(canvas, {0, 0, canvas.Width(), canvas.Height()}, theme::kShadow);
  if (OnPaint) OnPaint(canvas);
}

void TrackBar::MouseDown(MouseButton b, ShiftState s, int x, int y) {
  Control::MouseDown(b, s, x, y);
  if (b == MouseButton::Left) SetPosition(PositionAt(x));
}

void TrackBar::MouseMove(ShiftState s, int x, int y) {
  Control::MouseMove(s, x, y);
  // Dragging moves the thumb while the control holds the press or the move reports the left button
  // down.
  if (Pressed() || (s & kLeftButton)) SetPosition(PositionAt(x));
}

void TrackBar::MouseWheel(int dy) {
  // The wheel steps one position per unit of dy.
  SetPosition(pos_ + dy);
}

bool TrackBar::WantsKey(KeyCode key) const {
  return key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP || key == SDLK_DOWN ||
         key == SDLK_PAGEUP || key == SDLK_PAGEDOWN || key == SDLK_HOME || key == SDLK_END;
}

void TrackBar::KeyDown(KeyCode& key, ShiftState s) {
  Control::KeyDown(key, s);
  switch (key) {
    case SDLK_LEFT:
    case SDLK_UP:
      SetPosition(pos_ - 1);
      break;
    case SDLK_RIGHT:
    case SDLK_DOWN:
      SetPosition(pos_ + 1);
      break;
    case SDLK_PAGEUP:
      SetPosition(pos_ - PageSize);
      break;
    case SDLK_PAGEDOWN:
      SetPosition(pos_ + PageSize);
      break;
    case SDLK_HOME:
      SetPosition(min_);
      break;
    case SDLK_END:
      SetPosition(max_);
      break;
    default:
      break;
  }
}

}  // namespace meldora
