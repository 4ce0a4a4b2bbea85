/*
 * Builds the title picture once in an off-screen bitmap, then animates it one tick at a time.
 * Build draws the static parts and resets the animation state: the colour slots, the tick counter
 * and the suit positions. Each Step redraws the title letters at the x values from
 * TitleLetterPositions, rotates the colour slots every ten ticks and moves each suit one pixel by
 * NextSuitPosition.
 */
#include "app/title_screen.h"

#include <string>

#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/utf8.h"
#include "ui/table_fonts.h"

namespace meldora {
namespace {

constexpr int kWidth = 760, kHeight = 500;
constexpr Pixel kSilver = Rgb(192, 192, 192);
constexpr Pixel kWhite = Rgb(255, 255, 255);
constexpr Pixel kBlack = Rgb(0, 0, 0);
constexpr int kLeft = 155, kTop = 68, kRight = 550, kBottom = 362;

constexpr std::array<Pixel, 10> kStartColours{
    Rgb(128, 0, 0), Rgb(0, 0, 255),    Rgb(255, 255, 0), Rgb(0, 128, 0),   Rgb(255, 0, 0),
    Rgb(0, 0, 128), Rgb(255, 128, 64), Rgb(0, 255, 255), Rgb(128, 0, 128), Rgb(0, 255, 0)};

// The letters of a UTF-8 text, each as its own string.
std::vector<std::string> Letters(std::string_view text) {
  std::vector<std::string> letters;
  const std::size_t n = utf8::Length(text);
  for (std::size_t i = 0; i < n; ++i) {
    // The offsets of letter i and letter i + 1 bound its bytes, so a multi-byte letter stays
    // whole.
    const std::size_t a = utf8::Offset(text, i), b = utf8::Offset(text, i + 1);
    letters.emplace_back(text.substr(a, b - a));
  }
  return letters;
}

void HLine(Bitmap& c, int x1, int x2, int y, Pixel p) {
  DrawLine(c, x1, y, x2, y, p);
}
void VLine(Bitmap& c, int x, int y1, int y2, Pixel p) {
  DrawLine(c, x, y1, x, y2, p);
}

}  // namespace

std::vector<int> TitleLetterPositions(std::string_view title) {
  std::vector<std::string> letters = Letters(title);
  if (letters.size() > 10) letters.resize(10);
  const int n = static_cast<int>(letters.size());
  std::vector<int> offset(n, 0);
  // Letters sit 26 pixels apart, centred on x = 368. For five letters x0 = 316, which gives 316,
  // 342, 368, 394, 420 before corrections.
  int x0 = 368 - 13 * (n - 1);
  for (int i = 0; i < n; ++i) {
    const std::string& c = letters[i];
    int later = 0;
    // A wide letter moves the whole row 5 left and every later letter 8 right. With "W" second of
    // five letters, the row becomes 311, 337, 371, 397, 423.
    if (c == "W" || c == "M" || c == "\u041C" || c == "\u042E") {
      later = 8;
      x0 -= 5;
    } else if (c == "Q") {
      later = 6;
      x0 -= 4;
    } else if (c == "I" || c == "\u00CD") {
      later = -12;
      x0 += 6;
      offset[i] += 3;
    } else if (c == "-") {
      later = -10;
      x0 += 6;
      offset[i] += 3;
    }
    for (int k = i + 1; k < n; ++k) offset[k] += later;
  }
  std::vector<int> x(n);
  for (int i = 0; i < n; ++i) x[i] = x0 + 26 * i + offset[i];
  return x;
}

void DrawRaisedPanel(Bitmap& c, int x1, int y1, int x2, int y2) {
  FillRect(c, Rect::FromEdges(x1, y1, x2, y2), kSilver);
  FrameRect(c, Rect::FromEdges(x1, y1, x2, y2), kWhite);
  FrameRect(c, Rect::FromEdges(x1 + 1, y1 + 1, x2 - 1, y2 - 1), kWhite);
  for (int k = 1; k <= 2; ++k) {
    HLine(c, x1 + k - 1, x2 - 1, y2 - k, kBlack);
    VLine(c, x2 - k, y1 + k - 1, y2 - 1, kBlack);
  }
  // The groove: two black outlines, then light along the bottom and right of the outer one.
  FrameRect(c, Rect::FromEdges(x1 + 5, y1 + 5, x2 - 5, y2 - 5), kBlack);
  FrameRect(c, Rect::FromEdges(x1 + 6, y1 + 6, x2 - 6, y2 - 6), kBlack);
  HLine(c, x1 + 6, x2 - 6, y2 - 6, kWhite);
  VLine(c, x2 - 6, y1 + 6, y2 - 6, kWhite);
}

// Moves clockwise on screen. At a corner the next edge's rule applies, so (550, 68) goes to (550,
// 69), and a point off the edges stays put.
Point NextSuitPosition(Point p) {
  if (p.y == kTop && p.x < kRight) return {p.x + 1, p.y};
  if (p.x == kRight && p.y < kBottom) return {p.x, p.y + 1};
  if (p.y == kBottom && p.x > kLeft) return {p.x - 1, p.y};
  if (p.x == kLeft && p.y > kTop) return {p.x, p.y - 1};
  return p;
}

TitleScreen::TitleScreen(const ResourceModule& module) : module_(module) {}

void TitleScreen::Build(std::string_view releaseDate, std::string_view creditLine,
                        std::string_view shortTitle) {
  title_ = shortTitle;
  picture_ = Bitmap(kWidth, kHeight, kBlack);
  // The texts below are centred between the inner panel's x edges, 230 and 530.
  DrawRaisedPanel(picture_, 130, 50, 630, 450);
  DrawRaisedPanel(picture_, 230, 150, 530, 350);
  const FontSpec font{"Comic Sans MS", 24};
  TextCentred(releaseDate, 230, 530, picture_, 240, font, Rgb(255, 0, 0));
  TextCentred(creditLine, 230, 530, picture_, 265, font, Rgb(0, 0, 255));
  TextCentred(kVersionText, 230, 530, picture_, 315, font, Rgb(0, 100, 100));
  if (auto logo = module_.LoadPicture(ResourceKind::RawData, "Logo")) {
    BlitAlpha(picture_, 250, 270, logo.Value());
    BlitAlpha(picture_, 445, 270, logo.Value());
  }
  colours_ = kStartColours;
  counter_ = 0;
  suits_ = {Point{155, 68}, Point{550, 68}, Point{155, 362}, Point{550, 362}};
  // Without the strip, suitStrip_ keeps what it held; Step skips the suit drawing while it is
  // empty but still moves the positions.
  if (auto strip = module_.LoadPicture(ResourceKind::Bitmap, "ImageList1"))
    suitStrip_ = std::move(strip.Value());
}

void TitleScreen::Step() {
  if (picture_.Empty()) return;
  const std::vector<std::string> letters = Letters(title_);
  const std::vector<int> xs = TitleLetterPositions(title_);
  const FontSpec font{"Arial", 44, true};
  for (std::size_t i = 0; i < xs.size(); ++i) {
    // Letters 0..8 take slots 8..0 and letter 9 takes slot 9. A rotation moves every slot's colour
    // one place down, and slot 0's colour goes to slot 9.
    const Pixel colour = i < 9 ? colours_[8 - i] : colours_[9];
    DrawText(picture_, xs[i], 175, font, letters[i], colour);
  }
  // counter_ starts at 0 after Build, so the first rotation comes on the 11th tick and each later
  // one ten ticks after the last.
  if (counter_ == 10) {
    const Pixel first = colours_[0];
    for (int k = 0; k < 9; ++k) colours_[k] = colours_[k + 1];
    colours_[9] = first;
    counter_ = 0;
  }
  ++counter_;
  for (int s = 0; s < 4; ++s) {
    if (!suitStrip_.Empty())
      Blit(picture_, suits_[s].x, suits_[s].y, suitStrip_, Rect{60 * s, 0, 60, 70});
    suits_[s] = NextSuitPosition(suits_[s]);
  }
}

}  // namespace meldora
