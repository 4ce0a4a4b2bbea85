/*
 * Measures and draws a caption of several lines split on "\n". FitToText and Paint walk the lines
 * with the same helper and measure them the same way, so the size found matches what is painted.
 */
#include "platform/controls/label.h"

#include <algorithm>

#include "platform/graphics.h"

namespace meldora {

namespace {

template <class F>
void ForEachLine(const std::string& text, F f) {
  std::size_t start = 0;
  for (;;) {
    // The last line is whatever follows the final "\n", which is empty when the text ends with
    // one: "a\nb" yields "a" and "b", while "a\n" yields "a" and "".
    std::size_t end = text.find('\n', start);
    f(std::string_view(text).substr(start,
                                    end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

}  // namespace

Label::Label(Control* parent, std::string caption) : Control(parent), caption_(std::move(caption)) {
  SetTransparent(true);
  FitToText();
}

void Label::SetCaption(std::string c) {
  if (c == caption_) return;
  caption_ = std::move(c);
  if (AutoSize) FitToText();
  Invalidate();
}

void Label::SetAlignment(Alignment a) {
  align_ = a;
  Invalidate();
}

void Label::FitToText() {
  int w = 0, h = 0;
  ForEachLine(caption_, [&](std::string_view line) {
    // An empty line is measured as a space, so it adds height but no width.
    const Size s = MeasureText(Font(), line.empty() ? std::string_view(" ") : line);
    w = std::max(w, line.empty() ? 0 : s.w);
    h += s.h;
  });
  // The label is at least 1x1, even with an empty caption.
  SetSize(std::max(w, 1), std::max(h, 1));
}

void Label::Paint(Bitmap& canvas) {
  if (!Transparent()) FillRect(canvas, canvas.Bounds(), Color());
  const Pixel colour = EffectivelyEnabled() ? FontColor() : theme::kDisabledText;
  int y = 0;
  ForEachLine(caption_, [&](std::string_view line) {
    const Size s = MeasureText(Font(), line.empty() ? std::string_view(" ") : line);
    int x = 0;
    // Alignment applies to each line on its own, against the label's width.
    if (align_ == Alignment::Centre) x = (canvas.Width() - s.w) / 2;
    if (align_ == Alignment::Right) x = canvas.Width() - s.w;
    if (!line.empty()) DrawText(canvas, x, y, Font(), line, colour);
    y += s.h;
  });
  if (OnPaint) OnPaint(canvas);
}

}  // namespace meldora
