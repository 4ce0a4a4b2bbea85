#include "app/net_flow.h"

#include <memory>
#include <string>

#include "app/main_window.h"
#include "net/net_session.h"
#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/event_loop.h"
#include "platform/text.h"
#include "platform/text_fields.h"
#include "ui/windows/wait_window.h"
#include "ui/windows/window_design.h"

namespace meldora {
namespace {

class NetFlow final : public NetObserver {
 public:
  explicit NetFlow(MainWindow& w)
      : w_(w),
        env_(
            w.Opts(), [this](std::string_view cue) { Sound(cue); },
            [this](const std::string& text) { w_.Services().ShowMessage(text); }) {}

  NetSession* Session() { return session_.get(); }

  // "Ok" of the start dialog: serve or connect, then wait.
  bool Start(const NetStart& start) {
    if (!session_) session_ = std::make_unique<NetSession>(w_.Game(), w_.Table(), *this);
    const std::string name(TrimRight(start.Session.Name));
    const bool server = start.Role == 1;
    serveError_.clear();
    if (server) {
      if (!session_->StartServing(start.Port, Cp1251ToUtf8Name(name))) {
        w_.Services().ShowError(serveError_.empty() ? std::string(Phrase(kPhraseIncorrectPort))
                                                    : serveError_);
        return false;
      }
    } else {
      session_->Connect(start.Address, start.Port, Cp1251ToUtf8Name(name));
    }
    TFormWait wait(server, env_);
    wait.SetNetFail(!server);
    wait.OnCancel = [this] { session_->Cancel(); };
    wait.OnConfirm = [this] { session_->Confirm(); };
    wait.Prepare();
    wait_ = &wait;
    brokenWhileWaiting_ = false;
    // A session event may already have come (a refused connection is reported at once).
    if (session_->State().NetFail && !server) wait.SetNetFail(true);
    wait.ShowModal(&w_);
    wait_ = nullptr;
    if (brokenWhileWaiting_) {
      session_->Cancel();
      w_.Services().ShowError(BrokenGameText());
      return false;
    }
    if (!wait.StartConfirmed() || !session_->State().StartConfirmed) {
      session_->Cancel();
      return false;
    }
    return true;
  }

  // The dialog closed with the game to start: the table opens through the session.
  void OpenTable(const PlayerStart& player) {
    if (!session_) return;
    GameState& g = w_.Game();
    g.Setup = GameSetup{};
    g.FaceUpSwitch = false;
    TableView& table = w_.Table();
    table.OnChatSend = [this](const std::string& text) {
      if (session_) session_->SendChat(text);
    };
    // After a round the table pauses before its buttons take clicks (the server after every
    // round, a client after the fourth); messages and chat go on meanwhile.
    table.OnRoundEnded = [this](const RoundResult& result) {
      if (w_.Game().Setup.Kind != GameKind::Network || result.PauseMs <= 0) return;
      w_.Table().Button7().SetEnabled(false);
      w_.Table().Button8().SetEnabled(false);
      pause_.SetInterval(result.PauseMs);
      pause_.SetEnabled(true);
    };
    pause_.SetOnTimer([this] {
      pause_.SetEnabled(false);
      if (w_.CurrentScreen() == Screen::Table) w_.Table().UpdateButtons();
    });
    w_.TableCtl().SetEffects(&session_->Effects());
    w_.EnterTable();
    session_->OpenTable(player, w_.Opts().AceValue == 11 ? 11 : 1);
    table.EnableChat(!session_->State().AwaitDeal);
  }

  // Back to the menu from a network table: this machine's sockets close (a server left by a
  // broken game closes on the menu's next tick, once "abort" has gone out).
  void LeaveTable() {
    if (!session_ || session_->State().StopServing) return;
    session_->Leave();
  }

  void MenuTick() {
    if (session_) session_->MenuTick();
  }

  // ---- NetObserver ----
  void PlayerJoined(int networkSeat, std::string_view) override {
    if (wait_) wait_->PlayerJoined(networkSeat - 2);
  }
  void Welcomed(int) override {
    if (wait_) wait_->Welcome();
  }
  void NamesChanged() override {}
  void NoGame() override {
    if (wait_) wait_->SetNetFail(true);
  }
  void ServeFailed(std::string_view text) override { serveError_ = std::string(text); }
  void RoundDealt() override { w_.Table().EnableChat(true); }
  void ChatLine(int networkSeat, std::string_view text) override {
    const int own = session_ && session_->State().NetRole >= 2 ? session_->State().NetRole : 1;
    if (networkSeat != own) Sound("WToMenK");
    w_.Table().ShowChatLine(networkSeat, text);
  }
  void GameBroken(NetFailReason) override {
    w_.Table().EnableChat(false);
    if (wait_) {
      brokenWhileWaiting_ = true;
      wait_->Abandon();
      return;
    }
    // The message and the way back run after the socket event that broke the game.
    EventLoop::Current().Post([this] { BackToMenu(); });
  }

 private:
  void BackToMenu() {
    if (w_.Hooks.ForgetGame) w_.Hooks.ForgetGame();
    w_.Services().ShowError(BrokenGameText());
    w_.Table().HideTurnPointers();
    w_.Game().Round = RoundState{};
    w_.EnterMenu();
  }

  // The session takes the player's name as UTF-8.
  static std::string Cp1251ToUtf8Name(const std::string& name1251) {
    return Cp1251ToUtf8(name1251);
  }

  void Sound(std::string_view cue) {
    if (w_.Services().PlaySound) w_.Services().PlaySound(cue, false, w_.Opts().SoundOn);
  }

  MainWindow& w_;
  WindowEnv env_;
  std::unique_ptr<NetSession> session_;
  TFormWait* wait_ = nullptr;
  bool brokenWhileWaiting_ = false;
  std::string serveError_;
  Timer pause_{3000, false};  // the pause after a round
};

}  // namespace

void InstallNetFlow(MainWindow& window) {
  auto flow = std::make_shared<NetFlow>(window);
  MainWindow::HookSet& h = window.Hooks;
  h.StartNetwork = [flow](const NetStart& start) { return flow->Start(start); };
  h.OpenNetworkTable = [flow](const PlayerStart& player) { flow->OpenTable(player); };
  h.MenuTick = [flow] { flow->MenuTick(); };
  h.LeaveNetwork = [flow] { flow->LeaveTable(); };
  h.NetworkSession = [flow] { return flow->Session(); };
}

}  // namespace meldora
