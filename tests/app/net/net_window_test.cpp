// The windowed network game against a table with no window in the same process, over real
// sockets on loopback: the start dialog, the wait window, the table played through mouse
// clicks, chat both ways, and a broken game back at the menu with nothing booked.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../support/free_port.h"
#include "../game/table_player.h"
#include "../shell/shell_fixture.h"
#include "app/club_flow.h"
#include "app/net_flow.h"
#include "net/net_session.h"
#include "net/net_table.h"
#include "platform/form_hooks.h"
#include "platform/sockets.h"
#include "storage/history.h"
#include "ui/windows/password_window.h"
#include "ui/windows/wait_window.h"

namespace meldora {
namespace {

using testing::FreePort;

class NetWindowTest : public ShellTest {
 protected:
  ~NetWindowTest() override { FormTestHooks().modalShown = nullptr; }

  MainWindow& NetMenu() {
    ShipClubs();
    MainWindow& w = ToMenu();
    InstallClubFlow(w);
    InstallNetFlow(w);
    w.Opts().Multiplayer = true;
    w.Opts().FlyingCards = false;
    w.Opts().ServerPort = std::to_string(port);
    w.Menu().FillClubList(paths_.ClubNet());
    return w;
  }

  NetTable& Peer(bool host, int players = 2) {
    NetTableConfig c;
    c.Host = host;
    c.Port = port;
    c.Players = players;
    c.WaitSeconds = 100000;
    c.Name = host ? "Host" : "Joe";
    peer = std::make_unique<NetTable>(
        c, [this](const std::string& l) { peerOut.push_back(l); },
        [this](const std::string& l) { peerErr.push_back(l); });
    EXPECT_TRUE(peer->Start());
    return *peer;
  }

  // Lets the loop run (sockets, timers) until done() holds.
  bool RunUntil(const std::function<bool()>& done, int steps = 20000) {
    for (int i = 0; i < steps && !done(); ++i) session_.Advance(20);
    return done();
  }

  // The new player "Cleo" in the start dialog; a client types the server's address.
  void FillStartDialog(TFormPassword& f, bool client) {
    TypeNewPlayer(f, "Cleo", "x");
    if (client) {
      const Rect item = f.RadioServerClient.ItemRect(1);
      session_.ClickControlAt(f.RadioServerClient, item.x + 8, item.y + item.h / 2);
      f.EditIp.SetText("127.0.0.1");
    }
  }

  // Plays the local seat until the round is over.
  void PlayRound(MainWindow& w) {
    TablePlayer player(session_, w);
    const RoundState& r = player.Round();
    while (r.TurnState != Turn::RoundOver && !HasFatalFailure() && w.GameActive()) {
      ASSERT_TRUE(RunUntil([&] {
        return r.TurnState == TakeTurn(kLocalSeat) || r.TurnState == Turn::RoundOver ||
               !w.GameActive();
      }));
      if (r.TurnState == TakeTurn(kLocalSeat)) player.PlayTurn();
    }
  }

