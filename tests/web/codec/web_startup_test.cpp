// The start-up steps that need the web: the configuration document, the start report and the
// automatic login.
#include "web/web_startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "fake_http.h"
#include "platform/file_io.h"
#include "storage/account_file.h"
#include "storage/service_cipher.h"

namespace meldora {
namespace {

// A value is the text after the key and "=" or ":" up to the next "#". With no "#" after it there
// is no value, but an empty one counts. An address is taken as plain http or https, or in its
// enciphered form once deciphered; a file address is refused even when enciphered.
TEST(ServiceConfig, ValuesAndAddresses) {
  EXPECT_EQ(ConfigValue("x WTGamesPatt=http://a/rec# y", "WTGamesPatt"), "http://a/rec");
  EXPECT_EQ(ConfigValue("StatPath:abc#", "StatPath"), "abc");
  EXPECT_EQ(ConfigValue("StatPath=#", "StatPath"), "");
  EXPECT_EQ(ConfigValue("StatPath=abc", "StatPath"), std::nullopt);  // no closing "#"
  EXPECT_EQ(ConfigValue("StatPath", "StatPath"), std::nullopt);
  EXPECT_EQ(ConfigValue("nothing", "StatPath"), std::nullopt);

  EXPECT_EQ(ConfigAddress("http://a.example/rec"), "http://a.example/rec");
  EXPECT_EQ(ConfigAddress("https://a.example/rec"), "https://a.example/rec");
  EXPECT_EQ(ConfigAddress(EncipherServiceAddress("http://b.example/st")), "http://b.example/st");
  EXPECT_EQ(ConfigAddress(EncipherServiceAddress("file:///etc/passwd")), std::nullopt);
  EXPECT_EQ(ConfigAddress("garbage"), std::nullopt);
  EXPECT_EQ(ConfigAddress(""), std::nullopt);
}

// Records comes only from the first document and Stats only from the second, as the two
// single-failure cases show. A missing document leaves both switches on. The pause words turn both
// off, and the records address is then expected to be absent even though one is given.
TEST(ServiceConfig, DocumentCases) {
  const std::string plain = "WTGamesPatt=http://r.example/records#\r\nStatPath=" +
                            EncipherServiceAddress("http://s.example/stats") + "#\r\n";
  struct Case {
    const char* what;
    std::optional<std::string> first, second;
    bool topTen, chat;
    std::optional<std::string> records, stats;
  } cases[] = {
      {"not fetched", std::nullopt, std::nullopt, true, true, std::nullopt, std::nullopt},
      {"both addresses", plain, plain, true, true, "http://r.example/records",
       "http://s.example/stats"},
      {"paused", "WTGamesPause CTGamesPause WTGamesPatt=http://r.example/x#", std::nullopt, false,
       false, std::nullopt, std::nullopt},
      {"no StatPath", "WTGamesPatt=http://r.example/x#", "WTGamesPatt=http://r.example/x#", true,
       true, "http://r.example/x", std::nullopt},
      {"second fetch failed", plain, std::nullopt, true, true, "http://r.example/records",
       std::nullopt},
      {"first fetch failed", std::nullopt, plain, true, true, std::nullopt,
       "http://s.example/stats"},
      {"value without #", "WTGamesPatt=http://r.example/x", "StatPath=http://s/x", true, true,
       std::nullopt, std::nullopt},
      {"bad value", "WTGamesPatt=nonsense#", "StatPath=zz#", true, true, std::nullopt,
       std::nullopt},
  };
  for (const Case& c : cases) {
    ServiceConfigResult r = ReadServiceConfig(c.first, c.second);
    EXPECT_EQ(r.Settings.WorldTopTenOn, c.topTen) << c.what;
    EXPECT_EQ(r.Settings.ChatOn, c.chat) << c.what;
    EXPECT_EQ(r.Records, c.records) << c.what;
    EXPECT_EQ(r.Stats, c.stats) << c.what;
  }
}

// With a base address the configuration is fetched twice from base plus "config.txt". Passing true
// leaves the options at their default service addresses while the settings are still read.
TEST(ServiceConfig, FetchedTwiceAndKeptOutOfTheOptionsUnderARunBase) {
  FakeHttp http;
  http.Answer = [](const HttpRequest&) {
    return std::string("WTGamesPatt=http://r.example/records# StatPath=http://s.example/stats#");
  };
  WebClient web(http, ResolveServiceAddresses("", "", std::string("http://club.test/")));
  Options o;
  ServiceSettings s = LoadServiceConfig(web, o, false);
  ASSERT_EQ(http.Requests.size(), 2u);
  EXPECT_EQ(http.Requests[0].Url, "http://club.test/config.txt");
  EXPECT_EQ(http.Requests[1].Url, "http://club.test/config.txt");
  EXPECT_TRUE(s.WorldTopTenOn);
  EXPECT_EQ(o.WorldRecordsService, "http://r.example/records");
  EXPECT_EQ(o.WorldService, "http://s.example/stats");
  Options kept;
  LoadServiceConfig(web, kept, true);
  EXPECT_EQ(kept.WorldRecordsService, DefaultWorldRecordsService());
  EXPECT_EQ(kept.WorldService, DefaultWorldService());
}

// The stats address is the second argument to the resolver. An installation is sent with stat2=1
// until a report succeeds, and with stat2=0 after that. A failed report before the first success
// keeps StatsReported false, so the next start counts it again.
TEST(StartReport, CountsTheInstallationUntilItSucceeds) {
  FakeHttp http;
  bool up = false;
  http.Answer = [&](const HttpRequest&) -> std::optional<std::string> {
    if (!up) return std::nullopt;
    return "$ok#";
  };
  WebClient web(http, ResolveServiceAddresses("", "http://s.test/stats", std::nullopt));
  Options o;
  o.StatsReported = false;
  ReportStart(web, o);
  EXPECT_FALSE(o.StatsReported);
  up = true;
  ReportStart(web, o);
  EXPECT_TRUE(o.StatsReported);
  ReportStart(web, o);
  ASSERT_EQ(http.Requests.size(), 3u);
  EXPECT_EQ(http.Requests[0].Url, "http://s.test/stats");
  EXPECT_EQ(http.Requests[0].Body, "gid=62&stat1=1&stat2=1");
  EXPECT_EQ(http.Requests[1].Body, "gid=62&stat1=1&stat2=1");
  EXPECT_EQ(http.Requests[2].Body, "gid=62&stat1=1&stat2=0");
  // A failed start report of a counted installation leaves it counted.
  up = false;
  ReportStart(web, o);
  EXPECT_TRUE(o.StatsReported);
}

// Each test gets its own directory from mkdtemp. The directory is removed with an error code so
// that a failed clean-up cannot throw from the destructor.
class AutoLoginTest : public ::testing::Test {
 protected:
  AutoLoginTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "meldora-web-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
  }
  ~AutoLoginTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
};

TEST_F(AutoLoginTest, LogsTheSavedMemberIn) {
  const auto file = dir_ / kUserFileName;
  // The password is stored scrambled. The request expects "p-w--x", so the login sends it with
  // '#', ' ' and '$' each turned into '-'. The fake answers only that exact body.
  ASSERT_EQ(WriteUserFile(file, {"Ann", ScramblePassword("p#w $x")}), WriteStatus::Ok);
  FakeHttp http;
  http.Answer = [](const HttpRequest& r) -> std::optional<std::string> {
    if (r.Body == "nick=Ann&pw=p-w--x&label0=0")
      return "ok$Krasnodar Russia 1-001 W a@b.c 01.02.2020 xxx xxx xxx 40 0 0$";
    return "no";
  };
  WebClient web(http, ResolveServiceAddresses("", "", std::string("http://club.test/")));
  AccountSession account;
  AutoLogin(web, file, account);
  ASSERT_EQ(http.Requests.size(), 1u);
  EXPECT_EQ(http.Requests[0].Url, "http://club.test/account");
  // State 2 follows a successful read. PwC holds the scrambled form of the password actually sent,
  // not of the one saved.
  EXPECT_EQ(account.AccountState, 2);
  EXPECT_TRUE(account.AccountFileSaved);
  EXPECT_EQ(account.User.Nick, "Ann");
  EXPECT_EQ(account.User.Pw, "p-w--x");
  EXPECT_EQ(account.User.PwC, ScramblePassword("p-w--x"));
  EXPECT_EQ(account.User.City, "Krasnodar");
  EXPECT_EQ(account.User.R04, 40);
}

TEST_F(AutoLoginTest, FailuresStaySignedOutWithoutAWord) {
  FakeHttp http;
  http.Answer = [](const HttpRequest&) { return std::string("no"); };
  WebClient web(http, ResolveServiceAddresses("", "", std::nullopt));
  AccountSession account;
  account.AccountState = 2;
  // No file, or a file whose first line is wrong: no request at all.
  AutoLogin(web, dir_ / kUserFileName, account);
  EXPECT_EQ(account.AccountState, 1);
  EXPECT_FALSE(account.AccountFileSaved);
  std::filesystem::create_directories(dir_);
  // The header reads "Qov User" instead of "Qov User File", so the file is rejected before any
  // request.
  ASSERT_EQ(WriteFileAtomically(dir_ / kUserFileName, "Qov User\r\nAnn\r\n00\r\n"),
            WriteStatus::Ok);
  AutoLogin(web, dir_ / kUserFileName, account);
  EXPECT_FALSE(account.AccountFileSaved);
  EXPECT_TRUE(http.Requests.empty());
  // The member unknown to the service: the file is there, the state stays 1.
  ASSERT_EQ(WriteUserFile(dir_ / kUserFileName, {"Ann", ScramblePassword("pw12")}),
            WriteStatus::Ok);
  // A valid file with a "no" reply costs one request. The state stays 1 while AccountFileSaved
  // reports the file as present.
  AutoLogin(web, dir_ / kUserFileName, account);
  EXPECT_EQ(http.Requests.size(), 1u);
  EXPECT_EQ(account.AccountState, 1);
  EXPECT_TRUE(account.AccountFileSaved);
}

TEST(UserFile, ScrambledPasswordAndPlace) {
  // The round trip must hold for an empty password, high bytes, "#", "$" and a long password.
  for (std::string pw : {std::string(), std::string("a"), std::string("pw12"),
                         std::string("\xE0\xE1\xE2 #$"), std::string(12, 'z')})
    EXPECT_EQ(UnscramblePassword(ScramblePassword(pw)), pw);
  EXPECT_NE(ScramblePassword("secret"), "secret");
  // The scrambled form uses only uppercase hexadecimal digits. An odd length ("0") or a non-hex
  // digit ("zz") fails to unscramble.
  EXPECT_EQ(ScramblePassword("secret").find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_FALSE(UnscramblePassword("0"));
  EXPECT_FALSE(UnscramblePassword("zz"));
  // The file is three CRLF-ended lines: header, nick and scrambled password. All three are needed
  // to parse it.
  EXPECT_EQ(FormatUserFile({"Ann", "0A1B"}), "Qov User File\r\nAnn\r\n0A1B\r\n");
  EXPECT_EQ(ParseUserFile("Qov User File\r\nAnn\r\n0A1B\r\n"), (UserFileLogin{"Ann", "0A1B"}));
  EXPECT_FALSE(ParseUserFile("Qov User File\r\nAnn\r\n"));
  // The file sits beside the program's directory, in its parent. A trailing slash changes nothing.
  EXPECT_EQ(UserFileFor("/games/Tavlo4"), "/games/QovUser.qov");
  EXPECT_EQ(UserFileFor("/games/Tavlo4/"), "/games/QovUser.qov");
  EXPECT_EQ(UserFileFor("/Tavlo4"), "/QovUser.qov");
  EXPECT_EQ(UserFileFor("/"), "/QovUser.qov");  // a program in the root keeps it there
}

}  // namespace
}  // namespace meldora
