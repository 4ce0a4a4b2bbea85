// The account window TFAcc1 and the personal information window TFAcc2 against the club server
// (in this process, on a loopback port): creating an account, signing out and in, the field
// checks as the player types, the user file, transfers of Qovs, personal information and the
// photo, the president's lines. Every page is also written as a picture.
#include "ui/windows/account_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>

#include "platform/file_io.h"
#include "platform/pictures.h"
#include "platform/testing/headless.h"
#include "server_fixture.h"
#include "storage/account_file.h"
#include "ui/windows/info_window.h"
#include "web/curl_http_client.h"

namespace meldora {
namespace {

namespace fs = std::filesystem;
using meldora::testing::HeadlessSession;

// Runs the club server on a loopback port and points a real HTTP client at it. Everything the
// window would show, ask, copy or open is recorded in the vectors below. Tests steer the replies
// through answer and photoFile.
class AccountWindowTest : public meldora::server::testing::ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    std::string pattern = (fs::temp_directory_path() / "meldora-account-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
    userFile_ = dir_ / "QovUser.qov";
    // All three service addresses lead to the same test server.
    const std::string base = "http://127.0.0.1:" + std::to_string(server_->port()) + "/";
    http_ = std::make_unique<CurlHttpClient>();
    web_ = std::make_unique<WebClient>(*http_,
                                       ServiceAddresses{base, base + "records", base + "stats"});
    // The first callback discards its text, and the second records it. The third records a
    // two-part message as "a|b", or just a when b is empty, which is the form Last() is compared
    // against in Transfers.
    windowEnv_ = std::make_unique<WindowEnv>(
        options_, [](std::string_view) {}, [this](const std::string& t) { shown.push_back(t); },
        [this](const std::string& a, const std::string& b) {
          shown.push_back(b.empty() ? a : a + "|" + b);
        });
    env_ = std::make_unique<AccountEnv>(*windowEnv_);
    // Records the question and returns answer, so each test decides the player's yes or no.
    env_->ask = [this](const std::string& q) {
      asked.push_back(q);
      return answer;
    };
    env_->copy = [this](const std::string& t) { copied.push_back(t); };
    env_->open = [this](const std::string& a) {
      opened.push_back(a);
      return true;
    };
    // Returns whatever photoFile holds at the moment of the click, nothing by default.
    env_->choosePhoto = [this]() -> std::optional<fs::path> { return photoFile; };
  }
  void TearDown() override {
    // The window is destroyed first, before the web client and HTTP client it was constructed
    // with.
    window_.reset();
    // No kept-alive connection holds the server's stop.
    web_.reset();
    http_.reset();
    // The server is stopped before the temporary folder is removed.
    ServerFixture::TearDown();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Each call replaces any earlier window with a fresh one on the same account_, memory_ and user
  // file. State that survives a reopening therefore lives in those objects, as Transfers checks
  // with the amount and nick. Prepare must come before Show, and Process lets the session handle
  // pending events.
  TFAcc1& Open(AccountWindowMode mode = {}) {
    window_.reset();
    window_ = std::make_unique<TFAcc1>(*web_, account_, memory_, userFile_, mode, *env_);
    window_->Prepare();
    window_->Show();
    session_.Process();
    return *window_;
  }

  // Clicking focuses the edit, and the text is then typed key by key through the session, so the
  // window's per-key filtering runs. For example, "Abcdefghijklm" is kept as twelve letters.
  void TypeInto(TFAcc1& w, Edit& edit, const std::string& text) {
    session_.ClickControl(edit);
    edit.SetText("");
    session_.Type(w, text);
    session_.Process();
  }

  // The page filled for a new member "Ann" in Krasnodar, Russia.
  void FillNewMember(TFAcc1& w, const std::string& nick = "Ann", const std::string& pw = "pw12") {
    TypeInto(w, w.EditNick, nick);
    TypeInto(w, w.EditPassword, pw);
    TypeInto(w, w.EditCity, "Krasnodar");
    TypeInto(w, w.EditEMail, "ann@mail.ru");
    w.ComboSex.SetItemIndex(1);
    // OnChange is called explicitly after SetItemIndex.
    w.ComboSex.OnChange();
  }

  // Empty when nothing has been shown yet.
  std::string Last() const { return shown.empty() ? std::string() : shown.back(); }

  void SavePicture(Form& form, const std::string& name) {
    session_.Advance(50);
    const Bitmap& pixels = session_.Window(form);
    // Pictures go to MELDORA_BINARY_DIR/screenshots as "win-<name>.png", for example
    // win-account-qovs.png.
    const fs::path folder = fs::path(MELDORA_BINARY_DIR) / "screenshots";
    fs::create_directories(folder);
    auto png = EncodePng(pixels);
    ASSERT_TRUE(png) << png.Error();
    EXPECT_EQ(WriteFileAtomically(folder / ("win-" + name + ".png"), png.Value()), WriteStatus::Ok);
  }

  HeadlessSession session_;
  std::unique_ptr<CurlHttpClient> http_;
  std::unique_ptr<WebClient> web_;
  Options options_;
  std::unique_ptr<WindowEnv> windowEnv_;
  std::unique_ptr<AccountEnv> env_;
  AccountSession account_;
  AccountMemory memory_;
  fs::path dir_, userFile_;
  std::unique_ptr<TFAcc1> window_;
  std::vector<std::string> shown, asked, copied, opened;
  bool answer = true;
  std::optional<fs::path> photoFile;
};

TEST_F(AccountWindowTest, CreateSignOutLogIn) {
  TFAcc1& w = Open();
  // Before any account exists, the date field shows the zero placeholder and Create is disabled.
  EXPECT_EQ(w.EditDate.Text(), "00.00.0000");
  EXPECT_FALSE(w.ButtonCreate.Enabled());
  FillNewMember(w);
  // Africa, Congo Republic.
  w.ComboContinent.SetItemIndex(5);
  w.ComboContinent.OnChange();
  EXPECT_EQ(w.EditCountry.Text(), "Unknown");
  w.ComboCountry.SetItemIndex(12);
  w.ComboCountry.OnChange();
  EXPECT_EQ(account_.User.Country2, "6-012");
  EXPECT_EQ(w.EditCountry.Text(), "Congo_Rep.");
  w.ComboCountry.DropDown();
  SavePicture(w, "account-countries");
  w.ComboCountry.CloseUp();
  ASSERT_TRUE(w.ButtonCreate.Enabled());
  session_.ClickControl(w.ButtonCreate);
  session_.Process();
  EXPECT_EQ(Last(), "Your account has been successfully created!");
  // After creation the state is 2, the registration date is today, and the club count read back is
  // 1.
  EXPECT_EQ(account_.AccountState, 2);
  EXPECT_EQ(account_.User.City, "Krasnodar");
  EXPECT_EQ(account_.User.Country1, "Congo_Rep.");
  EXPECT_EQ(account_.User.Sex, 'W');
  EXPECT_EQ(account_.User.DateR, TodayRegistrationDate());
  EXPECT_EQ(w.EditDate.Text(), TodayRegistrationDate());
  EXPECT_EQ(memory_.Members, 1);
  EXPECT_FALSE(w.EditNick.Enabled());
  EXPECT_FALSE(w.ButtonCreate.Enabled());
  EXPECT_FALSE(w.CheckRating.Enabled());  // not a window for a rated game

  session_.ClickControl(w.ButtonLogin);  // "Sign out"
  // Signing out drops the state to 1 and unlocks the nick again.
  EXPECT_EQ(account_.AccountState, 1);
  EXPECT_TRUE(w.EditNick.Enabled());

  TypeInto(w, w.EditPassword, "pw13");
  // Cleared so that Last() reflects only this login attempt.
  shown.clear();
  session_.ClickControl(w.ButtonLogin);
  EXPECT_EQ(Last(), "Login failed!");
  EXPECT_EQ(account_.AccountState, 1);

  TypeInto(w, w.EditPassword, "pw12");
  session_.ClickControl(w.ButtonLogin);
  EXPECT_EQ(account_.AccountState, 2);
  EXPECT_EQ(account_.User.City, "Krasnodar");
  // The stored PwC is the scrambled form of the password typed.
  EXPECT_EQ(account_.User.PwC, ScramblePassword("pw12"));
  EXPECT_TRUE(memory_.GameRead);
}

TEST_F(AccountWindowTest, ANickTakenAlready) {
  // The server already holds Ann, so creating the same nick must be refused. The state stays 1 and
  // the date stays the zero placeholder.
  ASSERT_EQ(Register("Ann", "other1"), "ok");
  TFAcc1& w = Open();
  FillNewMember(w);
  session_.ClickControl(w.ButtonCreate);
  EXPECT_EQ(Last(), "The club already has a player with the same Nick!");
  EXPECT_EQ(account_.AccountState, 1);
  EXPECT_EQ(account_.User.DateR, "00.00.0000");
}

TEST_F(AccountWindowTest, FieldsAsTyped) {
  TFAcc1& w = Open();
  struct Case {
    Edit* edit;
    AccountField kind;
    const char* typed;
    const char* kept;
    FieldCheck lamp;
  };
  // Each row gives the text typed, the text the edit keeps, and the lamp shown. A nick is cut to
  // 12 characters and loses blanks. A city is cut to 15, so the 17 letters of "Краснодарскийкрай"
  // become "Краснодарскийкр". Cyrillic makes a nick invalid but a city only a warning, and it is
  // dropped from a password.
  const Case cases[] = {
      {&w.EditNick, AccountField::Nick, "Ab", "Ab", FieldCheck::Valid},
      {&w.EditNick, AccountField::Nick, "A", "A", FieldCheck::Invalid},
      {&w.EditNick, AccountField::Nick, "Abcdefghijklm", "Abcdefghijkl", FieldCheck::Valid},
      {&w.EditNick, AccountField::Nick, "Ab cd", "Abcd", FieldCheck::Valid},  // no blank
      {&w.EditNick, AccountField::Nick, "Анна", "Анна", FieldCheck::Invalid},
      {&w.EditCity, AccountField::City, "Краснодар", "Краснодар", FieldCheck::Warning},
      {&w.EditCity, AccountField::City, "Краснодарскийкрай", "Краснодарскийкр",
       FieldCheck::Warning},
      {&w.EditPassword, AccountField::Password, "abc", "abc", FieldCheck::Invalid},
      {&w.EditPassword, AccountField::Password, "abйcd", "abcd", FieldCheck::Valid},
      {&w.EditEMail, AccountField::EMail, "@ab", "@ab", FieldCheck::Invalid},
      {&w.EditEMail, AccountField::EMail, "ab@", "ab@", FieldCheck::Invalid},
      {&w.EditEMail, AccountField::EMail, "a@b", "a@b", FieldCheck::Valid},
  };
  for (const Case& c : cases) {
    TypeInto(w, *c.edit, c.typed);
    EXPECT_EQ(c.edit->Text(), c.kept) << c.typed;
    EXPECT_EQ(w.Lamp(c.kind), c.lamp) << c.typed;
  }
  // A Cyrillic city still allows an account.
  TypeInto(w, w.EditNick, "Ann");
  TypeInto(w, w.EditPassword, "pw12");
  TypeInto(w, w.EditEMail, "a@b");
  TypeInto(w, w.EditCity, "Москва");
  EXPECT_TRUE(w.ButtonCreate.Enabled());
  SavePicture(w, "account-signedout");
  EXPECT_TRUE(w.ButtonLogin.Enabled());
  EXPECT_TRUE(w.ButtonSave.Enabled());  // the player changed the nick
  session_.ClickControl(w.ButtonCreate);
  EXPECT_EQ(account_.AccountState, 2);
  TQovUser read;
  // The city is read back from the server, not from the window, to see what was stored.
  ASSERT_TRUE(web_->WebReadUser("Ann", "pw12", read));
  EXPECT_EQ(read.City, "\xcc\xee\xf1\xea\xe2\xe0");  // Москва in code page 1251
}

TEST_F(AccountWindowTest, UserFileSavedReadAtStartAndDeleted) {
  ASSERT_EQ(Register("Ann", "pw12"), "ok");
  TFAcc1& w = Open();
  TypeInto(w, w.EditNick, "Ann");
  TypeInto(w, w.EditPassword, "pw12");
  ASSERT_TRUE(w.ButtonSave.Enabled());
  session_.ClickControl(w.ButtonSave);
  EXPECT_TRUE(account_.AccountFileSaved);
  EXPECT_FALSE(w.ButtonSave.Enabled());
  EXPECT_TRUE(w.ButtonDelete.Enabled());
  // The saved user file must parse and give back the nick and the password, after unscrambling.
  const auto saved = ReadUserFile(userFile_);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Nick, "Ann");
  EXPECT_EQ(UnscramblePassword(saved->PwC), "pw12");
  struct stat st {};
  ASSERT_EQ(::stat(userFile_.c_str(), &st), 0);
  // Only the owner may read and write the user file, since it holds the scrambled password.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The next start logs in with it, silently.
  AccountSession next;
  // AutoLogin logs in from the file alone, without a window, as at program start.
  AutoLogin(*web_, userFile_, next);
  EXPECT_EQ(next.AccountState, 2);
  EXPECT_TRUE(next.AccountFileSaved);
  EXPECT_EQ(next.User.City, "Moscow");

