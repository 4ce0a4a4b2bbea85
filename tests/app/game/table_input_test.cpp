// The hand cursor at the table: shown over the deck, the heap, the own cards and the table
// only where a left click would act.
#include <gtest/gtest.h>

#include "../shell/shell_fixture.h"
#include "game/local_input.h"
#include "platform/cursor.h"
#include "table_player.h"

namespace meldora {
namespace {

class TableCursor : public ShellTest {};

TEST_F(TableCursor, HandOnlyWhereAClickActs) {
  ShipClubs();
  MainWindow& w = ToMenu();
  w.Opts().FlyingCards = false;
  session_.ClickControl(w.Menu().ClubButton(6));  // a game without the club
  ASSERT_EQ(w.CurrentScreen(), Screen::Table);
  TableView& t = w.Table();
  const double s = w.Scale().CardScale;
  auto over = [&](Control& c, int x, int y) {
    const Rect r = c.WindowRect();
    session_.MouseMove(w, r.x + x, r.y + y);
    return CurrentCursorShape() == CursorKind::Hand;
  };
  auto deck = [&] { return over(t.DeckImage(), static_cast<int>((kDeckStackX + 35) * s), static_cast<int>(120 * s)); };
  auto heap = [&] { return over(t.DeckImage(), static_cast<int>(35 * s), static_cast<int>(120 * s)); };
  auto card1 = [&] { return over(t.HandImage(4), t.Positions(4)[1] + 2, t.HandImage(4).Height() / 2); };

  EXPECT_FALSE(deck()) << "before \"To Begin\"";
  TablePlayer player(session_, w);
  const RoundState& r = player.Round();
  player.PressButton7();
  ASSERT_TRUE(player.RunUntil([&] { return r.TurnState == TakeTurn(kLocalSeat); }));
  EXPECT_TRUE(deck());
  EXPECT_TRUE(heap());
  EXPECT_FALSE(card1()) << "cards are chosen only after the take";

  session_.ClickControlAt(t.DeckImage(), static_cast<int>((kDeckStackX + 35) * s), static_cast<int>(120 * s));
  ASSERT_EQ(r.TurnState, LayTurn(kLocalSeat));
  EXPECT_FALSE(deck());
  EXPECT_FALSE(heap()) << "nothing chosen to discard";
  EXPECT_TRUE(card1());
  EXPECT_FALSE(over(t.TableImage(), 20, 40)) << "nothing chosen to lay";

  session_.ClickControlAt(t.HandImage(4), t.Positions(4)[1] + 2, t.HandImage(4).Height() / 2);
  ASSERT_EQ(r.SelCount, 1);
  EXPECT_TRUE(heap()) << "one card chosen: the discard";
}

}  // namespace
}  // namespace meldora
