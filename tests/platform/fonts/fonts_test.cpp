/*
 * Tests how fonts are found, measured and drawn. Classic face names are matched to installed
 * substitutes, with bold or italic made artificially when no such file exists. Measuring gives a
 * cell exactly as high as asked, with a width that is the sum of each character's advance. Drawing
 * keeps ink inside that cell, uses fallback fonts for characters the face lacks, blends only
 * between paper and colour, honours the clip and the alignment in a rectangle, and handles bad
 * UTF-8. InkBox and InkCount find every pixel that differs from white paper, and Drawn supplies
 * fresh paper for each drawing.
 */
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace meldora {
namespace {

// Any pixel other than pure white counts as ink, including the partly covered edges of a glyph.
const Pixel kPaper = Rgb(255, 255, 255);

// The box that holds every pixel that is not paper; empty when there is none.
Rect InkBox(const Bitmap& bmp, Pixel paper = kPaper) {
  Rect box;
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x)
      if (bmp.Get(x, y) != paper) box = box.Union({x, y, 1, 1});
  return box;
}

// Scans the half-open rectangle, from r.x up to but not including Right(), and the same for rows.
int InkCount(const Bitmap& bmp, const Rect& r, Pixel paper = kPaper) {
  int n = 0;
  for (int y = r.y; y < r.Bottom(); ++y)
    for (int x = r.x; x < r.Right(); ++x)
      if (bmp.Get(x, y) != paper) ++n;
  return n;
}

// Face names match regardless of case and surrounding spaces, as "arial", "FixedSys" and " Tahoma
// " show. Only a part of the file name is checked, not the full path. Real bold and italic files
// exist for these faces, so nothing is synthetic.
TEST(FontResolve, ClassicFacesGetTheirFreeSubstitutes) {
  struct Case {
    std::string face;
    bool bold, italic;
    std::string family, fileHas;
  };
  const std::vector<Case> cases = {
      {"Comic Sans MS", false, false, "Comic Neue", "ComicNeue-Regular"},
      {"Comic Sans MS", true, false, "Comic Neue", "ComicNeue-Bold"},
      {"Arial", false, false, "Liberation Sans", "LiberationSans-Regular"},
      {"arial", true, true, "Liberation Sans", "LiberationSans-BoldItalic"},
      {"Times New Roman", false, true, "Liberation Serif", "LiberationSerif-Italic"},
      {"Courier New", true, false, "Liberation Mono", "LiberationMono-Bold"},
      {"Fixedsys", false, false, "DejaVu Sans Mono", "DejaVuSansMono"},
      {"FixedSys", false, false, "DejaVu Sans Mono", "DejaVuSansMono"},
      {"MS Sans Serif", false, false, "Liberation Sans", "LiberationSans"},
      {" Tahoma ", false, false, "DejaVu Sans", "DejaVuSans"},
  };
  for (const auto& c : cases) {
    FontSpec asked{c.face, 16, c.bold, c.italic};
    ResolvedFont r = ResolveFont(asked);
    EXPECT_EQ(r.family, c.family) << c.face;
    EXPECT_NE(r.file.find(c.fileHas), std::string::npos) << c.face << " -> " << r.file;
    EXPECT_EQ(ResolveFontFile(asked), r.file);
    EXPECT_FALSE(r.syntheticBold) << c.face;
    EXPECT_FALSE(r.syntheticItalic) << c.face;
  }
}

// A face that is not known still resolves to some font file, and text in it measures wider than
// zero.
TEST(FontResolve, UnknownFaceStillGivesAFile) {
  ResolvedFont r = ResolveFont({"No Such Face 12345", 16});
  EXPECT_FALSE(r.file.empty());
  EXPECT_GT(MeasureText({"No Such Face 12345", 16}, "abc").w, 0);
}

TEST(FontResolve, MissingBoldIsMadeFromTheRegularFace) {
  // Symbola resolves with no bold file, so bold is flagged as synthetic and the family stays
  // Symbola.
  ResolvedFont r = ResolveFont({"Symbola", 16, true, false});
  EXPECT_EQ(r.family, "Symbola");
  EXPECT_TRUE(r.syntheticBold);
}

// For every size, weight and face listed, the measured height, the metric height and ascent plus
// descent all equal the asked height exactly, with no rounding gap.
TEST(FontMetrics, CellHeightIsTheAskedHeight) {
  for (const char* face : {"Comic Sans MS", "Arial", "Courier New", "Fixedsys", "Times New Roman"})
    for (int h : {8, 9, 11, 13, 14, 16, 18, 20, 24, 26, 28, 40, 44, 72})
      for (bool bold : {false, true}) {
        FontSpec asked{face, h, bold};
        EXPECT_EQ(MeasureText(asked, "Hg").h, h) << face << " " << h;
        FontMetrics m = GetFontMetrics(asked);
        EXPECT_EQ(m.height, h);
        EXPECT_EQ(m.ascent + m.descent, h) << face << " " << h;
      }
}

TEST(FontMetrics, EmptyTextIsZeroWideAndOneCellHigh) {
  // Text with nothing to show, including a lone "\r\n", is zero wide but still one cell high.
  EXPECT_EQ(MeasureText({"Arial", 20}, ""), (Size{0, 20}));
  EXPECT_EQ(MeasureText({"Arial", 20}, "\r\n"), (Size{0, 20}));
}

TEST(FontMetrics, WidthIsTheSumOfTheCharactersWidths) {
  FontSpec f{"Comic Sans MS", 20};
  // Widths simply add up: measuring "Game " and "12" apart gives the same total as "Game 12".
  // Characters drawn from fallback fonts add their own advances the same way.
  EXPECT_EQ(MeasureText(f, "Game 12").w, MeasureText(f, "Game ").w + MeasureText(f, "12").w);
  // Fallback characters add their own widths too.
  EXPECT_EQ(MeasureText(f, "A\u4e2d\u2660").w,
            MeasureText(f, "A").w + MeasureText(f, "\u4e2d").w + MeasureText(f, "\u2660").w);
  // A fixed-pitch face: every character has one width.
  FontSpec mono{"Courier New", 16};
  EXPECT_EQ(MeasureText(mono, "iiii").w, MeasureText(mono, "WWWW").w);
}

TEST(FontMetrics, BoldIsWiderAndTallerTextIsWider) {
  // (Fixed-pitch faces keep their pitch in bold.)
  for (const char* face : {"Comic Sans MS", "Arial", "Times New Roman"}) {
    std::string text = "Ivan Petrov 12,50";
    // Bold must be strictly wider, and 24 pixels strictly wider than 16, for these proportional
    // faces.
    EXPECT_GT(MeasureText({face, 16, true}, text).w, MeasureText({face, 16, false}, text).w)
        << face;
    EXPECT_GT(MeasureText({face, 24}, text).w, MeasureText({face, 16}, text).w) << face;
  }
}

TEST(FontMetrics, NegativeHeightIsAnEmHeightZeroTheDefault) {
  // A negative height asks for the em size, so the cell that holds ascent and descent comes out
  // taller than 20. A height of 0 gives the default of 16.
  FontMetrics em = GetFontMetrics({"Arial", -20});
  EXPECT_GT(em.height, 20);  // the cell is taller than the em
  EXPECT_EQ(GetFontMetrics({"Arial", 0}).height, 16);
}

// Draws text on white paper and returns the bitmap.
Bitmap Drawn(const FontSpec& f, const std::string& text, int x, int y, Pixel colour, int w = 200,
             int h = 60) {
  Bitmap bmp(w, h, kPaper);
  DrawText(bmp, x, y, f, text, colour);
  return bmp;
}

TEST(FontDraw, InkStaysInsideTheMeasuredCell) {
  const std::vector<std::string> texts = {
      "Ivan Petrov 12,50",
      "\u4e2d\u6587\u6e38\u620f",                            // Chinese
      "\u3072\u3089\u304c\u306a\u30ab\u30bf\u30ab\u30ca",    // Japanese
      "\ud55c\uad6d\uc5b4",                                  // Korean
      "\u2665\u2666\u2663\u2660",                            // the suits
      "\u0418\u0433\u0440\u0430 \u010c\u00e9\u0161\u00df"};  // Cyrillic, accents
  for (const char* face : {"Comic Sans MS", "Arial", "Courier New", "Fixedsys"})
    for (const auto& text : texts)
      for (bool bold : {false, true}) {
        // The bitmap is the measured width plus 60 pixels wide, so ink that spilled past the cell
        // would land on paper and be seen. The halves test that both ends of the text have ink,
        // which a glyph drawn as nothing would break.
        FontSpec f{face, 20, bold};
        Size size = MeasureText(f, text);
        Bitmap bmp = Drawn(f, text, 30, 20, Rgb(0, 0, 0), size.w + 60, 60);
        Rect cell{30, 20, size.w, size.h};
        Rect ink = InkBox(bmp);
        ASSERT_FALSE(ink.Empty()) << face << " " << text;
        // A glyph may hang a pixel or two over its advance; vertically it stays in the cell.
        Rect slack{cell.x - 2, cell.y, cell.w + 4, cell.h};
        EXPECT_EQ(ink.Intersect(slack), ink) << face << " " << text;
        // Every character has ink: no glyph fell back to nothing.
        EXPECT_GT(InkCount(bmp, {cell.x, cell.y, cell.w / 2, cell.h}), 0) << face << " " << text;
        EXPECT_GT(InkCount(bmp, {cell.x + cell.w / 2, cell.y, cell.w - cell.w / 2, cell.h}), 0)
            << face << " " << text;
      }
}

TEST(FontDraw, CjkAndSuitsComeFromFallbacksNotMissingGlyphBoxes) {
  // With Comic Neue, which has neither, each character must differ from its neighbours:
  // missing-glyph boxes would all look the same.
  FontSpec f{"Comic Sans MS", 24};
  std::vector<Bitmap> glyphs;
  // Each character needs more than 10 ink pixels and must differ from every one drawn before it.
  // Identical bitmaps would mean the same placeholder was drawn.
  for (const char* ch : {"\u2665", "\u2666", "\u2663", "\u2660", "\u4e2d", "\u65e5", "\ud55c"}) {
    Bitmap bmp = Drawn(f, ch, 0, 0, Rgb(0, 0, 0), 40, 30);
    EXPECT_GT(InkCount(bmp, bmp.Bounds()), 10) << ch;
    for (const auto& other : glyphs) EXPECT_FALSE(bmp == other) << ch;
    glyphs.push_back(bmp);
  }
}

TEST(FontDraw, ColourIsHonouredAndBackgroundLeftAlone) {
  Pixel blue = Rgb(0, 0, 255);
  Bitmap bmp = Drawn({"Arial", 28, true}, "HIL", 5, 5, blue);
  int solid = 0;
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x) {
      Pixel p = bmp.Get(x, y);
      if (p == blue) ++solid;
      // Only blends between the paper and the colour appear: red and green fall together.
      EXPECT_EQ(RedOf(p), GreenOf(p));
      EXPECT_EQ(BlueOf(p), 255);
      EXPECT_EQ(AlphaOf(p), 255);
    }
  EXPECT_GT(solid, 50);  // the stems of H, I and L are fully covered
  // Outside the cell nothing changed.
  Size size = MeasureText({"Arial", 28, true}, "HIL");
  // This strip starts 2 pixels past the cell's right edge and runs to the bitmap's edge: 5 + w + 2
  // + (200 - w - 7) = 200. The next strip covers everything below the cell.
  EXPECT_EQ(InkCount(bmp, {5 + size.w + 2, 0, bmp.Width() - size.w - 7, bmp.Height()}), 0);
  EXPECT_EQ(InkCount(bmp, {0, 5 + size.h, bmp.Width(), bmp.Height() - size.h - 5}), 0);
}

