// The club around a game: a member's login and password, the game counted for the member
// (one round to the end of a cycle or short of it), leaving early, and the club's windows.
#include "app/club_flow.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <typeinfo>

#include "../shell/shell_fixture.h"
#include "game/rating.h"
#include "platform/form_hooks.h"
#include "storage/club_end_game.h"
#include "storage/club_member.h"
#include "storage/club_update.h"
#include "storage/history.h"
#include "storage/options_file.h"
#include "table_player.h"
#include "ui/windows/count_window.h"
#include "ui/windows/end_game_window.h"
#include "ui/windows/history_window.h"
#include "ui/windows/password_window.h"
#include "ui/windows/top_ten_window.h"

namespace meldora {
namespace {

class ClubFlowTest : public ShellTest {
 protected:
  ~ClubFlowTest() override { FormTestHooks().modalShown = nullptr; }

  // A club with Anna (rounds, cycle score given) in place 1 and Boris in place 2.
  MainWindow& MenuWithMembers(int annaRounds, int annaCycle) {
    ShipClubs();
    ClubLines club = *ReadClubFile(paths_.ClubLocal());
    club[0] = BuildMemberLine("Anna", 2.5, annaRounds, annaCycle, EncodePassword("abc  "));
    club[1] = BuildMemberLine("Boris", 1.0, 40, 0, EncodePassword("b    "));
    EXPECT_EQ(WriteClubFile({paths_.ClubLocal(), true}, club), ClubWriteStatus::Saved);
    MainWindow& w = ToMenu();
    InstallClubFlow(w);
    w.Opts().FlyingCards = false;
    w.Game().Seed(7);
    w.Menu().FillClubList(paths_.ClubLocal());
    return w;
  }

  // Answers the windows that open: the password typed into the welcome window, the
  // end-of-game window closed with its outcome kept, any other window closed at once.
  void AnswerWindows(const std::string& password) {
    FormTestHooks().modalShown = [this, password](Form& dlg) {
      shown.push_back(typeid(dlg).name());
      if (auto* p = dynamic_cast<TFormPassword*>(&dlg)) {
        session_.ClickControl(p->EditPassword);
        session_.Type(*p, password);
        session_.ClickControl(p->ButtonOk);
        if (p->GetModalResult() == ModalResult::None) session_.ClickControl(p->ButtonCancel);
      } else if (auto* e = dynamic_cast<TFormEndGame*>(&dlg)) {
        outcome = e->Outcome();
        session_.ClickControl(e->Button1);
      } else if (auto* c = dynamic_cast<TFormCount*>(&dlg)) {
        roundsShown = c->Values[0].Caption();
        session_.ClickControl(c->Button1);
      } else if (auto* t = dynamic_cast<TFormTopTen*>(&dlg)) {
        session_.ClickControl(t->Button1);
      } else if (auto* h = dynamic_cast<TFHistory*>(&dlg)) {
        session_.ClickControl(h->Button1);
      }
    };
  }

  // Plays the round dealt to the end.
  void PlayRound(MainWindow& w) {
    TablePlayer player(session_, w);
    const RoundState& r = player.Round();
    player.PressButton7();
    while (r.TurnState != Turn::RoundOver && !::testing::Test::HasFatalFailure()) {
      ASSERT_TRUE(player.RunUntil(
          [&] { return r.TurnState == TakeTurn(kLocalSeat) || r.TurnState == Turn::RoundOver; }));
      if (r.TurnState == TakeTurn(kLocalSeat)) player.PlayTurn();
    }
  }

