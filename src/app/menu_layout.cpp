/*
 * Works out, for one table scale and client size, the rectangle of every main-menu control, plus
 * the clock's digit places, the flame frames and the recoloured caption pixels. ComputeMenuLayout
 * builds every rectangle from the scale in one pass. Later rectangles depend on earlier ones:
 * flames on candles, and clock and info panel on candles, the animated pictures and
 * TopTen/History. The other functions are independent per-value helpers.
 */
#include "app/menu_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace meldora {
namespace {

int R(double v) {
  return RoundHalfEven(v);
}

}  // namespace

MenuLayout ComputeMenuLayout(const TableScale& s, int clientWidth, int clientHeight, bool holiday) {
  MenuLayout m;
  const int rh = s.ScaleLen(30);
  m.RowHeight = rh;
  auto x = [&](double v) { return R(s.ScaleX * v); };
  auto y = [&](double v) { return R(s.ScaleY * v); };
  m.Caption = {s.ScaleLeft(180, 400), s.ScaleTop(12, 70), s.ScaleLen(400), s.ScaleLen(70)};
  m.Title = {x(230), y(90) - s.ScaleLen(5), x(300), 3 * rh};
  m.Elite = {s.ScaleLeft(205, 350), s.ScaleTop(183, 40), s.ScaleLen(350), s.ScaleLen(40)};
  m.Header = {x(180), y(265) - rh - s.ScaleLen(10), x(400), rh};
  for (int k = 0; k < 5; ++k) m.Club[k] = {x(180), y(265) + k * rh, x(400), rh};
  m.Club[5] = {x(280), y(265) + 5 * rh + s.ScaleLen(10), x(200), rh};
  m.TopTen = {x(40), y(225), x(100), rh};
  m.History = {x(40), y(255), x(100), rh};
  m.Options = {x(620), y(225), x(100), rh};
  m.Mode = {x(620), y(255), x(100), rh};
  m.Exit = {x(330), y(465), x(100), rh};
  // Pictures of fixed pixel size keep their centres on the scaled base centres.
  const int gifTop = R(s.ScaleY * 290) + R((s.ScaleY - 1) * 200 / 2);
  // The pictures keep their pixel size, so half the growth is added to the scaled left edge. With
  // ScaleX 2 the left picture starts at 14 + 80 = 94 and spans 94..254, centred on 174, which is
  // twice the base centre 87.
  m.Gifs[0] = {R(s.ScaleX * 7) + R((s.ScaleX - 1) * 160 / 2), gifTop, 160, 200};
  m.Gifs[1] = {R(s.ScaleX * 592) + R((s.ScaleX - 1) * 160 / 2), gifTop, 160, 200};
  const int a = holiday ? 20 : 0;
  const int candleTop = R(s.ScaleY * 30) + R((s.ScaleY - 1) * 200 / 2);
  m.Candles[0] = {R(s.ScaleX * (60 - a)) + R((s.ScaleX - 1) * 100 / 2), candleTop, 100, 200};
  m.Candles[1] = {R(s.ScaleX * (600 + a)) + R((s.ScaleX - 1) * 100 / 2), candleTop, 100, 200};
  for (int side = 0; side < 2; ++side) {
    const Rect& c = m.Candles[side];
    m.Flames[3 * side + 0] = {c.x + 16, c.y + 15, 20, 30};
    m.Flames[3 * side + 1] = {c.x + 41, c.y + 1, 20, 30};
    m.Flames[3 * side + 2] = {c.x + 66, c.y + 15, 20, 30};
  }
  // Sizes 4 and 5 always show the clock; size 2 shows it only when the client area exceeds 1290 x
  // 850.
  m.ClockShown = s.WindowSize == 4 || s.WindowSize == 5 ||
                 (s.WindowSize == 2 && clientWidth > 1290 && clientHeight > 850);
  const int gap = gifTop - (candleTop + 200);
  // Centred in the band between the candle bottom and the picture top. At scale 1: gifTop 290,
  // candleTop 30, gap 60, so clockTop = 230 + 30 - 36 = 224.
  int clockTop = candleTop + 200 + R(gap / 2.0) - 36;
  // On the fixed large sizes that place lies under "Top Ten" and "History", which hide the
  // clock; it then takes the middle of the free band between "History" and the animated
  // picture.
  const Rect clock{m.Candles[0].x - 7, clockTop, 115, 64};
  if (!clock.Intersect(m.TopTen).Empty() || !clock.Intersect(m.History).Empty()) {
    const int below = m.History.Bottom();
    // The max keeps the clock from rising above History's bottom when the band is shorter than the
    // clock's 64 pixels.
    clockTop = below + std::max(0, R((gifTop - below - 64) / 2.0));
  }
  m.Clock = {m.Candles[0].x - 7, clockTop, 115, 64};
  m.InfoPanel = {m.Candles[1].x - 7, clockTop, 115, 64};
  return m;
}

