#pragma once
// The club account around the main window: the menu's account image opens the account window
// (OpenAccountWindow, not for a rated game); afterwards the indicator shows the state and the
// menu is repainted when the state or the nick changed. The rated game opens the same window
// with OpenAccountWindow(window, true).
#include "ui/windows/account_window.h"

namespace meldora {

class MainWindow;

// Sets the main window's account hook. Called once, after the window is built.
void InstallAccountFlow(MainWindow& window);

// OpenAccountWindow: the account window over the main window, modal. forRatedGame: only
// then can "Play global rating" be ticked (the rated game's start uses it).
void OpenAccountWindow(MainWindow& window, bool forRatedGame);

// What the account window keeps for the run (statistics, top ten, transfer).
AccountMemory& AccountWindowMemory();

}  // namespace meldora
