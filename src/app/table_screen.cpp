/*
 * Turns mouse input on the table's deck area, own hand, other hands and table row into game-core
 * calls, and drives the computer seats on each timer tick. Every game-core call goes through
 * Effects(), which is the session's effects when SetEffects has set them and the table view
 * otherwise. Wire, called once from the constructor, installs handlers that capture this.
 * TableScreen must therefore outlive the table view's handlers. Clicks first check the hand
 * cursor's predicates (the ...Acts methods) to decide whether to show the touch effect, then act.
 */
#include "app/table_screen.h"

#include <algorithm>

#include "ai/computer_move.h"
#include "app/main_window.h"
#include "game/deal.h"
#include "game/hand_order.h"
#include "game/laying.h"
#include "game/local_input.h"
#include "game/timer_tick.h"
#include "game/turns.h"

namespace meldora {

TableScreen::TableScreen(MainWindow& window) : window_(window) {
  Wire();
}

GameEffects& TableScreen::Effects() {
  // A null pointer means a game against the computer, so calls fall back to the table view itself.
  if (effects_) return *effects_;
  return window_.Table();
}

double TableScreen::Scale() const {
  return window_.Scale().CardScale;
}

void TableScreen::Wire() {
  TableView& t = window_.Table();
  t.OnStep = [this](RoundStep step) {
    switch (step) {
      case RoundStep::PrepareScreen:
        window_.PopupEntry(PopupItem::ExitToMenu).Enabled = true;
        window_.PopupEntry(PopupItem::GeneralScore).Enabled = true;
        break;
      case RoundStep::StopTimer:
        // Both timer steps reset the interval to 200 before switching, so the interval is the same
        // whichever step ran last.
        window_.Timer1().SetInterval(200);
        window_.Timer1().SetEnabled(false);
        break;
      case RoundStep::StartTimer:
        window_.Timer1().SetInterval(200);
        window_.Timer1().SetEnabled(true);
        break;
      default:
        break;
    }
  };
  t.Button7().OnClick = [this] {
    // Ignores a click that arrives while another screen is shown.
    if (window_.CurrentScreen() != Screen::Table) return;
    PressButton7(window_.Game(), Effects());
  };
  t.Button8().OnClick = [this] {
    if (window_.CurrentScreen() != Screen::Table) return;
    std::optional<GameResult> result = PressButton8(window_.Game(), Effects());
    // An empty result means the game goes on.
    if (!result) return;
    if (OnGameOver)
      OnGameOver(*result);
    else
      window_.EnterMenu();
  };
  // A right click on a card of the own hand or on the top card of the heap only announces the
  // card (silent while the voice library is missing); on a table card it announces the card
  // and then acts as a left click; on the other seats' cards, face up after the round, it
  // announces them. Anywhere else in these places it acts as a left click.
  t.DeckImage().OnMouseUp = [this](MouseButton b, ShiftState, int x, int y) {
    // Only a right click on the heap's top card stops here. A right click elsewhere in the deck
    // area falls through and acts like a left click; middle and other buttons do nothing.
    if (b == MouseButton::Right && RightClickDeckArea(x, y)) return;
    if (b != MouseButton::Left && b != MouseButton::Right) return;
    Salute(DeckClickActs(x, y), window_.Table().DeckImage(), x, y);
    ClickDeckArea(x, y);
  };
  t.HandImage(4).OnMouseUp = [this](MouseButton b, ShiftState, int x, int y) {
    if (b == MouseButton::Right && Announce(window_.Game().Round.Hand[kLocalSeat], HandSlotAt(x)))
      return;
    if (b != MouseButton::Left && b != MouseButton::Right) return;
    Salute(HandClickActs(x), window_.Table().HandImage(4), x, y);
    ClickOwnHand(x);
  };
  for (int seat = 1; seat <= 3; ++seat) {
    t.HandImage(seat).OnMouseUp = [this, seat](MouseButton b, ShiftState, int x, int) {
      const RoundState& r = window_.Game().Round;
      // Other seats' cards are announced only once the round is over, and their clicks never act.
      if (b == MouseButton::Right && r.TurnState == Turn::RoundOver)
        Announce(r.Hand[seat], SlotAt(seat, x));
    };
  }
  t.TableImage().OnMouseUp = [this](MouseButton b, ShiftState, int x, int y) {
    if (b == MouseButton::Right) {
      const int cell = window_.Table().TableCellAt(x, y);
      // Cell 0 means no cell; after announcing, the click still goes on to act as a left click.
      if (cell > 0) Say(window_.Game().Round.TableCell[cell]);
    }
    if (b != MouseButton::Left && b != MouseButton::Right) return;
    Salute(TableClickActs(x, y), window_.Table().TableImage(), x, y);
    ClickTableRow(x, y);
  };
  // The hand cursor only where a click would act.
  auto cursor = [](Control& c, bool acts) {
    c.Cursor = acts ? CursorKind::Hand : CursorKind::Default;
  };
  t.DeckImage().OnMouseMove = [this, cursor](ShiftState, int x, int y) {
    cursor(window_.Table().DeckImage(), DeckClickActs(x, y));
  };
  t.HandImage(4).OnMouseMove = [this, cursor](ShiftState, int x, int) {
    cursor(window_.Table().HandImage(4), HandClickActs(x));
  };
  t.TableImage().OnMouseMove = [this, cursor](ShiftState, int x, int y) {
    cursor(window_.Table().TableImage(), TableClickActs(x, y));
  };
}

bool TableScreen::DeckClickActs(int x, int y) const {
  const RoundState& r = window_.Game().Round;
  if (window_.CurrentScreen() != Screen::Table) return false;
  const double s = Scale();
  // Pixel coordinates are divided by the card scale and truncated to base coordinates; with scale
  // 1.5, x 300 becomes 200.
  const int bx = static_cast<int>(x / s), by = static_cast<int>(y / s);
  if (StackHit(kHeapStackX, r.HeapCount, bx, by)) return CanClickHeap(r);
  if (StackHit(kDeckStackX, r.DeckLeft, bx, by)) return CanClickDeck(r);
  return false;
}

bool TableScreen::HandClickActs(int x) const {
  if (window_.CurrentScreen() != Screen::Table) return false;
  const int slot = HandSlotAt(x);
  return slot > 0 && CanClickHandCard(window_.Game().Round, slot);
}

bool TableScreen::TableClickActs(int x, int y) const {
  if (window_.CurrentScreen() != Screen::Table) return false;
  const double s = Scale();
  return TableClickTarget(window_.Game().Round, static_cast<int>(x / s), static_cast<int>(y / s)) !=
         0;
}

void TableScreen::StartGame(const PlayerStart& player) {
  GameState& g = window_.Game();
  g.Setup = GameSetup{};
  g.Setup.Kind = GameKind::Computer;
  g.Setup.AceValue = window_.Opts().AceValue;
  g.FaceUpSwitch = false;
  // Clears any effects left by a network game, so this game's calls reach the table view.
  effects_ = nullptr;
  window_.EnterTable();
  // The table must already be entered before the first round is dealt through the view.
  NewRound(g, Effects(), false, &player);
}

void TableScreen::Tick() {
  GameState& g = window_.Game();
  RunTimerTick(g, Effects(), WhoPlays(g.Setup),
               [&g](int seat, ComputerMode mode) { return ComputerMove(g.Round, seat, mode); });
}

void TableScreen::ClickDeckArea(int x, int y) {
  GameState& g = window_.Game();
  const double s = Scale();
  const int bx = static_cast<int>(x / s), by = static_cast<int>(y / s);
  if (StackHit(kHeapStackX, g.Round.HeapCount, bx, by))
    ClickHeap(g, Effects());
  else if (StackHit(kDeckStackX, g.Round.DeckLeft, bx, by))
    ClickDeck(g, Effects());
}

int TableScreen::HandSlotAt(int x) const {
  return SlotAt(kLocalSeat, x);
}

int TableScreen::SlotAt(int seat, int x) const {
  const GameState& g = window_.Game();
  return meldora::HandSlotAt(window_.Table().Positions(seat), g.Round.HandCount[seat],
                             window_.Images().CardCellWidth(), x);
}

void TableScreen::Salute(bool clickActs, const Control& place, int x, int y) {
  // "Salute" on cards: the touch effect before every click that acts on a card or a stack
  if (!clickActs || !window_.Opts().SaluteCards) return;
  // The element's window rectangle plus the element-local point gives the effect's position in
  // window coordinates.
  const Rect r = place.WindowRect();
  window_.Table().ShowTouchEffect({r.x + x, r.y + y});
}

void TableScreen::Say(TStr2 card) {
  TableView& t = window_.Table();
  // Silent when no voice handler is set or the value is not a card.
  if (t.SayCard && IsCard(card)) t.SayCard(card);
}

bool TableScreen::Announce(const HandCards& hand, int slot) {
  // Slots count from 1; 0 from the hit test means no card was under the pointer.
  if (slot < 1 || !IsCard(hand[slot])) return false;
  Say(hand[slot]);
  return true;
}

bool TableScreen::RightClickDeckArea(int x, int y) {
  const RoundState& r = window_.Game().Round;
  const double s = Scale();
  const int bx = static_cast<int>(x / s), by = static_cast<int>(y / s);
  // An empty heap, or a point off it, returns false so the caller treats the click as an ordinary
  // one.
  if (r.HeapCount < 1 || !StackHit(kHeapStackX, r.HeapCount, bx, by)) return false;
  // The top card sits at index HeapCount, clamped to 52 so it never reads past the last heap slot.
  Say(r.Heap[std::min<int>(r.HeapCount, 52)]);
  return true;
}

void TableScreen::ClickOwnHand(int x) {
  const int slot = HandSlotAt(x);
  if (slot > 0) ClickHandCard(window_.Game(), Effects(), slot);
}

void TableScreen::ClickTableRow(int x, int y) {
  const double s = Scale();
  ClickTable(window_.Game(), Effects(), static_cast<int>(x / s), static_cast<int>(y / s));
}

}  // namespace meldora