  session_.ClickControl(w.ButtonDelete);
  EXPECT_FALSE(fs::exists(userFile_));
  EXPECT_FALSE(account_.AccountFileSaved);
  EXPECT_TRUE(w.ButtonSave.Enabled());
  EXPECT_FALSE(w.ButtonDelete.Enabled());

  // A damaged user file is ignored.
  ASSERT_EQ(WriteFileAtomically(userFile_, std::string("Qov User Fil\r\nAnn\r\nzz\r\n")),
            WriteStatus::Ok);
  AccountSession damaged;
  // The file's first line differs from the real header, so AutoLogin must leave the session signed
  // out and not marked as saved.
  AutoLogin(*web_, userFile_, damaged);
  EXPECT_EQ(damaged.AccountState, 1);
  EXPECT_FALSE(damaged.AccountFileSaved);
}

TEST_F(AccountWindowTest, Transfers) {
  ASSERT_EQ(Register("Ann", "pw12"), "ok");
  ASSERT_EQ(Register("Bob", "pw34"), "ok");
  ASSERT_TRUE(club_->Credit("Ann", 100, nullptr));
  // An hour later only Ann has logged in from this address: her Qovs may move.
  now_ += 2 * 3600;
  // The account is logged in directly, by reading the user and setting state 2, instead of through
  // the window.
  ASSERT_TRUE(web_->WebReadUser("Ann", "pw12", account_.User));
  account_.AccountState = 2;
  TFAcc1& w = Open();
  w.Pages.SetActivePageIndex(3);
  EXPECT_EQ(account_.User.R04, 100);
  // The button waits for an amount and another member's nick.
  EXPECT_FALSE(w.ButtonTransfer.Enabled());
  // The button needs an amount above zero and a nick other than the player's own. The nick is not
  // checked against the club until the transfer, so "Nobody" enables it.
  w.SpinAmount.SetValue(30);
  EXPECT_FALSE(w.ButtonTransfer.Enabled());
  w.EditTransferNick.SetText("Ann");
  EXPECT_FALSE(w.ButtonTransfer.Enabled());
  w.EditTransferNick.SetText("Nobody");
  EXPECT_TRUE(w.ButtonTransfer.Enabled());
  w.SpinAmount.SetValue(0);
  EXPECT_FALSE(w.ButtonTransfer.Enabled());
  w.SpinAmount.SetValue(30);

  session_.ClickControl(w.ButtonTransfer);
  // The confirmation is asked once. The server then rejects the unknown nick and both balances
  // stay at 100.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], "Do you really want to transfer to a club member \"Nobody\" 30 Qovs?");
  EXPECT_EQ(Last(), "There is no club member with that nick!");
  EXPECT_EQ(account_.User.R04, 100);
  EXPECT_EQ(web_->WebReadBalance("Ann"), 100);

  // With the answer set to no, nothing moves and Bob stays at 0.
  answer = false;
  w.EditTransferNick.SetText("Bob");
  session_.ClickControl(w.ButtonTransfer);
  EXPECT_EQ(web_->WebReadBalance("Bob"), 0);

  answer = true;
  session_.ClickControl(w.ButtonTransfer);
  EXPECT_EQ(Last(), "Transfer is successful!");
  // Saying yes moves 30 Qovs, leaving 100 - 30 = 70 for Ann and 30 for Bob.
  EXPECT_EQ(account_.User.R04, 70);
  EXPECT_EQ(web_->WebReadBalance("Bob"), 30);
  SavePicture(w, "account-qovs");

  // The amount and the nick stay for the next opening.
  TFAcc1& again = Open();
  EXPECT_EQ(again.SpinAmount.Value(), 30);
  EXPECT_EQ(again.EditTransferNick.Text(), "Bob");

  // Top-up: the comment on the clipboard, the notice, the page in the browser.
  again.TopUp();
  ASSERT_EQ(copied.size(), 1u);
  // The clipboard comment is the nick followed by "#Refill".
  EXPECT_EQ(copied[0], "Ann#Refill");
  EXPECT_EQ(Last(),
            "Add a comment when you pay, simply by inserting it from the clipboard!|In case of "
            "payment, Qovs will be credited to the account within 24 hours.");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(opened[0].ends_with("/topup100"));
}

// A JPEG picture of the given size.
std::string JpegOf(int width, int height) {
  // A plain one-colour picture, encoded at quality 85.
  Bitmap b(width, height, Rgb(40, 90, 160));
  auto jpeg = EncodeJpeg(b, 85);
  return std::string(jpeg.Value().begin(), jpeg.Value().end());
}

TEST_F(AccountWindowTest, PersonalInformationAndPhoto) {
  ASSERT_EQ(Register("Ann", "pw12"), "ok");
  ASSERT_TRUE(web_->WebReadUser("Ann", "pw12", account_.User));
  account_.AccountState = 2;
  TFAcc1& w = Open();
  TFAcc2 info(*web_, account_, memory_, *env_);
  info.Prepare();
  info.Show();
  // The first info field allows 20 characters and the eleventh allows 60.
  EXPECT_EQ(info.Edits[0]->MaxLength, 20u);
  EXPECT_EQ(info.Edits[10]->MaxLength, 60u);
  info.Edits[0]->SetText("Анна$Мария");
  info.Edits[2]->SetText("likes ~cards~ & rummy");
  info.Edits[5]->SetText("https://ann.example.org/");
  ASSERT_TRUE(info.ButtonSave.Enabled());
  session_.ClickControl(info.ButtonSave);
  EXPECT_FALSE(info.ButtonSave.Enabled());
  EXPECT_EQ(account_.User.Info.Name1, "\xc0\xed\xed\xe0 \xcc\xe0\xf0\xe8\xff");  // "Анна Мария"
  // Each "~" becomes a blank, so "likes ~cards~ & rummy" is saved with two blanks on either side
  // of "cards", both in the session and on the server.
  EXPECT_EQ(account_.User.Info.About, "likes  cards  & rummy");
  TInfo14 read;
  ASSERT_TRUE(web_->WebReadInfo("Ann", read));
  EXPECT_EQ(read.About, "likes  cards  & rummy");

  // A photo of the wrong size is refused; one of 200 x 250 is shown and uploaded.
  photoFile = dir_ / "small.jpg";
  ASSERT_EQ(WriteFileAtomically(*photoFile, JpegOf(100, 100)), WriteStatus::Ok);
  // A click on the photo asks choosePhoto for a file and checks its size. A 100 x 100 picture must
  // leave Upload disabled.
  session_.ClickControl(info.Photo);
  EXPECT_EQ(Last(), "The photo must be in jpg format 200x250 pixels in size!");
  EXPECT_FALSE(info.ButtonUpload.Enabled());
  photoFile = dir_ / "me.jpg";
  ASSERT_EQ(WriteFileAtomically(*photoFile, JpegOf(200, 250)), WriteStatus::Ok);
  session_.ClickControl(info.Photo);
  ASSERT_TRUE(info.ButtonUpload.Enabled());
  SavePicture(info, "account-info");
  session_.ClickControl(info.ButtonUpload);
  EXPECT_FALSE(info.ButtonUpload.Enabled());
  // After the upload, the window's memory keeps the photo at its 200-pixel width.
  ASSERT_TRUE(memory_.OwnPhoto);
  EXPECT_EQ(memory_.OwnPhoto->Width(), 200);
  info.HideWindow();

  w.Pages.SetActivePageIndex(4);
  // Invalidate makes the About board repaint before the picture is taken.
  w.BoardAbout.Invalidate();
  SavePicture(w, "account-about");
}

TEST_F(AccountWindowTest, ResultsTopTenAndPresident) {
  ASSERT_EQ(Register("Ann", "pw12"), "ok");
  ASSERT_EQ(Register("Bob", "pw34"), "ok");
  // The ratings are sent as text. Bob's "-0.1234" then formats as "-0,123", with three decimals
  // and a comma.
  ASSERT_EQ(SaveStats("Ann", "pw12", 24, 1, 4, "12.5"), "ok");
  ASSERT_EQ(SaveStats("Bob", "pw34", 8, 0, 8, "-0.1234"), "ok");
  TInfo14 president;
  president.About = "Chess-and-cards";
  president.WebSite = "https://ann.example.org/";
  president.VK = "--help";
  president.Telegram = "@ann_cards";
  ASSERT_TRUE(web_->WebReadUser("Ann", "pw12", account_.User));  // the member of this address
  ASSERT_TRUE(web_->WebSaveInfo("Ann", president));
  // account_.User is replaced by Bob, so the window opens as Bob, while the president lines show
  // the info saved under Ann.
  ASSERT_TRUE(web_->WebReadUser("Bob", "pw34", account_.User));
  account_.AccountState = 2;
  TFAcc1& w = Open();
  ASSERT_TRUE(memory_.TopRead);
  EXPECT_EQ(memory_.Top[0].Nick, "Ann");
  EXPECT_EQ(memory_.Top[1].Nick, "Bob");
  EXPECT_EQ(FormatRating(memory_.Top[1].Rating), "-0,123");
  EXPECT_TRUE(memory_.GameRead);
  // Game holds Bob's own figures: 8 for Kon and second place.
  EXPECT_EQ(memory_.Game.Kon, 8);
  EXPECT_EQ(memory_.Game.Place, 2);
  EXPECT_EQ(memory_.President.WebSite, "https://ann.example.org/");

  // The president's lines: an address opens, anything else is copied.
  const Rect site = w.PresidentLineRect(5);
  w.Pages.SetActivePageIndex(5);
  session_.Process();
  session_.ClickControlAt(w.BoardPresident, site.x + 40, site.y + 10);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], "https://ann.example.org/");
  // Lines that are not addresses are copied to the clipboard, not opened, so the opened count
  // stays at 1.
  w.PresidentLineClick(8);  // VK: not an address
  w.PresidentLineClick(9);  // Telegram
  EXPECT_EQ(opened.size(), 1u);
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_EQ(copied[0], "--help");
  EXPECT_EQ(copied[1], "@ann_cards");
  EXPECT_EQ(Last(), "Copied to clipboard!");
  SavePicture(w, "account-president");

  w.Pages.SetActivePageIndex(1);
  SavePicture(w, "account-results");
  w.Pages.SetActivePageIndex(2);
  SavePicture(w, "account-top10");
  w.Pages.SetActivePageIndex(0);
  SavePicture(w, "account-my");
}

