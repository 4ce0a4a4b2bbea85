#pragma once
// Where every control of the main menu stands for a window size, the clock's digits, the
// flame frames of the candlesticks and the colour variants of the caption pictures. Pure
// computations; the menu screen places and paints with them.
#include <array>
#include <optional>

#include "platform/bitmap.h"
#include "ui/table_scale.h"

namespace meldora {

struct MenuLayout {
  int RowHeight = 30;  // rh: every menu button and club row
  Rect Caption, Title, Elite, Header;
  std::array<Rect, 6> Club{};  // Button1..Button5, then Button6 "New Player"
  Rect TopTen, History, Options, Mode, Exit;
  std::array<Rect, 2> Gifs{};     // the animated pictures, left and right
  std::array<Rect, 2> Candles{};  // the candlesticks, left and right
  std::array<Rect, 6> Flames{};   // left 1..3, right 1..3 (20 x 30 each)
  Rect Clock, InfoPanel;
  bool ClockShown = false;
};

// holiday: the calendar is shown, so the candlesticks stand 20 pixels further out.
MenuLayout ComputeMenuLayout(const TableScale& scale, int clientWidth, int clientHeight,
                             bool holiday = false);

// The four digit places of the clock (tens and units of hours, tens and units of minutes);
// the tens of hours stay empty when 0.
std::array<std::optional<int>, 4> ClockDigits(int hour, int minute);
// The left x of each digit place inside the 115 x 64 clock, all at y 15.
inline constexpr std::array<int, 4> kClockDigitX{14, 34, 61, 81};

// The flame frame (0..5) of each of the six flames at a phase 0..5.
std::array<int, 6> FlameFrames(int phase);

// One pixel of the red caption pictures in colour variant 1..7.
Pixel RecolourTitlePixel(Pixel p, int titleColour);
void RecolourTitle(Bitmap& picture, int titleColour);

}  // namespace meldora
