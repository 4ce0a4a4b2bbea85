// The store shared by several server processes: two Club instances on one store stand for two
// processes behind a load balancer; whatever one learns about a member, the other knows. Run on
// an SQLite file, and on PostgreSQL when MELDORA_TEST_POSTGRES names one.
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <ostream>

#include "server_fixture.h"

namespace meldora::server {
inline void PrintTo(Dialect dialect, std::ostream* out) {
  *out << (dialect == Dialect::Sqlite ? "SQLite" : "PostgreSQL");
}
}  // namespace meldora::server

namespace meldora::server::testing {
namespace {

namespace fs = std::filesystem;

class SharedStore : public ::testing::TestWithParam<Dialect> {
 protected:
  void SetUp() override {
    if (GetParam() == Dialect::Postgres) {
      if (!std::getenv("MELDORA_TEST_POSTGRES")) GTEST_SKIP() << "MELDORA_TEST_POSTGRES not set";
      options_.database = TestDatabase();
    } else {
      std::string pattern = (fs::temp_directory_path() / "meldora-store-XXXXXX").string();
      folder_ = ::mkdtemp(pattern.data());
      options_.dataDir = (folder_ / "club").string();
    }
    options_.hashOps = crypto_pwhash_OPSLIMIT_MIN;
    options_.hashMemory = crypto_pwhash_MEMLIMIT_MIN;
    options_.clock = [this] { return now_.load(); };
  }
  void TearDown() override {
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }
  std::unique_ptr<Club> Open(std::string* error = nullptr) { return Club::Open(options_, error); }

  static std::string Post(Club& club, Service service, const std::string& body,
                          const std::string& address = "203.0.113.7") {
    return club.Handle(service, body, address).body;
  }
  static std::string Register(Club& club, const std::string& nick, const std::string& pw) {
    return Post(club, Service::Account,
                "nick=" + nick + "&pw=" + pw +
                    "&city=Omsk&country1=Russia&country2=1-001&sex=W&email=a@b.c&dater=1.1.2026"
                    "&R01=xxx&R02=xxx&R03=xxx&R04=0&R05=0&R06=0",
                "198.51.100.1");
  }

