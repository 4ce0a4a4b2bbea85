// Choosing from lists: combo box, list box, grid, track bar and pages.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/controls/edit.h"
#include "platform/controls/grid.h"
#include "platform/controls/list_box.h"
#include "platform/controls/page_control.h"
#include "platform/controls/track_bar.h"
#include "platform/testing/headless.h"

namespace meldora {
namespace {

using testing::HeadlessSession;

TEST(Combo, SelectionByMouseKeysAndProgram) {
  HeadlessSession s;
  Form f(300, 300);
  f.Show();
  ComboBox& c = f.Make<ComboBox>();
  c.SetBounds(10, 10, 150, 21);
  c.SetItems({"English", "Russian", "German", "French"});
  c.ItemHeight = 20;
  int changes = 0;
  c.OnChange = [&] { ++changes; };
  std::vector<std::pair<int, Rect>> drawn;
  c.OnDrawItem = [&](Bitmap&, int i, const Rect& r, bool) { drawn.push_back({i, r}); };

  c.SetItemIndex(1);
  EXPECT_EQ(changes, 0) << "the program's choice is not reported";
  EXPECT_EQ(c.Text(), "Russian");

  s.ClickControl(c);
  ASSERT_TRUE(c.DroppedDown());
  s.Process();
  Control* list = c.DropList();
  ASSERT_NE(list, nullptr);
  // The drop list is four items of ItemHeight 20 plus 2 pixels, which the click below treats as a
  // 1-pixel top border.
  EXPECT_EQ(list->Height(), 4 * 20 + 2);
  // Only rectangles 20 high are counted, picking out the open list's items among everything
  // OnDrawItem drew.
  const int listItems = static_cast<int>(
      std::count_if(drawn.begin(), drawn.end(), [](auto& d) { return d.second.h == 20; }));
  EXPECT_EQ(listItems, 4) << "each item of the open list is owner-drawn at the item height";

  const Rect lr = list->WindowRect();
  // 1 pixel of border, two items of 20, then 5 into the next gives index 2.
  s.Click(f, lr.x + 20, lr.y + 1 + 2 * 20 + 5);  // the third item
  EXPECT_FALSE(c.DroppedDown());
  EXPECT_EQ(c.ItemIndex(), 2);
  EXPECT_EQ(changes, 1);

  s.ClickControl(c);
  s.Click(f, 250, 250);  // outside: closes, nothing chosen, the click goes nowhere else
  EXPECT_FALSE(c.DroppedDown());
  EXPECT_EQ(c.ItemIndex(), 2);

  // Down on the closed combo moves to the last item, 3; a second Down there changes nothing, so
  // changes rises only to 2.
  s.PressKey(f, SDLK_DOWN);
  EXPECT_EQ(c.ItemIndex(), 3);
  s.PressKey(f, SDLK_DOWN);
  EXPECT_EQ(c.ItemIndex(), 3);
  EXPECT_EQ(changes, 2);

  s.PressKey(f, SDLK_DOWN, kAlt);
  ASSERT_TRUE(c.DroppedDown());
  // Alt+Down opens the list; the Up moves only the highlight, which Escape throws away.
  s.PressKey(f, SDLK_UP);
  s.PressKey(f, SDLK_ESCAPE);
  EXPECT_EQ(c.ItemIndex(), 3) << "Escape keeps the old choice";
  s.PressKey(f, SDLK_F4);
  s.PressKey(f, SDLK_HOME);
  s.PressKey(f, SDLK_RETURN);
  EXPECT_EQ(c.ItemIndex(), 0);
  EXPECT_EQ(changes, 3);
}

TEST(List, ClickKeysWheelAndDoubleClick) {
  HeadlessSession s;
  Form f(300, 300);
  f.Show();
  ListBox& l = f.Make<ListBox>();
  // Rows are 16 high inside 2 pixels of border on each side, so 4 + 5 × 16 shows exactly five.
  l.SetBounds(10, 10, 150, 4 + 5 * 16);  // five rows visible
  std::vector<std::string> items;
  for (int i = 1; i <= 20; ++i) items.push_back("File " + std::to_string(i));
  l.SetItems(items);
  int clicks = 0, doubles = 0;
  l.OnClick = [&] { ++clicks; };
  l.OnDblClick = [&] { ++doubles; };
  // 2 pixels of border, one row of 16, then 8 into the next: the middle of row 1.
  s.ClickControlAt(l, 20, 2 + 16 + 8);
  EXPECT_EQ(l.ItemIndex(), 1);
  EXPECT_EQ(clicks, 1);
  s.PressKey(f, SDLK_END);
  EXPECT_EQ(l.ItemIndex(), 19);
  // End selects 19 and scrolls so it is the last of five rows: 19 - 5 + 1 = 15.
  EXPECT_EQ(l.TopIndex(), 15) << "the chosen item scrolls into view";
  s.Wheel(f, 1);
  // One wheel notch up moves the top from 15 to 12, three rows.
  EXPECT_EQ(l.TopIndex(), 12);
  const Rect r = l.WindowRect();
  // 2 + 8 is the middle of the first visible row, so the double click picks the top item, 12.
  s.DoubleClick(f, r.x + 20, r.y + 2 + 8);
  EXPECT_EQ(l.ItemIndex(), 12);
  EXPECT_EQ(doubles, 1);
  l.SetItemIndex(3);
  // Item 3 lies above the top row, 12, so the list scrolls to make it the top.
  EXPECT_EQ(l.TopIndex(), 3);
}

TEST(StringGrid, CurrentRowFollowsClicksAndKeysWithinLimits) {
  HeadlessSession s;
  Form f(500, 300);
  f.Show();
  Grid& g = f.Make<Grid>();
  // Rows 20 high: a fixed header and five data rows fill 6 × 20, plus 2 for the border.
  g.SetBounds(10, 10, 400, 2 + 6 * 20);  // header + five rows visible
  g.SetColCount(3);
  g.SetRowCount(1 + 12);
  g.SetColWidth(0, 45);
  g.SetColWidth(1, 210);
  g.SetColWidth(2, 80);
  g.SetCell(1, 0, "Player");
  int clicks = 0;
  g.OnClick = [&] { ++clicks; };
  bool refuse = false;
  g.OnSelectCell = [&](int, int, bool& can) { can = !refuse; };
  std::vector<Point> drawnSelected;
  g.OnDrawCell = [&](Bitmap&, int col, int row, const Rect& r, const GridDrawState& st) {
    if (st.selected) drawnSelected.push_back({col, row});
    if (st.fixed) {
      EXPECT_EQ(row, 0);
    }
  };

  EXPECT_EQ(g.Row(), 1);
  const Rect third = g.CellRect(1, 3);
  EXPECT_EQ(third.w, 210);
  s.ClickControlAt(g, third.x + 5, third.y + 5);
  EXPECT_EQ(g.Row(), 3);
  EXPECT_EQ(clicks, 1);
  s.Process();
  // A selected draw for column 0 after clicking column 1 shows the whole row is drawn selected,
  // not just the clicked cell.
  EXPECT_NE(std::find(drawnSelected.begin(), drawnSelected.end(), Point{0, 3}), drawnSelected.end())
      << "the whole current row is drawn selected";

  const Rect header = g.CellRect(1, 0);
  s.ClickControlAt(g, header.x + 5, header.y + 5);
  EXPECT_EQ(g.Row(), 3) << "the header row is not selectable";

  s.PressKey(f, SDLK_END);
  EXPECT_EQ(g.Row(), 12);
  // 12 - 5 + 1 = 8 puts the last row at the bottom of the five visible.
  EXPECT_EQ(g.TopRow(), 8);
  s.PressKey(f, SDLK_DOWN);
  EXPECT_EQ(g.Row(), 12);
  s.PressKey(f, SDLK_PAGEUP);
  EXPECT_EQ(g.Row(), 8);
  s.PressKey(f, SDLK_HOME);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.TopRow(), 1);