  std::vector<std::string> shown;
  std::optional<EndGameOutcome> outcome;
  std::string roundsShown;
};

TEST_F(ClubFlowTest, WrongPasswordStartsNoGame) {
  MainWindow& w = MenuWithMembers(5, 0);
  AnswerWindows("abd");
  session_.ClickControl(w.Menu().ClubButton(1));
  EXPECT_EQ(w.CurrentScreen(), Screen::Menu);
  EXPECT_FALSE(w.GameActive());
  EXPECT_NE(std::find(messages.begin(), messages.end(), "The incorrect password!"), messages.end());
}

// One round for Anna, then "Exit to menu": short of a cycle the club line keeps counting and
// a sound tells the sign of the score; the round that completes a cycle enters the top ten
// and opens the end-of-game window.
TEST_F(ClubFlowTest, OneRoundCountedForTheMember) {
  struct Case {
    int roundsBefore;
    bool cycleEnds;
  } cases[] = {{5, false}, {19, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roundsBefore);
    window_.reset();
    sounds.clear();
    outcome.reset();
    std::filesystem::remove_all(paths_.AppDir / kHistoryFolder);
    std::filesystem::remove(paths_.ClubLocal());
    MainWindow& w = MenuWithMembers(c.roundsBefore, 30);
    AnswerWindows("abc");
    session_.ClickControl(w.Menu().ClubButton(1));
    ASSERT_EQ(w.CurrentScreen(), Screen::Table);
    EXPECT_EQ(w.Game().Totals.KonNo, c.roundsBefore + 1);
    EXPECT_EQ(w.Game().Totals.StartScore, 30);

    PlayRound(w);
    if (HasFatalFailure()) return;
    w.Popup().Item(static_cast<std::size_t>(PopupItem::GeneralScore)).OnClick();
    EXPECT_EQ(roundsShown, std::to_string(c.roundsBefore + 1));
    EXPECT_EQ(w.Game().Buttons.Enabled7, !c.cycleEnds);
    const int score = w.Game().Totals.CycleScore;
    session_.ClickControl(w.Table().Button8());
    EXPECT_EQ(w.CurrentScreen(), Screen::Menu);

    ClubLines club = *ReadClubFile(paths_.ClubLocal());
    int line = 0;
    for (int k = 1; k <= 5; ++k)
      if (MemberName(club[k - 1]) == "Anna                ") line = k;
    const double rating = ClubRating(c.roundsBefore, 2.5, score, c.roundsBefore + 1);
    ASSERT_NE(line, 0) << "the club has room, Anna must stay";
    EXPECT_EQ(MemberRounds(club[line - 1]), c.roundsBefore + 1);
    EXPECT_DOUBLE_EQ(*MemberRating(club[line - 1]), rating);
    EXPECT_EQ(MemberCycleScore(club[line - 1]), c.cycleEnds ? 0 : 30 + score);
    EXPECT_EQ(MemberEncodedPassword(club[line - 1]), EncodePassword("abc  "));
    ASSERT_EQ(outcome.has_value(), c.cycleEnds);
    if (c.cycleEnds) {
      int place = 0;
      for (int k = 10; k >= 1; --k)
        if (MemberName(club[4 + k]) == "Anna                ") place = k;
      EXPECT_EQ(outcome->Lines[2], "Result: " + std::to_string(30 + score));
      EXPECT_EQ(outcome->Place.empty(), place == 0);
    } else if (score != 0) {
      EXPECT_NE(std::find(sounds.begin(), sounds.end(), score > 0 ? "WKoGood" : "WKoBads"),
                sounds.end());
    }
    const auto rows =
        HistoryGridRows(ReadFile(paths_.AppDir / kHistoryFolder / HistoryFileName(1)));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Player, "Anna");
    EXPECT_EQ(rows[0].Games, "1");
  }
}

TEST_F(ClubFlowTest, LeavingEarlyRemovesTheMember) {
  MainWindow& w = MenuWithMembers(5, 0);
  AnswerWindows("abc");
  session_.ClickControl(w.Menu().ClubButton(1));
  ASSERT_EQ(w.CurrentScreen(), Screen::Table);
  answer = true;
  w.QuitClick();
  EXPECT_EQ(w.CurrentScreen(), Screen::Menu);
  ClubLines club = *ReadClubFile(paths_.ClubLocal());
  EXPECT_EQ(MemberName(club[0]), "Boris               ");
  EXPECT_TRUE(IsEmptyMemberSlot(club[1]));
  EXPECT_FALSE(std::filesystem::exists(paths_.AppDir / kHistoryFolder / HistoryFileName(1)));
}

TEST_F(ClubFlowTest, ChangingTheNameDuringTheGame) {
  MainWindow& w = MenuWithMembers(5, 0);
  AnswerWindows("abc");
  session_.ClickControl(w.Menu().ClubButton(1));
  ASSERT_EQ(w.CurrentScreen(), Screen::Table);
  ASSERT_TRUE(w.PopupEntry(PopupItem::ChangeName).Enabled);
  FormTestHooks().modalShown = [this](Form& dlg) {
    auto& p = dynamic_cast<TFormPassword&>(dlg);
    p.EditName.SetText("");
    TypeNewPlayer(p, "Alma", "xy");
    session_.ClickControl(p.ButtonOk);
  };
  w.PopupEntry(PopupItem::ChangeName).OnClick();
  EXPECT_EQ(w.Game().Totals.SeatNames[4], "Alma");
  ClubLines club = *ReadClubFile(paths_.ClubLocal());
  EXPECT_EQ(MemberName(club[0]), "Alma                ");
  EXPECT_EQ(MemberEncodedPassword(club[0]), EncodePassword("xy   "));
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(messages.back().find("Alma"), std::string::npos);

  // The game then ends for the member under the new name.
  answer = true;
  w.QuitClick();
  club = *ReadClubFile(paths_.ClubLocal());
  EXPECT_EQ(MemberName(club[0]), "Boris               ");
}

TEST_F(ClubFlowTest, MenuOpensTopTenAndHistory) {
  MainWindow& w = MenuWithMembers(5, 0);
  AnswerWindows("");
  session_.ClickControl(w.Menu().Button9());
  session_.ClickControl(w.Menu().BHistory());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], typeid(TFormTopTen).name());
  EXPECT_EQ(shown[1], typeid(TFHistory).name());
  EXPECT_TRUE(notices.empty());
}