  int port = FreePort();
  std::unique_ptr<NetTable> peer;
  std::vector<std::string> peerOut, peerErr;
  std::vector<std::string> windows;
};

// Both machines agree on every seat's penalty, each seat named by its network seat.
void ExpectSamePenalties(const GameState& a, int roleA, const GameState& b, int roleB) {
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(a.Totals.SeatPenalty[LocalSeatOf(roleA, n)],
              b.Totals.SeatPenalty[LocalSeatOf(roleB, n)]);
  }
}

TEST_F(NetWindowTest, ClientJoinsPlaysARoundChatsAndSeesTheServerLeave) {
  MainWindow& w = NetMenu();
  NetTable& host = Peer(true, 2);
  FormTestHooks().modalShown = [&](Form& dlg) {
    windows.push_back(dlg.Name);
    if (auto* f = dynamic_cast<TFormPassword*>(&dlg)) {
      FillStartDialog(*f, true);
      session_.ClickControl(f->ButtonOk);
    }
    // The wait window closes by itself when the welcome comes.
  };
  const std::string net = ReadFile(paths_.ClubNet());
  session_.ClickControl(w.Menu().ClubButton(6));
  FormTestHooks().modalShown = nullptr;
  EXPECT_EQ(windows, (std::vector<std::string>{"TFormPassword", "TFormWait"}));
  ASSERT_EQ(w.CurrentScreen(), Screen::Table);
  EXPECT_EQ(w.Game().Setup.Kind, GameKind::Network);
  EXPECT_EQ(w.Game().Setup.NetRole, 2);
  EXPECT_EQ(w.Opts().ServerIp, "127.0.0.1");
  EXPECT_TRUE(w.Table().ChatImage().Visible());

  // The server deals and begins; the window's player plays its seat by clicks.
  ASSERT_TRUE(RunUntil([&] { return w.Game().Round.RoundPhase == Phase::Playing; }));
  EXPECT_TRUE(w.Table().ChatEdit().Enabled());
  EXPECT_EQ(w.Game().Totals.SeatNames[2], "Host");  // the server sits opposite
  PlayRound(w);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(w.Game().Round.TurnState, Turn::RoundOver);
  EXPECT_EQ(w.Game().Totals.SessionKon, 1);
  // Only the server deals the next round; nobody leaves before the fourth.
  EXPECT_FALSE(w.Table().Button7().Enabled());
  EXPECT_FALSE(w.Table().Button8().Enabled());
  ASSERT_TRUE(RunUntil([&] { return host.Game().Round.TurnState == Turn::RoundOver; }));
  ExpectSamePenalties(w.Game(), 2, host.Game(), 1);

  // Chat both ways: the window's line reaches the server, the server's shows in the colour
  // of network seat 1 at the client.
  session_.ClickControl(w.Table().ChatEdit());
  session_.Type(w, "hello");
  session_.PressKey(w, SDLK_RETURN);
  ASSERT_TRUE(RunUntil([&] {
    return std::find(peerOut.begin(), peerOut.end(), "chat seat 2: hello") != peerOut.end();
  }));
  EXPECT_EQ(w.Table().ChatLines()[0].Text, "hello");
  EXPECT_EQ(w.Table().ChatLines()[0].Colour, ChatSeatColour(2));
  host.Session().SendChat("welcome");
  ASSERT_TRUE(RunUntil([&] { return w.Table().ChatLines()[1].Text == "welcome"; }));
  EXPECT_EQ(w.Table().ChatLines()[1].Colour, ChatSeatColour(1));
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "WToMenK"), sounds.end());

  // The server stops (Ctrl-C) before the match is over: the window shows the message and
  // goes back to the menu; nothing is booked.
  host.Interrupt();
  ASSERT_TRUE(RunUntil([&] { return w.CurrentScreen() == Screen::Menu; }));
  EXPECT_EQ(errors, std::vector<std::string>{BrokenGameText()});
  EXPECT_FALSE(w.Table().ChatEdit().Enabled());
  EXPECT_EQ(ReadFile(paths_.ClubNet()), net);
  EXPECT_FALSE(std::filesystem::exists(paths_.AppDir / kHistoryFolder / HistoryFileName(1)));
}