std::array<std::optional<int>, 4> ClockDigits(int hour, int minute) {
  std::array<std::optional<int>, 4> d;
  // Hours 9 and minute 5 give {empty, 9, 0, 5}; hour 14 gives {1, 4, ...}.
  if (hour / 10 != 0) d[0] = hour / 10;
  d[1] = hour % 10;
  d[2] = minute / 10;
  d[3] = minute % 10;
  return d;
}

std::array<int, 6> FlameFrames(int phase) {
  static constexpr int kTable[6][6] = {
      {0, 1, 2, 2, 0, 3}, {1, 2, 3, 1, 5, 0}, {2, 3, 4, 0, 1, 4},
      {3, 4, 5, 5, 4, 1}, {4, 5, 0, 4, 2, 5}, {5, 0, 1, 3, 3, 2},
  };
  std::array<int, 6> f{};
  // Folds any phase, negative included, onto a row 0..5; phase -1 gives row 5.
  const int p = ((phase % 6) + 6) % 6;
  for (int k = 0; k < 6; ++k) f[k] = kTable[p][k];
  return f;
}

Pixel RecolourTitlePixel(Pixel p, int titleColour) {
  const int r = RedOf(p), g = GreenOf(p), b = BlueOf(p);
  const std::uint8_t a = AlphaOf(p);
  auto out = [a](int r2, int g2, int b2) {
    return Argb(a, static_cast<std::uint8_t>(r2), static_cast<std::uint8_t>(g2),
                static_cast<std::uint8_t>(b2));
  };
  switch (titleColour) {
    case 2:
      // Only pixels whose red strictly exceeds green and blue change. With r 210, g 60, b 50: b2 =
      // 35, g2 = 35 + 70 = 105, giving (210, 105, 35).
      if (g < r && b < r) {
        const int b2 = R(0.7 * std::min(b, g));
        const int g2 = std::min(255, b2 + R(0.4 * std::abs(r - b2)));
        return out(r, g2, b2);
      }
      return p;
    case 3:
      // Each remaining variant rearranges the channels, and every variant keeps alpha unchanged.
      return out(r, r, b);
    case 4:
      return out(g, r, b);
    case 5:
      return out(b, r, r);
    case 6:
      return out(b, g, r);
    case 7:
      return out(r, g, r);
    default:
      return p;
  }
}

void RecolourTitle(Bitmap& picture, int titleColour) {
  // Variant 1 and values outside 1..7 leave every pixel as it is, so the scan is skipped.
  if (titleColour <= 1 || titleColour > 7) return;
  for (int yy = 0; yy < picture.Height(); ++yy) {
    Pixel* row = picture.Row(yy);
    for (int xx = 0; xx < picture.Width(); ++xx) row[xx] = RecolourTitlePixel(row[xx], titleColour);
  }
}

}  // namespace meldora
