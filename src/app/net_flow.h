#pragma once
// The windowed network game around the session: the start dialog's "Ok" starts serving or
// connecting and shows the wait window, which follows the session; the table of a network
// game plays through the session's effects (every move also goes to the other machines),
// chat lines go out and come in, a broken game shows its message and goes back to the menu
// without booking anything, and the menu closes a server left by a broken game.
namespace meldora {

class MainWindow;

// Sets the main window's network hooks. Called once, after InstallClubFlow (it wraps the
// club's end of a game to leave the session first).
void InstallNetFlow(MainWindow& window);

}  // namespace meldora
