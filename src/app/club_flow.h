#pragma once
// The local club around a game against the computer: the welcome window before a game, the
// game counted for the member who logged in, the "General score" window and the change of
// name during the game, and the end of the game (rating, history line, club file, top ten,
// the end-of-game window and its sounds) on the way back to the menu. Also the club's windows
// of the menu: "Top Ten" and "History". Leaving a game early removes the member who played
// from the club file.
#include <string>
#include <vector>

#include "game/scoring.h"

namespace meldora {

class MainWindow;

// The names of the people at a network table (not the computer's seats), by network seat,
// without trailing blanks: the history line joins them with "/". netRole is this machine's
// (1 server, 2..4 client at that seat).
std::vector<std::string> HumanNames(const GameResult& result, int netRole);

// Sets the main window's hooks for the club. Called once, after the window is built.
void InstallClubFlow(MainWindow& window);

}  // namespace meldora
