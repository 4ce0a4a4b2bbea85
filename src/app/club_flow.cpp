/*
 * Ties the club file to a game's life on one main window. A single ClubFlow, reached only through
 * the window's hooks, opens the login or network start window and remembers the member session and
 * the club file it is booked into. At the game's end it books the result into the history and the
 * club file, shows the end window or plays a sound, and returns to the menu. The session is the
 * shared state: Login and NetworkLogin set it, while Forget, Abandon and GameOver clear it. A
 * later end report for the same game therefore finds no session and only returns to the menu.
 */
#include "app/club_flow.h"

#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "app/main_window.h"
#include "game/scoring.h"
#include "net/net_session.h"
#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/text.h"
#include "platform/text_fields.h"
#include "storage/club_end_game.h"
#include "storage/club_login.h"
#include "storage/club_update.h"
#include "storage/history.h"
#include "ui/windows/count_window.h"
#include "ui/windows/end_game_window.h"
#include "ui/windows/history_window.h"
#include "ui/windows/password_window.h"
#include "ui/windows/top_ten_window.h"
#include "ui/windows/window_design.h"

namespace meldora {

// A role outside 1..4 falls back to 1. For each network seat 1..4 the name at the local seat
// LocalSeatOf maps it to is trimmed, and blank names and "PC" are dropped. A table of two people
// and two computer seats gives two names, in network seat order.
std::vector<std::string> HumanNames(const GameResult& result, int netRole) {
  const int role = netRole >= 1 && netRole <= 4 ? netRole : 1;
  std::vector<std::string> names;
  for (int netSeat = 1; netSeat <= 4; ++netSeat) {
    const std::string name(TrimRight(result.SeatNames[LocalSeatOf(role, netSeat)]));
    if (!name.empty() && name != "PC") names.push_back(name);
  }
  return names;
}

namespace {

// The club's state for one main window: who plays, from the login to the end of the game.
class ClubFlow {
 public:
  // env_ routes the windows' sounds, messages and notices back through the window's services. A
  // notice from it never carries a link.
  explicit ClubFlow(MainWindow& w)
      : w_(w),
        env_(
            w.Opts(), [this](std::string_view cue) { Sound(cue); },
            [this](const std::string& text) { w_.Services().ShowMessage(text); },
            [this](const std::string& a, const std::string& b) {
              w_.Services().ShowNotice(a, b, "");
            }) {}

  void Login(int index) {
    // With Multiplayer on but no network starter installed, the login falls through to the local
    // club.
    if (w_.Opts().Multiplayer && w_.Hooks.StartNetwork) return NetworkLogin(index);
    // A game against the computer is always the local club's, whatever "Multiplayer" says.
    const ClubFileRef club = w_.ComputerClubFile();
    // An unreadable club file has already been reported by Lines, and the login ends with nothing
    // changed.
    std::optional<ClubLines> lines = Lines(club);
    if (!lines) return;
    std::optional<MemberSession> session = ShowPasswordWindow(w_, *lines, index, env_);
    if (!session) return;
    // Session, club and network flag change only after the password window accepts, so a cancelled
    // login leaves them as they were.
    session_ = *session;
    club_ = club;
    network_ = false;
    // The options keep the name last entered.
    w_.Opts().PlayerName = std::string(TrimRight(session_->Name));
    // The options get the name as the club file holds it. The table gets it converted from CP1251
    // to UTF-8.
    w_.TableCtl().StartGame(PlayerStart{Cp1251ToUtf8(TrimRight(session_->Name)), session_->Rounds,
                                        session_->CycleScore, session_->Rating});
    // Only a local login enables the popup's change of name; the network path leaves that entry as
    // it is.
    w_.PopupEntry(PopupItem::ChangeName).Enabled = true;
  }

  // The start dialog of a network game; the game is booked into the network club file.
  void NetworkLogin(int index) {
    // Unlike Login, the current club file is used here, not the computer game's one.
    const ClubFileRef club = w_.CurrentClubFile();
    std::optional<ClubLines> lines = Lines(club);
    if (!lines) return;
    NetStartHooks hooks;
    hooks.InterfaceAddresses = [] { return LocalInterfaceAddresses(); };
    hooks.PublicAddress = [this] { return w_.Web().WebPublicAddress(); };
    // Returns false when no network starter is set at the moment the start window calls it.
    hooks.Start = [this](const NetStart& start) {
      return w_.Hooks.StartNetwork && w_.Hooks.StartNetwork(start);
    };
    std::optional<MemberSession> session = ShowNetStartWindow(w_, *lines, index, env_, hooks);
    if (!session) return;
    session_ = *session;
    club_ = club;
    network_ = true;
    w_.Opts().PlayerName = std::string(TrimRight(session_->Name));
    const PlayerStart player{Cp1251ToUtf8(TrimRight(session_->Name)), session_->Rounds,
                             session_->CycleScore, session_->Rating};
    // Without the hook no table opens, but the session stays set until GameOver or Forget clears
    // it.
    if (w_.Hooks.OpenNetworkTable) w_.Hooks.OpenNetworkTable(player);
  }

  // A broken network game: nothing of it is kept, the club file stays as it was.
  void Forget() { session_.reset(); }

  void TopTen() {
    std::optional<ClubLines> lines = Lines(w_.CurrentClubFile());
    if (lines) ShowTopTenWindow(w_, *lines, w_.Opts().Multiplayer, env_);
  }

