// The hand cursor at the table: shown over the deck, the heap, the own cards and the table
// only where a left click would act.
#include <gtest/gtest.h>

#include "../../ui/support/fake_library.h"
#include "../shell/shell_fixture.h"
#include "game/local_input.h"
#include "platform/cursor.h"
#include "table_player.h"
#include "ui/card_families.h"

namespace meldora {
namespace {

class TableCursor : public ShellTest {
 protected:
  // A game without the club at place 6, cards moving without flights; seed > 0 fixes the deal.
  MainWindow& OpenTable(std::uint32_t seed = 0) {
    ShipClubs();
    MainWindow& w = ToMenu();
    w.Opts().FlyingCards = false;
    if (seed != 0) w.Game().Seed(seed);
    session_.ClickControl(w.Menu().ClubButton(6));
    return w;
  }
};

TEST_F(TableCursor, HandOnlyWhereAClickActs) {
  MainWindow& w = OpenTable();
  ASSERT_EQ(w.CurrentScreen(), Screen::Table);
  TableView& t = w.Table();
  const double s = w.Scale().CardScale;
  auto over = [&](Control& c, int x, int y) {
    const Rect r = c.WindowRect();
    session_.MouseMove(w, r.x + x, r.y + y);
    return CurrentCursorShape() == CursorKind::Hand;
  };
  auto deck = [&] {
    return over(t.DeckImage(), static_cast<int>((kDeckStackX + 35) * s), static_cast<int>(120 * s));
  };
  auto heap = [&] {
    return over(t.DeckImage(), static_cast<int>(35 * s), static_cast<int>(120 * s));
  };
  auto card1 = [&] {
    return over(t.HandImage(4), t.Positions(4)[1] + 2, t.HandImage(4).Height() / 2);
  };

  EXPECT_FALSE(deck()) << "before \"To Begin\"";
  TablePlayer player(session_, w);
  const RoundState& r = player.Round();
  player.PressButton7();
  ASSERT_TRUE(player.RunUntil([&] { return r.TurnState == TakeTurn(kLocalSeat); }));
  EXPECT_TRUE(deck());
  EXPECT_TRUE(heap());
  EXPECT_FALSE(card1()) << "cards are chosen only after the take";

  session_.ClickControlAt(t.DeckImage(), static_cast<int>((kDeckStackX + 35) * s),
                          static_cast<int>(120 * s));
  ASSERT_EQ(r.TurnState, LayTurn(kLocalSeat));
  EXPECT_FALSE(deck());
  EXPECT_FALSE(heap()) << "nothing chosen to discard";
  EXPECT_TRUE(card1());
  EXPECT_FALSE(over(t.TableImage(), 20, 40)) << "nothing chosen to lay";

  session_.ClickControlAt(t.HandImage(4), t.Positions(4)[1] + 2, t.HandImage(4).Height() / 2);
  ASSERT_EQ(r.SelCount, 1);
  EXPECT_TRUE(heap()) << "one card chosen: the discard";
}

// A right click on the heap's top card or on an own card only announces it; on the deck it
// takes a card as a left click does; on a table card it announces it and acts as a left click.
TEST_F(TableCursor, RightClicks) {
  MainWindow& w = OpenTable(5);
  ASSERT_EQ(w.CurrentScreen(), Screen::Table);
  TableView& t = w.Table();
  std::vector<TStr2> said;
  t.SayCard = [&](TStr2 card) { said.push_back(card); };
  const double s = w.Scale().CardScale;
  TablePlayer player(session_, w);
  const RoundState& r = player.Round();
  player.PressButton7();
  ASSERT_TRUE(player.RunUntil([&] { return r.TurnState == TakeTurn(kLocalSeat); }));
  auto right = [&](Control& c, int x, int y) {
    session_.ClickControlAt(c, x, y, MouseButton::Right);
  };

  // The heap's top card: announced, not taken.
  const int heapCount = r.HeapCount;
  ASSERT_GT(heapCount, 0);
  right(t.DeckImage(), static_cast<int>(35 * s), static_cast<int>(120 * s));
  EXPECT_EQ(said, std::vector<TStr2>{r.Heap[heapCount]});
  EXPECT_EQ(r.TurnState, TakeTurn(kLocalSeat));
  EXPECT_EQ(r.HeapCount, heapCount);
  // An own card: announced, not chosen (choosing waits for the take anyway).
  said.clear();
  right(t.HandImage(4), t.Positions(4)[2] + 2, t.HandImage(4).Height() / 2);
  EXPECT_EQ(said, std::vector<TStr2>{r.Hand[4][2]});
  // The deck: a card is taken as with the left button, nothing is announced.
  said.clear();
  right(t.DeckImage(), static_cast<int>((kDeckStackX + 35) * s), static_cast<int>(120 * s));
  EXPECT_EQ(r.TurnState, LayTurn(kLocalSeat));
  EXPECT_TRUE(said.empty());
  // After the take an own card is still only announced, not chosen.
  right(t.HandImage(4), t.Positions(4)[1] + 2, t.HandImage(4).Height() / 2);
  EXPECT_EQ(said, std::vector<TStr2>{r.Hand[4][1]});
  EXPECT_EQ(r.SelCount, 0);
  // The left button chooses it; a right click on the heap (not its top card when empty) then
  // only announces, while the left click discards.
  said.clear();
  session_.ClickControlAt(t.HandImage(4), t.Positions(4)[1] + 2, t.HandImage(4).Height() / 2);
  ASSERT_EQ(r.SelCount, 1);
  right(t.DeckImage(), static_cast<int>(35 * s), static_cast<int>(120 * s));
  EXPECT_EQ(r.TurnState, LayTurn(kLocalSeat));
  EXPECT_EQ(said.size(), r.HeapCount > 0 ? 1u : 0u);
  // A table card: announced, and then handled as a left click.
  RoundState& round = w.Game().Round;
  round.TableCell[1] = CardFromAscii("5h");
  round.TableCell[2] = CardFromAscii("6h");
  round.TableCell[3] = CardFromAscii("7h");
  t.DrawTableRow();
  said.clear();
  const Point cell2 = TableCellPosition(2, t.Scale(), 3);
  right(t.TableImage(), cell2.x + 5, cell2.y + 40);  // its corner, left of the next card
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said[0], CardFromAscii("6h"));
  said.clear();
  right(t.TableImage(), cell2.x + 30, cell2.y + 40);  // the next card lies over the rest of it
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said[0], CardFromAscii("7h"));
}

