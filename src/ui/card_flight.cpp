#include "ui/card_flight.h"

#include <cmath>
#include <cstdlib>

#include "platform/graphics.h"

namespace meldora {
namespace {

// How far a flight may fall behind its schedule and still catch up.
constexpr std::int64_t kMaxPacingDebtMs = 40;

}  // namespace

TSprite::TSprite(int left, TStr2 code, int bottom, int right, int top, CardDrawer& drawer) {
  FLeft = left;
  FTop = top;
  FWidth = right - left;
  FHeight = bottom - top;
  CardImages& images = drawer.Images();
  Normal = images.CardSize() == CardSizeKind::Normal;
  const int w = FWidth, h = FHeight;
  if (Normal) {
    FAndImage = Bitmap(w, h, Rgb(255, 255, 255));
    FillRoundRect(FAndImage, 0, 0, w, h, 3, 3, Rgb(0, 0, 0));
    FOrImage = Bitmap(w, h, Rgb(0, 0, 0));
    const Bitmap* picture = nullptr;
    if (code == kFaceDown)
      picture = &images.BackImage();
    else
      picture = images.FaceImage(code);
    if (picture)
      Blit(FOrImage, 1, 1, *picture);
    else
      FillRect(FOrImage, {1, 1, kNormalPictureWidth, kNormalPictureHeight}, Rgb(255, 255, 255));
    for (Point p : {Point{0, 0},
                    {1, 0},
                    {0, 1},
                    {w - 2, 0},
                    {w - 1, 0},
                    {w - 1, 1},
                    {0, 95},
                    {1, 95},
                    {0, 94},
                    {w - 2, 95},
                    {w - 1, 95},
                    {w - 1, 94}})
      FOrImage.Set(p.x, p.y, Rgb(0, 0, 0));
    return;
  }
  ImBMP1 = Bitmap(w, h, kCardKeyColour);
  ImBMP2 = Bitmap(w, h, kCardKeyColour);
  if (code == kFaceDown)
    drawer.DrawBack(0, 0, ImBMP2);
  else
    drawer.DrawCard(0, 0, code, ImBMP2);
}

std::vector<Point> FlightSteps(int x0, int y0, int x1, int y1) {
  std::vector<Point> steps;
  const int dx = x1 - x0, dy = y1 - y0;
  int x = x0, y = y0;
  if (std::abs(dx) >= std::abs(dy)) {
    const int sx = x1 >= x0 ? 1 : -1;
    while (x != x1) {
      x += sx;
      y = static_cast<int>(std::nearbyint(y0 + double(dy) * (x - x0) / dx));
      steps.push_back({x, y});
    }
  } else {
    const int sy = y1 >= y0 ? 1 : -1;
    while (y != y1) {
      y += sy;
      x = static_cast<int>(std::nearbyint(x0 + double(dx) * (y - y0) / dy));
      steps.push_back({x, y});
    }
  }
  return steps;
}

void CardFlyer::SleepFor(int ms) {
  // The pace is kept against a running schedule: time spent drawing and a sleep that lasted
  // too long count toward the next waits, so a flight lasts its pacing time. After a long
  // stall the schedule starts afresh rather than rushing the card to catch up.
  const std::int64_t now = clock_.NowMs();
  if (due_ < now - kMaxPacingDebtMs) due_ = now;
  due_ += ms;
  ++sleeps_;
  if (due_ > now) clock_.Sleep(due_ - now);
}

void CardFlyer::Pace() {
  switch (FlightSpeed) {
    case 1:
      SleepFor(2);
      break;
    case 2:
      SleepFor(1);
      break;
    case 3:
      if (PacingPhase == 1) {
        PacingPhase = 0;
        SleepFor(1);
      } else {
        PacingPhase = 1;
      }
      break;
    case 4:
      if (PacingPhase >= 2) {
        PacingPhase = 0;
        SleepFor(1);
      } else {
        ++PacingPhase;
      }
      break;
    default:
      break;  // 5 and 6: no wait
  }
}

void CardFlyer::MoveSprite(int x, int y) {
  TSprite& s = *sprite_;
  const Rect old{s.FLeft, s.FTop, s.FWidth, s.FHeight};
  s.FLeft = x;
  s.FTop = y;
  Blit(work_, old.x, old.y, clean_, old);
  if (s.Normal) {
    Blit(work_, x, y, s.FAndImage, s.FAndImage.Bounds(), RasterOp::And);
    Blit(work_, x, y, s.FOrImage, s.FOrImage.Bounds(), RasterOp::Or);
  } else {
    Blit(s.ImBMP1, 0, 0, work_, {x, y, s.FWidth, s.FHeight});
    BlitTransparent(s.ImBMP1, 0, 0, s.ImBMP2, s.ImBMP2.Bounds(), kCardKeyColour);
    Blit(work_, x, y, s.ImBMP1);
  }
  // One step moves at most a pixel per axis, so the widened old rectangle covers the new one.
  surface_->ShowRect(work_, {old.x - 2, old.y - 2, old.w + 4, old.h + 4});
}

void CardFlyer::RestoreUnderSprite() {
  const TSprite& s = *sprite_;
  Blit(work_, s.FLeft, s.FTop, clean_, {s.FLeft, s.FTop, s.FWidth, s.FHeight});
  surface_->ShowRect(work_, {s.FLeft - 2, s.FTop - 2, s.FWidth + 2, s.FHeight + 2});
}

void CardFlyer::FlyCard(FlightSurface& surface, int x0, int y0, int x1, int y1, TStr2 code,
                        bool removeAtEnd) {
  if (x0 == x1 && y0 == y1) return;  // nothing to fly
  surface_ = &surface;
  clean_ = surface.CaptureClientArea();
  work_ = clean_;
  CardImages& images = drawer_.Images();
  const int w = images.CardCellWidth(), h = images.CardCellHeight();
  sprite_ = std::make_unique<TSprite>(x0, code, y0 + h, x0 + w, y0, drawer_);
  flying_ = true;
  surface.BeginFlight(clean_);
  MoveSprite(x0, y0);
  due_ = clock_.NowMs();

  const std::vector<Point> steps = FlightSteps(x0, y0, x1, y1);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Point p = steps[i];
    const bool last = i + 1 == steps.size();
    // At the fastest speed the first step is skipped unless it already arrives.
    if (!(FlightSpeed == 6 && i == 0 && !last)) MoveSprite(p.x, p.y);
    if (OnStep) OnStep(p);
    Pace();
  }
  if (removeAtEnd) RestoreUnderSprite();
  surface.EndFlight();
  flying_ = false;
  sprite_.reset();
  clean_ = Bitmap();
  work_ = Bitmap();
  surface_ = nullptr;
}

}  // namespace meldora