  refuse = true;
  s.PressKey(f, SDLK_DOWN);
  EXPECT_EQ(g.Row(), 1) << "OnSelectCell refused";
  // SetRow bypasses OnSelectCell despite the refusal; the top row must end within 6..10 so row 10
  // is among the five shown.
  g.SetRow(10);
  EXPECT_EQ(g.Row(), 10) << "the program is not asked";
  EXPECT_LE(g.TopRow(), 10);
  EXPECT_GT(g.TopRow() + 5, 10);
}

TEST(Track, PositionsByClickKeysAndRange) {
  HeadlessSession s;
  Form f(300, 200);
  f.Show();
  TrackBar& t = f.Make<TrackBar>();
  t.SetBounds(10, 10, 150, 45);
  t.SetRange(1, 6);
  std::vector<int> seen;
  t.OnChange = [&] { seen.push_back(t.Position()); };
  for (int p : {6, 1, 4, 2}) {
    // ThumbX gives the x of a position's thumb, so clicking there sets that position.
    s.ClickControlAt(t, t.ThumbX(p), 12);
    EXPECT_EQ(t.Position(), p);
  }
  s.ClickControlAt(t, 0, 12);
  EXPECT_EQ(t.Position(), 1) << "a click beyond the ends takes the end";
  s.PressKey(f, SDLK_RIGHT);
  EXPECT_EQ(t.Position(), 2);
  s.PressKey(f, SDLK_END);
  s.PressKey(f, SDLK_RIGHT);
  // End reaches 6; the Right that follows finds no room and adds nothing to seen.
  EXPECT_EQ(t.Position(), 6);
  s.PressKey(f, SDLK_PAGEUP);
  EXPECT_EQ(t.Position(), 4);
  // Unlike the combo box and the page control, the program's SetPosition reports its change; 99 is
  // clamped to 6 and adds the final 6.
  t.SetPosition(99);
  EXPECT_EQ(t.Position(), 6);
  EXPECT_EQ(seen, (std::vector<int>{6, 1, 4, 2, 1, 2, 6, 4, 6}));
}

TEST(Pages, TabsSwitchPagesUnlessRefused) {
  HeadlessSession s;
  Form f(400, 300);
  f.Show();
  PageControl& pc = f.Make<PageControl>();
  pc.SetBounds(10, 10, 380, 280);
  TabSheet& account = pc.AddPage("My account");
  TabSheet& results = pc.AddPage("My results");
  Edit& nick = account.Make<Edit>();
  nick.SetBounds(10, 10, 100, 21);
  EXPECT_EQ(pc.ActivePageIndex(), 0);
  EXPECT_TRUE(account.Visible());
  EXPECT_FALSE(results.Visible());
  int changes = 0;
  bool allow = true;
  pc.OnChange = [&] { ++changes; };
  pc.OnChanging = [&](bool& a) { a = allow; };
  nick.SetFocus();
  pc.SetActivePageIndex(1);
  EXPECT_NE(f.ActiveControl(), &nick) << "the focus left the hidden page";
  pc.SetActivePageIndex(0);
  EXPECT_EQ(changes, 0) << "the program's switch is not reported";
  const Rect tab = pc.TabRect(1);
  s.ClickControlAt(pc, tab.x + 5, tab.y + 5);
  EXPECT_EQ(pc.ActivePageIndex(), 1);
  EXPECT_TRUE(results.Visible());
  EXPECT_FALSE(account.Visible());
  EXPECT_EQ(changes, 1);
  allow = false;
  const Rect first = pc.TabRect(0);
  // OnChanging refuses the tab click, so page 1 stays and OnChange does not fire.
  s.ClickControlAt(pc, first.x + 5, first.y + 5);
  EXPECT_EQ(pc.ActivePageIndex(), 1);
  EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace meldora
