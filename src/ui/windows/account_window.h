#pragma once
// The account window TFAcc1 of the club: six pages ("My account", "My results", "Top 10",
// "Qovs", "About me", "President"). Every opening reads the service data anew; the member
// record, the statistics, the top ten and the transfer's amount and nick stay in memory
// between openings (AccountMemory). Every request goes through the WebClient and blocks.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/controls/check_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/page_control.h"
#include "platform/controls/spin_edit.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "platform/pictures.h"
#include "ui/button.h"
#include "ui/windows/window_design.h"
#include "web/account_rules.h"
#include "web/web_client.h"
#include "web/web_startup.h"

namespace meldora {

// What the account windows need besides the design's hooks. Empty hooks take the real ones:
// a Yes/No message box, the desktop's clipboard, the browser, and an input box for the path
// of a photo.
struct AccountEnv {
  explicit AccountEnv(WindowEnv& window) : base(window) {}
  WindowEnv& base;
  std::function<bool(const std::string& question)> ask;
  std::function<void(const std::string& text)> copy;
  // Opens an http(s) address in the browser (one argument, no shell).
  std::function<bool(const std::string& address)> open;
  // The path of a picture file chosen by the player; nothing when cancelled.
  std::function<std::optional<std::filesystem::path>()> choosePhoto;

  bool Ask(Form* owner, const std::string& question) const;
  void Copy(const std::string& text) const;
  bool Open(const std::string& address) const;
  std::optional<std::filesystem::path> ChoosePhoto(Form* owner) const;
  void Notice(Form* owner, const std::string& line1, const std::string& line2 = {}) const {
    base.ShowNotice(owner, line1, line2);
  }
};

// The club's data the window keeps for the whole run.
struct AccountMemory {
  TQovGame Game;
  bool GameRead = false;  // the last statistics read succeeded
  TopRating Top;
  bool TopRead = false;
  long long Members = -1;  // the member count; -1 when the read failed
  TInfo14 President;       // the personal information of top-ten row 1
  // The photo slots: 1 the member's own, 2 the president's; empty when not loaded.
  std::optional<Bitmap> OwnPhoto, PresidentPhoto;
  long long TransferAmount = 0;
  std::string TransferNick;  // UTF-8
};

// The service's photo of a member as a picture: a JPEG of 200 x 250, else nothing.
std::optional<Bitmap> DecodeMemberPhoto(const std::string& jpeg);

// The account indicator: "Account48" with the lamp of the state (red, yellow, green; a state
// outside 1..3 counts as 1), 48 x 48 with the lamp in the lower right corner.
Bitmap AccountIndicatorPicture(int accountState);
// The indicator's hint for a state.
std::string AccountIndicatorHint(int accountState);

// The rated game's side of the window: whether it was opened for a rated game (then only
// "Play global rating" can be ticked) and whether a rated game is running (then the account
// page is locked).
struct AccountWindowMode {
  bool ForRatedGame = false;
  bool RatedGameOn = false;
};

class TFAcc1 : public Form {
 public:
  TFAcc1(WebClient& web, AccountSession& account, AccountMemory& memory,
         std::filesystem::path userFile, AccountWindowMode mode, AccountEnv& env);
  ~TFAcc1() override;

  // The show handler: the service reads of an opening, the design, the first page.
  void Prepare();

  // ---- the actions of the pages (the buttons call them) ----
  void CreateAccount();
  void LoginOrSignOut();
  void SaveUserFile();
  void DeleteUserFile();
  void RefreshResults();
  void RefreshTopTen();
  void RefreshBalance();
  void Transfer();
  void TopUp();
  void EditInformation();
  // A click on the president's line of TInfo14 field 2..13 (InfoFields order).
  void PresidentLineClick(int field);

  // The lamp of a field as last painted.
  FieldCheck Lamp(AccountField kind) const;
  const AccountSession& Account() const { return account_; }

