// The round screen on a headless window: a dealt table, the stacks, the table row with cells
// past 30, moves that fly and redraw in the core's order, repaints during a flight, the
// missing-library fallbacks; and screenshots of a dealt table at window sizes 1, 3 and 5.
#include "ui/table_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/fake_library.h"
#include "../support/table_view_fixture.h"
#include "game/deal.h"
#include "game/local_input.h"
#include "game/scoring.h"
#include "game/turns.h"
#include "platform/file_io.h"
#include "platform/graphics.h"
#include "platform/pictures.h"
#include "platform/testing/headless.h"

namespace meldora {
namespace {

struct Table : testing::TableViewParts {
  std::vector<std::string> notices, log;

  explicit Table(int size = 1, bool deal = true) : TableViewParts(size) {
    images.SetNotice([this](const std::string& line) { notices.push_back(line); });
    MakeView();
    view->PlaySound = [this](std::string_view cue, bool on) {
      log.push_back("sound " + std::string(cue));
    };
    if (!deal) return;
    EXPECT_TRUE(view->ApplyWindowSize(preset));
    form.Show();
    game.Seed(11);
    const PlayerStart player{"Ann", 0, 0, 0.0};
    NewRound(game, *view, false, &player);
    session.Process();
  }
  // The part of the composed window under a control.
  Bitmap Shown(Control& c) { return session.ControlPixels(c); }
};

TEST(TableView, DealtTableShowsEveryElement) {
  Table t;
  const RoundState& r = t.game.Round;
  EXPECT_TRUE(t.view->Visible());
  EXPECT_TRUE(t.notices.empty());
  EXPECT_EQ(t.log, std::vector<std::string>{"sound WTasoKo"});
  // The own hand face up, the others face down, each card at its position.
  const Bitmap own = t.Shown(t.view->HandImage(4));
  const HandPositions& p4 = t.view->Positions(4);
  for (int slot = 1; slot <= 6; ++slot) {
    const Bitmap& face = *t.images.FaceImage(r.Hand[4][slot]);
    EXPECT_EQ(own.Get(p4[slot] + 1 + 5, 1 + 20), face.Get(5, 20)) << slot;
  }
  const Bitmap top = t.Shown(t.view->HandImage(2));
  const HandPositions& p2 = t.view->Positions(2);
  EXPECT_EQ(top.Get(p2[6] + 1 + 30, 1 + 50),
            t.images.BackImage().Get(30, 50));  // the last, uncovered
  // The heap's one card stands at 48 in the deck area, the deck's backs beside it.
  const Bitmap deck = t.Shown(t.view->DeckImage());
  EXPECT_EQ(deck.Get(1 + 30, 48 + 1 + 40), t.images.FaceImage(r.Heap[1])->Get(30, 40));
  EXPECT_EQ(deck.Get(72 + 1 + 30, 40 + 1 + 40), t.images.BackImage().Get(30, 40));
  // Panels and buttons.
  Image& say = t.view->SpeechImage(4);
  Bitmap cleared(say.Width(), say.Height());
  Blit(cleared, 0, 0, t.view->BackgroundPicture(), say.Bounds());
  EXPECT_NE(t.Shown(say), cleared);
  EXPECT_TRUE(t.view->Button7().Visible());
  EXPECT_EQ(t.view->Button7().Caption(), "To Begin");
  EXPECT_TRUE(t.view->Button7().Enabled());
  EXPECT_FALSE(t.view->Button8().Enabled());
  EXPECT_EQ(t.view->Button7().Bounds(), (Rect{615, 360, 140, 30}));
  EXPECT_EQ(t.view->SpeechImage(4).Hint, "$: 0");
  // The round panel's balloon opens over it and closes when the mouse leaves.
  t.session.MouseMove(t.form, 75, 250);
  t.session.Process();
  const Control* balloon = t.form.Children().back();
  EXPECT_TRUE(balloon->Visible());
  EXPECT_LT(balloon->Bounds().Bottom(), 251);  // above the panel's middle
  t.session.MouseMove(t.form, 400, 250);
  t.session.Process();
  EXPECT_FALSE(balloon->Visible());
}

TEST(TableView, ElementsAreClearedFromTheBackground) {
  Table t;
  Image& say = t.view->SpeechImage(2);
  t.view->DrawSpeechPanel(2, "", 'n');
  Bitmap expected(say.Width(), say.Height());
  Blit(expected, 0, 0, t.view->BackgroundPicture(), say.Bounds());
  EXPECT_EQ(t.Shown(say), expected);
  // An unknown style letter draws no text either.
  t.view->DrawSpeechPanel(2, "PC: 10", 'x');
  EXPECT_EQ(t.Shown(say), expected);
}

TEST(TableView, HeapOfSevenRisesTwoPixels) {
  Table t;
  RoundState& r = t.game.Round;
  auto rowIsFrame = [&](int y) {
    const Bitmap deck = t.Shown(t.view->DeckImage());
    for (int x = 2; x <= 68; ++x)
      if (deck.Get(x, y) != Rgb(0, 0, 0)) return false;
    return true;
  };
  for (int p = 2; p <= 6; ++p) r.Heap[p] = CardOfNumber(p);
  r.HeapCount = 6;
  t.view->DrawStacks();
  EXPECT_TRUE(rowIsFrame(48));
  EXPECT_FALSE(rowIsFrame(46));
  r.Heap[7] = CardOfNumber(7);
  r.HeapCount = 7;
  t.view->DrawStacks();
  EXPECT_TRUE(rowIsFrame(46));
}

TEST(TableView, CellsPast30StayInSight) {
  Table t;
  RoundState& r = t.game.Round;
  for (int cell = 1; cell <= 30; ++cell) r.TableCell[cell] = CardOfNumber(cell);
  t.view->DrawTableRow();
  const Bitmap rowOf30 = t.Shown(t.view->TableImage());
  for (int cell = 31; cell <= 44; ++cell) r.TableCell[cell] = CardOfNumber(cell);
  t.view->DrawTableRow();
  const Bitmap rowOf44 = t.Shown(t.view->TableImage());
  for (int cell = 31; cell <= 44; ++cell) {
    // The corner of every extra card shows, and the lower line is still whole.
    const Point p = TableCellPosition(cell, t.view->Scale(), 44);
    const Bitmap& face = *t.images.FaceImage(r.TableCell[cell]);
    EXPECT_EQ(rowOf44.Get(p.x + 1 + 8, p.y + 1 + 10), face.Get(8, 10)) << cell;
  }
  for (int y = 100; y < 196; ++y) ASSERT_EQ(rowOf44.Get(200, y), rowOf30.Get(200, y));
}

TEST(TableView, TableRowShowsExactlyItsCellsAtEveryDeal) {
  Table t;
  RoundState& r = t.game.Round;
  Image& row = t.view->TableImage();
  // What the row must show: its cells drawn afresh now, on the cloth.
  auto expected = [&] {
    const Bitmap before = t.Shown(row);
    t.view->DrawTableRow();
    const Bitmap now = t.Shown(row);
    t.view->RepaintWindow();
    EXPECT_EQ(t.Shown(row), now);  // a repaint shows the same
    return std::make_pair(before, now);
  };
  Bitmap plain(row.Width(), row.Height());
  Blit(plain, 0, 0, t.view->BackgroundPicture(), row.Bounds());
  // The first deal already shows the cloth.
  auto [first, emptyRow] = expected();
  EXPECT_EQ(first, emptyRow);
  EXPECT_NE(emptyRow, plain);
  struct Case {
    const char* name;
    bool continuing;
    int size;
  };
  for (const Case c : {Case{"next deal", true, 1}, Case{"new game", false, 1},
                       Case{"next deal, size 3", true, 3}, Case{"new game, size 5", false, 5}}) {
    SCOPED_TRACE(c.name);
    // A round in which cards were laid.
    for (int cell = 1; cell <= 9; ++cell) r.TableCell[cell] = CardOfNumber(cell + 3);
    t.view->DrawTableRow();
    const Bitmap laid = t.Shown(row);
    if (c.size != t.view->Scale().WindowSize) {
      ASSERT_TRUE(t.view->ApplyWindowSize(PresetFor(c.size, 1600, 900)));
    }
    const PlayerStart player{"Ann", 0, 0, 0.0};
    NewRound(t.game, *t.view, c.continuing, c.continuing ? nullptr : &player);
    t.session.Process();
    auto [shown, fresh] = expected();
    EXPECT_EQ(shown, fresh);
    if (c.size == 1) {
      EXPECT_EQ(shown, emptyRow);
      EXPECT_NE(shown, laid);
    }
  }
}

// At every size the turn pointer is drawn without painting over the hand it points at: where
// its picture is clear, the window shows the hand's cards.
TEST(TableView, TurnPointersLeaveTheHandsWhole) {
  for (int size : {1, 3, 5}) {
    SCOPED_TRACE(size);
    Table t(size);
    int reaching = 0;
    for (int seat = 1; seat <= 4; ++seat) {
      SCOPED_TRACE(seat);
      t.view->DrawTurnPointer(seat);
      Image& pointer = t.view->PointerImage(seat);
      const Bitmap& picture = pointer.Canvas();
      const Bitmap window = t.session.Window(t.form);
      for (int other = 1; other <= 4; ++other) {
        Image& hand = t.view->HandImage(other);
        const Rect overlap = pointer.Bounds().Intersect(hand.Bounds());
        int checked = 0;
        for (int y = overlap.y; y < overlap.Bottom(); ++y)
          for (int x = overlap.x; x < overlap.Right(); ++x) {
            if ((picture.Get(x - pointer.Left(), y - pointer.Top()) >> 24) != 0) continue;
            ASSERT_EQ(window.Get(x, y), hand.Canvas().Get(x - hand.Left(), y - hand.Top()))
                << x << "," << y;
            ++checked;
          }
        reaching += checked;
      }
    }
    if (size == 5) {
      EXPECT_GT(reaching, 0) << "the large pointers reach into the hands";
    }
  }
}

// A discard into a used-up deck ends the round in a dead heat: the card chosen stays in the
// hand, shown without its selection mark.
TEST(TableView, DeadHeatByTheOwnDiscardLeavesNoMark) {
  Table t;
  t.options.FlyingCards = false;
  RoundState& r = t.game.Round;
  ASSERT_TRUE(Begin(t.game, *t.view, false));
  t.view->DrawHand(4, true);
  const Bitmap clean = t.Shown(t.view->HandImage(4));
  r.TurnState = LayTurn(kLocalSeat);
  r.DeckLeft = 0;
  ClickHandCard(t.game, *t.view, 2);
  ASSERT_EQ(r.SelCount, 1);
  ASSERT_NE(t.Shown(t.view->HandImage(4)), clean) << "the chosen card is marked";
  ASSERT_TRUE(PutCards(t.game, *t.view, kLocalSeat, PutTarget::Heap, 0, false));
  ASSERT_EQ(r.TurnState, Turn::RoundOver);
  EXPECT_EQ(r.HandCount[kLocalSeat], 6);
  EXPECT_EQ(t.Shown(t.view->HandImage(4)), clean);
}

// "Rummy!" is heard to its end: the round's result cue follows when it has finished, and
// nothing waits for it meanwhile.
TEST(TableView, RummyCueIsHeardBeforeTheResultCue) {
  const std::int64_t rummy = CueLengthMs("WPlMore");
  ASSERT_GT(rummy, 200);
  struct Case {
    bool rummy;
    bool soundOn;
    std::vector<std::string> atOnce, later;
  } cases[] = {
      {true, true, {"WPlMore"}, {"WPlMore", "WKoGutX"}},
      {false, true, {"WKoGutX"}, {"WKoGutX"}},
      {true, false, {"WPlMore", "WKoGutX"}, {"WPlMore", "WKoGutX"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rummy) + std::to_string(c.soundOn));
    Table t;
    t.options.SoundOn = c.soundOn;
    std::vector<std::string> cues;
    std::vector<std::int64_t> times;
    t.view->PlaySound = [&](std::string_view cue, bool) {
      cues.emplace_back(cue);
      times.push_back(t.session.Clock().NowMs());
    };
    RoundState& r = t.game.Round;
    ASSERT_TRUE(Begin(t.game, *t.view, false));
    r.LaidState[kLocalSeat] = c.rummy ? 1 : 2;
    const std::int64_t start = t.session.Clock().NowMs();
    RoundOver(t.game, *t.view, kLocalSeat);
    EXPECT_EQ(t.session.Clock().NowMs(), start) << "nothing waits";
    EXPECT_EQ(cues, c.atOnce);
    t.session.Advance(rummy + 100);
    EXPECT_EQ(cues, c.later);
    if (c.rummy && c.soundOn && times.size() == 2) {
      EXPECT_GE(times[1] - times[0], rummy);
    }
  }
}

TEST(TableView, MovesFlyBeforeTheRedrawAndSoundAfter) {
  Table t;
  RoundState& r = t.game.Round;
  ASSERT_TRUE(Begin(t.game, *t.view, false));
  r.TurnState = TakeTurn(4);
  const TStr2 heapTop = r.Heap[r.HeapCount];
  int steps = 0;
  bool repainted = false;
  const int presentsBefore = t.form.PresentCount();
  const std::int64_t start = t.session.Clock().NowMs();
  t.view->Flyer().OnStep = [&](Point at) {
    if (++steps == 1) {
      t.log.push_back("fly");
      EXPECT_EQ(t.view->Positions(4)[7], 0);  // the hand still shows six cards
      EXPECT_EQ(r.HeapCount, 0);
    }
    if (steps == 20) {
      // A repaint during the flight shows the table as it was when the card took off.
      t.view->RepaintWindow();
      const Bitmap& window = t.session.Window(t.form);
      const Bitmap& clean = t.view->Flyer().CleanCopy();
      for (int y = at.y; y < at.y + 96; y += 5)
        for (int x = at.x; x < at.x + 71; x += 5) ASSERT_EQ(window.Get(x, y), clean.Get(x, y));
      repainted = true;
    }
  };
  t.view->PlaySound = [&](std::string_view cue, bool) {
    t.log.push_back("sound " + std::string(cue));
    EXPECT_NE(t.view->Positions(4)[7], 0);  // the hand was redrawn before the sound
  };
  ASSERT_TRUE(TakeCard(t.game, *t.view, 4, TakeSource::Heap, false));
  EXPECT_TRUE(repainted);
  EXPECT_GT(steps, 100);
  EXPECT_EQ(t.log.back(), "sound WHodsDo");
  EXPECT_EQ(t.log[t.log.size() - 2], "fly");
  // The card landed in the redrawn hand; the flight took its pacing time on the clock and
  // the window was presented at most once per display refresh meanwhile.
  const Bitmap own = t.Shown(t.view->HandImage(4));
  int slot = 0;
  for (int s = 1; s <= 7; ++s)
    if (r.Hand[4][s] == heapTop) slot = s;
  ASSERT_GT(slot, 0);
  EXPECT_EQ(own.Get(t.view->Positions(4)[slot] + 1 + 5, 21),
            t.images.FaceImage(heapTop)->Get(5, 20));
  const std::int64_t elapsed = t.session.Clock().NowMs() - start;
  EXPECT_EQ(elapsed, steps / 3);
  const int presents = t.form.PresentCount() - presentsBefore;
  EXPECT_LE(presents, elapsed / 16 + 2);
  EXPECT_GE(presents, 1);
}

TEST(TableView, NoFlightWhenFlyingCardsIsOff) {
  Table t;
  t.options.FlyingCards = false;
  ASSERT_TRUE(Begin(t.game, *t.view, false));
  t.game.Round.TurnState = TakeTurn(4);
  int steps = 0;
  t.view->Flyer().OnStep = [&](Point) { ++steps; };
  const std::int64_t start = t.session.Clock().NowMs();
  ASSERT_TRUE(TakeCard(t.game, *t.view, 4, TakeSource::Deck, false));
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(t.session.Clock().NowMs(), start);
  EXPECT_NE(t.view->Positions(4)[7], 0);
}

TEST(TableView, ChosenCardIsMarkedAndUnmarked) {
  Table t;
  ASSERT_TRUE(Begin(t.game, *t.view, false));
  t.game.Round.TurnState = TakeTurn(4);
  ASSERT_TRUE(TakeCard(t.game, *t.view, 4, TakeSource::Deck, false));
  const Bitmap before = t.Shown(t.view->HandImage(4));
  ASSERT_TRUE(ClickHandCard(t.game, *t.view, 3));
  EXPECT_NE(t.Shown(t.view->HandImage(4)), before);
  ASSERT_TRUE(ClickHandCard(t.game, *t.view, 3));
  EXPECT_EQ(t.Shown(t.view->HandImage(4)), before);
}

TEST(TableView, MissingLibrariesFallBack) {
  Table t(1, false);
  t.options.BackgroundColour = 1;  // background 2 in red lives in the backgrounds library
  t.options.CardFaces = 45;
  EXPECT_FALSE(t.view->ApplyWindowSize(t.preset));
  EXPECT_EQ(t.notices, (std::vector<std::string>{"Can`t find the file QovCards06C.dll",
                                                 "Can`t find the file QovBackG03.dll"}));
  EXPECT_EQ(t.options.CardFaces, 0);
  EXPECT_EQ(t.options.BackgroundColour, 0);
  EXPECT_EQ(t.options.Background, 2);
  EXPECT_EQ(t.view->BackgroundPicture().Width(), 760);
  // The purple table needs the graphics library: every design returns to its first choice.
  t.notices.clear();
  t.options.TableDesign = 1;
  EXPECT_FALSE(t.view->LoadBackground(true));
  EXPECT_EQ(t.notices, std::vector<std::string>{"Can`t find the file QovCGraph1.dll"});
  EXPECT_EQ(t.options.TableDesign, 0);
  // The touch effect does nothing without it.
  t.form.Show();
  const Bitmap before = t.session.Window(t.form);
  const std::int64_t start = t.session.Clock().NowMs();
  t.view->ShowTouchEffect({300, 200});
  EXPECT_EQ(t.session.Window(t.form), before);
  EXPECT_EQ(t.session.Clock().NowMs(), start);
}

TEST(TableView, TouchEffectPlaysItsFramesAndRestoresTheWindow) {
  meldora::testing::FakeLibraryFolder folder;
  Bitmap strip(3000, 100, Argb(128, 255, 0, 0));
  strip.SetHasAlpha(true);
  folder.Png("GTouch", strip);
  folder.Write("QovCGraph1.dll");
  Table t;
  const Bitmap before = t.session.Window(t.form);
  const int presents = t.form.PresentCount();
  const std::int64_t start = t.session.Clock().NowMs();
  t.view->ShowTouchEffect({300, 200});
  EXPECT_EQ(t.session.Clock().NowMs() - start, 30 * 12);
  EXPECT_GT(t.form.PresentCount(), presents);
  EXPECT_EQ(t.session.Window(t.form), before);
}

TEST(TableView, RoundPanelHint) {
  GameState g;
  g.Totals.KonNo = 40;
  g.Setup.Kind = GameKind::Computer;
  EXPECT_EQ(RoundPanelHintLines(g),
            (std::vector<std::string>{"General number of game: 40",
                                      "Number of round in a current cycle: 20 / 20"}));
  g.Setup.Kind = GameKind::Network;
  g.Totals.KonNo = 7;
  EXPECT_EQ(RoundPanelHintLines(g).back(), "Number of round in a current session: 3 / 4");
  g.Setup.Kind = GameKind::Rated;
  g.Totals.RoundsBefore = 18;
  g.Totals.SessionKon = 3;
  EXPECT_EQ(RoundPanelHintLines(g)[1], "Number of round in a current cycle: 1 / 20");
  g.Setup.Kind = GameKind::Tournament;
  EXPECT_EQ(RoundPanelHintLines(g)[1], "Number of round in a current session: 1 / 1");
}

// Screenshots of a dealt table for the documentation (written beside the test binary).
TEST(TableView, ScreenshotsOfADealtTable) {
  for (int size : {1, 3, 5}) {
    Table t(size);
    const Bitmap& window = t.session.Window(t.form);
    EXPECT_EQ(window.Width(), t.preset.Width);
    auto png = EncodePng(window);
    ASSERT_TRUE(png);
    const std::string path = "table-size" + std::to_string(size) + ".png";
    EXPECT_EQ(WriteFileAtomically(path, png.Value()), WriteStatus::Ok);
  }
}

}  // namespace
}  // namespace meldora
