// The scaling rule, the base layout, the table cells and the font sizes of the round screen.
#include "ui/table_layout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/table_fonts.h"

namespace meldora {
namespace {

TableScale Size(int windowSize, int maxW = 1600, int maxH = 900) {
  return TableScale::FromPreset(PresetFor(windowSize, maxW, maxH));
}

TEST(TableLayout, SmallestWindowKeepsEveryBaseRectangle) {
  const TableLayout t = LayoutTable(Size(1), 96);
  for (int seat = 1; seat <= 4; ++seat) {
    EXPECT_EQ(t.Hand[seat], TableBase::Hand[seat]);
    EXPECT_EQ(t.Say[seat], TableBase::Say[seat]);
    EXPECT_EQ(t.Pointer[seat], TableBase::Pointer[seat]);
  }
  EXPECT_EQ(t.Koloda, TableBase::Koloda);
  EXPECT_EQ(t.Stol, TableBase::Stol);
  EXPECT_EQ(t.Kon, TableBase::Kon);
  EXPECT_EQ(t.Memo, TableBase::Memo);
  EXPECT_EQ(t.Button7, (Rect{615, 360, 140, 30}));
  EXPECT_EQ(t.Button8, (Rect{615, 390, 140, 30}));
  EXPECT_EQ(t.BitBtn1, (Rect{105, 464, 35, 35}));
  EXPECT_EQ(t.Edit1, (Rect{10, 472, 94, 20}));
}

TEST(TableLayout, ScaledElementsKeepTheirCentres) {
  // Size 3: every factor 1.3; 615 x 1.3 = 799.5 rounds to the even 800.
  const TableLayout t3 = LayoutTable(Size(3), 125);
  EXPECT_EQ(t3.Hand[1], (Rect{39, 13, 247, 125}));
  EXPECT_EQ(t3.Button7, (Rect{800, 468, 182, 39}));
  EXPECT_EQ(t3.Button8, (Rect{800, 507, 182, 39}));
  EXPECT_EQ(t3.Pointer[4], (Rect{351, 471, 26, 39}));
  // Full screen wider than 760 x 500 in proportion: sizes follow the smaller factor and the
  // centres the window factors, so there is more room between elements horizontally.
  const TableScale full = Size(2, 1520, 875);
  EXPECT_DOUBLE_EQ(full.CardScale, 1.75);
  EXPECT_EQ(full.ScaleLeft(30, 20), 60 + 2);  // 0.25 x 10 = 2.5 rounds to the even 2
  const TableLayout t2 = LayoutTable(full, 168);
  for (int seat = 1; seat <= 3; ++seat) {
    const Rect& h = t2.Hand[seat];
    const Rect& b = TableBase::Hand[seat];
    EXPECT_EQ(h.w, 332);  // 332.5 rounds to the even 332
    EXPECT_NEAR(h.x + h.w / 2.0, (b.x + b.w / 2.0) * 2.0, 1.0);
  }
}

TEST(TableLayout, TableCells) {
  const TableScale one = Size(1), three = Size(3);
  EXPECT_EQ(TableCellPosition(15, one, 30), (Point{391, 0}));
  EXPECT_EQ(TableCellPosition(30, one, 30), (Point{391, 100}));
  EXPECT_EQ(TableCellPosition(16, one, 30), (Point{0, 100}));
  // Above card scale 1 cells 15 and 30 stand ScaleLen(2) further left.
  EXPECT_EQ(TableCellPosition(15, three, 30), (Point{508 - 3, 0}));
  EXPECT_EQ(TableCellPosition(30, three, 30), (Point{508 - 3, 130}));
  EXPECT_EQ(TableCellPosition(14, three, 30), (Point{473, 0}));
  // The cells past 30: a third line, all corners apart and inside the table row.
  std::set<int> xs;
  for (int cell = 31; cell <= 64; ++cell) {
    const Point p = TableCellPosition(cell, one, 64);
    EXPECT_EQ(p.y, 50);
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x + 71, 462);
    xs.insert(p.x);
  }
  EXPECT_EQ(xs.size(), 34u);
  EXPECT_EQ(TableCellPosition(32, one, 33).x, 28);
}

TEST(TableFonts, SizesByRole) {
  Options o;
  o.ScaleLarge = 120;
  o.ScaleSmall = 75;
  EXPECT_EQ(FontSize(20, "decor", o), 24);
  EXPECT_EQ(FontSize(18, "serif", o), 14);  // 13.5 rounds to the even 14
  EXPECT_EQ(FontSize(22, "serif", o), 16);  // 16.5 rounds to the even 16
  EXPECT_EQ(FontSize(20, "fixed", o), 20);
  EXPECT_EQ(FontSize(20, "Decor", o), 0);
  const MainWindowFonts f5 = ApplyFonts(Options{}, Size(5));
  EXPECT_EQ(f5.Buttons.height, 36);  // 20 x 2.0 x 0.9
  EXPECT_TRUE(f5.Buttons.bold);
  EXPECT_EQ(f5.Club.face, "Courier New");
  EXPECT_EQ(f5.Club.height, 32);
  const MainWindowFonts f1 = ApplyFonts(Options{}, Size(1));
  EXPECT_EQ(f1.Buttons.height, 20);
  EXPECT_EQ(f1.Club.height, 11);
  EXPECT_FALSE(f1.Club.bold);
}

TEST(TableFonts, SpeechTextTooWideIsTriedSmaller) {
  const Options o;
  const TableScale s = Size(1);
  EXPECT_EQ(SpeechFontHeight("PC: 0", o, s), 18);
  // Find texts that fit only at 16, only at 14, and not even then.
  auto width = [&](const std::string& t, int h) {
    return TextWidth(FontSpec{o.FontSmall, h, false}, t);
  };
  std::string at16, at14, never;
  for (std::string t = "W"; t.size() < 60; t += "W") {
    if (at16.empty() && width(t, 18) > 150 && width(t, 16) <= 150) at16 = t;
    if (at14.empty() && width(t, 16) > 150 && width(t, 14) <= 150) at14 = t;
    if (never.empty() && width(t, 14) > 150) never = t;
  }
  ASSERT_FALSE(at16.empty());
  ASSERT_FALSE(at14.empty());
  EXPECT_EQ(SpeechFontHeight(at16, o, s), 16);
  EXPECT_EQ(SpeechFontHeight(at14, o, s), 14);
  EXPECT_EQ(SpeechFontHeight(never, o, s), 14);
}

}  // namespace
}  // namespace meldora