  void History() { ShowHistoryWindow(w_, w_.Paths().AppDir / kHistoryFolder, env_); }

  void GeneralScore() {
    // Without a running game there are no totals to score, so nothing opens.
    if (!w_.GameActive()) return;
    ShowGeneralScoreWindow(w_, meldora::GeneralScore(w_.Game()),
                           TrimRight(w_.Game().Totals.PlayerName), env_);
  }

  void ChangeName() {
    if (!session_ || !w_.GameActive()) return;
    Sound("WOpenFo");
    // When the window is cancelled, the options and the totals keep the old name.
    if (!ShowChangeNameWindow(w_, club_, *session_, env_)) return;
    w_.Opts().PlayerName = std::string(TrimRight(session_->Name));
    GameTotals& t = w_.Game().Totals;
    t.PlayerName = Cp1251ToUtf8(TrimRight(session_->Name));
    // Seat entry 4 gets the same converted name as the totals' player name.
    t.SeatNames[4] = t.PlayerName;
  }

  // Leaving a running game without a result: the member who played leaves the club.
  void Abandon() {
    if (!session_) return;
    const int index = session_->MemberIndex;
    // The session ends before the checks below, so a tour game or a read-only club file still ends
    // it without touching the file.
    session_.reset();
    if (w_.TourGameOn()) return;
    const ClubFileRef club = club_;
    // Only places 1..5 are removed; any other index leaves the file alone.
    if (index < 1 || index > 5 || !club.Writable) return;
    // Only a failed write is reported; every other status is silent.
    if (RemoveMember(club, index) == ClubWriteStatus::Failed)
      w_.Services().ShowError(std::string(Phrase(kPhraseDiskWriteError)));
  }

  void GameOver(const GameResult& result) {
    if (!session_) {
      w_.EnterMenu();
      return;
    }
    // The copy lets the session be cleared before the saving, so no second report of this game is
    // booked.
    const MemberSession session = *session_;
    session_.reset();
    const bool network = network_;
    // A network record carries the human players' names joined for the history line; a local
    // record carries none.
    const EndGameRecord record =
        network
            ? BuildEndGameRecord(session, result.SessionKon, result.CycleScore, HistoryKind::Lan,
                                 JoinHistoryNames(HumanNames(result, w_.Game().Setup.NetRole)))
            : BuildEndGameRecord(session, result.SessionKon, result.CycleScore, HistoryKind::Local);
    const ClubFileRef club = club_;
    const EndGameSaved saved =
        SaveEndOfGame(record, session.MemberIndex, w_.Paths().AppDir / kHistoryFolder, club,
                      HistoryStampOf(std::time(nullptr)));
    if (saved.History == WriteHistoryStatus::Failed)
      w_.Services().ShowError(std::string(Phrase(kPhraseCantSaveHistory)));
    // The club error is only shown when the save actually tried to update the club file.
    if (saved.ClubUpdated && saved.Club.Status == ClubWriteStatus::Failed)
      w_.Services().ShowError(std::string(Phrase(kPhraseDiskWriteError)));
    // A complete cycle shows the end window with the top ten place from the club update. Otherwise
    // the sign of the cycle score picks a sound, and a score of 0 plays none.
    if (record.CycleComplete) {
      ShowEndGameWindow(w_, saved.Club.Outcome.TopTenPlace, result.TotalScore,
                        network ? EndGameMode::Lan : EndGameMode::Computer, env_);
    } else if (result.CycleScore > 0) {
      Sound("WKoGood");
    } else if (result.CycleScore < 0) {
      Sound("WKoBads");
    }
    w_.EnterMenu();
  }

 private:
  void Sound(std::string_view cue) {
    // Nothing plays when no sound service is set. The call never waits, and the option decides
    // whether it sounds.
    if (w_.Services().PlaySound) w_.Services().PlaySound(cue, false, w_.Opts().SoundOn);
  }

  std::optional<ClubLines> Lines(const ClubFileRef& club) {
    std::optional<ClubLines> lines = ReadClubFile(club.Path);
    // The error names the file's path in quotes; the empty optional tells the caller to stop.
    if (!lines) w_.Services().ShowError(QuotedPathMessage(Phrase(kPhraseIncorrectFile), club.Path));
    return lines;
  }

  MainWindow& w_;
  WindowEnv env_;
  // Set by a successful login. While it is empty, no game is counted for any member.
  std::optional<MemberSession> session_;
  ClubFileRef club_;      // the club file the session's game is booked into
  bool network_ = false;  // the session plays a network game
};

}  // namespace

void InstallClubFlow(MainWindow& window) {
  // Each hook lambda holds the shared pointer, so the flow lives as long as any of the window's
  // hooks does.
  auto flow = std::make_shared<ClubFlow>(window);
  MainWindow::HookSet& h = window.Hooks;
  h.Login = [flow](int index) { flow->Login(index); };
  h.TopTen = [flow] { flow->TopTen(); };
  h.History = [flow] { flow->History(); };
  h.GeneralScore = [flow] { flow->GeneralScore(); };
  h.ChangeName = [flow] { flow->ChangeName(); };
  h.AbandonGame = [flow] { flow->Abandon(); };
  h.ForgetGame = [flow] { flow->Forget(); };
  window.TableCtl().OnGameOver = [flow](const GameResult& result) { flow->GameOver(result); };
}

}  // namespace meldora
