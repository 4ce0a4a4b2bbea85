// The account window's page "My account": the fields and their lamps, the continent and country
// lists, creating an account, logging in and out, and the user file.
#include <string>

#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/controls/dialogs.h"
#include "platform/desktop.h"
#include "platform/graphics.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "platform/theme.h"
#include "storage/account_file.h"
#include "ui/windows/account_window.h"
#include "ui/windows/account_window_parts.h"
#include "ui/windows/info_window.h"

namespace meldora {

using namespace account_parts;

// ---- "My account" ----

void TFAcc1::FillFields() {
  // While filling_ is set, FieldChanged leaves the user record alone, so loading the record into
  // the controls does not write the record back into itself.
  filling_ = true;
  const TQovUser& u = User();
  EditNick.SetText(Cp1251ToUtf8(u.Nick));
  EditPassword.SetText(Cp1251ToUtf8(u.Pw));
  EditPassword.PasswordChar = CheckHide.Checked() ? "#" : "";
  EditCity.SetText(Shown(u.City));
  EditEMail.SetText(Shown(u.EMail));
  EditCountry.SetText(Shown(u.Country1));
  // If Country2 does not parse, the lists fall back to continent 1 and country index 1. The
  // continent list is 1-based, so it takes index Continent-1. The country list is 0-based, so it
  // takes Number as it stands.
  const auto code = ParseCountryCode(u.Country2).value_or(CountryCode{1, 1});
  ComboContinent.SetItemIndex(code.Continent - 1);
  // The country list is rebuilt for the continent before its index is set; otherwise the index
  // would pick from the previous continent's list.
  FillCountries(code.Continent, false);
  ComboCountry.SetItemIndex(code.Number);
  ComboSex.SetItemIndex(u.Sex == 'W' ? 1 : 0);
  filling_ = false;
  for (AccountField k :
       {AccountField::Nick, AccountField::Password, AccountField::City, AccountField::EMail}) {
    // Each lamp field goes through FieldChanged with filling_ forced on. This revalidates the
    // field and repaints its lamp without copying edit text into the record. The earlier filling_
    // value is put back afterwards.
    const bool was = filling_;
    filling_ = true;
    FieldChanged(k, false);
    filling_ = was;
  }
  UpdateAccountPage();
}

void TFAcc1::FieldChanged(AccountField kind, bool byUser) {
  TQovUser& u = User();
  // The Characters kind always gets in here but copies nothing. Every other kind is copied into
  // the record only when the user made the change.
  if (!filling_ || kind == AccountField::Characters) {
    switch (kind) {
      case AccountField::Nick:
        u.Nick = Utf8ToCp1251(EditNick.Text());
        break;
      case AccountField::Password:
        u.Pw = Utf8ToCp1251(EditPassword.Text());
        // PwC is scrambled again on every password edit, so it always matches Pw.
        u.PwC = ScramblePassword(u.Pw);
        break;
      case AccountField::City:
        u.City = Utf8ToCp1251(EditCity.Text());
        break;
      case AccountField::EMail:
        u.EMail = Utf8ToCp1251(EditEMail.Text());
        break;
      case AccountField::Characters:
        break;
    }
  }
  // All four checks are recomputed from the edit texts on every call, whatever the kind, so
  // UpdateButtons always works from current checks. Indices 1..4 have to equal the integer values
  // of Nick, City, Password and EMail, because the lamp lookup below and Lamp() index by
  // static_cast<int>(kind).
  lamps_[1] = ValidateAccountField(EditNick.Text(), AccountField::Nick);
  lamps_[2] = ValidateAccountField(EditCity.Text(), AccountField::City);
  lamps_[3] = ValidateAccountField(EditPassword.Text(), AccountField::Password);
  lamps_[4] = ValidateAccountField(EditEMail.Text(), AccountField::EMail);
  // Any kind other than Nick, Password or City repaints LampEMail.
  Image* lamp = kind == AccountField::Nick       ? &LampNick
                : kind == AccountField::Password ? &LampPassword
                : kind == AccountField::City     ? &LampCity
                                                 : &LampEMail;
  // If the lamp picture is not found, the image keeps its old picture.
  if (const Bitmap* p = ProgramPicture(LampName(lamps_[static_cast<int>(kind)])))
    lamp->SetPicture(*p);
  UpdateButtons();
  // Save comes on only after the user edits the nick or the password, and never while a rated game
  // runs.
  if (byUser && (kind == AccountField::Nick || kind == AccountField::Password))
    ButtonSave.SetEnabled(!mode_.RatedGameOn);
}

// Gives the check as FieldChanged last stored it. Before the first call it is the zero value.
FieldCheck TFAcc1::Lamp(AccountField kind) const {
  return lamps_[static_cast<int>(kind)];
}

void TFAcc1::UpdateButtons() {
  const AccountButtonStates b =
      AccountButtons(account_.AccountState, lamps_[1], lamps_[2], lamps_[3], lamps_[4]);
  // AccountButtons decides from the state and the four checks. A running rated game turns both
  // buttons off regardless.
  ButtonCreate.SetEnabled(b.Create && !mode_.RatedGameOn);
  ButtonLogin.SetEnabled(b.Login && !mode_.RatedGameOn);
}

void TFAcc1::UpdateAccountPage() {
  // States 0 and 1 count as signed out. State 2 is signed in, and state 3 is signed in with
  // CheckRating ticked.
  const bool signedOut = account_.AccountState < 2;
  const bool locked = mode_.RatedGameOn;
  for (Control* c : std::initializer_list<Control*>{&EditNick, &EditPassword, &EditCity, &EditEMail,
                                                    &ComboContinent, &ComboCountry, &ComboSex})
    c->SetEnabled(signedOut && !locked);
  // While signed out, the date shows a placeholder instead of the record's registration date.
  EditDate.SetText(signedOut ? "00.00.0000" : Shown(User().DateR));
  if (!signedOut) EditCountry.SetText(Shown(User().Country1));
  CheckRating.SetEnabled(!signedOut && mode_.ForRatedGame && !locked);
  CheckRating.SetChecked(account_.AccountState == 3);
  ButtonLogin.SetCaption(Text(signedOut ? kPhraseLoginToAccount : kPhraseSignOut));
  // Members is -1 after a failed count read, and that hides the label entirely.
  LabelMembers.SetCaption(memory_.Members >= 0
                              ? Text(kPhraseClubMembers) + std::to_string(memory_.Members)
                              : std::string());
  LabelMembers.SetVisible(memory_.Members >= 0);
  // These buttons stay off when locked, because UpdateButtons below also requires !RatedGameOn.
  if (locked) {
    for (TQovCardsButton* b : {&ButtonCreate, &ButtonLogin, &ButtonSave, &ButtonDelete})
      b->SetEnabled(false);
    CheckHide.SetEnabled(false);
  }
  UpdateButtons();
  UpdateQovsPage();
  // Every drawn page is repainted, because each one depends on the state that just changed.
  for (Control* board : {&BoardResults, &BoardTop, &BoardQovs, &BoardAbout, &BoardPresident})
    board->Invalidate();
}

void TFAcc1::UpdateIndicator() {
  Image1.SetPicture(AccountIndicatorPicture(account_.AccountState));
  Image1.Hint = AccountIndicatorHint(account_.AccountState);
}

void TFAcc1::UpdateStar() {
  // The animation is chosen by state: 3 green, 2 yellow, anything else red.
  const char* name = account_.AccountState == 3   ? "StarG0"
                     : account_.AccountState == 2 ? "StarY0"
                                                  : "StarR0";
  // The same name returns early, so repeated calls do not restart the animation or reset the
  // timer.
  if (starName_ == name) return;
  starName_ = name;
  auto a = ProgramResources().LoadAnimation(name);
  star_ = a ? std::move(a.Value()) : Animation{};
  starFrame_ = 0;
  // If the animation is missing or has no frames, the star is cleared and its timer stopped.
  if (star_.frames.empty()) {
    Star.Clear();
    starTimer_.SetEnabled(false);
    return;
  }
  Star.SetPicture(star_.frames[0].bitmap);
  // The interval is at least 20 ms; a first frame with a delay of 0 ms gets 20. The timer runs
  // only when there is more than one frame.
  starTimer_.SetInterval(std::max(20, star_.frames[0].delay_ms));
  starTimer_.SetEnabled(star_.frames.size() > 1);
}

void TFAcc1::FillCountries(int continent, bool select) {
  std::vector<std::string> names;
  for (const Country& c : CountriesOf(continent)) names.emplace_back(c.Display);
  ComboCountry.SetItems(std::move(names));
  if (select) ComboCountry.SetItemIndex(0);
}

void TFAcc1::ContinentChosen() {
  // With no continent selected, ItemIndex is -1, the continent becomes 0 and nothing changes.
  const int continent = ComboContinent.ItemIndex() + 1;
  if (continent < 1) return;
  filling_ = true;
  FillCountries(continent, true);
  filling_ = false;
  // A new continent selects its first country, code {continent, 0}. For example, list index 2
  // gives continent 3 and code {3, 0}.
  User().Country2 = FormatCountryCode({continent, 0});
  User().Country1 = std::string(CountriesOf(continent)[0].Service);
  EditCountry.SetText(User().Country1);
}

void TFAcc1::CountryChosen() {
  const int continent = ComboContinent.ItemIndex() + 1;
  const int n = ComboCountry.ItemIndex();
  const auto list = CountriesOf(continent);
  // A country index of -1 (nothing selected) or one past the list is ignored.
  if (n < 0 || n >= static_cast<int>(list.size())) return;
  User().Country2 = FormatCountryCode({continent, n});
  User().Country1 = std::string(list[n].Service);
  EditCountry.SetText(User().Country1);
}

void TFAcc1::CreateAccount() {
  TQovUser& u = User();
  // The date goes as "dd.mm.yyyy" whatever the system's own format: a blank in it would
  // shift every later field of the member's record.
  u.DateR = TodayRegistrationDate();
  // Rating fields are reset before registration, and any sex other than 'W' is sent as 'M'.
  u.R01 = u.R02 = u.R03 = "xxx";
  u.R04 = u.R05 = u.R06 = 0;
  if (u.Sex != 'W') u.Sex = 'M';
  const int r = web_.WebRegisterUser(u);
  // A result of 0 means created and 1 means the nick is taken. Any other value gets the generic
  // failure notice.
  if (r == 0) {
    env_.Notice(this, Text(kPhraseAccountCreated));
    account_.AccountState = 2;
    memory_.Members = web_.WebMemberCount();
    TQovUser read;
    // The stored record is read back with the nick and password just sent. The local Info survives
    // the replace.
    const std::string nick = u.Nick, pw = u.Pw;
    if (web_.WebReadUser(nick, pw, read)) {
      read.Info = u.Info;
      u = read;
    }
    u.PwC = ScramblePassword(u.Pw);
    ReadOwnData();
    // Any photo held from an earlier member is dropped.
    memory_.OwnPhoto.reset();
    TInfo14 info;
    if (web_.WebReadInfo(u.Nick, info)) u.Info = info;
  } else {
    env_.Notice(this, Text(r == 1 ? kPhraseNickTaken : kPhraseCantCreateAccount));
    account_.AccountState = 1;
    // On failure the state returns to 1 and the date to the placeholder.
    u.DateR = "00.00.0000";
  }
  // Save is enabled only when signed in and no user file has been written yet.
  if (!mode_.RatedGameOn)
    ButtonSave.SetEnabled(account_.AccountState >= 2 && !account_.AccountFileSaved);
  UpdateIndicator();
  // FillFields runs after the state change, so UpdateAccountPage locks or unlocks the fields for
  // the new state.
  FillFields();
  UpdateStar();
}

void TFAcc1::LoginOrSignOut() {
  // In states 2 and 3 the button signs out. The nick and password stay in the record for the next
  // login, while the photo and R04..R06 are cleared.
  if (account_.AccountState >= 2) {
    account_.AccountState = 1;
    memory_.OwnPhoto.reset();
    User().R04 = User().R05 = User().R06 = 0;
    UpdateIndicator();
    FillFields();
    UpdateStar();
    return;
  }
  TQovUser read;
  if (!web_.WebReadUser(User().Nick, User().Pw, read)) {
    env_.Notice(this, Text(kPhraseLoginFailed));
    // After a failed login, the statistics and member count are marked unread, so the pages show
    // their no-connection text.
    memory_.GameRead = false;
    memory_.Members = -1;
    UpdateAccountPage();
    return;
  }
  account_.AccountState = 2;
  // Info is carried across the replace, then overwritten only if the info read below succeeds.
  read.Info = User().Info;
  User() = read;
  User().PwC = ScramblePassword(User().Pw);
  UpdateIndicator();
  FillFields();
  ReadOwnData();
  memory_.Members = web_.WebMemberCount();
  UpdateStar();
  memory_.OwnPhoto.reset();
  // OwnPhoto stays empty unless the fetch succeeds and the data decodes as a 200 x 250 JPEG. An
  // empty photo draws the placeholder face.
  if (auto jpeg = web_.WebGetPhoto(User().Nick)) memory_.OwnPhoto = DecodeMemberPhoto(*jpeg);
  TInfo14 info;
  if (web_.WebReadInfo(User().Nick, info)) User().Info = info;
  ReadPresident();
  // This runs last, so the member label and the Qovs page use the freshly read data.
  UpdateAccountPage();
}

void TFAcc1::SaveUserFile() {
  User().PwC = ScramblePassword(User().Pw);
  // Only the nick and the scrambled password are written. If the write fails, the saved flag and
  // the Save button stay as they were.
  if (WriteUserFile(userFile_, {User().Nick, User().PwC}) == WriteStatus::Ok) {
    account_.AccountFileSaved = true;
    ButtonSave.SetEnabled(false);
  }
  ButtonDelete.SetEnabled(account_.AccountFileSaved && !mode_.RatedGameOn);
}

void TFAcc1::DeleteUserFile() {
  std::error_code ec;
  // The error_code forms report failure without throwing. The saved flag is cleared only if the
  // file is really gone afterwards.
  std::filesystem::remove(userFile_, ec);
  if (!std::filesystem::exists(userFile_, ec)) account_.AccountFileSaved = false;
  if (!account_.AccountFileSaved && !mode_.RatedGameOn) {
    ButtonSave.SetEnabled(true);
    ButtonDelete.SetEnabled(false);
  }
}

}  // namespace meldora