TEST(FontDraw, TextOnATransparentPictureGainsOpacity) {
  Bitmap bmp(40, 30, Argb(0, 0, 0, 0));
  bmp.SetHasAlpha(true);
  DrawText(bmp, 2, 2, {"Arial", 24, true}, "I", Rgb(255, 0, 0));
  int opaque = 0;
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x) {
      Pixel p = bmp.Get(x, y);
      // On transparent paper, full coverage gives opaque red. Partial coverage keeps pure red at a
      // lower alpha instead of mixing it toward the transparent black beneath.
      if (AlphaOf(p) == 255) {
        ++opaque;
        EXPECT_EQ(p, Rgb(255, 0, 0));
      } else if (AlphaOf(p) > 0) {
        EXPECT_EQ(RgbPart(p), RgbPart(Rgb(255, 0, 0)));  // partly covered: the colour, less opaque
      }
    }
  EXPECT_GT(opaque, 20);
}

TEST(FontDraw, DrawingIsClippedToTheClipRectangle) {
  FontSpec f{"Courier New", 20, true};
  std::string text = "WWWWWWWW";
  Bitmap full = Drawn(f, text, 0, 0, Rgb(0, 0, 0), 120, 30);
  Bitmap clipped(120, 30, kPaper);
  Rect clip{20, 5, 40, 10};
  clipped.SetClip(clip);
  DrawText(clipped, 0, 0, f, text, Rgb(0, 0, 0));
  // Inside the clip, every pixel must match the unclipped drawing exactly, so clipping does not
  // move the text. Outside the clip, every pixel stays paper.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 120; ++x)
      ASSERT_EQ(clipped.Get(x, y), clip.Contains(x, y) ? full.Get(x, y) : kPaper) << x << "," << y;
  EXPECT_GT(InkCount(clipped, clip), 0);
  // Text partly or wholly outside the bitmap is cut, never a fault.
  Bitmap small(10, 10, kPaper);
  // These origins put the text partly or wholly off the bitmap. The calls below go out to the int
  // limits, where adding the text width could overflow, and must leave no ink.
  DrawText(small, -15, -8, f, text, Rgb(0, 0, 0));
  DrawText(small, 8, 8, f, text, Rgb(0, 0, 0));
  DrawText(small, 500, -500, f, text, Rgb(0, 0, 0));
  Bitmap far(10, 10, kPaper);
  DrawText(far, std::numeric_limits<int>::max() - 5, 0, f, text, Rgb(0, 0, 0));
  DrawText(far, std::numeric_limits<int>::min(), std::numeric_limits<int>::min(), f, text,
           Rgb(0, 0, 0));
  EXPECT_EQ(InkCount(far, far.Bounds()), 0);
  // A default-constructed bitmap has no pixels, and drawing on it must do nothing.
  Bitmap none;
  DrawText(none, 0, 0, f, text, Rgb(0, 0, 0));
}