// With "Multiplayer" on, the club places cannot start a game against the computer: they show
// that network play is not there yet, and neither club file changes.
TEST_F(ClubFlowTest, MultiplayerClubPlacesShowTheNetworkNotice) {
  MainWindow& w = MenuWithMembers(5, 0);
  w.Opts().Multiplayer = true;
  AnswerWindows("abc");
  const std::string local = ReadFile(paths_.ClubLocal()), net = ReadFile(paths_.ClubNet());
  for (int k : {1, 6}) {
    SCOPED_TRACE(k);
    notices.clear();
    session_.ClickControl(w.Menu().ClubButton(k));
    EXPECT_EQ(w.CurrentScreen(), Screen::Menu);
    EXPECT_FALSE(w.GameActive());
    EXPECT_EQ(notices,
              std::vector<std::string>{"Network play is not available in this version yet.|"});
  }
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(ReadFile(paths_.ClubLocal()), local);
  EXPECT_EQ(ReadFile(paths_.ClubNet()), net);
}

// A game against the computer is booked into "Tavlo4.clb" even when "Multiplayer" was turned
// on meanwhile; the network club file never changes. The options keep the name entered.
TEST_F(ClubFlowTest, ComputerGamesAreBookedIntoTheLocalClub) {
  struct Case {
    const char* what;
    bool leaveEarly;
  } cases[] = {{"played to the end", false}, {"left early", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window_.reset();
    std::filesystem::remove(paths_.ClubLocal());
    std::filesystem::remove(paths_.ClubNet());
    std::filesystem::remove_all(paths_.AppDir / kHistoryFolder);
    std::filesystem::remove(paths_.OptionsFile());
    MainWindow& w = MenuWithMembers(5, 0);
    AnswerWindows("abc");
    session_.ClickControl(w.Menu().ClubButton(1));
    ASSERT_EQ(w.CurrentScreen(), Screen::Table);
    EXPECT_EQ(w.Opts().PlayerName, "Anna");
    const std::string local = ReadFile(paths_.ClubLocal()), net = ReadFile(paths_.ClubNet());
    w.Opts().Multiplayer = true;
    if (c.leaveEarly) {
      answer = true;
      w.QuitClick();
    } else {
      PlayRound(w);
      if (HasFatalFailure()) return;
      session_.ClickControl(w.Table().Button8());
    }
    ASSERT_EQ(w.CurrentScreen(), Screen::Menu);
    EXPECT_NE(ReadFile(paths_.ClubLocal()), local);
    EXPECT_EQ(ReadFile(paths_.ClubNet()), net);
    ClubLines club = *ReadClubFile(paths_.ClubLocal());
    const bool annaThere = MemberName(club[0]) == "Anna                " ||
                           MemberName(club[1]) == "Anna                ";
    EXPECT_EQ(annaThere, !c.leaveEarly);
    session_.CloseButton(w);
    session_.Process();
    EXPECT_EQ(LoadOptions(paths_.OptionsFile(), "Mr.X").PlayerName, "Anna");
  }
}

Table1<std::string, 4> Names(const char* a, const char* b, const char* c, const char* d) {
  Table1<std::string, 4> t;
  t[1] = a;
  t[2] = b;
  t[3] = c;
  t[4] = d;
  return t;
}

TEST(NetworkHistoryName, PeopleByNetworkSeat) {
  GameResult r;
  // A client at network seat 2: the server's player sits at local seat 2, seat 3 at local 3,
  // seat 4 (the computer) at local 1.
  r.SeatNames = Names("PC  ", "Serv", "Carl", "Anna");
  EXPECT_EQ(HumanNames(r, 2), (std::vector<std::string>{"Serv", "Anna", "Carl"}));
  // The server with one client: seats 3 and 4 are the computer's.
  r.SeatNames = Names("PC  ", "Bo  ", "PC  ", "Ann ");
  EXPECT_EQ(HumanNames(r, 1), (std::vector<std::string>{"Ann", "Bo"}));
  EXPECT_EQ(JoinHistoryNames(HumanNames(r, 1)), "Ann/Bo");
}

// With "Multiplayer" on and the network there, a club place opens the network start dialog
// for the network club; the game is booked into "Tavlo4.net" with the people's names in the
// history line, and the end-of-game window comes only when the member's rounds reach a
// multiple of 20.
TEST_F(ClubFlowTest, NetworkGamesAreBookedIntoTheNetworkClub) {
  struct Case {
    int roundsBefore;
    bool cycleEnds;
  } cases[] = {{12, false}, {16, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roundsBefore);
    window_.reset();
    outcome.reset();
    shown.clear();
    std::filesystem::remove(paths_.ClubLocal());
    std::filesystem::remove(paths_.ClubNet());
    std::filesystem::remove_all(paths_.AppDir / kHistoryFolder);
    ShipClubs();
    ClubLines netClub = *ReadClubFile(paths_.ClubNet());
    netClub[0] = BuildMemberLine("Anna", 2.5, c.roundsBefore, 9000, EncodePassword("abc  "));
    ASSERT_EQ(WriteClubFile({paths_.ClubNet(), true}, netClub), ClubWriteStatus::Saved);
    MainWindow& w = ToMenu();
    InstallClubFlow(w);
    w.Opts().Multiplayer = true;
    w.Opts().ServerPort = "4321";
    w.Menu().FillClubList(paths_.ClubNet());
    std::vector<NetStart> starts;
    std::optional<PlayerStart> opened;
    w.Hooks.StartNetwork = [&](const NetStart& start) {
      starts.push_back(start);
      return true;
    };
    w.Hooks.OpenNetworkTable = [&](const PlayerStart& player) {
      opened = player;
      w.TableCtl().StartGame(player);
      w.Game().Setup.Kind = GameKind::Network;
      w.Game().Setup.NetRole = 2;
    };
    AnswerWindows("abc");
    const std::string local = ReadFile(paths_.ClubLocal());
    session_.ClickControl(w.Menu().ClubButton(1));
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Role, 1);
    EXPECT_EQ(starts[0].Port, 4321);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Name, "Anna");
    EXPECT_EQ(opened->KonNo, c.roundsBefore);

    GameResult result;
    result.SessionKon = 4;
    result.CycleScore = 12;
    result.KonNo = c.roundsBefore + 4;
    result.TotalScore = 42;
    result.SeatNames = Names("PC  ", "Serv", "Carl", "Anna");
    w.TableCtl().OnGameOver(result);
    EXPECT_EQ(w.CurrentScreen(), Screen::Menu);
    EXPECT_EQ(ReadFile(paths_.ClubLocal()), local);
    netClub = *ReadClubFile(paths_.ClubNet());
    EXPECT_EQ(MemberName(netClub[0]), "Anna                ");
    EXPECT_EQ(MemberRounds(netClub[0]), c.roundsBefore + 4);
    EXPECT_EQ(outcome.has_value(), c.cycleEnds);
    // A cycle score far above the shipped ones takes the first place of the top ten.
    EXPECT_EQ(netClub[5].starts_with("Anna "), c.cycleEnds);
    const auto rows =
        HistoryGridRows(ReadFile(paths_.AppDir / kHistoryFolder / HistoryFileName(1)));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Player, "Serv/Anna/Carl");
    EXPECT_EQ(rows[0].Games, "4");
    EXPECT_EQ(rows[0].Kind, HistoryKind::Lan);
  }
}

