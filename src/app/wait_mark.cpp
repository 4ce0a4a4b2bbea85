/*
 * Shows a small panel, hidden at first, with a wait text and a back-and-forth block in the
 * window's bottom-right corner. BusyWait drives it through the indicator the constructor installs:
 * Update positions the panel and shows or hides it, and Paint draws it from the last elapsed time.
 */
#include "app/wait_mark.h"

#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/busy_wait.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "platform/graphics.h"

namespace meldora {
namespace {

constexpr int kWidth = 150, kHeight = 40, kMargin = 8;
constexpr int kBlock = 24, kStepMs = 40;

}  // namespace

WaitMark::WaitMark(Form& window) : window_(window), panel_(&window.Make<Panel>()) {
  panel_->Name = "WaitMark";
  panel_->SetBevel(Bevel::Raised);
  panel_->SetColor(Rgb(192, 192, 192));
  panel_->Hide();
  panel_->OnPaint = [this](Bitmap& canvas) { Paint(canvas); };
  // The indicator captures this, so the destructor must clear it.
  BusyWait::SetIndicator(
      [this](bool visible, std::int64_t elapsedMs) { Update(visible, elapsedMs); });
}

WaitMark::~WaitMark() {
  BusyWait::SetIndicator({});
}

void WaitMark::Update(bool visible, std::int64_t elapsedMs) {
  if (!visible) {
    panel_->Hide();
    return;
  }
  elapsed_ = elapsedMs;
  panel_->SetBounds(window_.ClientWidth() - kWidth - kMargin,
                    window_.ClientHeight() - kHeight - kMargin, kWidth, kHeight);
  panel_->BringToFront();
  panel_->Show();
  panel_->Invalidate();
}

void WaitMark::Paint(Bitmap& canvas) {
  FontSpec font;
  font.height = 14;
  DrawTextInRect(canvas, Rect{0, 3, kWidth, 16}, font, Phrase(kPhrasePleaseWait), Rgb(0, 0, 0));
  const Rect bar{8, 22, kWidth - 16, 10};
  FillRect(canvas, bar, Rgb(255, 255, 255));
  const int travel = bar.w - kBlock;
  // The block moves one pixel every 40 ms and bounces. Travel is 134 - 24 = 110, so at 5000 ms the
  // step is 125 % 220 = 125 and x = 220 - 125 = 95.
  const int step = static_cast<int>((elapsed_ / kStepMs) % (2 * travel));
  const int x = step < travel ? step : 2 * travel - step;
  FillRect(canvas, Rect{bar.x + x, bar.y, kBlock, bar.h}, Rgb(0, 0, 160));
}

}  // namespace meldora
