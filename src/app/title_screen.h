#pragma once
// The title screen: a picture built once in an off-screen bitmap (black ground, two raised
// silver panels, the release date, the credit line and the version, the logo twice), then
// advanced on every tick of the main loop: the short title written letter by letter in ten
// cycling colours and the four suit pictures moving clockwise round a rectangle.
#include <array>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/resources.h"

namespace meldora {

inline constexpr const char* kVersionText = "V 5.7f";

// The x of every letter of a title (UTF-8, at most 10 letters), with the corrections for wide
// and narrow letters.
std::vector<int> TitleLetterPositions(std::string_view title);

// A raised panel over the edges (x1, y1)-(x2, y2): silver with double white and black edges
// and a groove inside.
void DrawRaisedPanel(Bitmap& canvas, int x1, int y1, int x2, int y2);

class TitleScreen {
 public:
  // The suit pictures come from the window's image list "ImageList1" (four 60 x 70 pictures
  // on silver), the logo from "Logo", both in `module`.
  explicit TitleScreen(const ResourceModule& module);

  // Builds the picture for the current language's texts (the first paint).
  void Build(std::string_view releaseDate, std::string_view creditLine,
             std::string_view shortTitle);
  // One tick: title in the current colours, colours rotated every ten ticks, suits drawn and
  // moved one pixel on.
  void Step();

  const Bitmap& Picture() const { return picture_; }
  const std::array<Point, 4>& SuitPositions() const { return suits_; }
  // Slot 1..10 colours as they stand now.
  const std::array<Pixel, 10>& Colours() const { return colours_; }
  int Counter() const { return counter_; }

 private:
  const ResourceModule& module_;
  Bitmap picture_;
  Bitmap suitStrip_;
  std::string_view title_;
  std::array<Pixel, 10> colours_{};
  std::array<Point, 4> suits_{};
  int counter_ = 0;
};

// One pixel clockwise round the rectangle (155, 68)-(550, 362).
Point NextSuitPosition(Point p);

}  // namespace meldora
