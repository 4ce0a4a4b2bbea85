// The records and statistics services and the tournament lobby's web side, on loopback.
#include <algorithm>

#include "server_fixture.h"

namespace meldora::server::testing {
namespace {

using ListServices = ServerFixture;

// On an empty list rgid answers a count of "$0" and gid answers nothing; each save answers "$" and
// its place, so Zed's 300 takes place 1 over the earlier 100.
TEST_F(ListServices, WorldRecordsListFindAndCount) {
  EXPECT_EQ(Post("/records", "rgid=62"), "$0");
  EXPECT_EQ(Post("/records", "gid=62"), "");
  auto save = [&](const std::string& nick, const std::string& city, int score) {
    return Post("/records", "gid=62&nick=" + nick + "&city=" + city + "&country=1-001&score=" +
                                std::to_string(score) + "&R7=M&R8=5.7f&R9=%23&R10=%23*");
  };
  EXPECT_EQ(save("Incognito", "Moscow", 100), "$1");
  EXPECT_EQ(save("Zed", "Omsk", 300), "$1");
  EXPECT_EQ(save("Incognito", "Moscow", 100), "$3");  // an equal score stands after the older one
  // A Cyrillic nick and city are welcome on the world list.
  EXPECT_EQ(save("%C8%E2%E0%ED", "%CE%EC%F1%EA", -20), "$4");
  EXPECT_EQ(Post("/records", "rgid=62"), "$4");
  // Each entry reads: place, a number that follows the saving order (Zed, saved second, shows 2),
  // score, nick, country, city, then R7 to R10 with %23 decoded to "#", and R10's "#*" closes the
  // entry.
  EXPECT_EQ(Post("/records", "gid=62"),
            "$1 2 300 Zed 1-001 Omsk M 5.7f # #*$2 1 100 Incognito 1-001 Moscow M 5.7f # #*"
            "$3 3 100 Incognito 1-001 Moscow M 5.7f # #*"
            "$4 4 -20 \xC8\xE2\xE0\xED 1-001 \xCE\xEC\xF1\xEA M 5.7f # #*");
  // Filtering by nick and city keeps the places the entries hold on the whole list, 2 and 3.
  EXPECT_EQ(
      Post("/records", "gid=62&nick=Incognito&city=Moscow"),
      "$2 1 100 Incognito 1-001 Moscow M 5.7f # #*$3 3 100 Incognito 1-001 Moscow M 5.7f # #*");
  EXPECT_EQ(Post("/records", "gid=162"), "");
  // A nick that decodes to one containing a space is refused.
  EXPECT_EQ(save("Bad%20Nick", "Moscow", 1), "no");
  EXPECT_EQ(Post("/records",
                 "gid=5&nick=Zed&city=Omsk&country=1-001&score=1&R7=M&R8=5.7f&R9=%23&R10=%23*"),
            "no");
}

TEST_F(ListServices, StatisticsCountStartsLikesAndGames) {
  // The empty answer holds three counters, a "#" where a nick goes, and thirteen zeros.
  EXPECT_EQ(Post("/stats", "gid=62"), "$0 0 0 # 0 0 0 0 0 0 0 0 0 0 0 0 0 #*");
  EXPECT_EQ(Post("/stats", "gid=62&stat1=1&stat2=1"), "$ok#");
  EXPECT_EQ(Post("/stats", "gid=62&stat1=1&stat2=0"), "$ok#");
  EXPECT_EQ(Post("/stats", "gid=62&stat3=1&stat4=Alice"), "$ok#");
  EXPECT_EQ(
      Post("/stats", "gid=62&R1=7&R2=1&R3=0&R4=35&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0&R12=0"),
      "$ok#");
  // Two stat1 posts give the first 2, only the stat2=1 post counts in the second, stat4's nick
  // replaces "#", and R1 to R12 fill the numbers after it.
  EXPECT_EQ(Post("/stats", "gid=62"), "$2 1 1 Alice 7 1 0 35 0 0 0 0 0 0 0 0 0 #*");
  // A stat1 of 5 or a negative R1 is refused with "$no#".
  EXPECT_EQ(Post("/stats", "gid=62&stat1=5&stat2=0"), "$no#");
  EXPECT_EQ(
      Post("/stats", "gid=62&R1=-7&R2=1&R3=0&R4=35&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0&R12=0"),
      "$no#");
}

TEST_F(ListServices, TournamentLobbyWebSide) {
  EXPECT_EQ(Post("/tour", "serverinforead=0&gid=62"), "$X Welcome_to_the_club_tournament!$");
  std::string tables = Post("/tour", "readtable410=0&gid=62");
  // Four seats of eight fields each, in the layout readclient answers, with "X" and zeros for a
  // free seat.
  const std::string freeSeats = " X 0 0 0 X X M X X 0 0 0 X X M X X 0 0 0 X X M X X 0 0 0 X X M X*";
  EXPECT_EQ(tables.substr(0, tables.find('*') + 1), "$10 0.0.0.0 0 Y 0 #" + freeSeats);
  // One "$" opens each table, so ten of them mean ten tables, the first listed being table 10.
  EXPECT_EQ(std::count(tables.begin(), tables.end(), '$'), 10);

  ASSERT_EQ(Register("Alice", "secret1"), "ok");
  // can=1 takes the seat with this member's data; can=2 frees it and sends "X" for the text
  // fields.
  auto seatChange = [&](int seat, int table, int can, const std::string& nick) {
    std::string s = std::to_string(seat);
    bool take = can == 1;
    return Post("/tour", "client4on" + s + "=0&gid=62&num=" + std::to_string(table) +
                             "&can=" + std::to_string(can) + "&nick" + s + "=" + nick + "&score" +
                             s + "=0&kon" + s + "=0&rating" + s + "=0&country" + s + "=" +
                             (take ? "1-001" : "X") + "&city" + s + "=" + (take ? "Moscow" : "X") +
                             "&sex" + s + "=" + (take ? "M" : "X") + "&ip" + s + "=" +
                             (take ? "127.0.0.1" : "X"));
  };
  EXPECT_EQ(seatChange(2, 3, 1, "Alice"), "no");  // seats fill in order
  EXPECT_EQ(seatChange(1, 3, 1, "Bob"), "no");    // only the member who logged in here
  EXPECT_EQ(seatChange(1, 3, 1, "Alice"), "ok");
  EXPECT_EQ(seatChange(1, 3, 1, "Alice"), "is");
  EXPECT_EQ(Post("/tour", "readclient1=0&gid=62&num=3"), "$Alice 0 0 0 1-001 Moscow M 127.0.0.1$");
  EXPECT_NE(Post("/tour", "readtable410=0&gid=62")
                .find("$3 0.0.0.0 0 Y 0 # Alice 0 0 0 1-001 Moscow M 127.0.0.1 X"),
            std::string::npos);
  // Another address cannot free the seat; its own address can.
  EXPECT_EQ(
      club_->Handle(Service::Tour, "client4on1=0&gid=62&num=3&can=2&nick1=X", "192.0.2.9").body,
      "no");
  // From loopback, the address Alice registered from, the seat is freed.
  EXPECT_EQ(seatChange(1, 3, 2, "X"), "ok");
  EXPECT_EQ(Post("/tour", "readclient1=0&gid=62&num=3"), "$X 0 0 0 X X M X$");

  EXPECT_EQ(Post("/tour", "readrating62=0&nick=Alice"), "$0 0 0$");
  EXPECT_EQ(Post("/tour", "top10s62=0&nick=z"), "");
  // A score of 15 is first place on an empty list; placer gives the same for a rating.
  EXPECT_EQ(Post("/tour", "places62=0&score1=15"), "$1");
  EXPECT_EQ(Post("/tour", "placer62=0&rating1=15"), "$1");
}

// Opens a Club directly, with no HTTP server or fixture clock, to see the lobby once a game host
// is set.
TEST(ListServicesTour, ARunningGameServerIsAnnounced) {
  ClubOptions options;
  options.tourHost = "192.0.2.1";
  options.tourBasePort = 26000;
  options.database = TestDatabase();
  options.hashOps = crypto_pwhash_OPSLIMIT_MIN;
  options.hashMemory = crypto_pwhash_MEMLIMIT_MIN;
  auto club = Club::Open(options, nullptr);
  ASSERT_TRUE(club);
  EXPECT_EQ(club->Handle(Service::Tour, "serverinforead=0&gid=62", "127.0.0.1").body.substr(0, 3),
            "$Y ");
  std::string tables = club->Handle(Service::Tour, "readtable410=0&gid=62", "127.0.0.1").body;
  // Each table's port is tourBasePort plus its number: 26000 + 10 = 26010 for table 10, and 26001
  // for table 1.
  EXPECT_EQ(tables.substr(0, 24), "$10 192.0.2.1 26010 Y 0 ");
  EXPECT_NE(tables.find("$1 192.0.2.1 26001 Y"), std::string::npos);
}

}  // namespace
}  // namespace meldora::server::testing
