/*
 * Builds and runs the program's single main window: the constructor creates the table view, title
 * screen, main menu and pop-up menu and wires their events, and FirstPaint finishes start-up once
 * the window is shown. Menu buttons and pop-up items call the matching entry in Hooks, or show a
 * "not yet available" notice when that hook is empty. Which code runs on each timer1 tick and each
 * key event depends on screen_ (Title, Menu or Table). started_ and closing_ guard every step
 * against running before start-up or during shutdown. Shutdown goes through CloseQuery, which can
 * refuse to close during a game and which saves the options.
 */
#include "app/main_window.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "game/turns.h"
#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/cursor.h"
#include "platform/file_io.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "storage/options_file.h"
#include "ui/options/screen_area.h"
#include "ui/program_pictures.h"

namespace meldora {

namespace fs = std::filesystem;

namespace {

// The base client size. It sets the window's first size and Image1's bounds, and PresetFor uses it
// for the size-1 preset.
constexpr int kBaseWidth = 760, kBaseHeight = 500;

}  // namespace

MainWindow::MainWindow(AppPaths paths, Clock& clock, std::optional<AppServices> services)
    : Form(kBaseWidth, kBaseHeight, std::string(ProductTitle())),
      paths_(std::move(paths)),
      clock_(clock),
      services_(services ? std::move(*services) : DefaultServices(*this)),
      title_(ProgramResources()) {
  Name = "Form1";
  SetMainForm(true);
  // Defaults until FirstPaint reads the options file, so the table and menu below are built from
  // default values.
  options_ = DefaultOptions(DefaultPlayerName());
  SetScreenPosition(0, 0);
  SetColor(Rgb(192, 192, 192));
  OnPaint = [this](Bitmap& canvas) { PaintBackground(canvas); };

  images_.SetNotice([this](const std::string& line) { services_.ShowNotice(line, "", ""); });
  // The factory gives every button the table view creates the TQovCardsButton look, like the
  // menu's buttons.
  table_ = std::make_unique<TableView>(*this, game_, options_, images_, clock_,
                                       [](Control& parent) -> std::unique_ptr<Button> {
                                         return std::make_unique<TQovCardsButton>(&parent);
                                       });
  menu_ = std::make_unique<MainMenu>(*this, options_, ProgramResources());
  tableScreen_ = std::make_unique<TableScreen>(*this);
  // "Salute" on buttons: the touch effect where the window's buttons are clicked.
  ButtonClickSalute() = [this](TQovCardsButton& button) {
    // Only this window's own buttons show the touch effect, and only while the SaluteButtons
    // option is on.
    if (options_.SaluteButtons && button.OwnerForm() == this)
      table_->ShowTouchEffect(button.PressPoint());
  };
  // Image1 covers the base client area and holds the title picture; clicking it leaves the title
  // screen.
  image1_ = &Make<Image>();
  image1_->Name = "Image1";
  image1_->SetBounds(0, 0, kBaseWidth, kBaseHeight);
  image1_->OnClick = [this] { LeaveTitle(); };

  // The pop-up items must exist before PopupMenuRef points at the pop-up, and WireMenu needs menu_
  // from above.
  BuildPopup();
  WireMenu();
  PopupMenuRef = &popup_;
  KeyPreview = true;
  // On the title screen, releasing any key leaves it. Elsewhere the key is cleared where keys are
  // ignored.
  OnKeyUp = [this](KeyCode& key, ShiftState) {
    if (TitleScreenOn())
      LeaveTitle();
    else if (KeysIgnored())
      key = 0;
  };
  // Keys do nothing on the menu and at a table against the computer: no button is clicked
  // or focused by the keyboard there (network tables keep them for the chat line).
  OnKeyDown = [this](KeyCode& key, ShiftState) {
    if (KeysIgnored()) key = 0;
  };
  OnKeyPress = [this](std::string& ch) {
    if (KeysIgnored()) ch.clear();
  };
  // CloseQuery can set canClose to false to keep the window open during a game.
  OnCloseQuery = [this](bool& canClose) { CloseQuery(canClose); };

  // Both timers are created disabled; FirstPaint enables them as its last step.
  timer1_.SetOnTimer([this] { OnTimer1(); });
  timer2_.SetOnTimer([this] { OnTimer2(); });

  LoadProgramCursors();
  if (services_.Audio) OpenAudio();
  // Gives preset_ a value before FirstPaint; ApplyWindowPreset compares each new preset against
  // it.
  preset_ = PresetFor(1, kBaseWidth, kBaseHeight);

  // With no HTTP client supplied, an offline client is used. The addresses come from the default
  // options and the override, and are worked out again once the options file is read.
  http_ = services_.Http ? services_.Http : std::make_shared<OfflineHttpClient>();
  web_ = std::make_unique<WebClient>(
      *http_, ResolveServiceAddresses(options_.WorldRecordsService, options_.WorldService,
                                      servicesOverride_));
  waitMark_ = std::make_unique<WaitMark>(*this);
}

// Both service addresses are worked out from the options and servicesOverride_; the override, when
// set, wins over the option values.
void MainWindow::UpdateServiceAddresses() {
  web_->SetAddresses(ResolveServiceAddresses(options_.WorldRecordsService, options_.WorldService,
                                             servicesOverride_));
}

MainWindow::~MainWindow() {
  // The hook is global, so it is cleared to stop buttons that outlive the window from calling into
  // it.
  ButtonClickSalute() = nullptr;
  timer1_.SetEnabled(false);
  timer2_.SetEnabled(false);
  if (services_.Audio) {
    StopMusic();
    CloseMusic();
    CloseAudio();
  }
  // musicFileOurs_ is false when PrepareMusic wrote nothing or CloseQuery already removed the
  // file, so the file is removed at most once.
  if (musicFileOurs_) {
    std::error_code ec;
    fs::remove(musicPath_, ec);
  }
}

std::string MainWindow::DefaultPlayerName() const {
  // Stored in CP1251 like the other option strings; the "New Player" fallback converts it back
  // with Cp1251ToUtf8.
  return Utf8ToCp1251(PhraseIn(kPhraseDefaultPlayerName, kLanguageEnglish));
}

void MainWindow::BuildPopup() {
  // Items are added in PopupItem order because PopupEntry uses the enum value as the item index.
  popup_.Add(std::string(Phrase(kPhraseGeneralScore)), [this] {
    if (Hooks.GeneralScore) Hooks.GeneralScore();
  });
  popup_.Add(std::string(Phrase(kPhraseExitToMenu)), [this] { QuitClick(); });
  popup_.Add(std::string(Phrase(kPhraseChangeName)), [this] {
    if (Hooks.ChangeName) Hooks.ChangeName();
  });
  popup_.Add(std::string(Phrase(kPhraseSpeed)), [this] {
    Sound("WOpenFo");
    if (Hooks.Speed)
      Hooks.Speed();
    else
      NotYet(kPhraseSpeed);
  });
  popup_.Add(std::string(Phrase(kPhraseHelp)), [this] { Help(); });
  popup_.Add(std::string(Phrase(kPhraseAbout)), [this] { About(); });
  // Radio and Chat have no action and stay disabled.
  popup_.Add(std::string(Phrase(kPhraseRadio))).Enabled = false;
  popup_.Add(std::string(Phrase(kPhraseChat))).Enabled = false;
  // The game entries stay disabled until a game enables them; PaintMainMenu disables them again.
  PopupEntry(PopupItem::ExitToMenu).Enabled = false;
  PopupEntry(PopupItem::GeneralScore).Enabled = false;
  PopupEntry(PopupItem::ChangeName).Enabled = false;
  popup_.OnPopup = [this] {
    // The captions follow the language of the moment.
    static constexpr int kRows[8] = {kPhraseGeneralScore, kPhraseExitToMenu, kPhraseChangeName,
                                     kPhraseSpeed,        kPhraseHelp,       kPhraseAbout,
                                     kPhraseRadio,        kPhraseChat};
    // kRows follows the order items are added in; the loop assumes the pop-up holds no more than
    // its eight entries.
    for (std::size_t i = 0; i < popup_.Count(); ++i)
      popup_.Item(i).Caption = std::string(Phrase(kRows[i]));
  };
}

void MainWindow::WireMenu() {
  MainMenu& m = *menu_;
  for (int k = 1; k <= 5; ++k) {
    m.ClubButton(k).OnClick = [this, k] {
      // A place that cannot be chosen does nothing at all: no sound, no notice.
      if (!MenuScreenOn() || !menu_->PlaceChoosable(k)) return;
      Sound("WOpenFo");
      if (NetworkPlayAsked()) return;
      if (Hooks.Login)
        Hooks.Login(k);
      else
        NotYet(kPhraseWelcome);
    };
  }
  // "New Player" skips the choosability check. With no Login hook, it starts a game at once under
  // the options' player name.
  m.ClubButton(6).OnClick = [this] {
    if (!MenuScreenOn()) return;
    Sound("WOpenFo");
    if (NetworkPlayAsked()) return;
    if (Hooks.Login)
      Hooks.Login(6);
    else
      tableScreen_->StartGame(PlayerStart{Cp1251ToUtf8(options_.PlayerName)});
  };
  // The hook is captured by reference, so a hook assigned after WireMenu still runs; Hooks lives
  // as long as the window.
  auto command = [this](std::function<void()>& hook, int row) {
    return [this, &hook, row] {
      if (!MenuScreenOn()) return;
      Sound("WOpenFo");
      if (hook)
        hook();
      else
        NotYet(row);
    };
  };
  m.Button9().OnClick = command(Hooks.TopTen, kPhraseTopTen);
  m.BHistory().OnClick = command(Hooks.History, kPhraseHistory);
  m.Button10().OnClick = [this] {
    if (!MenuScreenOn()) return;
    Sound("WOpenFo");
    if (Hooks.OptionsWindow) {
      Hooks.OptionsWindow();
      // The options window may change the size, design or fonts, so the whole menu is repainted if
      // the menu is still showing.
      if (MenuScreenOn()) PaintMainMenu(false);
    } else {
      NotYet(kPhraseOptions);
    }
  };
  m.ImAc().OnClick = [this] {
    if (!MenuScreenOn()) return;
    Sound("WOpenFo");
    if (Hooks.Account)
      Hooks.Account();
    else
      NotYet(kPhraseMyAccount);
  };
  m.BMode().OnClick = [this] {
    if (!MenuScreenOn()) return;
    Sound("WOpenFo");
    // Switches between columns 1 and 2; any other value becomes 2 (2→1, 1→2, 0→2). Only the club
    // list is refilled.
    options_.ClubColumn = options_.ClubColumn == 2 ? 1 : 2;
    menu_->FillClubList(CurrentClubFile().Path);
  };
  m.Button11().OnClick = [this] {
    if (!MenuScreenOn()) return;
    Sound("WOpenFo");
    Close();
  };
  m.ImCaption().OnClick = [this] {
    if (!MenuScreenOn()) return;
    // Cycles 1..7: 3→4, 7→1, and any value outside 1..6 becomes 1. The full repaint redraws the
    // caption in the new colour.
    options_.TitleColour = options_.TitleColour >= 7 ? 1 : options_.TitleColour + 1;
    PaintMainMenu(false);
  };
}

bool MainWindow::KeysIgnored() const {
  // Keys work only at table kinds other than Computer and Rated, which keeps the chat line usable
  // at network tables.
  if (TitleScreenOn() || MenuScreenOn()) return true;
  return game_.Setup.Kind == GameKind::Computer || game_.Setup.Kind == GameKind::Rated;
}

void MainWindow::Sound(std::string_view cue) {
  // SoundOn is passed to the sound service rather than checked here.
  if (services_.PlaySound) services_.PlaySound(cue, false, options_.SoundOn);
}

void MainWindow::NotYet(int phraseRow) {
  services_.ShowNotice(std::string(Phrase(phraseRow)), std::string(Phrase(kPhraseNotYetAvailable)),
                       "");
}

bool MainWindow::NetworkPlayAsked() {
  // With "Multiplayer" on the club places start network games; without the network a game
  // against the computer is never started (nor booked) from them.
  if (!options_.Multiplayer || Hooks.StartNetwork) return false;
  services_.ShowNotice(std::string(Phrase(kPhraseNetworkNotYet)), "", "");
  return true;
}

ClubFileRef MainWindow::ComputerClubFile() const {
  // Not writable until CheckClubFiles has run in FirstPaint.
  return {paths_.ClubLocal(), clubsChecked_ && clubs_.Local.Writable()};
}

ClubFileRef MainWindow::CurrentClubFile() const {
  const ClubCheck& check = options_.Multiplayer ? clubs_.Net : clubs_.Local;
  return {options_.Multiplayer ? paths_.ClubNet() : paths_.ClubLocal(),
          clubsChecked_ && check.Writable()};
}

// ---------------------------------------------------------------- start-up

bool MainWindow::FirstPaint() {
  // Later calls do not start up again; they report whether the window is still open.
  if (started_) return !closing_;
  started_ = true;
  // 1. The options, then the title screen.
  std::optional<std::string> notANumber;
  options_ = LoadOptions(
      paths_.OptionsFile(), DefaultPlayerName(),
      [&notANumber](const OptionsConversionError& e) { notANumber = Cp1251ToUtf8(e.text); });
  // The language is set before the error is built, so the message appears in the file's language.
  SetLanguage(options_.Language);
  if (notANumber) {
    // Told in the language the file asks for (it stands on the first line).
    std::string text(Phrase(kPhraseNotValidInteger));
    // The first "%s" is replaced by the bad text; without one, the phrase is shown as it is.
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, *notANumber);
    services_.ShowError(text);
  }
  SetCaption(std::string(ProductTitle()));
  title_.Build(Phrase(kPhraseReleaseDate), Phrase(kPhraseCreditLine), ShortTitle());
  // One step draws the first title frame before Image1 is shown; timer1 advances it later.
  title_.Step();
  Blit(image1_->Canvas(), 0, 0, title_.Picture());
  image1_->Canvas().SetHasAlpha(false);
  image1_->Show();
  image1_->Invalidate();
  Update();
  // The configuration document may give fresher addresses of the records and statistics
  // services.
  UpdateServiceAddresses();
  webSettings_ = LoadServiceConfig(*web_, options_, servicesOverride_.has_value());
  UpdateServiceAddresses();

