// The account service over HTTP on loopback: exact request bodies, the reply forms the game reads.
#include "server_fixture.h"

namespace meldora::server::testing {
namespace {

using AccountService = ServerFixture;

TEST_F(AccountService, RegisterLoginAndStatistics) {
  EXPECT_EQ(Register("Alice", "secret1", "Krasnodar"), "ok");
  EXPECT_EQ(Register("Alice", "other12"), "is");
  EXPECT_EQ(Post("/account", "label1=0"), "$1");

  // A city holding "no" stays inside the data section.
  EXPECT_EQ(Login("Alice", "secret1"),
            "$Krasnodar Russia 1-001 M me@example.org 13.12.2026 xxx xxx xxx 0 0 0$");
  EXPECT_EQ(Login("Alice", "wrong12"), "no");
  EXPECT_EQ(Login("Nobody", "secret1"), "no");

  EXPECT_EQ(Post("/account", "nick=Alice&pw=secret1&crdtavlo4best=0"), "$0 0 0 0 0 0 0 #$");
  // A member with Kon 16 and rating 3.8 books the stake of a rated game: Kon 20, rating -1.6.
  EXPECT_EQ(SaveStats("Alice", "secret1", 16, 0, 16, "3.8"), "ok");
  EXPECT_EQ(SaveStats("Alice", "secret1", 20, 0, 0, "-1.6"), "ok");
  EXPECT_EQ(Post("/account", "nick=Alice&pw=secret1&crdtavlo4best=0"), "$20 120 -1.6 0 0 0 0 #$");
  EXPECT_EQ(SaveStats("Alice", "wrong12", 24, 0, 0), "no");

  EXPECT_EQ(Register("Bob", "secret2"), "ok");
  EXPECT_EQ(SaveStats("Bob", "secret2", 4, 0, 4, "6.4"), "ok");
  EXPECT_EQ(Post("/account", "crdtavlo4kon=0"),
            "$1 Bob Moscow Russia 1-001 M 6.4*$2 Alice Krasnodar Russia 1-001 M -1.6*");
  EXPECT_EQ(Post("/account", "crdtavlo4rating=6.4"), "$1");
  EXPECT_EQ(Post("/account", "crdtavlo4rating=0"), "$2");
  EXPECT_EQ(Post("/account", "label1=0"), "$2");
}

TEST_F(AccountService, RegistrationRefusesBrokenFields) {
  auto body = [](const std::string& nick, const std::string& city, const std::string& r04) {
    return "nick=" + nick + "&pw=secret1&city=" + city +
           "&country1=Russia&country2=1-001&sex=M&email=me@example.org&dater=13.12.2026"
           "&R01=xxx&R02=xxx&R03=xxx&R04=" +
           r04 + "&R05=0&R06=0";
  };
  for (const char* nick : {"Al%20ice", "Al%24ice", "Al*ice", "Al~ice", "Al%23ice", "A"}) {
    EXPECT_EQ(Post("/account", body(nick, "Moscow", "0")), "no") << nick;
  }
  for (const char* city : {"Mos%20cow", "Mos%24cow", "Mos*cow", "Mos~cow", "Mos%23cow"}) {
    EXPECT_EQ(Post("/account", body("Carol", city, "0")), "no") << city;
  }
  // Whatever balance a registration asks for, the member starts with none.
  EXPECT_EQ(Post("/account", body("Carol", "Moscow", "999999999")), "ok");
  EXPECT_EQ(ReadBalance("Carol"), "$0$");
  EXPECT_EQ(Post("/account", body("Dave", "Moscow", "99999999999999999999")), "no");
}

TEST_F(AccountService, PersonalInformationOnlyForTheMemberWhoLoggedIn) {
  ASSERT_EQ(Register("Alice", "secret1"), "ok");
  ASSERT_EQ(Register("Bob", "secret2"), "ok");
  EXPECT_EQ(Post("/account", "nick=Alice&labelinforead=0"), "$~~~~~~~~~~~~~$");
  const std::string fields =
      "&namei=Alice&name2=Smith&about=I+like+rummy+%26+tea&telephone=123&emailo=a%40b.c"
      "&website=w&skype=s&ok=o&vk=v&telegram=t&facebook=f&twitter=tw&instagramm=i&youtube=y";
  // An hour after registering, only Bob has logged in from this address: Alice's information
  // cannot be changed now.
  now_ += 3601;
  ASSERT_NE(Login("Bob", "secret2"), "no");
  EXPECT_EQ(Post("/account", "nick=Alice&labelinfosave=0" + fields), "no");
  ASSERT_NE(Login("Alice", "secret1"), "no");
  EXPECT_EQ(Post("/account", "nick=Alice&labelinfosave=0" + fields), "ok");
  EXPECT_EQ(Post("/account", "nick=Alice&labelinforead=0"),
            "$Alice~Smith~I like rummy & tea~123~a@b.c~w~s~o~v~t~f~tw~i~y$");
  // The separators of the reply are refused in a stored text.
  EXPECT_EQ(Post("/account", "nick=Alice&labelinfosave=0" +
                                 std::string("&namei=A%24&name2=&about=&telephone=&emailo=&"
                                             "website=&skype=&ok=&vk=&telegram=&facebook=&"
                                             "twitter=&instagramm=&youtube=")),
            "no");
  EXPECT_EQ(Post("/account", "nick=Nobody&labelinforead=0"), "no");
}

TEST_F(AccountService, TransferMovesQovsOnceAndAnswersTheDebit) {
  ASSERT_EQ(Register("Alice", "secret1"), "ok");
  ASSERT_EQ(Register("Bob", "secret2"), "ok");
  std::string error;
  ASSERT_TRUE(club_->Credit("Alice", 100, &error)) << error;
  now_ += 3601;  // the registrations' logins are over
  ASSERT_NE(Login("Alice", "secret1"), "no");
  // The game's transfer: credit the receiver, debit the sender, read the balance.
  EXPECT_EQ(SaveBalance("Bob", "30"), "ok");
  EXPECT_EQ(SaveBalance("Alice", "-30"), "ok");
  EXPECT_EQ(ReadBalance("Alice"), "$70$");
  EXPECT_EQ(ReadBalance("Bob"), "$30$");
  EXPECT_EQ(SaveBalance("Alice", "-30"), "no");  // answered once
  EXPECT_EQ(SaveBalance("Bob", "71"), "no");     // short
  EXPECT_EQ(SaveBalance("Nobody", "5"), "no");   // no such member: nothing moves
  EXPECT_EQ(club_->TotalBalance(), 100);
  EXPECT_EQ(ReadBalance("Nobody"), "no");
}

TEST_F(AccountService, ASharedAddressWithSeveralMembersSendsNoTransfer) {
  ASSERT_EQ(Register("Alice", "secret1"), "ok");
  ASSERT_EQ(Register("Bob", "secret2"), "ok");
  ASSERT_EQ(Register("Carol", "secret3"), "ok");
  ASSERT_TRUE(club_->Credit("Alice", 100, nullptr));
  ASSERT_TRUE(club_->Credit("Bob", 100, nullptr));
  now_ += 3601;
  ASSERT_NE(Login("Alice", "secret1"), "no");
  ASSERT_NE(Login("Bob", "secret2"), "no");
  // Alice and Bob behind one address: whose Qovs a credit to Carol would move is not clear.
  EXPECT_EQ(SaveBalance("Carol", "10"), "no");
  EXPECT_TRUE(WaitForLog("several members logged in from this address"));
  EXPECT_EQ(SaveBalance("Alice", "-10"), "no");
  // Each may still change their own information.
  const std::string fields =
      "&namei=x&name2=&about=&telephone=&emailo=&website=&skype=&ok=&vk=&telegram=&facebook=&"
      "twitter=&instagramm=&youtube=";
  EXPECT_EQ(Post("/account", "nick=Alice&labelinfosave=0" + fields), "ok");
  EXPECT_EQ(Post("/account", "nick=Carol&labelinfosave=0" + fields), "no");
  now_ += 1800;
  ASSERT_NE(Login("Alice", "secret1"), "no");
  now_ += 1801;  // Bob's login is over an hour old, Alice's is not
  EXPECT_EQ(SaveBalance("Carol", "10"), "ok");
  EXPECT_EQ(SaveBalance("Alice", "-10"), "ok");
  EXPECT_EQ(ReadBalance("Alice"), "$90$");
  EXPECT_EQ(ReadBalance("Bob"), "$100$");
  EXPECT_EQ(club_->TotalBalance(), 200);
}

TEST_F(AccountService, ACompletedCycleIsRewardedExactlyOnce) {
  ASSERT_EQ(Register("Alice", "secret1"), "ok");
  ASSERT_NE(Login("Alice", "secret1"), "no");
  const std::string entry =
      "gid=362&nick=Alice&city=Moscow&country=Russia&score=140&R7=M&R8=5.7f&R9=%23&R10=%23*";
  EXPECT_EQ(Post("/records", entry), "no");  // no completed cycle yet
  ASSERT_EQ(SaveStats("Alice", "secret1", 16, 0, 16), "ok");
  ASSERT_EQ(SaveStats("Alice", "secret1", 20, 1, 0), "ok");  // the cycle completes
  EXPECT_EQ(Post("/records", entry), "$1");
  EXPECT_EQ(SaveBalance("Alice", "10"), "no");  // not the amount the place earns
  EXPECT_EQ(SaveBalance("Alice", "25"), "ok");
  EXPECT_EQ(SaveBalance("Alice", "25"), "no");
  EXPECT_EQ(Post("/records", entry), "no");
  EXPECT_EQ(ReadBalance("Alice"), "$25$");
  // Saving the same cycle count again, or a lower one, opens nothing.
  EXPECT_EQ(SaveStats("Alice", "secret1", 24, 1, 4), "ok");
  EXPECT_EQ(SaveStats("Alice", "secret1", 24, 0, 4), "no");
  EXPECT_EQ(Post("/records", entry), "no");
  // The next cycle needs twenty more rounds.
  EXPECT_EQ(SaveStats("Alice", "secret1", 28, 2, 0), "ok");
  EXPECT_EQ(Post("/records", entry), "no");
  EXPECT_EQ(club_->TotalBalance(), 25);
}

TEST_F(AccountService, PlacesBelowTenEarnNothing) {
  for (int i = 0; i < 11; ++i) {
    std::string nick = "Member" + std::to_string(i);
    ASSERT_EQ(Register(nick, "secret1"), "ok");
    ASSERT_EQ(SaveStats(nick, "secret1", 20, 1, 0), "ok");
    std::string place =
        Post("/records", "gid=362&nick=" + nick + "&city=Moscow&country=Russia&score=" +
                             std::to_string(500 - i) + "&R7=M&R8=5.7f&R9=%23&R10=%23*");
    EXPECT_EQ(place, "$" + std::to_string(i + 1));
    if (i == 6) {
      EXPECT_EQ(SaveBalance(nick, "10"), "ok");
    }
    if (i == 10) {
      EXPECT_EQ(SaveBalance(nick, "10"), "no");
      EXPECT_EQ(ReadBalance(nick), "$0$");
    }
  }
}

TEST_F(AccountService, ChangesNeedALoginWithinTheHour) {
  ASSERT_EQ(Register("Alice", "secret1"), "ok");
  ASSERT_EQ(Register("Bob", "secret2"), "ok");
  ASSERT_TRUE(club_->Credit("Alice", 50, nullptr));
  ASSERT_NE(Login("Alice", "secret1"), "no");
  now_ += 3601;
  EXPECT_EQ(SaveBalance("Bob", "10"), "no");
  ASSERT_NE(Login("Alice", "secret1"), "no");
  EXPECT_EQ(SaveBalance("Bob", "10"), "ok");
  // Another address has no member at all.
  Reply reply = club_->Handle(Service::Account, "nick=Bob&labelqovsave=0&R04=10", "192.0.2.7");
  EXPECT_EQ(reply.body, "no");
  EXPECT_NE(reply.log.find("no member proved a password"), std::string::npos);
  EXPECT_EQ(club_->TotalBalance(), 50);
}

TEST_F(AccountService, AFormMayComeAsMultipart) {
  ASSERT_EQ(Register("Alice", "secret1", "Krasnodar"), "ok");
  httplib::Client client("127.0.0.1", server_->port());
  httplib::MultipartFormDataItems items = {
      {"nick", "Alice", "", ""}, {"pw", "secret1", "", ""}, {"label0", "0", "", ""}};
  auto result = client.Post("/account", items);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->body, "$Krasnodar Russia 1-001 M me@example.org 13.12.2026 xxx xxx xxx 0 0 0$");
}

TEST_F(AccountService, GuessingPasswordsFromOneAddressIsSlowedDown) {
  ASSERT_EQ(Register("Alice", "secret1"), "ok");
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Login("Alice", "guess" + std::to_string(i)), "no");
  EXPECT_EQ(Login("Alice", "secret1"), "no");  // even the right one waits now
  EXPECT_TRUE(WaitForLog("read-user: too many failed logins from this address"));
  EXPECT_NE(club_->Handle(Service::Account, "nick=Alice&pw=secret1&label0=0", "192.0.2.3").body,
            "no");
  now_ += 601;
  EXPECT_NE(Login("Alice", "secret1"), "no");
}

}  // namespace
}  // namespace meldora::server::testing
