/*
 * Shows a control's hint after the mouse rests on it and hides it later, using one timer whose
 * handler switches between the two stages. Start arms the timer with the pause. When it fires,
 * Show builds the box once for the form, sizes it to the text, places it near the last mouse
 * position and re-arms the timer with the hide pause; the next firing cancels the hint. Release
 * frees the timer and the box.
 */
#include "platform/form_hints.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/graphics.h"

namespace meldora {

namespace {

// The lines of a hint (split at '\n'); an empty line keeps the height of a blank.
std::vector<std::string> HintLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // The <= gives a trailing empty line for text ending in '\n': "a\n" yields {"a", ""}, and empty
  // text yields one empty line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

int LineHeight(const FontSpec& font, const std::string& line) {
  // An empty line is measured as a single space, so it still takes a line's height.
  return MeasureText(font, line.empty() ? " " : line).h;
}

// The small yellow box that shows a control's hint.
class HintBox : public Control {
 public:
  using Control::Control;
  std::string text;

  Size Measure() const {
    Size total{0, 0};
    for (const std::string& line : HintLines(text)) {
      const Size s = MeasureText(Font(), line.empty() ? " " : line);
      total.w = std::max(total.w, s.w);
      total.h += s.h;
    }
    return total;
  }

 protected:
  void Paint(Bitmap& canvas) override {
    FillRect(canvas, canvas.Bounds(), Hints().color);
    FrameRect(canvas, canvas.Bounds(), theme::kText);
    // The 2-pixel top and 4-pixel left insets match the 4 and 8 pixels Show adds to the measured
    // size.
    int y = 2;
    for (const std::string& line : HintLines(text)) {
      DrawText(canvas, 4, y, Font(), line, Hints().textColor);
      y += LineHeight(Font(), line);
    }
  }
};

}  // namespace

HintSettings& Hints() {
  static HintSettings settings;
  return settings;
}

void FormHints::Start(Control* c) {
  // Returning here leaves for_ unchanged, so an earlier target stays until something cancels it.
  if (!c || c->Hint.empty() || !c->ShowHint || form_.CurrentPopup()) return;
  for_ = c;
  if (!timer_) timer_ = std::make_unique<Timer>(Hints().pauseMs, false);
  timer_->SetEnabled(false);
  timer_->SetInterval(Hints().pauseMs);
  timer_->SetOnTimer([this] {
    if (!for_) {
      timer_->SetEnabled(false);
      return;
    }
    if (Showing()) {
      Cancel();
      return;
    }
    Show();
  });
  timer_->SetEnabled(true);
}

void FormHints::Show() {
  if (!box_) {
    box_ = std::make_unique<HintBox>(&form_);
    box_->Name = "hint";
  }
  auto* box = static_cast<HintBox*>(box_.get());
  box->text = for_->Hint;
  const Size s = box->Measure();
  const int w = s.w + 8, h = s.h + 4;
  const Point mouse = form_.LastMouse();
  // The box starts at the mouse, pulled left to fit: client width 300, w 80 and mouse x 280 give
  // hx 220. It sits 20 pixels below the mouse, or above it with a 4-pixel gap when it would pass
  // the bottom edge.
  const int hx = std::clamp(mouse.x, 0, std::max(0, form_.ClientWidth() - w));
  int hy = mouse.y + 20;
  if (hy + h > form_.ClientHeight()) hy = std::max(0, mouse.y - h - 4);
  box->SetBounds(hx, hy, w, h);
  box->BringToFront();
  box->Show();
  box->Invalidate();
  timer_->SetEnabled(false);
  timer_->SetInterval(Hints().hidePauseMs);
  timer_->SetEnabled(true);
}

void FormHints::Cancel() {
  for_ = nullptr;
  if (timer_) timer_->SetEnabled(false);
  if (Showing()) box_->Hide();
}

bool FormHints::Showing() const {
  return box_ && box_->Visible();
}

void FormHints::Release() {
  timer_.reset();
  for_ = nullptr;
  // The box tells the form it goes, and the form cancels the hint: by then nothing is left.
  auto box = std::move(box_);
  box.reset();
}

}  // namespace meldora
