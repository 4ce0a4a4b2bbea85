/*
 * Recolours the red base pictures of the button into the other schemes, pales them towards white,
 * and supplies the middle's gradient rows and the focus colours per scheme. RecolourPixel is the
 * single per-pixel rule: RecolourPicture applies it to a whole bitmap, and the drawing code passes
 * gradient colours through it one at a time. Every function works only from its arguments and the
 * constant tables, with no shared state.
 */
#include "ui/button_schemes.h"

#include <array>
#include <cstdlib>

namespace meldora {

namespace {

// Each table: a dark red top line, a near-black line, a pale highlight fading towards the base
// red by the middle, a pure red ramp brightening downwards, and a dark red bottom line.
constexpr std::array<std::uint32_t, 29> kRows30 = {
    0x800000, 0x110000, 0x875B5B, 0xE8ADAD, 0xDFA3A3, 0xD79999, 0xCF9191, 0xC88888,
    0xC27F7F, 0xBC7575, 0xB86C6C, 0xB46363, 0xB25959, 0xB05050, 0x982424, 0x880000,
    0x900000, 0x990000, 0xA10000, 0xAA0000, 0xB20000, 0xBB0000, 0xC30000, 0xCC0000,
    0xD40000, 0xDD0000, 0xE50000, 0xEE0000, 0x800000};

// Like kRows30, one entry per row for h - 1 rows: 44 for height 45 and 59 for height 60.
constexpr std::array<std::uint32_t, 44> kRows45 = {
    0x800000, 0x0B0000, 0x845D5D, 0xEFB4B4, 0xE9AFAF, 0xE3A9A9, 0xDDA2A2, 0xD79C9C, 0xD29696,
    0xCE9090, 0xC98B8B, 0xC48585, 0xC17F7F, 0xBD7979, 0xBA7373, 0xB76D6D, 0xB56767, 0xB26161,
    0xB25B5B, 0xB05555, 0xB04F4F, 0xAF4A4A, 0x992222, 0x880000, 0x8D0000, 0x930000, 0x990000,
    0x9E0000, 0xA40000, 0xAA0000, 0xAF0000, 0xB50000, 0xBB0000, 0xC00000, 0xC60000, 0xCC0000,
    0xD10000, 0xD70000, 0xDD0000, 0xE30000, 0xE80000, 0xEE0000, 0xF40000, 0x800000};

constexpr std::array<std::uint32_t, 59> kRows60 = {
    0x800000, 0x090000, 0x835E5E, 0xF3B7B7, 0xEDB2B2, 0xE8AEAE, 0xE4A9A9, 0xE0A5A5, 0xDB9F9F,
    0xD69C9C, 0xD29797, 0xCE9393, 0xCA8E8E, 0xC78A8A, 0xC48686, 0xC18181, 0xBE7D7D, 0xBD7878,
    0xB97474, 0xB76F6F, 0xB56B6B, 0xB46666, 0xB16161, 0xB05D5D, 0xAF5959, 0xAE5454, 0xAD5050,
    0xAC4B4B, 0xAC4747, 0x962121, 0x840000, 0x880000, 0x8C0000, 0x900000, 0x940000, 0x990000,
    0x9D0000, 0xA10000, 0xA50000, 0xAA0000, 0xAE0000, 0xB20000, 0xB60000, 0xBB0000, 0xBF0000,
    0xC30000, 0xC80000, 0xCC0000, 0xD00000, 0xD40000, 0xD90000, 0xDD0000, 0xE10000, 0xE50000,
    0xEA0000, 0xEE0000, 0xF20000, 0xF60000, 0x800000};

// Pixels at a distance of 180 or more from pure red (greys, darks, pale highlights) are kept
// by the new look.
bool NearRed(int r, int g, int b) {
  const int dr = r - 255;
  // Squared distance avoids a root: (255, 0, 0) gives 0 and counts as near red, while grey (128,
  // 128, 128) gives 16129 + 16384 + 16384 = 48897, above 32400, so it is not near red.
  return dr * dr + g * g + b * b < 180 * 180;
}

int Tenths(int v, int tenths) {
  // Rounds v × tenths / 10 to the nearest integer, halves to even: Tenths(200, 7) = 140 and
  // Tenths(5, 7) = RoundDiv(35, 10) = 4.
  return static_cast<int>(RoundDiv(static_cast<long long>(v) * tenths, 10));
}

int Pale(int v, int light) {
  // Moves v towards 255 by light percent of the remaining gap: v = 100 with light 50 gives
  // RoundDiv(17750, 100) = 178, since 177.5 rounds to even. With light in 0..100 the result stays
  // within v..255.
  return static_cast<int>(RoundDiv(100LL * v + static_cast<long long>(255 - v) * light, 100));
}

}  // namespace

int HeightOf(THeightSB preset) {
  switch (preset) {
    case THeightSB::D30:
      return 30;
    case THeightSB::D45:
      return 45;
    case THeightSB::D60:
      return 60;
  }
  // Reached only by a value outside the three enumerators.
  return 30;
}

Pixel RecolourPixel(Pixel p, TColorSB scheme, int light, bool newLook) {
  const int r = RedOf(p), g = GreenOf(p), b = BlueOf(p);
  // Tested on the original colour before any channel swap, so in the new look the base picture
  // decides what is kept.
  const bool nearRed = NearRed(r, g, b);
  int nr = r, ng = g, nb = b;
  switch (scheme) {
    case TColorSB::DRed:
      break;
    case TColorSB::DGreen:
      // Each scheme rebuilds channels from the base ones: green turns (200, 50, 50) into (50, 200,
      // 50).
      nr = g, ng = r;
      break;
    case TColorSB::DBlue:
      nr = b, ng = r, nb = r;
      break;
    case TColorSB::DNavy:
      nr = b, nb = r;
      break;
    case TColorSB::DYellow:
      ng = r;
      break;
    case TColorSB::DViolet:
      nb = r;
      break;
    case TColorSB::DOrang:
      // Only red-dominant pixels change: (200, 0, 0) gets nb = 0 and ng = Tenths(200, 4) = 80,
      // giving (200, 80, 0).
      if (r > g && r > b) {
        nb = Tenths(b, 7);
        ng = nb + Tenths(std::abs(r - nb), 4);
      }
      break;
    case TColorSB::DCards:
      // The old look recolours every pixel of the cards scheme; the new look only near-red ones.
      if (!newLook) {
        nr = Tenths(r, 7), ng = 0, nb = r;
      } else if (nearRed) {
        nr = Tenths(r, 6), ng = Tenths(g, 7), nb = r;
      }
      break;
  }
  // Paling follows the same split: every pixel in the old look, only near-red pixels in the new
  // look.
  if (light != 0 && (!newLook || nearRed)) {
    nr = Pale(nr, light);
    ng = Pale(ng, light);
    nb = Pale(nb, light);
  }
  return Argb(AlphaOf(p), static_cast<std::uint8_t>(nr), static_cast<std::uint8_t>(ng),
              static_cast<std::uint8_t>(nb));
}

void RecolourPicture(Bitmap& picture, TColorSB scheme, int light, bool newLook) {
  // The same identity case as in RecolourPixel, returned before any pixel is touched.
  if (scheme == TColorSB::DRed && light == 0) return;
  Pixel* px = picture.Data();
  // Walks Width × Height pixels from Data() as one run and rewrites them in place.
  const std::size_t n = static_cast<std::size_t>(picture.Width()) * picture.Height();
  for (std::size_t i = 0; i < n; ++i) px[i] = RecolourPixel(px[i], scheme, light, newLook);
}

std::span<const std::uint32_t> GradientTable(int height) {
  switch (height) {
    case 30:
      return kRows30;
    case 45:
      return kRows45;
    case 60:
      return kRows60;
    default:
      // For other heights the drawing loop gets an empty span and paints no rows.
      return {};
  }
}

Pixel FocusOutlineColour(TColorSB scheme) {
  switch (scheme) {
    case TColorSB::DRed:
    case TColorSB::DYellow:
      return Rgb(255, 200, 200);
    case TColorSB::DGreen:
      return Rgb(200, 200, 255);
    case TColorSB::DBlue:
    case TColorSB::DNavy:
      return Rgb(200, 255, 200);
    case TColorSB::DViolet:
      return Rgb(255, 255, 200);
    case TColorSB::DOrang:
      return Rgb(255, 128, 64);
    case TColorSB::DCards:
      return Rgb(200, 175, 50);
  }
  // An out-of-range scheme value gets the red scheme's colour; FocusDotColour does the same.
  return Rgb(255, 200, 200);
}

Pixel FocusDotColour(TColorSB scheme) {
  switch (scheme) {
    case TColorSB::DRed:
      return Rgb(255, 255, 0);
    case TColorSB::DYellow:
      return Rgb(255, 0, 0);
    case TColorSB::DGreen:
    case TColorSB::DBlue:
      return Rgb(0, 0, 255);
    case TColorSB::DNavy:
      return Rgb(0, 255, 0);
    case TColorSB::DViolet:
    case TColorSB::DOrang:
      return Rgb(255, 255, 255);
    case TColorSB::DCards:
      return Rgb(220, 180, 255);
  }
  return Rgb(255, 255, 0);
}

}  // namespace meldora
