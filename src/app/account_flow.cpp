/*
 * Opens the account window with callbacks bound to the main window's services, and installs the
 * menu hook that opens it and then refreshes the indicator and, when needed, the menu.
 */
#include "app/account_flow.h"

#include "app/main_window.h"

namespace meldora {

AccountMemory& AccountWindowMemory() {
  // One memory shared by every opening during the run.
  static AccountMemory memory;
  return memory;
}

void OpenAccountWindow(MainWindow& window, bool forRatedGame) {
  MainWindow& w = window;
  WindowEnv windowEnv(
      w.Opts(),
      [&w](std::string_view cue) {
        // No sound when no player is installed; the lambdas hold the window by reference and are
        // used only during the modal call.
        if (w.Services().PlaySound) w.Services().PlaySound(cue, false, w.Opts().SoundOn);
      },
      [&w](const std::string& text) { w.Services().ShowMessage(text); },
      [&w](const std::string& a, const std::string& b) { w.Services().ShowNotice(a, b, ""); });
  AccountEnv env(windowEnv);
  env.ask = [&w](const std::string& q) { return w.Services().AskYesNo(q); };
  AccountWindowMode mode;
  mode.ForRatedGame = forRatedGame;
  ShowAccountWindow(w, w.Web(), w.Account(), AccountWindowMemory(), w.Paths().UserFile(), mode,
                    env);
}

void InstallAccountFlow(MainWindow& window) {
  window.Hooks.Account = [&window] {
    // State and nick are read before the window opens so that a change can be detected afterwards.
    const int state = window.Account().AccountState;
    const std::string nick = window.Account().User.Nick;
    OpenAccountWindow(window, false);
    window.Menu().ShowAccountIndicator(window.Account().AccountState);
    if (window.MenuScreenOn() &&
        (state != window.Account().AccountState || nick != window.Account().User.Nick))
      window.PaintMainMenu(false);
  };
}

}  // namespace meldora