  // 2. The club files.
  clubs_ = CheckClubFiles(paths_.AppDir);
  // From here on, CurrentClubFile and ComputerClubFile can report a file as writable.
  clubsChecked_ = true;
  // The local file first, then the network file: bad attributes only warn, a missing or
  // damaged file is named with its own message and closes the program.
  for (const ClubCheck* c : clubs_.Messages()) {
    switch (c->Status) {
      case ClubCheckStatus::BadAttributes:
        services_.ShowError(std::string(Phrase(kPhraseBadAttributesBefore)) + c->Path.string() +
                            std::string(Phrase(kPhraseBadAttributesAfter)));
        break;
      case ClubCheckStatus::Missing:
      case ClubCheckStatus::Incorrect:
        services_.ShowError(
            QuotedPathMessage(Phrase(c->Status == ClubCheckStatus::Missing ? kPhraseCantFindFile
                                                                           : kPhraseIncorrectFile),
                              c->Path));
        break;
      case ClubCheckStatus::Ok:
        break;
    }
  }
  // closing_ is set before Close, so CloseQuery asks no question and PaintBackground draws
  // nothing.
  if (clubs_.MustClose()) {
    closing_ = true;
    Close();
    return false;
  }
  // Russian club files switch the language to Russian whatever the options say, and the caption is
  // set again in that language.
  if (clubs_.Russian) {
    options_.Language = kLanguageRussian;
    SetLanguage(options_.Language);
    SetCaption(std::string(ProductTitle()));
  }
  ResetFontNames(options_);

