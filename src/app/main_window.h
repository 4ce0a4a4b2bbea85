#pragma once
// The main window (TForm1): it owns the option values, the round state, the card images,
// the table view, the title screen and the main menu, the main loop's timer and the pop-up
// menu. Its screens are states of the one window:
//
//   Title  --click or key-->  Menu  --club place / "New Player" (Hooks.Login)-->  Table
//   Table  --EnterMenu() after a game, or "Exit to menu" (QuitClick)-->  Menu
//   Menu   --"Exit" or closing the window-->  shutdown
//
// Start-up: the constructor does what must happen before the window is shown; FirstPaint()
// (called once, right after Show()) reads the options, shows the title screen, checks the
// club files (a missing or damaged one closes the window), applies the options, reports the
// start to the statistics service, saves the options, logs the saved account in and starts
// the music. The configuration document is read right after the options.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/app_paths.h"
#include "app/app_services.h"
#include "app/main_menu.h"
#include "app/table_screen.h"
#include "app/title_screen.h"
#include "app/wait_mark.h"
#include "game/round_state.h"
#include "platform/clock.h"
#include "platform/controls/image.h"
#include "platform/controls/popup_menu.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "storage/club_file.h"
#include "storage/options.h"
#include "storage/window_sizes.h"
#include "ui/card_images.h"
#include "ui/options/window_apply.h"
#include "ui/table_view.h"
#include "ui/windows/password_window.h"
#include "web/web_client.h"
#include "web/web_startup.h"

namespace meldora {

class NetSession;

enum class Screen { Title, Menu, Table };

// The pop-up menu's items, in order.
enum class PopupItem { GeneralScore, ExitToMenu, ChangeName, Speed, Help, About, Radio, Chat };

class MainWindow : public Form {
 public:
  // services: the real ones when not given.
  MainWindow(AppPaths paths, Clock& clock, std::optional<AppServices> services = {});
  ~MainWindow() override;

  // The first paint: finishes start-up. False when a club file closed the program.
  bool FirstPaint();
  // Runs FirstPaint when it has not run yet (for the window's first paint event).
  bool StartupDone() const { return started_; }

  // ---- screen flags ----
  Screen CurrentScreen() const { return screen_; }
  bool TitleScreenOn() const { return screen_ == Screen::Title; }
  bool MenuScreenOn() const { return screen_ == Screen::Menu; }
  bool GameActive() const { return game_.Round.GameActive; }
  bool TourGameOn() const { return game_.Setup.Kind == GameKind::Tournament && GameActive(); }

  // ---- moving between screens ----
  // Image1Click / a key released on the title screen.
  void LeaveTitle();
  // PaintMainMenu: false paints the whole menu, true runs one animation tick.
  void PaintMainMenu(bool animate);
  // To the table: hides the menu, stops the music, sets the main loop to 200 ms and stops it
  // (the deal starts it with "To Begin"). The caller deals the round and shows the table.
  void EnterTable();
  // Back to the menu after a game (or after QuitClick): the round is reset, the menu painted,
  // the main loop on 20 ms, the music restarted.
  void EnterMenu();
  // The pop-up menu's "Exit to menu": ignored on the title and the menu; at the table asks,
  // then leaves the game without a result.
  void QuitClick();

  // ---- the web ----
  // A services base for this run (the --services flag or MELDORA_SERVICES): every service
  // address lies under it. Set before FirstPaint; never written to the options file.
  void SetServicesOverride(std::optional<std::string> base) { servicesOverride_ = std::move(base); }
  const std::optional<std::string>& ServicesOverride() const { return servicesOverride_; }
  WebClient& Web() { return *web_; }
  // What the configuration document settled at start-up.
  const ServiceSettings& WebSettings() const { return webSettings_; }
  // The account member and state (AutoLogin at start-up).
  AccountSession& Account() { return account_; }
  WaitMark& WebWaitMark() { return *waitMark_; }

