// The round screen on a headless window: a dealt table, the stacks, the table row with cells
// past 30, moves that fly and redraw in the core's order, repaints during a flight, the
// missing-library fallbacks; and screenshots of a dealt table at window sizes 1, 3 and 5.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/fake_library.h"
#include "game/deal.h"
#include "game/local_input.h"
#include "game/turns.h"
#include "platform/graphics.h"
#include "platform/pictures.h"
#include "platform/testing/headless.h"
#include "ui/table_view.h"

namespace meldora {
namespace {

struct Table {
  meldora::testing::HeadlessSession session;
  WindowPreset preset;
  Form form;
  GameState game;
  Options options;
  CardImages images;
  std::unique_ptr<TableView> view;
  std::vector<std::string> notices, log;

  explicit Table(int size = 1, bool deal = true)
      : preset(PresetFor(size, 1600, 900)), form(preset.Width, preset.Height, "Meldora") {
    images.SetNotice([this](const std::string& line) { notices.push_back(line); });
    view = std::make_unique<TableView>(form, game, options, images, session.Clock());
    view->PlaySound = [this](std::string_view cue, bool on) { log.push_back("sound " + std::string(cue)); };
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
  EXPECT_EQ(top.Get(p2[6] + 1 + 30, 1 + 50), t.images.BackImage().Get(30, 50));  // the last, uncovered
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
  EXPECT_EQ(own.Get(t.view->Positions(4)[slot] + 1 + 5, 21), t.images.FaceImage(heapTop)->Get(5, 20));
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
  EXPECT_EQ(RoundPanelHintLines(g), (std::vector<std::string>{"General number of game: 40",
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
    EXPECT_EQ(WriteFileAtomically(path, png.Value()), "");
  }
}

}  // namespace
}  // namespace meldora
