// The game's web client against the club server on loopback: every request of the account,
// records and statistics services, the photos, the configuration document, the address service
// and a library download, each answered in the form the client reads.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "server_fixture.h"
#include "web/curl_http_client.h"
#include "web/web_client.h"
#include "web/web_startup.h"

namespace meldora::server::testing {
namespace {

namespace fs = std::filesystem;

// Starts the club server with a downloads folder holding one library, then points a curl-backed
// WebClient at it. The tests check the values the client parses from each reply.
class ClientRoundTrip : public ServerFixture {
 protected:
  void SetUp() override {
    downloads_ = fs::temp_directory_path() / ("meldora-rt-" + std::to_string(::getpid()));
    fs::create_directories(downloads_);
    // The 70000 bytes written here are the size DocumentsAddressAndDownloads checks after
    // downloading.
    std::ofstream(downloads_ / "QovCards06A.dll", std::ios::binary) << std::string(70000, 'L');
    HttpOptions http;
    http.downloadsDir = downloads_.string();
    // The port is known only once the server runs, so base_ is built after Start. The trailing '/'
    // lets the service paths be appended directly.
    Start({}, http);
    base_ = "http://127.0.0.1:" + std::to_string(server_->port()) + "/";
    curl_ = std::make_unique<meldora::CurlHttpClient>();
    // The account service sits at the root, and records and statistics under their own paths. The
    // configuration test expects these same addresses back.
    web_ = std::make_unique<meldora::WebClient>(
        *curl_, meldora::ServiceAddresses{base_, base_ + "records", base_ + "stats"});
  }
  void TearDown() override {
    // The client's kept-alive connection goes first, so the server need not wait it out.
    web_.reset();
    curl_.reset();
    ServerFixture::TearDown();
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    fs::remove_all(downloads_, ec);
  }

  meldora::TQovUser Member(const std::string& nick, const std::string& pw,
                           const std::string& city) {
    meldora::TQovUser user;
    user.Nick = nick;
    user.Pw = pw;
    user.City = city;
    // Like Krasnodar, Lebanon contains "no", the service's refusal word. Reading it back checks
    // that such a field stays a field in the parsed reply.
    user.Country1 = "Lebanon";
    user.Country2 = "2-026";
    user.Sex = 'W';
    user.EMail = "me@example.org";
    user.DateR = "13.12.2026";
    user.R01 = user.R02 = user.R03 = "xxx";
    return user;
  }