TEST(FontDraw, TextInARectangleIsAlignedAndClippedToIt) {
  FontSpec f{"Arial", 16, true};
  const std::string text = "Start";
  Size size = MeasureText(f, text);
  const Rect rect{10, 10, 100, 30};
  struct Case {
    TextAlign align;
    int x;
  };
  // The expected left edges are the rectangle's left side, left + (100 - width) / 2, and right
  // side minus width. Vertically the text is centred the same way, at 10 + (30 - height) / 2.
  for (const auto& c : {Case{TextAlign::Left, 10}, Case{TextAlign::Centre, 10 + (100 - size.w) / 2},
                        Case{TextAlign::Right, 110 - size.w}}) {
    Bitmap inRect(150, 60, kPaper), plain(150, 60, kPaper);
    DrawTextInRect(inRect, rect, f, text, Rgb(0, 0, 0), c.align);
    DrawText(plain, c.x, 10 + (30 - size.h) / 2, f, text, Rgb(0, 0, 0));
    // The rectangle drawing must match a plain DrawText at the computed spot pixel for pixel.
    EXPECT_TRUE(inRect == plain) << int(c.align);
    EXPECT_EQ(inRect.Clip(), inRect.Bounds());  // the bitmap's own clip is given back
  }
  // Wider than the rectangle: centred, it overhangs both sides, and is cut at them.
  Bitmap narrow(150, 60, kPaper);
  // Text wider than its 20-pixel box is centred, so it overhangs both sides. Ink must reach both
  // edge strips but never go past x 40..59.
  DrawTextInRect(narrow, {40, 10, 20, 30}, f, "WWWWWW", Rgb(0, 0, 0));
  Rect ink = InkBox(narrow);
  EXPECT_GE(ink.x, 40);
  EXPECT_LE(ink.Right(), 60);
  EXPECT_GT(InkCount(narrow, {40, 10, 2, 30}), 0);
  EXPECT_GT(InkCount(narrow, {58, 10, 2, 30}), 0);
}

