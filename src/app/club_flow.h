#pragma once
// The local club around a game against the computer: the welcome window before a game, the
// game counted for the member who logged in, the "General score" window and the change of
// name during the game, and the end of the game (rating, history line, club file, top ten,
// the end-of-game window and its sounds) on the way back to the menu. Also the club's windows
// of the menu: "Top Ten" and "History". Leaving a game early removes the member who played
// from the club file.
namespace meldora {

class MainWindow;

// Sets the main window's hooks for the club. Called once, after the window is built.
void InstallClubFlow(MainWindow& window);

}  // namespace meldora
