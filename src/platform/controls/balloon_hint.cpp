/*
 * Draws a balloon hint as a transparent child control of a form and positions, times and closes
 * it. ShowAt measures the title and lines, sizes the box, and decides whether the tail points down
 * from above the point or up from below it. It also places the box and restarts the hide timer.
 * BalloonBox::Paint reads the owner's fields on every repaint, so its layout must match the
 * measuring done in ShowAt. Hide is reached from the timer, from a click on the box, or from the
 * caller.
 */
#include "platform/controls/balloon_hint.h"

#include <algorithm>

#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/graphics.h"

namespace meldora {

namespace {
constexpr int kTail = 12;
constexpr int kPad = 8;
}  // namespace

class BalloonHint::BalloonBox : public Control {
 public:
  // Transparent, so the area outside the rounded corners shows whatever lies beneath the box.
  BalloonBox(Control* parent, BalloonHint& owner) : Control(parent), owner_(owner) {
    SetTransparent(true);
  }
  bool tailDown = true;
  int tailX = 0;

  void Click() override { owner_.Hide(); }

 protected:
  void Paint(Bitmap& canvas) override {
    const int w = canvas.Width(), h = canvas.Height();
    // The body leaves a kTail-high strip free for the tail: at the bottom when the tail points
    // down, at the top otherwise.
    const int top = tailDown ? 0 : kTail, bottom = tailDown ? h - kTail : h;
    FillRoundRect(canvas, 0, top, w, bottom, 14, 14, owner_.Color);
    DrawRoundRect(canvas, 0, top, w, bottom, 14, 14, owner_.BorderColor);
    // The tail: a triangle from the body to the point.
    const int tx = std::clamp(tailX, 12, w - 13);
    // Each row of the tail is narrower than the one before: half is 6 at i = 0 and 0 at i = 11, so
    // it tapers from 13 pixels to 1. With the tail down, it starts on the body's last row and
    // covers the border there, so the tail joins the body.
    for (int i = 0; i < kTail; ++i) {
      const int y = tailDown ? bottom - 1 + i : top - i;
      const int half = (kTail - i) / 2;
      DrawLine(canvas, tx - half, y, tx + half, y, owner_.Color);
      canvas.Set(tx - half - 1, y, owner_.BorderColor);
      canvas.Set(tx + half + 1, y, owner_.BorderColor);
    }
    int y = top + kPad / 2;
    if (!owner_.Title.empty()) {
      FontSpec bold = owner_.Font;
      bold.bold = true;
      DrawText(canvas, kPad, y, bold, owner_.Title, owner_.TitleColor);
      y += MeasureText(bold, owner_.Title).h + 2;
    }
    for (const std::string& line : owner_.Lines) {
      DrawText(canvas, kPad, y, owner_.Font, line, owner_.TextColor);
      // An empty line is measured as a space so it still takes up a line's height; ShowAt measures
      // the same way, so the box fits the text.
      y += MeasureText(owner_.Font, line.empty() ? " " : line).h;
    }
  }

 private:
  BalloonHint& owner_;
};

BalloonHint::BalloonHint() = default;
BalloonHint::~BalloonHint() = default;

void BalloonHint::ShowAt(Form& form, int x, int y) {
  // A new box is made when there is none or when it belongs to another form; replacing the pointer
  // destroys the old box.
  if (!box_ || box_->OwnerForm() != &form) box_ = std::make_unique<BalloonBox>(&form, *this);
  FontSpec bold = Font;
  bold.bold = true;
  int w = 0, h = kPad;
  if (!Title.empty()) {
    const Size s = MeasureText(bold, Title);
    w = s.w;
    h += s.h + 2;
  }
  for (const std::string& line : Lines) {
    const Size s = MeasureText(Font, line.empty() ? " " : line);
    w = std::max(w, line.empty() ? 0 : s.w);
    h += s.h;
  }
  w += 2 * kPad;
  h += kTail;
  box_->tailDown = y - h >= 0;
  // The box starts 20 pixels left of the point but stays inside the client width. With x = 500,
  // client width 520 and w = 136, bx = 384 and tailX = 116. With x = 10, bx = 0 and Paint moves
  // the tail to 12.
  const int bx = std::clamp(x - 20, 0, std::max(0, form.ClientWidth() - w));
  const int by = box_->tailDown ? y - h : y;
  box_->tailX = x - bx;
  box_->SetBounds(bx, by, w, h);
  box_->BringToFront();
  box_->Show();
  box_->Invalidate();
  if (!timer_) timer_ = std::make_unique<Timer>(HideAfterMs, false);
  // Stopping the timer first keeps an earlier countdown from hiding the balloon just shown. With
  // HideAfterMs 0 it stays stopped.
  timer_->SetEnabled(false);
  if (HideAfterMs > 0) {
    timer_->SetInterval(HideAfterMs);
    timer_->SetOnTimer([this] { Hide(); });
    timer_->SetEnabled(true);
  }
}

void BalloonHint::Hide() {
  if (timer_) timer_->SetEnabled(false);
  // The timer is stopped even when nothing shows. OnClose fires only when a visible box is hidden,
  // so calling Hide twice reports the close once.
  if (!IsShown()) return;
  box_->Hide();
  if (OnClose) OnClose();
}

bool BalloonHint::IsShown() const {
  return box_ && box_->Visible() && box_->Parent();
}

Control* BalloonHint::Box() const {
  return IsShown() ? box_.get() : nullptr;
}

}  // namespace meldora
