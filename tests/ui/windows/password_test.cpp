// The welcome window, driven by typing and clicking: new players, members, wrong entries, the
// characters a club file cannot hold, and changing the name of the member who plays.
#include <SDL_keycode.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/headless.h"
#include "storage/club_member.h"
#include "storage/club_shipped.h"
#include "ui/windows/password_window.h"

namespace meldora {
namespace {

using testing::HeadlessSession;

// Places 1 and 2 are replaced with known members sharing a rating of 1.5; the other lines are the
// shipped ones.
ClubLines TwoMembers() {
  ClubLines club = ShippedClubLines(false);
  club[0] = BuildMemberLine("Anna", 1.5, 40, 25, EncodePassword("abc"));
  club[1] = BuildMemberLine("Boris", 1.5, 12, -30, EncodePassword("12345"));
  return club;
}

struct Attempt {
  std::optional<MemberSession> session;
  std::vector<std::string> messages;
  std::string nameShown;  // the name box as the window opened
};

// Opens the window for `index`, types what is given (a null name keeps the name box as it
// is), presses "Ok" and, when the window is still open, Escape.
Attempt Login(HeadlessSession& s, Form& owner, const ClubLines& club, int index, const char* name,
              const char* password, const char* repeat = "") {
  // Each attempt gets fresh options, so nothing from one case carries into the next.
  Attempt a;
  Options o;
  WindowEnv env{o, [](std::string_view) {}, [&](const std::string& m) { a.messages.push_back(m); }};
  FormTestHooks().modalShown = [&](Form& dlg) {
    auto& f = dynamic_cast<TFormPassword&>(dlg);
    a.nameShown = f.EditName.Text();
    // A null name leaves the box as the window filled it, which is the member's name for places 1
    // and 2.
    if (name) {
      f.EditName.SetText("");
      s.ClickControl(f.EditName);
      s.Type(f, name);
    }
    s.ClickControl(f.EditPassword);
    s.Type(f, password);
    // The repeat field shows only for a new player (index 6).
    if (f.EditRepeat.Visible()) {
      s.ClickControl(f.EditRepeat);
      s.Type(f, repeat);
    }
    s.ClickControl(f.ButtonOk);
    // Escape closes a window the attempt left open, so ShowPasswordWindow returns without a
    // session.
    if (f.IsShown() && f.GetModalResult() == ModalResult::None) s.PressKey(f, SDLK_ESCAPE);
  };
  a.session = ShowPasswordWindow(owner, club, index, env);
  FormTestHooks().modalShown = nullptr;
  return a;
}

// Index 6 is a new player; 1 and 2 are Anna and Boris. The password box holds five characters, so
// "123456" arrives as "12345". Trailing blanks after "abc" are also accepted.
TEST(PasswordWindow, LoginCases) {
  struct Case {
    const char* what;
    int index;
    const char* name;
    const char* password;
    const char* repeat;
    const char* message;      // nullptr: success
    const char* sessionName;  // padded to 20 in the session
  } cases[] = {
      {"new player", 6, "Clara", "qwe", "qwe", nullptr, "Clara"},
      {"new player, the repeat differs", 6, "Clara", "qwe", "qwr", "The passwords do not coincide!",
       nullptr},
      {"new player without a name", 6, "   ", "qwe", "qwe", "Incorrect name!", nullptr},
      {"new player, no password at all", 6, "Dora", "", "", nullptr, "Dora"},
      {"member, right password", 1, nullptr, "abc", "", nullptr, "Anna"},
      {"member, wrong password", 1, nullptr, "abd", "", "The incorrect password!", nullptr},
      {"member, password padded with blanks", 1, nullptr, "abc  ", "", nullptr, "Anna"},
      {"member, name cleared", 2, "", "12345", "", "Incorrect name!", nullptr},
      {"member, a longer password is cut at five", 2, nullptr, "123456", "", nullptr, "Boris"},
  };
  HeadlessSession s;
  Form owner(760, 500, "Meldora");
  owner.Show();
  const ClubLines club = TwoMembers();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Attempt a = Login(s, owner, club, c.index, c.name, c.password, c.repeat);
    // A failing case must give exactly one message and no session.
    if (c.message) {
      EXPECT_FALSE(a.session);
      ASSERT_EQ(a.messages.size(), 1u);
      EXPECT_EQ(a.messages[0], c.message);
      continue;
    }
    ASSERT_TRUE(a.session);
    EXPECT_TRUE(a.messages.empty());
    std::string padded = c.sessionName;
    // Session names are padded with blanks to 20 characters.
    padded.resize(20, ' ');
    EXPECT_EQ(a.session->Name, padded);
    EXPECT_EQ(a.session->MemberIndex, c.index);
  }
}

TEST(PasswordWindow, MemberStartsWithTheValuesOfTheClubLine) {
  HeadlessSession s;
  Form owner(760, 500);
  owner.Show();
  // The session values match the arguments of Boris's line in TwoMembers.
  const Attempt a = Login(s, owner, TwoMembers(), 2, nullptr, "12345");
  EXPECT_EQ(a.nameShown, "Boris");
  ASSERT_TRUE(a.session);
  EXPECT_EQ(a.session->Rounds, 12);
  EXPECT_DOUBLE_EQ(a.session->Rating, 1.5);
  EXPECT_EQ(a.session->CycleScore, -30);
  EXPECT_EQ(a.session->EncodedPassword, EncodePassword("12345"));
}

TEST(PasswordWindow, NewPlayerNamesKeepToTheClubFilesCodePage) {
  HeadlessSession s;
  Form owner(760, 500);
  owner.Show();
  // Cyrillic letters and the signs of the code page are stored as single bytes; a character
  // the code page lacks ("ë", "名") is refused as it is typed instead of turning into "?".
  const Attempt a = Login(s, owner, TwoMembers(), 6, "Zoë№ Иван名", "p", "p");
  ASSERT_TRUE(a.session);
  // Eight characters are kept, one byte each: Z, o, the sign, a blank and four Cyrillic letters.
  // The result is padded to 20.
  std::string expected = "Zo\xB9 \xC8\xE2\xE0\xED";
  expected.resize(20, ' ');
  EXPECT_EQ(a.session->Name, expected);
  // The name box holds at most 20 characters.
  const Attempt b = Login(s, owner, TwoMembers(), 6, "abcdefghijklmnopqrstuvwxyz", "p", "p");
  ASSERT_TRUE(b.session);
  // Twenty-six letters are cut to twenty, so no padding is added.
  EXPECT_EQ(b.session->Name, "abcdefghijklmnopqrst");
}

TEST(PasswordWindow, PasswordsShowAsHashes) {
  HeadlessSession s;
  Options o;
  WindowEnv env{o, [](std::string_view) {}};
  const ClubLines club = TwoMembers();
  TFormPassword f(club, 6, env);
  f.Prepare();
  f.Show();
  // Both boxes mask with "#" and hold five characters.
  EXPECT_EQ(f.EditPassword.PasswordChar, "#");
  EXPECT_EQ(f.EditRepeat.PasswordChar, "#");
  EXPECT_EQ(f.EditPassword.MaxLength, 5u);
  EXPECT_TRUE(f.EditRepeat.Visible());
  TFormPassword member(club, 1, env);
  member.Prepare();
  // A member needs no repeat field, so that form is shorter.
  EXPECT_FALSE(member.EditRepeat.Visible());
  EXPECT_LT(member.ClientHeight(), f.ClientHeight());
}

class ChangeName : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("meldora_change_name_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // The club file sits in a folder named by process id, created afresh for each test.
    ref_ = {dir_ / "Tavlo4.clb", true};
    ASSERT_EQ(WriteClubFile(ref_, TwoMembers()), ClubWriteStatus::Saved);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Opens the change-name window for `session`. It types the name into the box, which starts
  // empty, then the password twice, and submits with Return. It returns what ShowChangeNameWindow
  // reports.
  bool Change(MemberSession& session, const char* name, const char* password) {
    Options o;
    WindowEnv env{o, [](std::string_view) {},
                  [&](const std::string& m) { messages_.push_back(m); }};
    FormTestHooks().modalShown = [&](Form& dlg) {
      auto& f = dynamic_cast<TFormPassword&>(dlg);
      EXPECT_TRUE(f.EditName.Text().empty());
      s_.Type(f, name);
      s_.ClickControl(f.EditPassword);
      s_.Type(f, password);
      s_.ClickControl(f.EditRepeat);
      s_.Type(f, password);
      s_.PressKey(f, SDLK_RETURN);
    };
    const bool changed = ShowChangeNameWindow(owner_, ref_, session, env);
    FormTestHooks().modalShown = nullptr;
    return changed;
  }

  HeadlessSession s_;
  Form owner_{760, 500};
  std::filesystem::path dir_;
  ClubFileRef ref_;
  std::vector<std::string> messages_;
};

TEST_F(ChangeName, MemberLineTakesTheNewNameAndTheSessionFollowsIt) {
  owner_.Show();
  const ClubLines club = TwoMembers();
  // Boris (place 2) shares Anna's rating: his renamed line goes in above hers.
  LoginResult login = LoginMember(club, 2, "Boris", "12345");
  ASSERT_EQ(login.Error, LoginError::None);
  MemberSession session = login.Session;
  ASSERT_TRUE(Change(session, "Bruno", "new"));
  auto lines = ReadClubFile(ref_.Path);
  ASSERT_TRUE(lines);
  EXPECT_EQ(MemberName((*lines)[session.MemberIndex - 1]), "Bruno               ");
  EXPECT_EQ(MemberEncodedPassword((*lines)[session.MemberIndex - 1]), EncodePassword("new"));
  EXPECT_EQ(MemberRounds((*lines)[session.MemberIndex - 1]), 12);
  EXPECT_EQ(session.Name, "Bruno               ");
  EXPECT_EQ(session.EncodedPassword, EncodePassword("new"));
  int annas = 0, brunos = 0;
  // The name appears once in the first five lines, so the renamed line replaced the old one
  // instead of being added beside it.
  for (int i = 0; i < 5; ++i) {
    annas += MemberName((*lines)[i]).starts_with("Anna ");
    brunos += MemberName((*lines)[i]).starts_with("Bruno ");
  }
  EXPECT_EQ(annas, 1);
  EXPECT_EQ(brunos, 1);
  ASSERT_EQ(messages_.size(), 1u);
  // The message joins its two lines with "\n\r", in that order.
  EXPECT_EQ(messages_[0],
            "Your name and/or the password were successfully changed!\n\rNew name: Bruno");
}

// Place 6 has no club line, so the file stays byte for byte the same. Only the session's name
// changes, padded to 20, and its index stays 6.
TEST_F(ChangeName, NewPlayerWithoutALineChangesOnlyTheSession) {
  owner_.Show();
  MemberSession session;
  session.MemberIndex = 6;
  session.Name = "Clara";
  const auto before = ReadClubFile(ref_.Path);
  ASSERT_TRUE(Change(session, "Carla", "x"));
  EXPECT_EQ(ReadClubFile(ref_.Path), before);
  EXPECT_EQ(session.Name, "Carla               ");
  EXPECT_EQ(session.MemberIndex, 6);
}

}  // namespace
}  // namespace meldora