  // ---- the parts the others plug into ----
  Options& Opts() { return options_; }
  GameState& Game() { return game_; }
  CardImages& Images() { return images_; }
  TableView& Table() { return *table_; }
  // The table's controller: starting a game, the computer seats, the local player's clicks.
  TableScreen& TableCtl() { return *tableScreen_; }
  MainMenu& Menu() { return *menu_; }
  TitleScreen& Title() { return title_; }
  Image& Image1() { return *image1_; }
  PopupMenu& Popup() { return popup_; }
  MenuItem& PopupEntry(PopupItem item) { return popup_.Item(static_cast<std::size_t>(item)); }
  Timer& Timer1() { return timer1_; }
  AppServices& Services() { return services_; }
  const AppPaths& Paths() const { return paths_; }
  // Where this run wrote the song it plays (empty when it could not).
  const std::filesystem::path& MusicPath() const { return musicPath_; }
  const ClubStartup& ClubFiles() const { return clubs_; }
  // The club file of the current Multiplayer, with whether it may be written.
  ClubFileRef CurrentClubFile() const;
  // The club file of games against the computer ("Tavlo4.clb"), whatever Multiplayer says.
  ClubFileRef ComputerClubFile() const;
  const WindowPreset& Preset() const { return preset_; }
  TableScale Scale() const { return TableScale::FromPreset(preset_); }

  // What the club windows, the options window and the table do. An empty hook shows a notice
  // that the window is not there yet (or does nothing where nothing is to be done).
  struct HookSet {
    // A club place 1..5 (a choosable one) or 6 for "New Player": the password window and,
    // on success, TableCtl().StartGame(player). Left empty, "New Player" starts a game for
    // the options' player name without the club.
    std::function<void(int memberIndex)> Login;
    std::function<void()> TopTen, History, OptionsWindow, GeneralScore, ChangeName, Speed;
    // The menu's account image: the account window (not for a rated game).
    std::function<void()> Account;
    // One tick of the main loop while a game is running (not at a tournament table); left
    // empty, the computer seats move (TableCtl().Tick()).
    std::function<void()> GameTick;
    // Leaving a running game without a result ("Exit to menu" or closing the window after
    // Yes): the club file is written back for the chosen player, recordings saved.
    std::function<void()> AbandonGame;

    // ---- network play (the club places with "Multiplayer" on) ----
    // "Ok" of the network start dialog: starts serving or connecting and shows the wait
    // window; true when the game is to start. Left empty, the club places only say that
    // network play is not available.
    std::function<bool(const NetStart&)> StartNetwork;
    // The start dialog closed with the game to start: opens the table of the network game
    // for the member who logged in (the server deals, a client waits for the deal).
    std::function<void(const PlayerStart&)> OpenNetworkTable;
    // A network game broke (a player left): the game is forgotten, nothing is booked.
    std::function<void()> ForgetGame;
    // Every main-loop tick on the menu (a server left by a broken game closes there).
    std::function<void()> MenuTick;
    // Back to the menu from a table: this machine's network sockets close.
    std::function<void()> LeaveNetwork;
    // The session of the window's network games (null before the first), for tests.
    std::function<NetSession*()> NetworkSession;
  } Hooks;

 private:
  void BuildPopup();
  void WireMenu();
  void OnTimer1();
  void OnTimer2();
  void CloseQuery(bool& canClose);
  void PaintBackground(Bitmap& canvas);
  void ApplyWindowPreset();
  void CentreOnScreen();
  void Help();
  void About();
  void NotYet(int phraseRow);
  // With Multiplayer on: the notice that network play is not there yet (true when shown).
  bool NetworkPlayAsked();
  void Sound(std::string_view cue);
  bool KeysIgnored() const;
  void PrepareMusic();
  void UpdateServiceAddresses();
  std::string DefaultPlayerName() const;

  AppPaths paths_;
  Clock& clock_;
  AppServices services_;
  Options options_;
  GameState game_;
  CardImages images_;
  std::unique_ptr<TableView> table_;
  std::unique_ptr<TableScreen> tableScreen_;
  TitleScreen title_;
  std::unique_ptr<MainMenu> menu_;
  Image* image1_ = nullptr;
  PopupMenu popup_;
  Timer timer1_{20, false};
  Timer timer2_{1000, false};
  Screen screen_ = Screen::Title;
  WindowPreset preset_;
  WindowPlacement placement_;
  bool presetApplied_ = false;
  ClubStartup clubs_;
  bool clubsChecked_ = false;
  bool started_ = false;
  bool musicFileOurs_ = false;
  std::filesystem::path musicPath_;  // where this run wrote the song
  bool closing_ = false;

  std::shared_ptr<HttpClient> http_;
  std::optional<std::string> servicesOverride_;
  std::unique_ptr<WebClient> web_;
  ServiceSettings webSettings_;
  AccountSession account_;
  std::unique_ptr<WaitMark> waitMark_;
};

}  // namespace meldora