TEST_F(AccountWindowTest, NoServiceNoData) {
  account_.User.Nick = "Ann";
  account_.User.Pw = "pw12";
  account_.AccountState = 2;  // logged in at start-up, the service gone since
  // The session believes it is logged in, but the server is gone before the window opens.
  StopServer();
  TFAcc1& w = Open();
  EXPECT_FALSE(memory_.TopRead);
  EXPECT_FALSE(memory_.GameRead);
  // -1 stands for an unknown member count, and the label is hidden for it.
  EXPECT_EQ(memory_.Members, -1);
  EXPECT_FALSE(w.LabelMembers.Visible());
  EXPECT_FALSE(memory_.OwnPhoto);
  w.RefreshBalance();
  // Without a service, refreshing leaves the balance at 0.
  EXPECT_EQ(account_.User.R04, 0);
  w.Pages.SetActivePageIndex(2);
  SavePicture(w, "account-noconnect");
}

TEST_F(AccountWindowTest, PlayGlobalRatingOnlyForARatedGame) {
  ASSERT_EQ(Register("Ann", "pw12"), "ok");
  ASSERT_TRUE(web_->WebReadUser("Ann", "pw12", account_.User));
  account_.AccountState = 2;
  AccountWindowMode rated;
  rated.ForRatedGame = true;
  TFAcc1& w = Open(rated);
  // Only a window opened for a rated game enables the rating box. Each click toggles the state
  // between 2 and 3.
  ASSERT_TRUE(w.CheckRating.Enabled());
  session_.ClickControl(w.CheckRating);
  EXPECT_EQ(account_.AccountState, 3);
  session_.ClickControl(w.CheckRating);
  EXPECT_EQ(account_.AccountState, 2);
  AccountWindowMode running = rated;
  running.RatedGameOn = true;
  // Once the rated game is on, both login and the rating box are locked.
  TFAcc1& locked = Open(running);
  EXPECT_FALSE(locked.ButtonLogin.Enabled());
  EXPECT_FALSE(locked.CheckRating.Enabled());
}

TEST_F(AccountWindowTest, RegisteredUnderAKoreanLocale) {
  // The registration date never takes the system's date format, whose blanks would shift the
  // member's record and with it the balance.
  const char* korean = std::setlocale(LC_ALL, "ko_KR.UTF-8");
  TFAcc1& w = Open();
  FillNewMember(w, "Kim", "pw56");
  session_.ClickControl(w.ButtonCreate);
  ASSERT_EQ(account_.AccountState, 2);
  ASSERT_TRUE(club_->Credit("Kim", 5, nullptr));
  session_.ClickControl(w.ButtonLogin);  // sign out
  TypeInto(w, w.EditPassword, "pw56");
  session_.ClickControl(w.ButtonLogin);
  EXPECT_EQ(account_.AccountState, 2);
  // The 5 Qovs credited must come back after the new login, so the member's record was read
  // correctly.
  EXPECT_EQ(account_.User.R04, 5);
  // The registration date must hold no blank under any locale.
  EXPECT_EQ(account_.User.DateR.find(' '), std::string::npos);
  if (korean) std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace meldora