  ClubOptions options_;
  fs::path folder_;
  std::atomic<int64_t> now_{1'800'000'000};
};

TEST_P(SharedStore, TwoProcessesKnowWhatTheOtherLearnt) {
  auto a = Open(), b = Open();
  ASSERT_TRUE(a && b);
  ASSERT_EQ(Register(*a, "Alice", "secret1"), "ok");
  ASSERT_EQ(Register(*b, "Bob", "secret2"), "ok");
  ASSERT_TRUE(a->Credit("Alice", 100, nullptr));
  now_ += 3601;  // the registrations' logins have run out

  // Alice proves her password to one process; the other sends her transfer, and the game's
  // debit half is answered once, by whichever process it reaches.
  ASSERT_NE(Post(*a, Service::Account, "nick=Alice&pw=secret1&label0=0"), "no");
  EXPECT_EQ(Post(*b, Service::Account, "nick=Bob&labelqovsave=0&R04=30"), "ok");
  EXPECT_EQ(Post(*a, Service::Account, "nick=Alice&labelqovsave=0&R04=-30"), "ok");
  EXPECT_EQ(Post(*b, Service::Account, "nick=Alice&labelqovsave=0&R04=-30"), "no");
  EXPECT_EQ(Post(*b, Service::Account, "nick=Bob&labelqovread=0"), "$30$");

  // A completed cycle saved through one process, its account list entry through the other,
  // the place's reward through the first: once.
  const std::string stats =
      "nick=Alice&pw=secret1&crdtavlo4best=1&crdtavlo4rating=1.5&"
      "crdtavlo4konl=0&crdtavlo4score=0&crdtavlo4R1=0&crdtavlo4R2=%23";
  ASSERT_EQ(Post(*a, Service::Account, stats + "&crdtavlo4kon=20&crdtavlo4ses=1"), "ok");
  EXPECT_EQ(Post(*b, Service::Records,
                 "gid=362&nick=Alice&city=Omsk&country=Russia&score=77&R7=W&R8=5.7f&R9=%23&"
                 "R10=%23*"),
            "$1");
  EXPECT_EQ(Post(*a, Service::Account, "nick=Alice&labelqovsave=0&R04=25"), "ok");
  EXPECT_EQ(Post(*b, Service::Account, "nick=Alice&labelqovsave=0&R04=25"), "no");
  EXPECT_EQ(a->TotalBalance(), 125);

  // Failed password checks from one address add up over both processes.
  for (int i = 0; i < 20; ++i) {
    Club& club = i % 2 ? *a : *b;
    EXPECT_EQ(Post(club, Service::Account, "nick=Bob&pw=wrong99&label0=0", "192.0.2.9"), "no");
  }
  EXPECT_EQ(Post(*a, Service::Account, "nick=Bob&pw=secret2&label0=0", "192.0.2.9"), "no");
  now_ += 601;
  EXPECT_NE(Post(*a, Service::Account, "nick=Bob&pw=secret2&label0=0", "192.0.2.9"), "no");
}

TEST_P(SharedStore, KeptAcrossRestartsAndANewerLayoutRefused) {
  {
    auto club = Open();
    ASSERT_TRUE(club);
    ASSERT_EQ(Register(*club, "Alice", "secret1"), "ok");
    ASSERT_TRUE(club->Credit("Alice", 7, nullptr));
    // Cyrillic bytes (code page 1251) are stored and answered as they came.
    ASSERT_EQ(Post(*club, Service::Records,
                   "gid=62&nick=%C8%E2%E0%ED&city=%CE%EC%F1%EA&country=1-001&score=5&R7=M&"
                   "R8=5.7f&R9=%23&R10=%23*"),
              "$1");
  }
  auto club = Open();
  ASSERT_TRUE(club);
  EXPECT_EQ(Post(*club, Service::Account, "nick=Alice&pw=secret1&label0=0"),
            "$Omsk Russia 1-001 W a@b.c 1.1.2026 xxx xxx xxx 7 0 0$");
  EXPECT_EQ(Post(*club, Service::Records, "gid=62"),
            "$1 1 5 \xC8\xE2\xE0\xED 1-001 \xCE\xEC\xF1\xEA M 5.7f # #*");
  club.reset();

  // A store of a newer layout is left alone.
  if (GetParam() == Dialect::Postgres) {
    auto admin = OpenPostgres(options_.database, nullptr);
    ASSERT_TRUE(admin);
    ASSERT_TRUE(admin->SetSchemaVersion(kSchemaVersion + 1));
  } else {
    auto admin = OpenSqlite((fs::path(options_.dataDir) / "club.sqlite").string(), nullptr);
    ASSERT_TRUE(admin);
    ASSERT_TRUE(admin->SetSchemaVersion(kSchemaVersion + 1));
  }
  std::string error;
  EXPECT_FALSE(Open(&error));
  EXPECT_NE(error.find("newer"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Stores, SharedStore, ::testing::Values(Dialect::Sqlite, Dialect::Postgres),
                         [](const auto& info) {
                           return info.param == Dialect::Sqlite ? "Sqlite" : "Postgres";
                         });

TEST(StoreLayout, AFirstLayoutStoreIsBroughtUpToDateKeepingItsData) {
  std::string pattern = (fs::temp_directory_path() / "meldora-store-XXXXXX").string();
  fs::path folder = ::mkdtemp(pattern.data());
  ClubOptions options;
  options.dataDir = folder.string();
  options.hashOps = crypto_pwhash_OPSLIMIT_MIN;
  options.hashMemory = crypto_pwhash_MEMLIMIT_MIN;
  {
    auto club = Club::Open(options, nullptr);
    ASSERT_TRUE(club);
    ASSERT_EQ(club->Handle(Service::Account,
                           "nick=Alice&pw=secret1&city=Omsk&country1=Russia&country2=1-001&sex=W&"
                           "email=a@b.c&dater=1.1.2026&R01=xxx&R02=xxx&R03=xxx&R04=0&R05=0&R06=0",
                           "127.0.0.1")
                  .body,
              "ok");
  }
  // What a server of the first layout left: none of the second layout's tables.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((folder / "club.sqlite").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "DROP TABLE logins; DROP TABLE login_failures; DROP TABLE pending_debits; "
                         "DROP TABLE pending_rewards; DROP TABLE record_lists; "
                         "PRAGMA user_version = 1",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto club = Club::Open(options, nullptr);
  ASSERT_TRUE(club);
  EXPECT_EQ(club->Handle(Service::Account, "nick=Alice&pw=secret1&label0=0", "127.0.0.1").body,
            "$Omsk Russia 1-001 W a@b.c 1.1.2026 xxx xxx xxx 0 0 0$");
  EXPECT_EQ(club->Handle(Service::Account, "nick=Alice&labelinforead=0", "127.0.0.1").body,
            "$~~~~~~~~~~~~~$");
  auto admin = OpenSqlite((folder / "club.sqlite").string(), nullptr);
  EXPECT_EQ(admin->SchemaVersion(), kSchemaVersion);
  std::error_code ec;
  fs::remove_all(folder, ec);
}

}  // namespace
}  // namespace meldora::server::testing