  fs::path downloads_;
  std::string base_;
  std::unique_ptr<meldora::CurlHttpClient> curl_;
  std::unique_ptr<meldora::WebClient> web_;
};

TEST_F(ClientRoundTrip, AccountRequests) {
  auto& web = *web_;
  // Registration answers 0 for a new member, 1 for a nick already taken, and 2 for a nick the
  // server refuses, here one with a space.
  EXPECT_EQ(web.WebRegisterUser(Member("Alice", "secret1", "Krasnodar")), 0);
  EXPECT_EQ(web.WebRegisterUser(Member("Alice", "other12", "Omsk")), 1);
  EXPECT_EQ(web.WebRegisterUser(Member("Bad Nick", "secret1", "Omsk")), 2);
  EXPECT_EQ(web.WebRegisterUser(Member("Bob", "secret2", "Omsk")), 0);
  EXPECT_EQ(web.WebMemberCount(), 2);
  now_ += 3601;  // the logins of the registrations are over

  meldora::TQovUser read;
  ASSERT_TRUE(web.WebReadUser("Alice", "secret1", read));  // "no" in Krasnodar and Lebanon
  EXPECT_EQ(read.City, "Krasnodar");
  EXPECT_EQ(read.Country1, "Lebanon");
  EXPECT_EQ(read.Country2, "2-026");
  EXPECT_EQ(read.Sex, 'W');
  EXPECT_EQ(read.EMail, "me@example.org");
  EXPECT_EQ(read.DateR, "13.12.2026");
  EXPECT_EQ(read.R04, 0);
  EXPECT_FALSE(web.WebReadUser("Alice", "wrong12", read));

  meldora::TQovGame game;
  ASSERT_TRUE(web.WebReadGameStats("Alice", "secret1", game));
  EXPECT_EQ(game.Kon, 0);
  game.Kon = 20;
  game.Rating = -1.6;
  game.Best = 120;
  game.Sessions = 0;
  game.KonL = 0;
  game.Score = 0;
  EXPECT_TRUE(web.WebSaveGameStats("Alice", "secret1", game));
  meldora::TQovGame again;
  ASSERT_TRUE(web.WebReadGameStats("Alice", "secret1", again));
  EXPECT_EQ(again.Kon, 20);
  EXPECT_DOUBLE_EQ(again.Rating, -1.6);
  EXPECT_EQ(again.Best, 120);
  game.Rating = 0.000001;  // sent as "0"
  game.Kon = 24;
  EXPECT_TRUE(web.WebSaveGameStats("Alice", "secret1", game));

  meldora::TopRating top;
  ASSERT_TRUE(web.WebReadTopRating(top));
  EXPECT_EQ(top[0].Nick, "Alice");
  EXPECT_EQ(top[0].City, "Krasnodar");
  EXPECT_EQ(top[0].Country, "2-026");
  EXPECT_EQ(top[0].Sex, 'W');
  EXPECT_EQ(top[1].Nick, "");
  EXPECT_EQ(web.WebPlaceByRating(0), 1);

  meldora::TInfo14 info;
  info.Name1 = "Alice";
  // The &, =, % and + characters must survive form encoding both ways for the read-back to compare
  // equal.
  info.About = "Tea & cards = 100% fun + more";
  info.YouTube = "y";
  EXPECT_TRUE(web.WebSaveInfo("Alice", info));  // Alice proved her password last
  meldora::TInfo14 infoRead;
  ASSERT_TRUE(web.WebReadInfo("Alice", infoRead));
  EXPECT_EQ(infoRead, info);
  // Bob's only login, at registration, is over an hour old, so his information cannot be saved.
  EXPECT_FALSE(web.WebSaveInfo("Bob", info));

  std::string photo = FakeJpeg(200, 250);
  // A wrong password stores nothing, so no photo can be fetched afterwards.
  EXPECT_FALSE(web.WebUploadPhoto("Alice", "wrong12", photo));
  EXPECT_FALSE(web.WebGetPhoto("Alice"));
  EXPECT_TRUE(web.WebUploadPhoto("Alice", "secret1", photo));
  EXPECT_EQ(web.WebGetPhoto("Alice"), photo);

  // A transfer as the Qovs page makes it.
  ASSERT_TRUE(club_->Credit("Alice", 100, nullptr));
  // The credit made directly in the club shows up in the R04 field of the user read.
  ASSERT_TRUE(web.WebReadUser("Alice", "secret1", read));
  EXPECT_EQ(read.R04, 100);
  EXPECT_EQ(web.WebReadBalance("Alice"), 100);
  // Like the Qovs page, this credits the receiver before debiting the sender.
  EXPECT_TRUE(web.WebSaveBalance("Bob", 30));
  EXPECT_TRUE(web.WebSaveBalance("Alice", -30));
  EXPECT_EQ(web.WebReadBalance("Alice"), 70);
  EXPECT_EQ(web.WebReadBalance("Bob"), 30);
  EXPECT_FALSE(web.WebSaveBalance("Nobody", 5));
  EXPECT_FALSE(web.WebReadBalance("Nobody"));
  // A transfer only moves Qovs, so the club total stays at the credited 100.
  EXPECT_EQ(club_->TotalBalance(), 100);
}

TEST_F(ClientRoundTrip, AccountListRewardOnce) {
  auto& web = *web_;
  ASSERT_EQ(web.WebRegisterUser(Member("Alice", "secret1", "Omsk")), 0);
  meldora::TQovGame game;
  // 20 rounds with one session saved complete a cycle, which opens one reward on the account list.
  game.Kon = 20;
  game.Sessions = 1;
  ASSERT_TRUE(web.WebSaveGameStats("Alice", "secret1", game));
  meldora::TQovRecord entry;
  entry.Nick = "Alice";
  entry.City = "Omsk";
  entry.Country = "Lebanon";
  entry.Score = 140;
  entry.R07 = "W";
  entry.R08 = "5.7f";
  entry.R09 = "#";
  entry.R10 = "#";
  EXPECT_EQ(web.WebSaveRecord(meldora::kAccountList, entry), 1);
  EXPECT_TRUE(web.WebSaveBalance("Alice", 25));
  EXPECT_FALSE(web.WebSaveBalance("Alice", 25));
  // Once the reward has been taken, the same entry is refused with -1.
  EXPECT_EQ(web.WebSaveRecord(meldora::kAccountList, entry), -1);
  EXPECT_EQ(web.WebReadBalance("Alice"), 25);
}

TEST_F(ClientRoundTrip, RecordsAndStatistics) {
  auto& web = *web_;
  meldora::TQovRecord entry;
  entry.Nick = "Incognito";
  entry.City = "Moscow";
  entry.Country = "1-001";
  entry.R07 = "M";
  entry.R08 = "5.7f";
  entry.R09 = "#";
  entry.R10 = "#";
  for (int score : {100, 300, 200}) {
    entry.Score = score;
    EXPECT_GT(web.WebSaveRecord(meldora::kWindowsList, entry), 0);
  }
  entry.Nick = "Zed";
  entry.City = "\xCE\xEC\xF1\xEA";  // a Cyrillic city
  entry.Score = 250;
  // 250 lands between 300 and 200, so the new entry takes place 2.
  EXPECT_EQ(web.WebSaveRecord(meldora::kWindowsList, entry), 2);
  EXPECT_EQ(web.WebRecordCount(meldora::kWindowsList), 4);
  meldora::RecordList rows;
  ASSERT_TRUE(web.WebReadRecords(meldora::kWindowsList, rows));
  EXPECT_EQ(rows[0].Score, 300);
  EXPECT_EQ(rows[1].Nick, "Zed");
  EXPECT_EQ(rows[1].City, "\xCE\xEC\xF1\xEA");
  EXPECT_EQ(rows[1].Place, 2);
  EXPECT_EQ(rows[3].Score, 100);
  // "#" marks the row after the last record.
  EXPECT_EQ(rows[4].Nick, "#");
  meldora::RecordList mine;
  // Only the three Incognito entries from Moscow match, at places 1, 3 and 4.
  ASSERT_TRUE(web.WebFindRecords(meldora::kWindowsList, "Incognito", "Moscow", mine));
  EXPECT_EQ(mine[0].Place, 1);
  EXPECT_EQ(mine[1].Place, 3);
  EXPECT_EQ(mine[2].Place, 4);
  EXPECT_EQ(mine[3].Nick, "#");

  // Stat1 reads back 2 and Stat2 reads back 1 after these two calls.
  EXPECT_TRUE(web.WebSaveStats12(1, 1));
  EXPECT_TRUE(web.WebSaveStats12(1, 0));
  EXPECT_TRUE(web.WebSaveStats34(1, "Alice"));
  EXPECT_TRUE(web.WebReportGame({7, 1, 0, 35, 0, 0, 0, 0, 0, 0, 0, 0}));
  meldora::TQovStat stat;
  ASSERT_TRUE(web.WebReadStats(stat));
  EXPECT_EQ(stat.Stat1, 2);
  EXPECT_EQ(stat.Stat2, 1);
  EXPECT_EQ(stat.Stat3, 1);
  EXPECT_EQ(stat.Stat4, "Alice");
  EXPECT_EQ(stat.StatX[0], 7);
  EXPECT_EQ(stat.StatX[3], 35);
}

TEST_F(ClientRoundTrip, DocumentsAddressAndDownloads) {
  auto& web = *web_;
  auto first = web.WebReadConfig();
  ASSERT_TRUE(first);
  // ReadServiceConfig is given two successive readings of the configuration document. The
  // addresses it yields must equal the ones the fixture set.
  auto config = meldora::ReadServiceConfig(first, web.WebReadConfig());
  EXPECT_TRUE(config.Settings.WorldTopTenOn);
  EXPECT_TRUE(config.Settings.ChatOn);
  EXPECT_EQ(config.Records, base_ + "records");
  EXPECT_EQ(config.Stats, base_ + "stats");
  EXPECT_EQ(web.WebPublicAddress(), "127.0.0.1");
  fs::path target = downloads_ / "got.dll";
  EXPECT_TRUE(web.WebDownloadLibrary("QovCards06A.dll", target));
  EXPECT_EQ(fs::file_size(target), 70000u);
  // A failed download leaves no file at the target.
  EXPECT_FALSE(web.WebDownloadLibrary("Missing.dll", downloads_ / "missing.dll"));
  EXPECT_FALSE(fs::exists(downloads_ / "missing.dll"));
}

}  // namespace
}  // namespace meldora::server::testing
