#pragma once
// A horizontal track bar: a thumb on a channel between Min and Max, with tick marks. A click
// on the channel puts the thumb there, dragging moves it, the arrow keys step by one and
// Page Up / Page Down by PageSize. OnChange fires whenever the position changes.
#include "platform/control.h"

namespace meldora {

class TrackBar : public Control {
 public:
  explicit TrackBar(Control* parent);
  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetRange(int min, int max);
  int Position() const { return pos_; }
  void SetPosition(int p);
  int PageSize = 2;
  int Frequency = 1;  // a tick every Frequency positions (0: none)
  // The x of a position's thumb centre inside the control.
  int ThumbX(int pos) const;
  // The position nearest to x.
  int PositionAt(int x) const;

 protected:
  void Paint(Bitmap& canvas) override;
  void MouseDown(MouseButton b, ShiftState s, int x, int y) override;
  void MouseMove(ShiftState s, int x, int y) override;
  void MouseWheel(int dy) override;
  void KeyDown(KeyCode& key, ShiftState s) override;
  bool WantsKey(KeyCode key) const override;

 private:
  int min_ = 0, max_ = 10, pos_ = 0;
};

}  // namespace meldora
