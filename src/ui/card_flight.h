#pragma once
// The card flight: a card moves in a straight line from its start to its target one pixel
// step at a time, drawn as a sprite over an off-screen copy of the window, before the table
// is redrawn in its new state. The flight blocks: nothing else happens while a card flies.
// Its pace is the option FlightSpeed (1..6), kept through the clock, so under the virtual
// clock of the tests a flight takes no real time.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/cards.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "ui/card_drawer.h"

namespace meldora {

// The flying card. At normal size it is drawn by two raster operations (AND with the mask,
// OR with the image); at the other sizes as a picture with a transparent key colour.
struct TSprite {
  int FWidth = 0, FHeight = 0, FLeft = 0, FTop = 0;
  Bitmap FAndImage, FOrImage;  // normal size
  Bitmap ImBMP1, ImBMP2;       // scaled and large sizes: composition buffer, card with key
  bool Normal = true;

  // The sprite of card `code` covering left..right x top..bottom (one card cell).
  TSprite(int left, TStr2 code, int bottom, int right, int top, CardDrawer& drawer);
};

// The window a flight draws on.
class FlightSurface {
 public:
  virtual ~FlightSurface() = default;
  // The window's client area as it is now.
  virtual Bitmap CaptureClientArea() = 0;
  // The flight begins over this clean copy (a repaint meanwhile shows it).
  virtual void BeginFlight(const Bitmap& clean) {}
  // Copies r of the work copy to the window.
  virtual void ShowRect(const Bitmap& work, const Rect& r) = 0;
  virtual void EndFlight() {}
};

// The points a flight visits after its start: the major axis moves one pixel per step and
// the other coordinate is interpolated, rounding halves to even. Empty when start = target.
std::vector<Point> FlightSteps(int x0, int y0, int x1, int y1);

class CardFlyer {
 public:
  CardFlyer(CardDrawer& drawer, Clock& clock) : drawer_(drawer), clock_(clock) {}

  int FlightSpeed = 4;  // 1..6
  // Called after every step with the current point (tests, the recording of a round).
  std::function<void(Point)> OnStep;

  // The whole flight of `code` from (x0, y0) to (x1, y1) (the card's top-left corner in
  // client coordinates). A flight whose start is its target ends at once.
  void FlyCard(FlightSurface& surface, int x0, int y0, int x1, int y1, TStr2 code,
               bool removeAtEnd);

  bool Flying() const { return flying_; }
  // While a card flies: the window as the flight began, and the picture being composed.
  const Bitmap& CleanCopy() const { return clean_; }
  const Bitmap& WorkCopy() const { return work_; }
  const TSprite* Sprite() const { return sprite_.get(); }
  // The pacing phase 0..2 of speeds 3 and 4, kept from one flight to the next.
  std::uint8_t PacingPhase = 0;
  // How many sleeps the pacing has asked for since the start (diagnostics and benchmarks).
  std::int64_t Sleeps() const { return sleeps_; }

 private:
  void MoveSprite(int x, int y);
  void RestoreUnderSprite();
  void Pace();
  void SleepFor(int ms);

  CardDrawer& drawer_;
  Clock& clock_;
  FlightSurface* surface_ = nullptr;
  Bitmap clean_, work_;
  std::unique_ptr<TSprite> sprite_;
  bool flying_ = false;
  std::int64_t due_ = 0;
  std::int64_t sleeps_ = 0;
};

}  // namespace meldora