TEST_F(NetWindowTest, ServerWaitsForAPlayerDealsAndItsLeavingBreaksTheClientsGame) {
  MainWindow& w = NetMenu();
  FormTestHooks().modalShown = [&](Form& dlg) {
    windows.push_back(dlg.Name);
    if (auto* f = dynamic_cast<TFormPassword*>(&dlg)) {
      FillStartDialog(*f, false);
      session_.ClickControl(f->ButtonOk);
    } else if (auto* wait = dynamic_cast<TFormWait*>(&dlg)) {
      EXPECT_FALSE(wait->Button1.Enabled());
      Peer(false);
      ASSERT_TRUE(RunUntil([&] { return wait->Button1.Enabled(); }));
      EXPECT_TRUE(wait->Label2.Visible());
      EXPECT_FALSE(wait->Label3.Visible());
      session_.ClickControl(wait->Button1);
    }
  };
  session_.ClickControl(w.Menu().ClubButton(6));
  FormTestHooks().modalShown = nullptr;
  EXPECT_EQ(windows, (std::vector<std::string>{"TFormPassword", "TFormWait"}));
  ASSERT_EQ(w.CurrentScreen(), Screen::Table);
  EXPECT_EQ(w.Game().Setup.NetRole, 1);
  ASSERT_TRUE(peer);
  // The first round is dealt at once; the client receives it.
  ASSERT_TRUE(RunUntil([&] { return peer->Game().Round.RoundPhase == Phase::Dealt; }));
  EXPECT_TRUE(w.Table().Button7().Enabled());
  TablePlayer player(session_, w);
  player.PressButton7();
  PlayRound(w);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(w.Game().Round.TurnState, Turn::RoundOver);
  ASSERT_TRUE(RunUntil([&] { return peer->Game().Round.TurnState == Turn::RoundOver; }));
  ExpectSamePenalties(w.Game(), 1, peer->Game(), 2);
  // "Next game" on the server after the first round, once the pause of three seconds is
  // over; the exit button waits for the fourth.
  EXPECT_TRUE(w.Game().Buttons.Enabled7);
  EXPECT_FALSE(w.Game().Buttons.Enabled8);
  EXPECT_FALSE(w.Table().Button7().Enabled());
  session_.Advance(2900);
  EXPECT_FALSE(w.Table().Button7().Enabled());
  session_.Advance(200);
  EXPECT_TRUE(w.Table().Button7().Enabled());
  EXPECT_FALSE(w.Table().Button8().Enabled());

  // Leaving by "Exit to menu" mid-match: the client's game is broken.
  answer = true;
  w.QuitClick();
  EXPECT_EQ(w.CurrentScreen(), Screen::Menu);
  ASSERT_TRUE(RunUntil([&] { return peer->Finished(); }));
  EXPECT_EQ(peer->ExitCode(), 1);
  ASSERT_TRUE(w.Hooks.NetworkSession());
  EXPECT_FALSE(w.Hooks.NetworkSession()->Active());
}

TEST_F(NetWindowTest, NoServerShowsNoGamesAndCancelKeepsTheDialog) {
  MainWindow& w = NetMenu();
  std::string firstLine;
  FormTestHooks().modalShown = [&](Form& dlg) {
    windows.push_back(dlg.Name);
    if (auto* f = dynamic_cast<TFormPassword*>(&dlg)) {
      FillStartDialog(*f, true);
      session_.ClickControl(f->ButtonOk);
      if (f->IsShown()) session_.ClickControl(f->ButtonCancel);
    } else if (auto* wait = dynamic_cast<TFormWait*>(&dlg)) {
      ASSERT_TRUE(
          RunUntil([&] { return wait->Label1.Caption() == "There are no accessible games"; }));
      firstLine = wait->Label1.Caption();
      session_.ClickControl(wait->Button2);
    }
  };
  session_.ClickControl(w.Menu().ClubButton(6));
  FormTestHooks().modalShown = nullptr;
  EXPECT_EQ(windows, (std::vector<std::string>{"TFormPassword", "TFormWait"}));
  EXPECT_EQ(firstLine, "There are no accessible games");
  EXPECT_EQ(w.CurrentScreen(), Screen::Menu);
  EXPECT_FALSE(w.GameActive());
}

TEST_F(NetWindowTest, PortInUseIsShownNotWaitedFor) {
  MainWindow& w = NetMenu();
  TcpServer busy;
  std::string error;
  ASSERT_TRUE(busy.Listen(
      port, [](std::unique_ptr<TcpConnection>) {}, &error))
      << error;
  FormTestHooks().modalShown = [&](Form& dlg) {
    windows.push_back(dlg.Name);
    if (auto* f = dynamic_cast<TFormPassword*>(&dlg)) {
      FillStartDialog(*f, false);
      session_.ClickControl(f->ButtonOk);
      if (f->IsShown()) session_.ClickControl(f->ButtonCancel);
    }
  };
  session_.ClickControl(w.Menu().ClubButton(6));
  FormTestHooks().modalShown = nullptr;
  EXPECT_EQ(windows, std::vector<std::string>{"TFormPassword"});  // no wait window
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Server connection error!"), std::string::npos);
  EXPECT_EQ(w.CurrentScreen(), Screen::Menu);
}

}  // namespace
}  // namespace meldora
