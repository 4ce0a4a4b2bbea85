// The plain values behind the options window: the size list, where the main window goes for
// each size, the back-modification choice, the designs that need the graphics library, titles
// in capitals, and text wrapping.
#include "ui/options/window_apply.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ui/options/text_fit.h"
#include "ui/table_scale.h"

namespace meldora {
namespace {

TEST(SizeList, OffersTheSizesTheScreenHolds) {
  struct Case {
    int w, h;
    std::vector<int> sizes;
  } cases[] = {
      {1280, 1024, {1, 2, 3}},                            // 1290 x 870 is not met
      {1024, 768, {1, 2, 3}},        {989, 900, {1, 2}},  // one pixel too narrow for size 3
      {1520, 1019, {1, 2, 3, 4}},                         // one pixel too low for size 5
      {1920, 1080, {1, 2, 3, 4, 5}}, {800, 600, {1, 2}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SizeListFor({0, 0, c.w, c.h}), c.sizes) << c.w << " x " << c.h;
}

TEST(PlaceMainWindow, FullScreenFillsTheWorkAreaAndScalesByTheSmallerFactor) {
  const Rect work{0, 32, 1920, 1048};
  const FrameInsets frame{2, 28, 2, 2};
  const WindowPlacement p = PlaceMainWindow(2, work, frame, {300, 300});
  EXPECT_EQ(p.Client, (Rect{2, 60, 1916, 1018}));
  EXPECT_TRUE(p.Preset.FillsWorkArea);
  EXPECT_DOUBLE_EQ(p.Preset.ScaleX, 1916 / 760.0);
  EXPECT_DOUBLE_EQ(p.Preset.ScaleY, 1018 / 500.0);
  EXPECT_DOUBLE_EQ(p.Preset.CardScale, 1018 / 500.0);

  // Every element grows by the smaller factor around a centre that follows the window factors:
  // the round panel and the deck area of the table keep their centres at the scaled centres.
  const TableScale s = TableScale::FromPreset(p.Preset);
  for (Rect base : {Rect{10, 220, 130, 60}, Rect{614, 180, 150, 150}, Rect{149, 150, 462, 200}}) {
    const int left = s.ScaleLeft(base.x, base.w), top = s.ScaleTop(base.y, base.h);
    const int w = s.ScaleLen(base.w), h = s.ScaleLen(base.h);
    EXPECT_NEAR(left + w / 2.0, (base.x + base.w / 2.0) * s.ScaleX, 1.5);
    EXPECT_NEAR(top + h / 2.0, (base.y + base.h / 2.0) * s.ScaleY, 1.5);
    EXPECT_EQ(w, std::lround(base.w * s.CardScale));
  }

  // A portrait screen: the width gives the smaller factor.
  const WindowPlacement tall = PlaceMainWindow(2, {0, 0, 1080, 1920}, {}, {});
  EXPECT_DOUBLE_EQ(tall.Preset.CardScale, 1080 / 760.0);
}

TEST(PlaceMainWindow, FixedSizesStayWhereTheyAreWhileTheyFit) {
  const Rect work{0, 0, 1600, 1000};
  const FrameInsets frame{1, 20, 1, 1};
  struct Case {
    int size;
    Point current;
    Rect client;
  } cases[] = {
      {1, {100, 120}, {100, 120, 760, 500}},  // fits: unchanged
      {3, {900, 500}, {609, 349, 990, 650}},  // pushed back in from the right and bottom
      {4, {-50, -40}, {1, 20, 1290, 850}},    // pushed in from the left and top
      {5, {200, 200}, {79, 20, 1520, 1000}},  // taller than the work area: top at its top
  };
  for (const Case& c : cases) {
    const WindowPlacement p = PlaceMainWindow(c.size, work, frame, c.current);
    EXPECT_EQ(p.Client, c.client) << "size " << c.size;
    EXPECT_FALSE(p.Preset.FillsWorkArea);
  }
}

TEST(BackModification, RandomFamiliesOfferOnlyRandom) {
  struct Case {
    int backs;
    bool fixed;
    bool e0, e1, e2;
    int item;
  } cases[] = {
      {0, false, true, true, false, 0},  {7, true, true, true, false, 1},
      {12, true, true, true, false, 1},  {8, false, false, false, true, 2},
      {11, true, false, false, true, 2},
  };
  for (const Case& c : cases) {
    const BackModification m = BackModificationFor(c.backs, c.fixed);
    EXPECT_EQ(m.Enabled[0], c.e0) << c.backs;
    EXPECT_EQ(m.Enabled[1], c.e1) << c.backs;
    EXPECT_EQ(m.Enabled[2], c.e2) << c.backs;
    EXPECT_EQ(m.ItemIndex, c.item) << c.backs;
  }
}

TEST(Designs, WhatNeedsTheGraphicsLibrary) {
  struct Case {
    const char* name;
    int menu, table;
    AuxDesignItem aux;
    bool needs;
  } cases[] = {
      {"aristocratic needs nothing", 0, 0, AuxDesignItem::GrayAristocratic, false},
      {"concise windows", 0, 0, AuxDesignItem::GrayConcise, true},
      {"ribbon windows", 0, 0, AuxDesignItem::GrayRedRibbons, true},
      {"purple windows", 0, 0, AuxDesignItem::Purple, true},
      {"purple menu", 1, 0, AuxDesignItem::GrayAristocratic, true},
      {"purple table", 0, 1, AuxDesignItem::GrayAristocratic, true},
  };
  for (const Case& c : cases) {
    Options o;
    o.MainMenuDesign = c.menu;
    o.TableDesign = c.table;
    SetAuxDesign(o, c.aux);
    EXPECT_EQ(DesignsNeedGraphicsLibrary(o), c.needs) << c.name;
  }
  Options both;
  both.MainMenuDesign = both.TableDesign = 1;
  EXPECT_FALSE(BackgroundListsEnabled(both));
  both.TableDesign = 0;
  EXPECT_TRUE(BackgroundListsEnabled(both));
  SetAuxDesign(both, AuxDesignItem::Purple);
  ResetDesigns(both);
  EXPECT_EQ(both.MainMenuDesign, 0);
  EXPECT_EQ(GetAuxDesign(both), AuxDesignItem::GrayAristocratic);
}

TEST(Fonts, SlotsAndDefaults) {
  Options o;
  FontFace(o, 0) = "Arial";
  FontFace(o, 3) = "Verdana";
  FontScale(o, 1) = 120;
  FontScale(o, 2) = 60;
  EXPECT_EQ(o.FontLarge, "Arial");
  EXPECT_EQ(o.FontSpecial2, "Verdana");
  EXPECT_EQ(o.ScaleSmall, 120);
  EXPECT_EQ(o.ScaleSpecial1, 60);
  RestoreDefaultFonts(o);
  EXPECT_EQ(o, Options{});
}

TEST(Wrapping, LinesFitTheirWidth) {
  const FontSpec font{"Arial", 16};
  const std::string wrapped = WrapToWidth("Select a flight speed of cards:", font, 120);
  std::size_t start = 0;
  int lines = 0;
  for (std::size_t k = 0; k <= wrapped.size(); ++k)
    if (k == wrapped.size() || wrapped[k] == '\n') {
      EXPECT_LE(TextWidth(font, wrapped.substr(start, k - start)), 120) << wrapped;
      start = k + 1;
      ++lines;
    }
  EXPECT_GE(lines, 2);
  // A word longer than the width stays whole.
  EXPECT_EQ(WrapToWidth("Fluggeschwindigkeitsauswahl", font, 20), "Fluggeschwindigkeitsauswahl");
  EXPECT_LE(FittingHeight("Select a flight speed of cards:", font, 165, 38, 9), 16);
}

TEST(FontFaceList, SortedOnceEachWithTheDefaults) {
  struct Case {
    std::vector<std::string> installed, expected;
  } cases[] = {
      {{}, {"Comic Sans MS", "Courier New", "FixedSys"}},
      {{"Liberation Sans", "DejaVu Sans", "comic neue", "DejaVu Sans"},
       {"comic neue", "Comic Sans MS", "Courier New", "DejaVu Sans", "FixedSys",
        "Liberation Sans"}},
      {{"Courier New", "Z003", "Arial"},
       {"Arial", "Comic Sans MS", "Courier New", "FixedSys", "Z003"}},
  };
  for (const Case& c : cases) EXPECT_EQ(FontFaceList(c.installed), c.expected);
}

}  // namespace
}  // namespace meldora