// A broken network game books nothing.
TEST_F(ClubFlowTest, BrokenNetworkGameKeepsTheClubFile) {
  ShipClubs();
  MainWindow& w = ToMenu();
  InstallClubFlow(w);
  w.Opts().Multiplayer = true;
  w.Hooks.StartNetwork = [](const NetStart&) { return true; };
  w.Hooks.OpenNetworkTable = [&](const PlayerStart& player) { w.TableCtl().StartGame(player); };
  FormTestHooks().modalShown = [this](Form& dlg) {
    auto& p = dynamic_cast<TFormPassword&>(dlg);
    TypeNewPlayer(p, "Dan", "x");
    session_.ClickControl(p.ButtonOk);
  };
  session_.ClickControl(w.Menu().ClubButton(6));
  ASSERT_EQ(w.CurrentScreen(), Screen::Table);
  const std::string net = ReadFile(paths_.ClubNet());
  w.Hooks.ForgetGame();
  w.EnterMenu();
  w.TableCtl().OnGameOver(GameResult{});
  EXPECT_EQ(ReadFile(paths_.ClubNet()), net);
  EXPECT_FALSE(std::filesystem::exists(paths_.AppDir / kHistoryFolder / HistoryFileName(1)));
}

}  // namespace
}  // namespace meldora