  Image Image0{this};
  Image Image1{this};  // the account picture and the state lamp
  PageControl Pages{this};
  TabSheet& PageAccount;
  TabSheet& PageResults;
  TabSheet& PageTop;
  TabSheet& PageQovs;
  TabSheet& PageAbout;
  TabSheet& PagePresident;

  // "My account"
  Label Heading{&PageAccount};
  Label LabelNick{&PageAccount}, LabelPassword{&PageAccount}, LabelCountry{&PageAccount},
      LabelCity{&PageAccount}, LabelSex{&PageAccount}, LabelRegistration{&PageAccount},
      LabelEMail{&PageAccount}, LabelMembers{&PageAccount};
  Edit EditNick{&PageAccount}, EditPassword{&PageAccount}, EditCountry{&PageAccount},
      EditCity{&PageAccount}, EditEMail{&PageAccount}, EditDate{&PageAccount};
  ComboBox ComboContinent{&PageAccount}, ComboCountry{&PageAccount}, ComboSex{&PageAccount};
  Image LampNick{&PageAccount}, LampPassword{&PageAccount}, LampCity{&PageAccount},
      LampEMail{&PageAccount};
  Image Star{&PageAccount};
  CheckBox CheckHide{&PageAccount}, CheckRating{&PageAccount};
  TQovCardsButton ButtonCreate{&PageAccount}, ButtonLogin{&PageAccount}, ButtonSave{&PageAccount},
      ButtonDelete{&PageAccount};
  // "My results", "Top 10"
  Control BoardResults{&PageResults};
  TQovCardsButton ButtonRefreshResults{&PageResults};
  Control BoardTop{&PageTop};
  TQovCardsButton ButtonRefreshTop{&PageTop};
  // "Qovs"
  Control BoardQovs{&PageQovs};
  TQovCardsButton ButtonAddQovs{&PageQovs};
  Label LabelTransfer{&PageQovs};
  SpinEdit SpinAmount{&PageQovs};
  Edit EditTransferNick{&PageQovs};
  TQovCardsButton ButtonTransfer{&PageQovs}, ButtonRefreshQovs{&PageQovs};
  // "About me", "President"
  Control BoardAbout{&PageAbout};
  TQovCardsButton ButtonInfo{&PageAbout};
  Control BoardPresident{&PagePresident};

  // The place of the president's line of a field (2..13) in BoardPresident.
  Rect PresidentLineRect(int field) const;

 private:
  void ReadOnOpening();
  void ReadOwnData();
  void ReadPresident();
  void FieldChanged(AccountField kind, bool byUser);
  void UpdateAccountPage();
  void UpdateButtons();
  void UpdateIndicator();
  void UpdateStar();
  void UpdateQovsPage();
  void FillCountries(int continent, bool select);
  void ContinentChosen();
  void CountryChosen();
  void PaintResults(Bitmap& canvas);
  void PaintTop(Bitmap& canvas);
  void PaintQovs(Bitmap& canvas);
  void PaintAbout(Bitmap& canvas);
  void PaintPresident(Bitmap& canvas);
  void PaintPhoto(Bitmap& canvas, int x, int y, const std::optional<Bitmap>& photo, char sex);
  void DrawLine(Bitmap& canvas, int x, int y, std::string_view icon, const std::string& text);
  int PresidentFieldAt(int x, int y) const;
  void FillFields();
  TQovUser& User() { return account_.User; }

  WebClient& web_;
  AccountSession& account_;
  AccountMemory& memory_;
  std::filesystem::path userFile_;
  AccountWindowMode mode_;
  AccountEnv& env_;
  bool filling_ = false;      // the window fills its fields: not a change by the user
  FieldCheck lamps_[5] = {};
  Animation star_;
  std::string starName_;
  int starFrame_ = 0;
  Timer starTimer_{100, false};
};

// OpenAccountWindow: the account window, modal over owner, for a rated game or not.
void ShowAccountWindow(Form& owner, WebClient& web, AccountSession& account, AccountMemory& memory,
                       const std::filesystem::path& userFile, AccountWindowMode mode,
                       AccountEnv& env);

}  // namespace meldora
