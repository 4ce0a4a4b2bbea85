// The button's look on plain bitmaps, with the program's own cap pictures.
#include <gtest/gtest.h>

#include <functional>

#include "platform/graphics.h"
#include "ui/button.h"
#include "ui/button_draw.h"
#include "ui/program_pictures.h"

namespace meldora {
namespace {

// The background fills every canvas, so any pixel the drawing leaves alone still reads kBg. White,
// yellow and silver are the only caption colours the tests expect, and blue is used only for
// glyphs, so counting each colour tells which one was drawn.
constexpr Pixel kBg = Rgb(0, 100, 0);
constexpr Pixel kWhite = Rgb(255, 255, 255);
constexpr Pixel kYellow = Rgb(255, 255, 0);
constexpr Pixel kSilver = Rgb(192, 192, 192);
constexpr Pixel kBlue = Rgb(0, 0, 255);

const FontSpec kFont{"Arial", 16, true};

// Draws the face first and the focus mark second, in the order the control uses, onto a canvas of
// the background colour. Pictures come from ProgramPicture, and a default state means not pressed,
// not focused, enabled and not hovered.
Bitmap Face(int w, int h, const ButtonLook& look, const ButtonPaintState& st = {}) {
  Bitmap canvas(w, h, kBg);
  DrawButtonFace(canvas, look, st, ProgramPicture);
  DrawButtonFocus(canvas, look, st);
  return canvas;
}

// Throws with the picture's name instead of returning null, so a missing picture fails the test
// with a readable message rather than a null dereference.
const Bitmap& Picture(const char* name) {
  const Bitmap* p = ProgramPicture(name);
  if (!p) throw std::runtime_error(std::string("missing button picture ") + name);
  return *p;
}

// A picture blended onto the background, as the button's caps are.
Bitmap OnBackground(const Bitmap& pic) {
  // Cap crops are compared with this, because the face alpha-blends its caps onto whatever lies
  // beneath, which here is kBg.
  Bitmap out(pic.Width(), pic.Height(), kBg);
  BlitAlpha(out, 0, 0, pic);
  return out;
}

// The result is r.w by r.h, holding the region r of b moved to the origin.
Bitmap Crop(const Bitmap& b, const Rect& r) {
  Bitmap out(r.w, r.h);
  Blit(out, 0, 0, b, r);
  return out;
}

// Halfway to white, halves to the even neighbour.
std::uint8_t Halfway(std::uint8_t v) {
  // For v = 0x80, s = 383 and s / 2 = 191 is odd, so the result is 192 (0xC0). For v = 0xEE, s =
  // 493 and 246 is even, so it stays 0xF6. For v = 0, 127 is odd, so it becomes 128.
  const int s = v + 255;
  return static_cast<std::uint8_t>(s % 2 == 0 ? s / 2 : ((s / 2) % 2 == 0 ? s / 2 : s / 2 + 1));
}
// Alpha passes through unchanged; only the colour channels move towards white.
Pixel Halfway(Pixel p) {
  return Argb(AlphaOf(p), Halfway(RedOf(p)), Halfway(GreenOf(p)), Halfway(BlueOf(p)));
}

// Right() and Bottom() are exclusive, so an area {x, y, w, 1} counts exactly w pixels.
int Count(const Bitmap& b, Pixel colour, const Rect& area) {
  int n = 0;
  for (int y = area.y; y < area.Bottom(); ++y)
    for (int x = area.x; x < area.Right(); ++x) n += b.Get(x, y) == colour;
  return n;
}
int Count(const Bitmap& b, Pixel colour) {
  return Count(b, colour, b.Bounds());
}

// The bounding box of the pixels of one colour.
Rect Extent(const Bitmap& b, Pixel colour) {
  // With no matching pixel the default Rect is returned; GlyphPlaces uses that empty rectangle to
  // mean "not drawn".
  Rect r;
  bool any = false;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.Get(x, y) == colour) {
        // The first match starts the box and each later match widens it by union.
        r = any ? r.Union({x, y, 1, 1}) : Rect{x, y, 1, 1};
        any = true;
      }
  return r;
}

TEST(ButtonFace, Height30RedDrawsTheGradientTableAndTheCapsUnchanged) {
  const int w = 100, h = 30;
  for (int light : {0, 50}) {
    SCOPED_TRACE(light);
    ButtonLook look;
    look.light = light;
    const Bitmap b = Face(w, h, look);
    const auto rows = GradientTable(30);
    for (int y = 0; y < h - 1; ++y) {
      const std::uint32_t v = rows[y];
      Pixel want = Rgb(v >> 16, (v >> 8) & 0xFF, v & 0xFF);
      if (light) want = Halfway(want);
      // Columns 8 to w - 10 lie strictly between the caps: each cap is 8 wide at this height, and
      // the right one starts at w - 9.
      for (int x = 8; x < w - 9; ++x) ASSERT_EQ(b.Get(x, y), want) << x << "," << y;
    }
    if (light) {
      // These match the rims of the paled table: Halfway turns 0x80, 0, 0 into 0xC0, 0x80, 0x80,
      // and turns 0xEE, 0, 0 into 0xF6, 0x80, 0x80.
      EXPECT_EQ(b.Get(50, 0), Rgb(0xC0, 0x80, 0x80));
      EXPECT_EQ(b.Get(50, 27), Rgb(0xF6, 0x80, 0x80));
    }
    // The caps at their own size; the last row and column keep what was beneath.
    auto capLook = [&](const char* name) {
      // The copy is paled pixel by pixel so that it matches the paling the face applies to its
      // caps when light is set.
      Bitmap pic = Picture(name);
      if (light)
        for (int y = 0; y < pic.Height(); ++y)
          for (int x = 0; x < pic.Width(); ++x) pic.Set(x, y, Halfway(pic.Get(x, y)));
      return OnBackground(pic);
    };
    EXPECT_EQ(Crop(b, {0, 0, 8, 29}), capLook("R29_L"));
    EXPECT_EQ(Crop(b, {w - 9, 0, 8, 29}), capLook("R29_R"));
    EXPECT_EQ(Count(b, kBg, {0, h - 1, w, 1}), w);
    EXPECT_EQ(Count(b, kBg, {w - 1, 0, 1, h}), h);
  }
}

TEST(ButtonFace, Height40ResamplesThe44PixelCapsAndStretchesTheMiddle) {
  const int w = 100, h = 40;
  ButtonLook look;
  const Bitmap b = Face(w, h, look);
  Bitmap left = Picture("R44_L"), right = Picture("R44_R");
  // An empty string from ResizePicture means success. The 44-pixel set is resampled to 12 by 39,
  // the cap size the face uses at height 40.
  ASSERT_EQ(ResizePicture(left, ColourFormat::RgbAlpha, 12, 39), "");
  ASSERT_EQ(ResizePicture(right, ColourFormat::RgbAlpha, 12, 39), "");
  EXPECT_EQ(Crop(b, {0, 0, 12, 39}), OnBackground(left));
  // The middle slice reaches over the right cap's first column.
  EXPECT_EQ(Crop(b, {w - 12, 0, 11, 39}), Crop(OnBackground(right), {1, 0, 11, 39}));
  const Bitmap& middle = Picture("R44_2");
  for (int y = 0; y < 39; ++y)
    for (int x = 12; x < w - 12; ++x)
      ASSERT_EQ(b.Get(x, y), middle.Get(0, (2 * y + 1) * 44 / 78)) << x << "," << y;
  EXPECT_EQ(Count(b, kBg, {0, h - 1, w, 1}), w);

  // Without smoothing the caps are stretched, pixel by pixel.
  look.smooth = false;
  // Stretching the left cap straight from its own bounds gives the unsmoothed result.
  Bitmap stretched(12, 39, kBg);
  StretchBlitAlpha(stretched, stretched.Bounds(), Picture("R44_L"), Picture("R44_L").Bounds());
  EXPECT_EQ(Crop(Face(w, h, look), {0, 0, 12, 39}), stretched);
  EXPECT_NE(stretched, OnBackground(left));
}

TEST(ButtonFace, NewLookCardsSchemeKeepsThePaleHighlightAndRecoloursTheRed) {
  ButtonLook look;
  look.newLook = true;
  look.scheme = TColorSB::DCards;
  const Bitmap b = Face(100, 30, look);
  const Bitmap& middle = Picture("Q29_2");
  int kept = 0, changed = 0;
  for (int y = 0; y < 29; ++y) {
    const Pixel src = middle.Get(0, y);
    const int dr = RedOf(src) - 255, g = GreenOf(src), bl = BlueOf(src);
    // Squared distance from pure red (255, 0, 0) is compared against 180², which avoids a square
    // root. A pale pixel (255, 200, 200) gives 0 + 40000 + 40000, which is at least 32400, so it
    // is kept.
    const bool farFromRed = dr * dr + g * g + bl * bl >= 180 * 180;
    if (farFromRed) {
      EXPECT_EQ(b.Get(50, y), src) << y;
      ++kept;
    } else {
      // Near-red pixels become (0.6 × red, 0.7 × green, red), each rounded as RoundDiv rounds. The
      // picture is 29 rows at height 30, so row y of the face is compared with row y of the
      // picture.
      const auto r6 = static_cast<std::uint8_t>(RoundDiv(RedOf(src) * 6, 10));
      const auto g7 = static_cast<std::uint8_t>(RoundDiv(GreenOf(src) * 7, 10));
      EXPECT_EQ(b.Get(50, y), Rgb(r6, g7, RedOf(src))) << y;
      ++changed;
    }
  }
  // Both branches must have been exercised, otherwise the test would prove only one rule.
  EXPECT_GT(kept, 0);
  EXPECT_GT(changed, 0);
}

TEST(ButtonFace, PressedShiftsPictureAndCaptionOnePixel) {
  for (bool newLook : {false, true}) {
    SCOPED_TRACE(newLook);
    ButtonLook look;
    look.newLook = newLook;
    look.caption = "Play";
    look.font = kFont;
    const Bitmap up = Face(120, 45, look);
    const Bitmap down = Face(120, 45, look, {.pressed = true});
    ASSERT_GT(Count(up, kWhite), 10);
    EXPECT_EQ(Crop(down, {1, 1, 119, 44}), Crop(up, {0, 0, 119, 44}));
    // Once everything moves right and down, the top row and the left column keep the background.
    EXPECT_EQ(Count(down, kBg, {0, 0, 120, 1}), 120);
    EXPECT_EQ(Count(down, kBg, {0, 0, 1, 45}), 45);
  }
}

TEST(ButtonFace, CaptionColour) {
  struct Case {
    const char* name;
    bool disabled, grayDis, lightFont, mouseIn;
    Pixel want;
  };
  // Yellow appears only when LightFont is set and the mouse is in. Silver appears only when
  // disabled with GrayDis. Every other case is white.
  const Case cases[] = {
      {"resting", false, false, true, false, kWhite},
      {"hovered", false, false, true, true, kYellow},
      {"hovered without LightFont", false, false, false, true, kWhite},
      {"disabled, GrayDis, hovered", true, true, true, true, kSilver},
      {"disabled without GrayDis", true, false, true, false, kWhite},
  };
  for (const auto& c : cases) {
    ButtonLook look;
    look.caption = "Play";
    look.font = kFont;
    look.lightFont = c.lightFont;
    look.grayDis = c.grayDis;
    const Bitmap b = Face(120, 30, look, {.disabled = c.disabled, .mouseInPos = c.mouseIn});
    EXPECT_GT(Count(b, c.want), 10) << c.name;
    // Exactly one caption colour may appear anywhere on the face.
    for (Pixel other : {kWhite, kYellow, kSilver})
      if (other != c.want) {
        EXPECT_EQ(Count(b, other), 0) << c.name;
      }
  }
}

TEST(ButtonFace, CaptionPlaces) {
  ButtonLook look;
  look.caption = "Go";
  look.font = kFont;
  const Rect centred = Extent(Face(120, 30, look), kWhite);
  // The caption's horizontal centre must fall within 2 pixels of the button's centre, x = 60.
  EXPECT_NEAR(centred.x + centred.w / 2.0, 60, 2);
  look.newLook = true;
  EXPECT_EQ(Extent(Face(120, 30, look), kWhite).y, centred.y - 1)
      << "one pixel higher in the new look";

  // Beside a glyph when a margin is set: g + 25 from the side of the glyph at height 30,
  // g + q + 10 at other heights.
  look.newLook = false;
  Bitmap glyph(4, 4, kBlue);
  // With alpha, the glyph is blended instead of colour-keyed, so every one of its pixels is opaque
  // blue.
  glyph.SetHasAlpha(true);
  look.glyph = &glyph;
  look.margin = 0;
  // At height 30 with g = 4 and margin 0, the text starts near 4 + 25 = 29, within 29 to 31.
  const Rect left = Extent(Face(120, 30, look), kWhite);
  EXPECT_GE(left.x, 29);
  EXPECT_LE(left.x, 31);
  const Rect left40 = Extent(Face(120, 40, look), kWhite);
  // At height 40 the drawn cap is 12 wide, so 4 + 12 + 10 = 26, with two pixels of slack.
  EXPECT_GE(left40.x, 4 + 12 + 10);
  EXPECT_LE(left40.x, 4 + 12 + 12);
  look.layout = GlyphLayout::Right;
  const Rect right = Extent(Face(120, 30, look), kWhite);
  EXPECT_LE(right.x, 2) << "left-aligned from the button's left edge";
}

TEST(ButtonFace, ACaptionTooWideIsDrawnSmallerInsideTheStraightPart) {
  ButtonLook look;
  look.caption = "Настройки";
  look.font = {"Comic Sans MS", 18, true};
  // A long caption in a large font must shrink so that it stays between x = 5 and x = 95 of a
  // 100-wide button.
  const Rect shrunk = Extent(Face(100, 30, look), kWhite);
  EXPECT_GE(shrunk.x, 5);
  EXPECT_LE(shrunk.Right(), 95);
  look.caption = "Go";
  EXPECT_EQ(Extent(Face(100, 30, look), kWhite).h, Extent(Face(300, 30, look), kWhite).h)
      << "a caption that fits keeps its size";
}

TEST(ButtonFace, GlyphPlaces) {
  Bitmap glyph(4, 4, kBlue);
  glyph.SetHasAlpha(true);
  struct Case {
    GlyphLayout layout;
    int h;
    Rect want;  // empty: not drawn
  };
  // Each expected rectangle is the glyph's 4 by 4 box. For example, Right at height 60 ends 20
  // pixels short of the right edge: 100 - 4 - 20 = 76.
  const Case cases[] = {
      {GlyphLayout::Left, 30, {15, 12, 4, 4}},
      {GlyphLayout::Left, 45, {18, 20, 4, 4}},
      {GlyphLayout::Left, 40, {19, 18, 4, 4}},
      {GlyphLayout::Right, 60, {100 - 4 - 20, 28, 4, 4}},
      {GlyphLayout::Right, 40, {77, 18, 4, 4}},
      {GlyphLayout::Bottom, 45, {48, 20, 4, 4}},
      {GlyphLayout::Top, 30, {}},
  };
  for (const auto& c : cases) {
    ButtonLook look;
    look.glyph = &glyph;
    look.layout = c.layout;
    const Bitmap b = Face(100, c.h, look);
    EXPECT_EQ(Extent(b, kBlue), c.want) << static_cast<int>(c.layout) << " at " << c.h;
  }

  // Without alpha the colour of the bottom-left pixel is transparent.
  Bitmap keyed(4, 4, kBlue);
  // Pixel (0, 3) is the bottom-left pixel, so yellow becomes the key colour. The yellow at (2, 1)
  // is dropped as well, leaving 16 - 2 = 14 blue pixels.
  keyed.Set(0, 3, kYellow);
  keyed.Set(2, 1, kYellow);
  ButtonLook look;
  look.glyph = &keyed;
  const Bitmap b = Face(100, 30, look);
  EXPECT_EQ(Count(b, kBlue), 14);
  EXPECT_EQ(Count(b, kYellow), 0);
}

TEST(ButtonFace, FocusMarks) {
  struct Case {
    const char* name;
    bool newLook;
    TColorSB scheme;
    int h;
    bool pressed;
    Point at;
    Pixel want;
  };
  // Each case names one pixel and the mark's colour there. Pressed marks sit one pixel lower, or
  // lower and further right, than their unpressed cases: (50, 4) becomes (50, 5), and (11, 14)
  // becomes (12, 15).
  const Case cases[] = {
      {"old, 30", false, TColorSB::DRed, 30, false, {50, 4}, Rgb(255, 200, 200)},
      {"old, 30, pressed", false, TColorSB::DRed, 30, true, {50, 5}, Rgb(255, 200, 200)},
      {"old, 30, left side", false, TColorSB::DOrang, 30, false, {7, 15}, Rgb(255, 128, 64)},
      {"old, 45", false, TColorSB::DCards, 45, false, {50, 5}, Rgb(200, 175, 50)},
      {"old, 60", false, TColorSB::DViolet, 60, false, {88, 30}, Rgb(255, 255, 200)},
      {"old, 40", false, TColorSB::DGreen, 40, false, {50, 5}, Rgb(200, 200, 255)},
      {"old, 40, left side", false, TColorSB::DBlue, 40, false, {10, 20}, Rgb(200, 255, 200)},
      {"new, 30, left dot", true, TColorSB::DRed, 30, false, {11, 14}, Rgb(255, 255, 0)},
      {"new, 30, right dot", true, TColorSB::DYellow, 30, false, {88, 14}, Rgb(255, 0, 0)},
      {"new, 30, pressed", true, TColorSB::DRed, 30, true, {12, 15}, Rgb(255, 255, 0)},
      {"new, 40", true, TColorSB::DNavy, 40, false, {14, 20}, Rgb(0, 255, 0)},
      {"new, 60", true, TColorSB::DCards, 60, false, {17, 29}, Rgb(220, 180, 255)},
  };
  for (const auto& c : cases) {
    ButtonLook look;
    look.newLook = c.newLook;
    look.scheme = c.scheme;
    ButtonPaintState st{.pressed = c.pressed, .focused = true, .isFocused = true};
    EXPECT_EQ(Face(100, c.h, look, st).Get(c.at.x, c.at.y), c.want) << c.name;
    // No mark without Kontur, or unless both focus flags are set.
    look.kontur = false;
    EXPECT_NE(Face(100, c.h, look, st).Get(c.at.x, c.at.y), c.want) << c.name;
    look.kontur = true;
    st.isFocused = false;
    EXPECT_NE(Face(100, c.h, look, st).Get(c.at.x, c.at.y), c.want) << c.name;
  }
}

TEST(ButtonFace, MissingPicturesDrawWhatRemains) {
  ButtonLook look;
  Bitmap canvas(100, 30, kBg);
  // A lookup that finds nothing leaves the caps undrawn, which is why column 2 keeps the
  // background, yet the table-driven lines are still painted.
  DrawButtonFace(canvas, look, {}, [](std::string_view) -> const Bitmap* { return nullptr; });
  EXPECT_EQ(canvas.Get(50, 10), Rgb(0xB8, 0x6C, 0x6C)) << "the gradient lines need no picture";
  EXPECT_EQ(canvas.Get(2, 10), kBg);
  // This has no expectations: it passes as long as drawing a face and a focus mark onto a 3 by 2
  // canvas, smaller than any cap, completes.
  Bitmap tiny(3, 2, kBg);
  DrawButtonFace(tiny, look, {}, ProgramPicture);
  DrawButtonFocus(tiny, look, {.focused = true, .isFocused = true});
}

}  // namespace
}  // namespace meldora
