// Hostile posts: each is refused, no Qov is created or moved, and no password reaches the log.
#include "server_fixture.h"

namespace meldora::server::testing {
namespace {

// Registers three members and credits Alice 500 and Bob 40, so the starting total is 540. Only
// Mallory is then logged in from the fixture's address.
class HostilePosts : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    ASSERT_EQ(Register("Alice", "AlicePw1"), "ok");
    ASSERT_EQ(Register("Bob", "BobPw22"), "ok");
    ASSERT_EQ(Register("Mallory", "MalPw333"), "ok");
    ASSERT_TRUE(club_->Credit("Alice", 500, nullptr));
    ASSERT_TRUE(club_->Credit("Bob", 40, nullptr));
    // An hour later Mallory proves her password from this address; Alice and Bob do not.
    now_ += 3601;
    // A reply of "no" is a refused login. Anything else means Mallory's password was proved.
    ASSERT_NE(Login("Mallory", "MalPw333"), "no");
  }
};

TEST_F(HostilePosts, AreRefusedAndMoveNothing) {
  const std::string big(5 * 1024, 'A');
  struct Case {
    const char* what;
    std::string body;
  };
  // Each post comes from the address where only Mallory logged in. The cases try to move Qovs in
  // every shape (to herself, out of another member, out of range, zero, more than she holds,
  // repeated, smuggled through the nick), to change another member's info, or to register with bad
  // fields.
  const Case account[] = {
      {"credit to oneself", "nick=Mallory&labelqovsave=0&R04=100"},
      {"debit of another member", "nick=Alice&labelqovsave=0&R04=-100"},
      {"twenty digits", "nick=Bob&labelqovsave=0&R04=99999999999999999999"},
      {"negative twenty digits", "nick=Alice&labelqovsave=0&R04=-99999999999999999999"},
      {"negative to another", "nick=Bob&labelqovsave=0&R04=-5"},
      {"zero", "nick=Bob&labelqovsave=0&R04=0"},
      {"minus zero", "nick=Bob&labelqovsave=0&R04=-0"},
      {"transfer beyond the balance", "nick=Bob&labelqovsave=0&R04=1"},
      {"amount in a 5 KB value", "nick=Bob&labelqovsave=0&R04=" + big},
      {"second amount", "nick=Bob&labelqovsave=0&R04=1&R04=1"},
      {"separator in the nick", "nick=Bob%26R04%3D5&labelqovsave=0&R04=5"},
      {"lone debit of oneself", "nick=Mallory&labelqovsave=0&R04=-1"},
      {"info of another member",
       "nick=Alice&labelinfosave=0&namei=x&name2=&about=&telephone=&"
       "emailo=&website=&skype=&ok=&vk=&telegram=&facebook=&twitter=&"
       "instagramm=&youtube="},
      {"5 KB about", "nick=Mallory&labelinfosave=0&namei=x&name2=&about=" + big +
                         "&telephone=&emailo=&website=&skype=&ok=&vk=&telegram=&facebook=&"
                         "twitter=&instagramm=&youtube="},
      {"register with separators",
       "nick=Eve%24&pw=EvePw12&city=Mos%20cow&country1=Russia&"
       "country2=1-001&sex=M&email=e@e.e&dater=1.1.2026&R01=xxx&"
       "R02=xxx&R03=xxx&R04=500&R05=0&R06=0"},
      {"register with a 5 KB city", "nick=Eve&pw=EvePw12&city=" + big +
                                        "&country1=Russia&country2=1-001&sex=M&email=e@e.e&"
                                        "dater=1.1.2026&R01=xxx&R02=xxx&R03=xxx&R04=0&R05=0&R06=0"},
  };
  for (const auto& c : account) {
    std::string reply = Post("/account", c.body);
    // A refusal may come from the service ("no"), from the HTTP layer before the service is
    // reached ("<no reply>"), or as an empty body. Any of the three counts as refused.
    EXPECT_TRUE(reply == "no" || reply == "<no reply>" || reply.empty()) << c.what << ": " << reply;
  }
  // Record posts for the account list and the game list, each with a forged owner, a separator
  // character, or a score too long to parse.
  const Case records[] = {
      {"account list entry without a cycle",
       "gid=362&nick=Mallory&city=Moscow&country=Russia&score=999&R7=M&R8=5.7f&R9=%23&R10=%23*"},
      {"account list entry for another member",
       "gid=362&nick=Alice&city=Moscow&country=Russia&score=999&R7=M&R8=5.7f&R9=%23&R10=%23*"},
      {"star in the city",
       "gid=62&nick=Eve&city=Mos*cow&country=1-001&score=1&R7=M&R8=5.7f&R9=%23&R10=%23*"},
      {"dollar in the nick",
       "gid=62&nick=E%24ve&city=Omsk&country=1-001&score=1&R7=M&R8=5.7f&R9=%23&R10=%23*"},
      {"twenty-digit score",
       "gid=62&nick=Eve&city=Omsk&country=1-001&score=12345678901234567890&R7=M&R8=5.7f&R9=%23&R10="
       "%23*"},
  };
  for (const auto& c : records) {
    EXPECT_EQ(Post("/records", c.body), "no") << c.what;
  }
  // A credit to oneself paired with a debit of another member, in either order.
  EXPECT_EQ(SaveBalance("Alice", "-200"), "no");
  EXPECT_EQ(SaveBalance("Mallory", "200"), "no");
  EXPECT_EQ(SaveBalance("Mallory", "200"), "no");
  EXPECT_EQ(SaveBalance("Alice", "-200"), "no");
  // A lone credit from an address where nobody logged in.
  EXPECT_EQ(club_->Handle(Service::Account, "nick=Bob&labelqovsave=0&R04=10", "198.51.100.4").body,
            "no");

  // 540 is 500 + 40 + 0, the balances from SetUp, so no case created or moved any Qov.
  EXPECT_EQ(club_->TotalBalance(), 540);
  EXPECT_EQ(ReadBalance("Alice"), "$500$");
  EXPECT_EQ(ReadBalance("Bob"), "$40$");
  EXPECT_EQ(ReadBalance("Mallory"), "$0$");
  // Both record lists are still empty.
  EXPECT_EQ(Post("/records", "rgid=362"), "$0");
  EXPECT_EQ(Post("/records", "rgid=62"), "$0");
  // The "label1=0" query reports three members, so the two Eve registrations were refused.
  EXPECT_EQ(Post("/account", "label1=0"), "$3");

  // The refused credit to oneself leaves a log line that names this reason.
  EXPECT_TRUE(WaitForLog("credit to oneself without a reward due"));
  auto log = Log();
  // More than 20 lines shows each refused post was logged.
  EXPECT_GT(log.size(), 20u);
  // No member's password, nor the refused Eve's, appears in any log line. Lines stay under 300
  // characters, so none of the 5 KB bodies is copied into the log.
  for (const auto& line : log) {
    for (const char* secret : {"AlicePw1", "BobPw22", "MalPw333", "EvePw12"}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    EXPECT_LT(line.size(), 300u) << "a log line holds no body";
  }
}

// Mallory is the one logged in here, so a credit to Bob is paid from her balance. It fails at 0
// and succeeds once she holds 10.
TEST_F(HostilePosts, ATransferMovesOnlyTheSendersQovs) {
  // Mallory logged in here: a credit to Bob comes out of Mallory's empty balance, not Alice's.
  EXPECT_EQ(SaveBalance("Bob", "10"), "no");
  ASSERT_TRUE(club_->Credit("Mallory", 10, nullptr));
  EXPECT_EQ(SaveBalance("Bob", "10"), "ok");
  // The matching debit has to name the sender. Naming Alice is refused, and only the debit of
  // Mallory completes the transfer.
  EXPECT_EQ(SaveBalance("Alice", "-10"), "no");  // the debit answered belongs to the sender
  EXPECT_EQ(SaveBalance("Mallory", "-10"), "ok");
  EXPECT_EQ(ReadBalance("Alice"), "$500$");
  // Bob has 40 + 10 = 50. The total is 540 plus the 10 credited to Mallory, 550, and Mallory is
  // back at 0.
  EXPECT_EQ(ReadBalance("Bob"), "$50$");
  EXPECT_EQ(club_->TotalBalance(), 550);
}

}  // namespace
}  // namespace meldora::server::testing