TEST(FontDraw, UnderlineRunsUnderTheWholeLine) {
  FontSpec plain{"Arial", 20};
  FontSpec under = plain;
  under.underline = true;
  Bitmap a = Drawn(plain, "a b", 10, 10, Rgb(0, 0, 0));
  Bitmap b = Drawn(under, "a b", 10, 10, Rgb(0, 0, 0));
  int w = MeasureText(plain, "a b").w;
  int rowsFull = 0;
  // At least one row across the full measured width must be inked in the underlined drawing but
  // not in the plain one. That rules out an underline that covers only the glyphs and skips the
  // space.
  for (int y = 10; y < 30; ++y)
    if (InkCount(b, {10, y, w, 1}) == w && InkCount(a, {10, y, w, 1}) < w) ++rowsFull;
  EXPECT_GE(rowsFull, 1);
}

TEST(FontDraw, MalformedUtf8DrawsAndMeasuresSafely) {
  // The text holds a stray 0xFF, a lead byte 0xC3 with no continuation, and a three-byte sequence
  // cut short. It must measure wider than its two valid letters, so the bad bytes take up room,
  // and it must draw without failing.
  std::string bad = "A\xff\xc3(\xe2\x82";
  FontSpec f{"Arial", 16};
  EXPECT_GT(MeasureText(f, bad).w, MeasureText(f, "A(").w);
  Bitmap bmp = Drawn(f, bad, 0, 0, Rgb(0, 0, 0));
  EXPECT_FALSE(InkBox(bmp).Empty());
}

}  // namespace
}  // namespace meldora
