#pragma once
// The table as a screen of the main window: a game against the computer started for a
// player, the main loop driving the three computer seats, the local player's clicks on the
// deck area, the own hand and the table row, the two table buttons, and the way back to the
// menu. The table view draws and flies; the game core decides.
#include <functional>
#include <optional>

#include "game/effects.h"
#include "game/round_state.h"
#include "game/scoring.h"
#include "platform/control.h"

namespace meldora {

class MainWindow;

class TableScreen {
 public:
  explicit TableScreen(MainWindow& window);

  // Starts a new game against the computer for the player and deals the first round.
  void StartGame(const PlayerStart& player);
  // One main-loop tick while the game runs: the computer seats move.
  void Tick();

  // The local player's clicks, at client coordinates of the element (also for tests).
  void ClickDeckArea(int x, int y);
  void ClickOwnHand(int x);
  void ClickTableRow(int x, int y);
  // The slot of the own hand under x (in the hand's own coordinates), 0 for none.
  int HandSlotAt(int x) const;
  // Whether a left click there would act (the hand cursor is shown there).
  bool DeckClickActs(int x, int y) const;
  bool HandClickActs(int x) const;
  bool TableClickActs(int x, int y) const;

  // The effects every game-core call of the table goes through: the table view, or in a
  // network game the session's effects, which pass everything on to the view and send the
  // moves to the other machines. A game against the computer goes back to the view.
  void SetEffects(GameEffects* effects) { effects_ = effects; }
  GameEffects& Effects();

  // After "Exit to menu" at the end of a round: the game's result for the end-of-game
  // processing (the club file, the top ten, the windows). Empty: straight back to the menu.
  std::function<void(const GameResult&)> OnGameOver;

 private:
  void Wire();
  double Scale() const;
  int SlotAt(int seat, int x) const;
  void Say(TStr2 card);
  // The touch effect at the pointer before a click that acts, with "Salute" on cards.
  void Salute(bool clickActs, const Control& place, int x, int y);
  // Announces the card of a hand slot; false when there is none.
  bool Announce(const HandCards& hand, int slot);
  // A right click on the heap's top card: announced, and nothing else (true).
  bool RightClickDeckArea(int x, int y);
  MainWindow& window_;
  GameEffects* effects_ = nullptr;
};

}  // namespace meldora
