// Start-up with the club's services behind a loopback responder: up, down, slow, answering
// garbage, never answering. The window always reaches its menu; what the services said ends
// up in the options file and the account state; the wait keeps the window painted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/account_flow.h"
#include "app/main_window.h"
#include "loopback_responder.h"
#include "platform/busy_wait.h"
#include "platform/cursor.h"
#include "platform/form_hooks.h"
#include "platform/testing/headless.h"
#include "storage/account_file.h"
#include "storage/club_shipped.h"
#include "storage/options_file.h"
#include "storage/service_cipher.h"

namespace meldora {
namespace {

using testing::Answer;
using testing::HttpReply;
using testing::LoopbackResponder;
using testing::ReceivedRequest;

std::string RequestLine(const ReceivedRequest& r) {
  return r.Head.substr(0, r.Head.find("\r\n"));
}

// A program folder "bin" inside a folder of its own, so that the user file lies beside it.
class WebStartupTest : public ::testing::Test {
 protected:
  WebStartupTest() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "meldora-web-app-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    paths_.AppDir = dir_ / "bin";
    paths_.TempDir = dir_ / "tmp";
    std::filesystem::create_directories(paths_.AppDir);
    std::filesystem::create_directories(paths_.TempDir);
    ShipClubFile(paths_.ClubLocal(), false);
    ShipClubFile(paths_.ClubNet(), true);
  }
  ~WebStartupTest() override {
    window_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void SaveLogin(const std::string& nick, const std::string& pw) {
    ASSERT_EQ(WriteUserFile(paths_.UserFile(), {nick, ScramblePassword(pw)}), WriteStatus::Ok);
  }

  // Starts the window against the services under base and goes on to the menu.
  MainWindow& StartAgainst(const std::string& base,
                           const std::function<void(MainWindow&)>& beforeStart = {}) {
    AppServices s;
    s.Audio = false;
    s.ShowError = [this](const std::string& t) { shown.push_back(t); };
    s.ShowMessage = s.ShowError;
    s.AskYesNo = [this](const std::string& t) {
      shown.push_back(t);
      return true;
    };
    s.ShowNotice = [this](const std::string& a, const std::string& b, const std::string&) {
      shown.push_back(a + b);
    };
    s.ShowAbout = [](const std::string&, const std::string&) {};
    s.OpenHelp = [](const std::filesystem::path&) { return true; };
    s.Now = [] { return LocalTime{}; };
    s.PlaySound = [](std::string_view, bool, bool) {};
    s.Http = MakeWebHttpClient();
    window_ = std::make_unique<MainWindow>(paths_, session_.Clock(), s);
    window_->SetServicesOverride(NormaliseServicesBase(base));
    if (beforeStart) beforeStart(*window_);
    window_->Show();
    started_ = window_->FirstPaint();
    session_.Process();
    session_.ClickControl(window_->Image1());
    session_.Process();
    return *window_;
  }

  Options SavedOptions() { return LoadOptions(paths_.OptionsFile(), "Mr.X"); }

  meldora::testing::HeadlessSession session_;
  std::filesystem::path dir_;
  AppPaths paths_;
  std::unique_ptr<MainWindow> window_;
  bool started_ = false;
  std::vector<std::string> shown;
};

// The reference behaviour of a club that knows the member "Ann" with the password "pw12".
Answer Club(const ReceivedRequest& r) {
  const std::string line = RequestLine(r);
  if (line.starts_with("GET /config.txt "))
    return {
        HttpReply("WTGamesPause\r\nWTGamesPatt=http://elsewhere.example/records#\r\n"
                  "StatPath=http://elsewhere.example/stats#\r\n")};
  if (line.starts_with("POST /stats ")) return {HttpReply("$ok#")};
  if (line.starts_with("POST /account ") && r.Body == "nick=Ann&pw=pw12&label0=0")
    return {HttpReply("ok$Krasnodar Russia 1-001 W ann@mail.ru 13.12.2026 xxx xxx xxx 75 0 0$")};
  return {HttpReply("no")};
}

TEST_F(WebStartupTest, AClubThatAnswers) {
  SaveLogin("Ann", "pw12");
  LoopbackResponder club(Club);
  MainWindow& w = StartAgainst(club.Base());
  ASSERT_TRUE(started_);
  EXPECT_TRUE(w.MenuScreenOn());
  EXPECT_TRUE(shown.empty());
  // The configuration document, twice; the start report of a new installation; the login.
  auto got = club.Received();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(RequestLine(got[0]), "GET /config.txt HTTP/1.1");
  EXPECT_EQ(RequestLine(got[1]), "GET /config.txt HTTP/1.1");
  EXPECT_EQ(RequestLine(got[2]), "POST /stats HTTP/1.1");
  EXPECT_EQ(got[2].Body, "gid=62&stat1=1&stat2=1");
  EXPECT_EQ(RequestLine(got[3]), "POST /account HTTP/1.1");
  for (const auto& r : got) EXPECT_TRUE(r.HasHeader("User-Agent: BnlAjpzUyjoge"));
  EXPECT_FALSE(w.WebSettings().WorldTopTenOn);
  EXPECT_TRUE(w.WebSettings().ChatOn);
  EXPECT_EQ(w.Account().AccountState, 2);
  EXPECT_TRUE(w.Account().AccountFileSaved);
  EXPECT_EQ(w.Account().User.City, "Krasnodar");
  EXPECT_EQ(w.Account().User.R04, 75);
  // The installation is counted; the run's base and the document's addresses stay out of the
  // options file.
  Options saved = SavedOptions();
  EXPECT_TRUE(saved.StatsReported);
  EXPECT_FALSE(saved.StatsSent);
  EXPECT_EQ(saved.WorldRecordsService, DefaultWorldRecordsService());
  EXPECT_EQ(saved.WorldService, DefaultWorldService());
  std::ifstream in(paths_.OptionsFile(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.find("127.0.0.1:" + std::to_string(club.Port())), std::string::npos);
  // Every later request goes to the same club.
  EXPECT_EQ(w.Web().Addresses().Records, club.Base() + "records");
  EXPECT_EQ(w.Web().Addresses().Stats, club.Base() + "stats");
}

TEST_F(WebStartupTest, TheIddEditionDoesNotReport) {
  std::filesystem::remove(paths_.ClubLocal());
  ClubLines lines = ShippedClubLines(false);
  lines[16].replace(6, 3, "idd");
  RenewClubChecksum(lines);
  std::ofstream(paths_.ClubLocal(), std::ios::binary) << FormatClubFile(lines);
  LoopbackResponder club(Club);
  MainWindow& w = StartAgainst(club.Base());
  ASSERT_TRUE(started_);
  EXPECT_TRUE(w.MenuScreenOn());
  for (const auto& r : club.Received())
    EXPECT_FALSE(RequestLine(r).starts_with("POST /stats")) << RequestLine(r);
  EXPECT_EQ(club.Received().size(), 2u);  // the document twice; no user file, no login
}

TEST_F(WebStartupTest, ServicesThatFailStillReachTheMenu) {
  struct Case {
    const char* what;
    std::function<Answer(const ReceivedRequest&)> answer;
  } cases[] = {
      {"garbage",
       [](const ReceivedRequest&) { return Answer{"\x16\x03\x01 not http at all\r\n\r\n"}; }},
      {"errors", [](const ReceivedRequest&) { return Answer{HttpReply("ok$1$", 503)}; }},
      {"nonsense",
       [](const ReceivedRequest&) { return Answer{HttpReply("<html>$ nothing*</html>")}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveLogin("Ann", "pw12");
    std::filesystem::remove(paths_.OptionsFile());
    LoopbackResponder club(c.answer);
    MainWindow& w = StartAgainst(club.Base());
    ASSERT_TRUE(started_);
    EXPECT_TRUE(w.MenuScreenOn());
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(club.Received().size(), 4u);  // each request once: nothing is retried
    EXPECT_TRUE(w.WebSettings().WorldTopTenOn);
    EXPECT_EQ(w.Account().AccountState, 1);
    EXPECT_TRUE(w.Account().AccountFileSaved);
    EXPECT_FALSE(SavedOptions().StatsReported);
    window_.reset();
  }
}

TEST_F(WebStartupTest, NothingListening) {
  SaveLogin("Ann", "pw12");
  MainWindow& w = StartAgainst("http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/");
  ASSERT_TRUE(started_);
  EXPECT_TRUE(w.MenuScreenOn());
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(w.Account().AccountState, 1);
  EXPECT_FALSE(w.WebWaitMark().Visible());
}

TEST_F(WebStartupTest, AHostThatNeverAnswersCostsItsConnectTimeOuts) {
  SaveLogin("Ann", "pw12");
  testing::SilentHost host;
  MainWindow& w = StartAgainst(host.Base());
  ASSERT_TRUE(started_);
  EXPECT_TRUE(w.MenuScreenOn());
  EXPECT_EQ(w.Account().AccountState, 1);
  EXPECT_FALSE(w.WebWaitMark().Visible());
}

TEST_F(WebStartupTest, ASlowClubLogsInWhileTheQuickServicesGiveUp) {
  SaveLogin("Ann", "pw12");
  LoopbackResponder club([](const ReceivedRequest& r) {
    Answer a = Club(r);
    a.DelayMs = 5000;
    return a;
  });
  // Watch the wait: the mark shows from half a second on, the cursor is the wait cursor.
  bool markShown = false, waitCursor = true;
  MainWindow& w = StartAgainst(club.Base(), [&](MainWindow& window) {
    BusyWait::SetIndicator([&](bool visible, std::int64_t elapsed) {
      if (visible) {
        markShown = true;
        waitCursor = waitCursor && CurrentCursorShape() == CursorKind::Wait &&
                     elapsed >= BusyWait::kIndicatorDelayMs;
      }
      window.WebWaitMark().Update(visible, elapsed);
    });
  });
  ASSERT_TRUE(started_);
  EXPECT_TRUE(w.MenuScreenOn());
  EXPECT_TRUE(markShown);
  EXPECT_TRUE(waitCursor);
  EXPECT_NE(CurrentCursorShape(), CursorKind::Wait);
  // The document and the start report wait 3000 ms for a byte; the login waits its turn.
  EXPECT_TRUE(w.WebSettings().WorldTopTenOn);
  EXPECT_FALSE(SavedOptions().StatsReported);
  EXPECT_EQ(w.Account().AccountState, 2);
  BusyWait::SetIndicator({});
}

TEST_F(WebStartupTest, TheWaitMarkShowsOnTheWindowDuringALongRequest) {
  LoopbackResponder club([](const ReceivedRequest& r) {
    if (RequestLine(r).starts_with("POST /account")) {
      Answer a{HttpReply("ok$57")};
      a.DelayMs = 900;
      return a;
    }
    return Club(r);
  });
  MainWindow& w = StartAgainst(club.Base());
  ASSERT_TRUE(started_);
  bool sawMark = false;
  BusyWait::SetIndicator([&](bool visible, std::int64_t elapsed) {
    w.WebWaitMark().Update(visible, elapsed);
    if (visible) sawMark = sawMark || w.WebWaitMark().Visible();
  });
  EXPECT_EQ(w.Web().WebMemberCount(), 57);
  EXPECT_TRUE(sawMark);
  EXPECT_FALSE(w.WebWaitMark().Visible());
  BusyWait::SetIndicator({});
}

// The menu's account image shows the state after the automatic login; it opens the account
// window, and signing out there turns the indicator red.
TEST_F(WebStartupTest, TheAccountImageOnTheMenu) {
  SaveLogin("Ann", "pw12");
  LoopbackResponder club(Club);
  MainWindow& w = StartAgainst(club.Base(), [](MainWindow& m) { InstallAccountFlow(m); });
  ASSERT_TRUE(started_);
  ASSERT_EQ(w.Account().AccountState, 2);
  EXPECT_TRUE(w.Menu().ImAc().Visible());
  EXPECT_EQ(w.Menu().ImAc().Hint, "You are logged in to your account!");
  int shown = 0;
  FormTestHooks().modalShown = [&](Form& f) {
    auto* account = dynamic_cast<TFAcc1*>(&f);
    if (!account) return;
    ++shown;
    EXPECT_EQ(account->EditNick.Text(), "Ann");
    EXPECT_EQ(account->EditDate.Text(), "13.12.2026");
    account->LoginOrSignOut();
    account->Close();
  };
  session_.ClickControl(w.Menu().ImAc());
  FormTestHooks().modalShown = nullptr;
  session_.Process();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(w.Account().AccountState, 1);
  EXPECT_EQ(w.Menu().ImAc().Hint, "You are not logged in to your account!");
  EXPECT_TRUE(w.MenuScreenOn());
}

}  // namespace
}  // namespace meldora