// With "Salute" on cards and the graphics library there, a click that acts on a stack first
// plays the touch effect (30 frames, 12 ms apart) at the pointer; a click that does not act,
// or "Salute" off, plays nothing.
TEST_F(TableCursor, SaluteOnCardsPlaysTheTouchBeforeAClickThatActs) {
  meldora::testing::FakeLibraryFolder folder;
  Bitmap strip(3000, 100, Rgb(255, 200, 0));
  strip.SetHasAlpha(true);
  folder.Png("GTouch", strip);
  folder.Write(kLibraryGraphics);
  MainWindow& w = OpenTable(5);
  ASSERT_EQ(w.CurrentScreen(), Screen::Table);
  TableView& t = w.Table();
  const double s = w.Scale().CardScale;
  TablePlayer player(session_, w);
  const RoundState& r = player.Round();
  player.PressButton7();
  ASSERT_TRUE(player.RunUntil([&] { return r.TurnState == TakeTurn(kLocalSeat); }));
  // the time a click takes on the virtual clock
  auto click = [&](Control& c, int x, int y) {
    const auto before = session_.Clock().NowMs();
    session_.ClickControlAt(c, x, y);
    return session_.Clock().NowMs() - before;
  };
  const int heapX = static_cast<int>(35 * s), deckX = static_cast<int>((kDeckStackX + 35) * s);
  const int stackY = static_cast<int>(120 * s);

  w.Opts().SaluteCards = true;
  EXPECT_LT(click(t.TableImage(), 20, 40), 360) << "nothing chosen: the table does not act";
  EXPECT_GE(click(t.DeckImage(), deckX, stackY), 360) << "the take";
  ASSERT_EQ(r.TurnState, LayTurn(kLocalSeat));
  w.Opts().SaluteCards = false;
  EXPECT_LT(click(t.HandImage(4), t.Positions(4)[1] + 2, t.HandImage(4).Height() / 2), 360);
  ASSERT_EQ(r.SelCount, 1);
  w.Opts().SaluteCards = true;
  EXPECT_GE(click(t.DeckImage(), heapX, stackY), 360) << "the discard";
}

}  // namespace
}  // namespace meldora
