/*
 * Paints the owner-drawn button face into a bitmap of the button's size. MetricsFor turns the
 * height into a picture set, a cap width and a preset, and every drawing step below reads those
 * values. DrawButtonFace builds the picture in an off-screen copy of the canvas: caps, then either
 * the stretched middle picture or the row-by-row gradient, then the glyph. It then blits that copy
 * back, one pixel lower and to the right when pressed, and writes the caption straight onto the
 * canvas. DrawButtonFocus draws over a finished face.
 */
#include "ui/button_draw.h"

#include "platform/control.h"
#include "platform/fonts.h"
#include "platform/graphics.h"

namespace meldora {

namespace {

constexpr Pixel kSilver = Rgb(192, 192, 192);

// Callers pass only presets 1, 2 or 3; any other value falls through to the a60 choice.
int Pick(int preset, int a30, int a45, int a60) {
  return preset == 1 ? a30 : preset == 2 ? a45 : a60;
}

// A cap at its drawn size: stretched at the exact heights (where it already has that size) or
// without smoothing, else resampled bilinearly.
void DrawCap(Bitmap& off, const Bitmap& cap, int x, int q, int h, bool resample) {
  // Caps cover h - 1 rows, so the canvas's bottom row keeps what it showed. The resampled copy is
  // used only when ResizePicture reports no error and the result is exactly q × (h - 1); otherwise
  // the stretch at the end is the fallback.
  const Rect target{x, 0, q, h - 1};
  if (resample) {
    Bitmap sized = cap;
    if (ResizePicture(sized, ColourFormatOf(sized), q, h - 1).empty() && sized.Width() == q &&
        sized.Height() == h - 1) {
      BlitAlpha(off, x, 0, sized);
      return;
    }
  }
  StretchBlitAlpha(off, target, cap, cap.Bounds());
}

// The picture `part` of the set, recoloured, or null.
const Bitmap* Recoloured(const ButtonPictureSource& pictures, const ButtonMetrics& m,
                         const ButtonLook& look, char part, Bitmap& store) {
  const Bitmap* base =
      pictures ? pictures(ButtonPictureName(m.setHeight, look.newLook, part)) : nullptr;
  if (!base || base->Empty()) return nullptr;
  // The red scheme without paling is the base picture itself, so no copy is made.
  if (look.scheme == TColorSB::DRed && look.light == 0) return base;
  // store is shared by all three parts: a returned pointer may point into it and stays good only
  // until the next call, which is why each part is drawn before the next one is fetched.
  store = *base;
  RecolourPicture(store, look.scheme, look.light, look.newLook);
  return &store;
}

void DrawGlyph(Bitmap& off, const Bitmap& glyph, int x, int y) {
  if (glyph.HasAlpha()) {
    BlitAlpha(off, x, y, glyph);
  } else {
    // A glyph without alpha is transparent in the colour of its bottom-left pixel.
    BlitTransparent(off, x, y, glyph, glyph.Bounds(), glyph.Get(0, glyph.Height() - 1));
  }
}

}  // namespace

ButtonMetrics MetricsFor(int height) {
  ButtonMetrics m;
  int band = 30;
  if (height <= 30) {
    m.setHeight = 29, m.capWidth = 8, band = 30;
  } else if (height <= 45) {
    m.setHeight = 44, m.capWidth = 13, band = 45;
  } else {
    m.setHeight = 59, m.capWidth = 17, band = 60;
  }
  m.preset = height == 30 ? 1 : height == 45 ? 2 : height == 60 ? 3 : 0;
  // Example: height 40 takes set 44 with c = 13 and band 45, so q = RoundDiv(520, 45) = 12; at
  // height 30, q = 8 × 30 / 30 = 8 = c.
  m.drawnCap = static_cast<int>(RoundDiv(static_cast<long long>(m.capWidth) * height, band));
  return m;
}

std::string ButtonPictureName(int setHeight, bool newLook, char part) {
  return std::string(newLook ? "Q" : "R") + std::to_string(setHeight) + "_" + part;
}

void DrawButtonFace(Bitmap& canvas, const ButtonLook& look, const ButtonPaintState& state,
                    const ButtonPictureSource& pictures) {
  const int w = canvas.Width(), h = canvas.Height();
  if (w <= 0 || h <= 0) return;
  const ButtonMetrics m = MetricsFor(h);
  const int c = m.capWidth, q = m.drawnCap, p = m.preset;

  // Off-screen copy of what the canvas shows, so the pictures' transparent parts keep it.
  Bitmap off = canvas;
  off.ResetClip();

  Bitmap store;
  const bool resample = p == 0 && look.smooth;
  if (const Bitmap* left = Recoloured(pictures, m, look, 'L', store))
    DrawCap(off, *left, 0, q, h, resample);
  if (const Bitmap* right = Recoloured(pictures, m, look, 'R', store))
    DrawCap(off, *right, w - q - 1, q, h, resample);

  // The gradient is drawn only at an exact height in the old look outside the cards scheme. Here p
  // != 0, so GradientTable returns h - 1 rows, and c equals q, so the gradient meets the caps.
  if (p == 0 || look.scheme == TColorSB::DCards || look.newLook) {
    if (const Bitmap* middle = Recoloured(pictures, m, look, '2', store))
      StretchBlitAlpha(off, Rect::FromEdges(q, 0, w - q, h - 1), *middle, middle->Bounds());
  } else {
    const auto rows = GradientTable(h);
    // Entry i - 1 fills row i - 1, so rows 0..h - 2 are painted and the last row stays untouched,
    // as under the caps.
    for (int i = 1; i <= h - 1 && i <= static_cast<int>(rows.size()); ++i) {
      const std::uint32_t v = rows[i - 1];
      const Pixel colour = RecolourPixel(Rgb((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF),
                                         look.scheme, look.light, false);
      DrawLine(off, c, i - 1, w - c - 1, i - 1, colour, LineEnd::Excluded);
    }
  }

  const Bitmap* glyph = look.glyph && !look.glyph->Empty() ? look.glyph : nullptr;
  const int g = glyph ? glyph->Width() : 0;
  if (glyph && look.layout != GlyphLayout::Top) {
    // Centred in the h - 1 drawn rows. Inset example: at height 40 with q = 12, RoundDiv(192, 10)
    // = 19 pixels from the edge.
    const int y = static_cast<int>(RoundDiv(h - glyph->Height() - 1, 2));
    const int inset = p == 0 ? static_cast<int>(RoundDiv(16LL * q, 10)) : Pick(p, 15, 18, 20);
    int x = 0;
    switch (look.layout) {
      case GlyphLayout::Left:
        x = inset;
        break;
      case GlyphLayout::Right:
        x = w - g - inset;
        break;
      case GlyphLayout::Bottom:
        // Bottom centres the glyph horizontally but keeps it at the vertical middle.
        x = static_cast<int>(RoundDiv(w - g, 2));
        break;
      case GlyphLayout::Top:
        break;
    }
    DrawGlyph(off, *glyph, x, y);
  }

  const int e = state.pressed ? 1 : 0;
  // off is copied back at (e, e), so pressing moves caps, middle and glyph together one pixel
  // right and down.
  Blit(canvas, e, e, off);

  // The caption, one pixel higher in the new look, moved with a pressed button.
  Rect r{e, e - (look.newLook ? 1 : 0), w, h};
  Pixel colour = look.fontColour;
  // A disabled caption keeps fontColour unless grayDis is set; the hover colour needs both
  // lightFont and the mouse over the button.
  if (state.disabled) {
    if (look.grayDis) colour = kSilver;
  } else if (look.lightFont && state.mouseInPos) {
    colour = look.colorMouse;
  }
  if (look.margin == -1) {
    // A caption wider than the straight part of the button is drawn a little smaller rather
    // than over the rounded ends (long words of some languages in narrow menu buttons).
    FontSpec font = look.font;
    const int room = w - 12;
    // The font shrinks one unit at a time but never below three quarters of its height: a height
    // of 16 stops at 12 even if the caption still does not fit.
    while (font.height > look.font.height * 3 / 4 && TextWidth(font, look.caption) > room)
      --font.height;
    DrawTextCentred(canvas, r, font, look.caption, colour);
  } else {
    // shift clears the glyph and the cap so the caption does not run over them; Top and Bottom
    // layouts keep the full rect.
    const int shift = p == 0 ? g + q + 10 : g + Pick(p, 25, 28, 30);
    if (look.layout == GlyphLayout::Left)
      r = Rect::FromEdges(r.x + shift, r.y, r.Right(), r.Bottom());
    if (look.layout == GlyphLayout::Right)
      r = Rect::FromEdges(r.x, r.y, r.Right() - shift, r.Bottom());
    DrawTextInRect(canvas, r, look.font, look.caption, colour, -1);
  }
}

void DrawButtonFocus(Bitmap& canvas, const ButtonLook& look, const ButtonPaintState& state) {
  if (!state.focused || !state.isFocused || !look.kontur) return;
  const int w = canvas.Width(), h = canvas.Height();
  const ButtonMetrics m = MetricsFor(h);
  const int p = m.preset, q = m.drawnCap;
  const int e = state.pressed ? 1 : 0;
  if (!look.newLook) {
    const Pixel colour = FocusOutlineColour(look.scheme);
    if (p != 0) {
      // dx is also the corner ellipse size, so the rounding grows with the preset.
      const int dx = Pick(p, 7, 9, 11), dy = Pick(p, 4, 5, 6);
      DrawRoundRect(canvas, e + dx, e + dy, w + e - dx, h + e - dy, dx, dx, colour);
    } else {
      const int r = h <= 20 ? 3 : h <= 30 ? 4 : h <= 60 ? 5 : 6;
      // Between presets the radius steps with the height and the side inset is 0.8 q: at height 40
      // with q = 12, r = 5 and q8 = RoundDiv(96, 10) = 10.
      const int q8 = static_cast<int>(RoundDiv(8LL * q, 10));
      DrawRoundRect(canvas, e + q8, e + r, w + e - q8, h + e - r, 2 * r, 2 * r, colour);
    }
    return;
  }
  const Pixel colour = FocusDotColour(look.scheme);
  // Dots of diameter t, centred vertically, one near each end, inset by the preset value or by q.
  const int t = h <= 20 ? 3 : h <= 30 ? 4 : h <= 45 ? 5 : h <= 60 ? 6 : 7;
  const int y = e + static_cast<int>(RoundDiv(h - t, 2));
  const int inset = p != 0 ? Pick(p, 10, 13, 15) : q;
  const int left = e + inset, right = w + e - inset;
  FillEllipse(canvas, left, y, left + t, y + t, colour);
  FillEllipse(canvas, right - t, y, right, y + t, colour);
}

}  // namespace meldora