  // 4. The options applied: cursors, hints, window colour, background and card pictures.
  UseOwnCursors(options_.RedCursor);
  Hints().color = Rgb(255, 0, 0);
  Hints().pauseMs = 250;
  Hints().hidePauseMs = 5000;
  SetColor(Rgb(192, 192, 192));
  // The first call always applies the preset to the table, because presetApplied_ is still false.
  ApplyWindowPreset();

  // 5. The start is reported (not by the "idd" edition) and the options are saved again.
  if (!clubs_.Idd) ReportStart(*web_, options_);
  // OptionsWritable from the club check is passed on, so SaveOptions decides whether the file may
  // be written.
  if (SaveOptions(paths_.OptionsFile(), options_, clubs_.OptionsWritable()) ==
      SaveOptionsStatus::Failed)
    services_.ShowError(std::string(Phrase(kPhraseCantSaveOptions)));

  // 6. The saved account logs in.
  AutoLogin(*web_, paths_.UserFile(), account_);

  // 7. The background music.
  PrepareMusic();
  // The title animation and the music watch begin only after every start-up message has been
  // shown.
  timer1_.SetInterval(20);
  timer1_.SetEnabled(true);
  timer2_.SetEnabled(true);
  return true;
}

void MainWindow::PrepareMusic() {
  // Every start writes the song afresh, whatever a killed run or another copy left there. When
  // the file cannot be replaced (another user's file in a shared folder), the song goes to a
  // folder of this user's own beside it.
  auto song = ProgramResources().Read(ResourceKind::RawData, "MidiSong");
  std::optional<fs::path> written;
  if (song) {
    const std::string_view bytes(reinterpret_cast<const char*>(song->data()), song->size());
    const fs::path wanted = paths_.MusicFile();
    const fs::path own =
        paths_.TempDir / ("meldora-" + std::to_string(::getuid())) / wanted.filename();
    // The wanted path is tried first. The fallback folder is made owner-only, and it is used only
    // if lstat shows a real directory owned by this user; lstat does not follow links, so a link
    // fails the S_ISDIR test.
    for (const fs::path& file : {wanted, own}) {
      std::error_code ec;
      if (file != wanted) {
        fs::create_directory(file.parent_path(), ec);
        fs::permissions(file.parent_path(), fs::perms::owner_all, fs::perm_options::replace, ec);
        struct stat st {};
        if (::lstat(file.parent_path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            st.st_uid != ::getuid())
          continue;
      }
      if (WriteFileAtomically(file, bytes) == WriteStatus::Ok) {
        written = file;
        break;
      }
    }
  }
  // Failure happens with no song resource or when both writes fail; musicPath_ then stays empty
  // and musicFileOurs_ stays false.
  if (!written) {
    services_.ShowError(std::string(Phrase(kPhraseCantCreateMusic)));
    return;
  }
  musicPath_ = *written;
  musicFileOurs_ = true;
  if (!services_.Audio) return;
  // The file is opened even with music off, so OnTimer2 can start it once MusicOn is set.
  if (OpenMusicFile(musicPath_) && options_.MusicOn) PlayMusic();
}

void MainWindow::ApplyWindowPreset() {
  // The full screen fills the work area less the window's decoration; the fixed sizes keep
  // their client position while they fit.
  placement_ = PlaceMainWindow(options_.WindowSize, DisplayWorkArea(this), WindowFrame(*this),
                               ScreenPosition());
  const WindowPreset& preset = placement_.Preset;
  // The table is resized only on the first call or when width, height or size choice changes.
  // preset_ is still replaced every time, so fields such as FillsWorkArea stay current.
  const bool changed = !presetApplied_ || preset.Width != preset_.Width ||
                       preset.Height != preset_.Height || preset.WindowSize != preset_.WindowSize;
  preset_ = preset;
  if (!changed) return;
  presetApplied_ = true;
  table_->ApplyWindowSize(preset_);
}

void MainWindow::CentreOnScreen() {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return;
  // Halves are rounded to even: a 1365-wide desktop with a 760-wide client gives 605/2 = 302.5,
  // placed at 302. If the display mode cannot be read, the window does not move.
  SetScreenPosition(RoundHalfEven((mode.w - ClientWidth()) / 2.0),
                    RoundHalfEven((mode.h - ClientHeight()) / 2.0));
}

void MainWindow::PaintBackground(Bitmap& canvas) {
  // Nothing is drawn on the title, during shutdown, or with Background 0. On the menu, still
  // pictures fill the places of the two animated images.
  if (TitleScreenOn() || closing_ || options_.Background == 0) return;
  const Bitmap& bg = table_->BackgroundPicture();
  if (bg.Empty()) return;
  Blit(canvas, 0, 0, bg);
  if (MenuScreenOn()) {
    const MenuLayout& l = menu_->Layout();
    for (int k = 0; k < 2; ++k) {
      if (const Bitmap* still = ProgramPicture(k == 0 ? "PngMenu1" : "PngMenu2"))
        BlitAlpha(canvas, l.Gifs[k].x, l.Gifs[k].y, *still);
    }
  }
}

// ---------------------------------------------------------------- screens

void MainWindow::LeaveTitle() {
  // A click before FirstPaint has run does nothing. Timer1 is paused so that no tick runs during
  // the full paint.
  if (!TitleScreenOn() || !started_ || closing_) return;
  timer1_.SetEnabled(false);
  screen_ = Screen::Menu;
  PaintMainMenu(false);
  timer1_.SetEnabled(true);
}

void MainWindow::PaintMainMenu(bool animate) {
  if (animate) {
    menu_->Tick(services_.Now());
    return;
  }
  // 1. The window at the preset's size, centred; the full screen fills the work area.
  ApplyWindowPreset();
  if (preset_.FillsWorkArea) {
    ApplyPlacement(*this, placement_);
  } else {
    // The window is resized only when its size differs, but it is centred on every full paint.
    if (ClientWidth() != preset_.Width || ClientHeight() != preset_.Height)
      SetClientSize(preset_.Width, preset_.Height);
    CentreOnScreen();
  }
  // 2. The main loop on 20 ms; the pop-up entries of a game off; the title's image gone.
  timer1_.SetInterval(20);
  PopupEntry(PopupItem::GeneralScore).Enabled = false;
  PopupEntry(PopupItem::ExitToMenu).Enabled = false;
  PopupEntry(PopupItem::ChangeName).Enabled = false;
  image1_->Hide();
  // 4. The background of the menu's design.
  if (options_.MainMenuDesign != options_.TableDesign)
    table_->LoadBackground(options_.MainMenuDesign == 1);
  table_->SetVisible(false);
  const TableScale scale = Scale();
  menu_->PaintFull({table_->BackgroundPicture(), scale, preset_.Width, preset_.Height,
                    ApplyFonts(options_, scale), CurrentClubFile().Path});
  menu_->ShowAccountIndicator(account_.AccountState);
  menu_->DrawClock(services_.Now());
  Invalidate();
  InvalidateAll();
  // Callers set screen_ already; setting it here covers direct calls such as the one after the
  // options window.
  screen_ = Screen::Menu;
}

void MainWindow::EnterTable() {
  // Timer1 stays disabled; the deal starts it again.
  timer1_.SetEnabled(false);
  menu_->SetVisible(false);
  image1_->Hide();
  screen_ = Screen::Table;
  if (services_.Audio) StopMusic();
  timer1_.SetInterval(200);
  Invalidate();
}

void MainWindow::EnterMenu() {
  timer1_.SetEnabled(false);
  if (table_) {
    table_->HideTurnPointers();
    table_->SetVisible(false);
  }
  // This stops OnTimer1's game branch.
  game_.Round.GameActive = false;
  if (Hooks.LeaveNetwork) Hooks.LeaveNetwork();
  // Every game ends the play for the global rating.
  if (account_.AccountState == 3) account_.AccountState = 2;
  screen_ = Screen::Menu;
  PaintMainMenu(false);
  timer1_.SetEnabled(true);
  // The music restarts only if it is on and the song file was opened.
  if (services_.Audio && options_.MusicOn && MusicOpen()) RestartMusic();
}

void MainWindow::QuitClick() {
  if (TitleScreenOn() || MenuScreenOn()) return;
  const std::string question = PhrasePair(kPhraseLeaveToMenuQuestion, kPhraseDataWillBeLost, "\n");
  if (!services_.AskYesNo(question)) return;
  // The hook writes the club file back before the table is cleared and the round is reset.
  if (Hooks.AbandonGame) Hooks.AbandonGame();
  meldora::AbandonGame(game_, *table_);
  game_.Round = RoundState{};
  EnterMenu();
}

// ---------------------------------------------------------------- the main loop

void MainWindow::OnTimer1() {
  // Each branch checks its own screen, so on the table only the game branch can run, and
  // tournament games are not ticked here.
  if (TitleScreenOn()) {
    title_.Step();
    Blit(image1_->Canvas(), 0, 0, title_.Picture());
    image1_->Invalidate();
  }
  if (MenuScreenOn()) {
    PaintMainMenu(true);
    if (Hooks.MenuTick) Hooks.MenuTick();
  }
  if (GameActive() && !TourGameOn()) {
    if (Hooks.GameTick)
      Hooks.GameTick();
    else
      tableScreen_->Tick();
  }
}

void MainWindow::OnTimer2() {
  if (!services_.Audio || !options_.MusicOn) return;
  // Every second, a song that has ended on the title or the menu is started again, which keeps the
  // music looping.
  if ((TitleScreenOn() || MenuScreenOn()) && MusicOpen() && !MusicPlaying()) RestartMusic();
}

// ---------------------------------------------------------------- commands

void MainWindow::Help() {
  Sound("WOpenFo");
  // English users are told the help is not translated, and the help opens anyway.
  if (options_.Language == kLanguageEnglish)
    services_.ShowMessage(std::string(Phrase(kPhraseHelpNotTranslated)));
  services_.OpenHelp(paths_.HelpFile());
}

void MainWindow::About() {
  Sound("WOpenFo");
  std::string text =
      std::string(ProductTitle()) + "\n" + kVersionText + "\n" +
      std::string(Phrase(kPhraseReleaseDate)) + "\n" + std::string(Phrase(kPhraseCreditLine)) +
      "\n\n" + std::string(Phrase(kPhraseAboutCards)) + "\n" +
      std::string(Phrase(kPhraseAboutMusic)) + "\n" + std::string(Phrase(kPhraseAboutFonts));
  services_.ShowAbout(std::string(Phrase(kPhraseAbout)), text);
}

// ---------------------------------------------------------------- shutdown

void MainWindow::CloseQuery(bool& canClose) {
  // The question is asked only during a game; No keeps the window open and leaves everything
  // running.
  const bool inGame = started_ && !closing_ && !TitleScreenOn() && !MenuScreenOn();
  if (inGame) {
    Sound("WOpenFo");
    if (!services_.AskYesNo(PhrasePair(kPhraseLeaveGameQuestion, kPhraseDataWillBeLost, " "))) {
      canClose = false;
      return;
    }
  }
  timer1_.SetEnabled(false);
  timer2_.SetEnabled(false);
  if (services_.Audio) {
    StopMusic();
    CloseMusic();
  }
  if (musicFileOurs_) {
    std::error_code ec;
    fs::remove(musicPath_, ec);
    musicFileOurs_ = false;
  }
  // Options are saved only when start-up got past the club check, so a closing before FirstPaint
  // keeps the file as it was.
  if (started_ && clubsChecked_) {
    if (SaveOptions(paths_.OptionsFile(), options_, clubs_.OptionsWritable()) ==
        SaveOptionsStatus::Failed)
      services_.ShowError(std::string(Phrase(kPhraseCantSaveOptions)));
  }
  // A game is abandoned only after the user chose Yes, and after the options have been saved.
  if (inGame && Hooks.AbandonGame) Hooks.AbandonGame();
  // Nothing is drawn while the window goes.
  closing_ = true;
}

}  // namespace meldora
