#include "ui/windows/account_window.h"

#include <array>
#include <system_error>

#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/controls/dialogs.h"
#include "platform/desktop.h"
#include "platform/graphics.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "platform/theme.h"
#include "storage/account_file.h"
#include "ui/windows/info_window.h"

namespace meldora {
namespace {

constexpr int kWidth = 620;
constexpr int kPagesHeight = 470;
constexpr Pixel kNavy = Rgb(0, 0, 128);
constexpr Pixel kTextRed = Rgb(200, 0, 0);

const HeaderLook kAccountHeader = [] {
  HeaderLook h;
  h.capWidth = 610;
  h.titleRow = kPhraseClubCaption;
  h.concise = "MyAccount";
  h.conciseLanguage = true;
  h.ribbon = "GLenta590x116";
  h.ribbonX = 10;
  h.ribbonTitle = "GFormAcc1";
  h.ribbonTitleLanguage = true;
  h.purpleBackground = "GFormAcc1";
  return h;
}();

constexpr std::array<const char*, 14> kInfoIcons = {
    "GAcName1",    "GAcName2",   "GAcAbout",      "GAcTelephone", "GAcEMail",
    "GAcWebSite",  "GAcSkype",   "GAcOK",         "GAcVK",        "GAcTelegram",
    "GAcFaceBook", "GAcTwitter", "GAcInstagramm", "GAcYouTube"};

constexpr std::array<const char*, kContinents> kFlagStrips = {"ILEuro", "ILAsia", "ILNAme",
                                                              "ILSAme", "ILOcea", "ILAfri"};

std::string Text(int row) {
  return std::string(Phrase(row));
}

// A text of the member record as the window shows it: "#" is the service's empty value.
std::string Shown(const std::string& cp1251) {
  if (cp1251 == "#") return {};
  return Cp1251ToUtf8(cp1251);
}

const char* LampName(FieldCheck c) {
  switch (c) {
    case FieldCheck::Valid:
      return "LampG24";
    case FieldCheck::Warning:
      return "LampY24";
    case FieldCheck::Invalid:
      break;
  }
  return "LampR24";
}

void DrawPicture(Bitmap& canvas, int x, int y, std::string_view name) {
  if (const Bitmap* p = ProgramPicture(name)) BlitAlpha(canvas, x, y, *p);
}

// DrawFlag: the flag of a country code from its continent's strip (20 x 15, flag n at 20 n).
void DrawFlag(Bitmap& canvas, int x, int y, std::string_view code) {
  const auto c = ParseCountryCode(code);
  if (!c) return;
  if (const Bitmap* strip = ProgramPicture(kFlagStrips[c->Continent - 1]))
    BlitAlpha(canvas, x, y, *strip, Rect{20 * c->Number, 0, 20, 15});
}

// DrawSexFace: "FaceMan16" for "M", "FaceWoman16" otherwise.
void DrawSexFace(Bitmap& canvas, int x, int y, char sex) {
  DrawPicture(canvas, x, y, sex == 'M' ? "FaceMan16" : "FaceWoman16");
}

void FilterField(Edit& edit, AccountField kind) {
  edit.OnKeyPress = [kind](std::string& ch) {
    if (ch == "\r" || ch == "\x1b") return;
    if (!AccountCharAllowed(ch, kind)) ch.clear();
  };
}

}  // namespace

// ---- the environment ----

bool AccountEnv::Ask(Form* owner, const std::string& question) const {
  if (ask) return ask(question);
  return MessageBox(owner, question, MessageKind::Confirmation, MessageButtons::YesNo) ==
         ModalResult::Yes;
}

void AccountEnv::Copy(const std::string& text) const {
  if (copy)
    copy(text);
  else
    SetClipboardText(text);
}

bool AccountEnv::Open(const std::string& address) const {
  if (open) return open(address);
  return OpenAddress(address);
}

std::optional<std::filesystem::path> AccountEnv::ChoosePhoto(Form* owner) const {
  if (choosePhoto) return choosePhoto();
  std::string path;
  if (!InputQuery(owner, Text(kPhraseRefreshPhoto), Text(kPhrasePhotoFormat), path) || path.empty())
    return std::nullopt;
  return std::filesystem::path(path);
}

// ---- shared pictures ----

std::optional<Bitmap> DecodeMemberPhoto(const std::string& jpeg) {
  const ByteView bytes(reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size());
  auto picture = DecodeJpeg(bytes);
  if (!picture || picture->Width() != 200 || picture->Height() != 250) return std::nullopt;
  return std::move(picture.Value());
}

Bitmap AccountIndicatorPicture(int accountState) {
  Bitmap b(48, 48, Argb(0, 0, 0, 0));
  b.SetHasAlpha(true);
  DrawPicture(b, 0, 0, "Account48");
  const char* lamp = accountState == 2 ? "LampY24" : accountState == 3 ? "LampG24" : "LampR24";
  DrawPicture(b, 24, 24, lamp);
  return b;
}

std::string AccountIndicatorHint(int accountState) {
  if (accountState == 2) return Text(kPhraseLoggedIn);
  if (accountState == 3) return Text(kPhraseRatedGameOn);
  return Text(kPhraseNotLoggedIn);
}

// ---- the window ----

TFAcc1::TFAcc1(WebClient& web, AccountSession& account, AccountMemory& memory,
               std::filesystem::path userFile, AccountWindowMode mode, AccountEnv& env)
    : Form(kWidth, 600, Text(kPhraseClubCaption)),
      PageAccount(Pages.AddPage(Text(kPhraseMyAccount))),
      PageResults(Pages.AddPage(Text(kPhraseMyResults))),
      PageTop(Pages.AddPage(Text(kPhraseTop10))),
      PageQovs(Pages.AddPage(Text(kPhraseQovs))),
      PageAbout(Pages.AddPage(Text(kPhraseAboutMe))),
      PagePresident(Pages.AddPage(Text(kPhrasePresident))),
      web_(web),
      account_(account),
      memory_(memory),
      userFile_(std::move(userFile)),
      mode_(mode),
      env_(env) {
  Name = "TFAcc1";
  const Options& o = env_.base.options;
  const FontSpec labelFont = DesignLabelFont(o, 18);
  FontSpec bold = labelFont;
  bold.bold = true;
  const FontSpec editFont = DesignLabelFont(o, 17);

  // "My account"
  Heading.SetCaption(Text(kPhraseAccountInformation));
  SetLabelFont(Heading, bold);
  Heading.SetFontColor(kNavy);
  const std::pair<Label*, int> labels[] = {
      {&LabelNick, kPhraseAccountNick},       {&LabelPassword, kPhraseAccountPassword},
      {&LabelCountry, kPhraseAccountCountry}, {&LabelCity, kPhraseAccountCity},
      {&LabelSex, kPhraseAccountSex},         {&LabelRegistration, kPhraseAccountRegistration}};
  for (const auto& [label, row] : labels) {
    label->SetCaption(Text(row) + ":");
    SetLabelFont(*label, labelFont);
  }
  LabelEMail.SetCaption(Text(kPhraseEmailLabel));
  SetLabelFont(LabelEMail, labelFont);
  SetLabelFont(LabelMembers, labelFont);
  LabelMembers.SetFontColor(kNavy);

  EditNick.Name = "EditNick";
  EditPassword.Name = "EditPassword";
  EditCity.Name = "EditCity";
  EditEMail.Name = "EditEMail";
  EditNick.MaxLength = kNickMax;
  EditPassword.MaxLength = kPasswordMax;
  EditCity.MaxLength = kCityMax;
  EditEMail.MaxLength = kEMailMax;
  FilterField(EditNick, AccountField::Nick);
  FilterField(EditPassword, AccountField::Password);
  FilterField(EditCity, AccountField::City);
  FilterField(EditEMail, AccountField::EMail);
  EditCountry.ReadOnly = true;
  EditDate.ReadOnly = true;
  int order = 0;
  for (Edit* e : {&EditNick, &EditPassword, &EditCountry, &EditCity, &EditEMail, &EditDate}) {
    e->SetFont(editFont);
    e->TabStop = !e->ReadOnly;
    e->TabOrder = order++;
  }
  EditNick.OnChange = [this] { FieldChanged(AccountField::Nick, !filling_); };
  EditPassword.OnChange = [this] { FieldChanged(AccountField::Password, !filling_); };
  EditCity.OnChange = [this] { FieldChanged(AccountField::City, !filling_); };
  EditEMail.OnChange = [this] { FieldChanged(AccountField::EMail, !filling_); };

  std::vector<std::string> continents;
  for (int row = kPhraseEurope; row <= kPhraseAfrica; ++row) continents.push_back(Text(row));
  ComboContinent.SetItems(std::move(continents));
  ComboContinent.OnChange = [this] {
    if (!filling_) ContinentChosen();
  };
  ComboCountry.ItemHeight = 18;
  ComboCountry.DropDownCount = 12;
  ComboCountry.OnDrawItem = [this](Bitmap& canvas, int index, const Rect& r, bool selected) {
    FillRect(canvas, r,
             selected                 ? theme::kHighlight
             : ComboCountry.Enabled() ? theme::kField
                                      : theme::kFace);
    const int continent = ComboContinent.ItemIndex() + 1;
    DrawFlag(canvas, r.x + 2, r.y + (r.h - 15) / 2, FormatCountryCode({continent, index}));
    const auto list = CountriesOf(continent);
    const Pixel text = !ComboCountry.Enabled() ? theme::kDisabledText
                       : selected              ? theme::kHighlightText
                                               : theme::kText;
    if (index >= 0 && index < static_cast<int>(list.size()))
      DrawText(canvas, r.x + 26, r.y + (r.h - 16) / 2, FontSpec{"Arial", 16}, list[index].Display,
               text);
  };
  ComboCountry.OnChange = [this] {
    if (!filling_) CountryChosen();
  };
  ComboSex.SetItems({Text(kPhraseMale), Text(kPhraseFemale)});
  ComboSex.OnChange = [this] {
    if (!filling_) User().Sex = ComboSex.ItemIndex() == 1 ? 'W' : 'M';
  };

  CheckHide.SetCaption(Text(kPhraseHidePassword));
  CheckHide.SetChecked(true);
  CheckHide.OnClick = [this] {
    EditPassword.PasswordChar = CheckHide.Checked() ? "#" : "";
    EditPassword.Invalidate();
  };
  CheckRating.SetCaption(Text(kPhrasePlayGlobalRating));
  CheckRating.OnClick = [this] {
    if (!mode_.ForRatedGame || account_.AccountState < 2) {
      CheckRating.SetChecked(account_.AccountState == 3);
      return;
    }
    account_.AccountState = CheckRating.Checked() ? 3 : 2;
    UpdateIndicator();
    UpdateStar();
  };

  ButtonCreate.Name = "Create";
  ButtonLogin.Name = "Login";
  ButtonSave.Name = "Save";
  ButtonDelete.Name = "Delete";
  ButtonCreate.SetCaption(Text(kPhraseCreateAccount));
  ButtonSave.SetCaption(Text(kPhraseSave));
  ButtonDelete.SetCaption(Text(kPhraseDelete));
  ButtonCreate.OnClick = [this] { CreateAccount(); };
  ButtonLogin.OnClick = [this] { LoginOrSignOut(); };
  ButtonSave.OnClick = [this] { SaveUserFile(); };
  ButtonDelete.OnClick = [this] { DeleteUserFile(); };

  starTimer_.SetOnTimer([this] {
    if (star_.frames.empty()) return;
    starFrame_ = (starFrame_ + 1) % static_cast<int>(star_.frames.size());
    Star.SetPicture(star_.frames[starFrame_].bitmap);
    starTimer_.SetInterval(std::max(20, star_.frames[starFrame_].delay_ms));
  });

  // The boards draw their pages.
  for (Control* board : {&BoardResults, &BoardTop, &BoardQovs, &BoardAbout, &BoardPresident})
    board->SetTransparent(true);
  BoardResults.OnPaint = [this](Bitmap& c) { PaintResults(c); };
  BoardTop.OnPaint = [this](Bitmap& c) { PaintTop(c); };
  BoardQovs.OnPaint = [this](Bitmap& c) { PaintQovs(c); };
  BoardAbout.OnPaint = [this](Bitmap& c) { PaintAbout(c); };
  BoardPresident.OnPaint = [this](Bitmap& c) { PaintPresident(c); };
  for (TQovCardsButton* b :
       {&ButtonRefreshResults, &ButtonRefreshTop, &ButtonRefreshQovs, &ButtonInfo})
    b->SetCaption(Text(kPhraseRefresh));
  ButtonRefreshResults.OnClick = [this] { RefreshResults(); };
  ButtonRefreshTop.OnClick = [this] { RefreshTopTen(); };
  ButtonRefreshQovs.OnClick = [this] { RefreshBalance(); };
  ButtonInfo.OnClick = [this] { EditInformation(); };

  // "Qovs"
  ButtonAddQovs.SetCaption(Text(kPhraseAddQovs));
  ButtonAddQovs.OnClick = [this] { TopUp(); };
  LabelTransfer.SetCaption(Text(kPhraseTransfer));
  SetLabelFont(LabelTransfer, bold);
  LabelTransfer.SetFontColor(kNavy);
  SpinAmount.Name = "SpinAmount";
  SpinAmount.Hint = Text(kPhraseTransferAmount);
  SpinAmount.SetFont(editFont);
  SpinAmount.MinValue = 0;
  EditTransferNick.Name = "EditTransferNick";
  EditTransferNick.Hint = Text(kPhraseTransferNick);
  EditTransferNick.SetFont(editFont);
  EditTransferNick.MaxLength = kNickMax;
  FilterField(EditTransferNick, AccountField::Nick);
  SpinAmount.OnChange = [this] {
    memory_.TransferAmount = SpinAmount.Value();
    ButtonTransfer.SetEnabled(TransferAllowed(account_.AccountState, User().R04,
                                              memory_.TransferAmount, EditTransferNick.Text(),
                                              Shown(User().Nick)));
  };
  EditTransferNick.OnChange = [this] {
    memory_.TransferNick = EditTransferNick.Text();
    SpinAmount.OnChange();
  };
  ButtonTransfer.Name = "Transfer";
  ButtonTransfer.SetCaption(Text(kPhraseTransferQovs));
  ButtonTransfer.OnClick = [this] { Transfer(); };

  BoardPresident.OnMouseDown = [this](MouseButton b, ShiftState, int x, int y) {
    if (b != MouseButton::Left) return;
    const int field = PresidentFieldAt(x, y);
    if (field >= 2) PresidentLineClick(field);
  };
  BoardPresident.OnMouseMove = [this](ShiftState, int x, int y) {
    const int field = PresidentFieldAt(x, y);
    BoardPresident.Cursor = field >= 2 ? CursorKind::Hand : CursorKind::Default;
  };
}

TFAcc1::~TFAcc1() {
  starTimer_.SetEnabled(false);
}

void TFAcc1::Prepare() {
  ReadOnOpening();
  const DesignChoice d = ChooseDesign(kAccountHeader, env_.base);
  Image0.SetBounds(5, 0, 610, d.HeaderHeight());
  const int top = d.purple ? 70 : d.HeaderHeight() + 4;
  Image1.SetBounds(kWidth - 58, top - 52 < 0 ? 4 : top - 52, 48, 48);
  Pages.SetBounds(5, top, 610, kPagesHeight);
  // The pages take the control's new size when one is shown.
  Pages.SetActivePageIndex(1);
  Pages.SetActivePageIndex(0);
  SetClientSize(kWidth, top + kPagesHeight + 8);

  // "My account": rows of label, field and lamp.
  const int rowY[] = {40, 76, 112, 148, 184, 220, 256, 292};
  Heading.SetPosition(12, 6);
  LabelNick.SetPosition(12, rowY[0] + 3);
  LabelPassword.SetPosition(12, rowY[1] + 3);
  LabelCountry.SetPosition(12, rowY[2] + 3);
  LabelCity.SetPosition(12, rowY[4] + 3);
  LabelSex.SetPosition(12, rowY[5] + 3);
  LabelEMail.SetPosition(12, rowY[6] + 3);
  LabelRegistration.SetPosition(12, rowY[7] + 3);
  EditNick.SetBounds(160, rowY[0], 190, 28);
  LampNick.SetBounds(356, rowY[0] + 2, 24, 24);
  EditPassword.SetBounds(160, rowY[1], 190, 28);
  LampPassword.SetBounds(356, rowY[1] + 2, 24, 24);
  CheckHide.SetBounds(392, rowY[1] + 4, 200, 22);
  EditCountry.SetBounds(160, rowY[2], 190, 28);
  ComboContinent.SetBounds(160, rowY[3], 190, 26);
  ComboCountry.SetBounds(356, rowY[3], 236, 26);
  EditCity.SetBounds(160, rowY[4], 190, 28);
  LampCity.SetBounds(356, rowY[4] + 2, 24, 24);
  ComboSex.SetBounds(160, rowY[5], 190, 26);
  EditEMail.SetBounds(160, rowY[6], 300, 28);
  LampEMail.SetBounds(466, rowY[6] + 2, 24, 24);
  EditDate.SetBounds(160, rowY[7], 190, 28);
  Star.SetBounds(560, 4, 32, 32);
  LabelMembers.SetPosition(12, 334);
  CheckRating.SetBounds(356, 334, 240, 22);
  ButtonCreate.SetBounds(10, 366, 290, 30);
  ButtonLogin.SetBounds(306, 366, 290, 30);
  ButtonSave.SetBounds(10, 402, 290, 30);
  ButtonDelete.SetBounds(306, 402, 290, 30);
  const int pageH = kPagesHeight - Pages.TabHeight - 4;
  BoardResults.SetBounds(0, 0, 604, pageH - 44);
  ButtonRefreshResults.SetBounds(160, pageH - 40, 290, 30);
  BoardTop.SetBounds(0, 0, 604, pageH - 44);
  ButtonRefreshTop.SetBounds(160, pageH - 40, 290, 30);
  BoardQovs.SetBounds(0, 0, 604, 210);
  ButtonAddQovs.SetBounds(100, 214, 400, 30);
  LabelTransfer.SetPosition(12, 262);
  SpinAmount.SetBounds(12, 296, 140, 28);
  EditTransferNick.SetBounds(160, 296, 190, 28);
  ButtonTransfer.SetBounds(356, 295, 240, 30);
  ButtonRefreshQovs.SetBounds(160, pageH - 40, 290, 30);
  BoardAbout.SetBounds(0, 0, 604, pageH - 44);
  ButtonInfo.SetBounds(10, pageH - 40, 216, 30);
  BoardPresident.SetBounds(0, 0, 604, pageH);

  DesignParts parts{
      &Image0,
      nullptr,
      nullptr,
      {&ButtonCreate, &ButtonLogin, &ButtonSave, &ButtonDelete, &ButtonRefreshResults,
       &ButtonRefreshTop, &ButtonAddQovs, &ButtonTransfer, &ButtonRefreshQovs, &ButtonInfo},
      {}};
  parts.keepLabelFonts = true;
  DressWindow(*this, parts, kAccountHeader, d, env_.base);

  // Opening: a signed-out member starts from empty fields.
  if (account_.AccountState < 2) {
    TQovUser& u = User();
    u.City.clear();
    u.Country2 = "1-001";
    u.Country1 = "Russia";
    u.Sex = 'M';
    u.EMail.clear();
    u.DateR = "00.00.0000";
  }
  ButtonSave.SetEnabled(account_.AccountState >= 2 && !account_.AccountFileSaved);
  ButtonDelete.SetEnabled(account_.AccountFileSaved);
  FillFields();
  SpinAmount.SetValue(static_cast<int>(std::min<long long>(memory_.TransferAmount, 1 << 30)));
  EditTransferNick.SetText(memory_.TransferNick);
  Pages.SetActivePageIndex(0);
  UpdateIndicator();
  UpdateStar();
}

// ---- reads ----

void TFAcc1::ReadOnOpening() {
  memory_.TopRead = web_.WebReadTopRating(memory_.Top);
  if (account_.AccountState >= 2) {
    memory_.GameRead = web_.WebReadGameStats(User().Nick, User().Pw, memory_.Game);
    if (memory_.GameRead) memory_.Game.Place = web_.WebPlaceByRating(memory_.Game.Rating);
  }
  memory_.Members = web_.WebMemberCount();
  if (account_.AccountState >= 2) {
    memory_.OwnPhoto.reset();
    if (auto jpeg = web_.WebGetPhoto(User().Nick)) memory_.OwnPhoto = DecodeMemberPhoto(*jpeg);
    TInfo14 info;
    if (web_.WebReadInfo(User().Nick, info)) User().Info = info;
  }
  ReadPresident();
}

void TFAcc1::ReadOwnData() {
  memory_.GameRead = web_.WebReadGameStats(User().Nick, User().Pw, memory_.Game);
  if (memory_.GameRead) memory_.Game.Place = web_.WebPlaceByRating(memory_.Game.Rating);
}

void TFAcc1::ReadPresident() {
  memory_.President = TInfo14{};
  memory_.PresidentPhoto.reset();
  const std::string& nick = memory_.Top[0].Nick;
  if (!memory_.TopRead || nick.empty()) return;
  TInfo14 info;
  if (web_.WebReadInfo(nick, info)) memory_.President = info;
  if (auto jpeg = web_.WebGetPhoto(nick)) memory_.PresidentPhoto = DecodeMemberPhoto(*jpeg);
}

// ---- "My account" ----

void TFAcc1::FillFields() {
  filling_ = true;
  const TQovUser& u = User();
  EditNick.SetText(Cp1251ToUtf8(u.Nick));
  EditPassword.SetText(Cp1251ToUtf8(u.Pw));
  EditPassword.PasswordChar = CheckHide.Checked() ? "#" : "";
  EditCity.SetText(Shown(u.City));
  EditEMail.SetText(Shown(u.EMail));
  EditCountry.SetText(Shown(u.Country1));
  const auto code = ParseCountryCode(u.Country2).value_or(CountryCode{1, 1});
  ComboContinent.SetItemIndex(code.Continent - 1);
  FillCountries(code.Continent, false);
  ComboCountry.SetItemIndex(code.Number);
  ComboSex.SetItemIndex(u.Sex == 'W' ? 1 : 0);
  filling_ = false;
  for (AccountField k :
       {AccountField::Nick, AccountField::Password, AccountField::City, AccountField::EMail}) {
    const bool was = filling_;
    filling_ = true;
    FieldChanged(k, false);
    filling_ = was;
  }
  UpdateAccountPage();
}

void TFAcc1::FieldChanged(AccountField kind, bool byUser) {
  TQovUser& u = User();
  if (!filling_ || kind == AccountField::Characters) {
    switch (kind) {
      case AccountField::Nick:
        u.Nick = Utf8ToCp1251(EditNick.Text());
        break;
      case AccountField::Password:
        u.Pw = Utf8ToCp1251(EditPassword.Text());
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
  lamps_[1] = ValidateAccountField(EditNick.Text(), AccountField::Nick);
  lamps_[2] = ValidateAccountField(EditCity.Text(), AccountField::City);
  lamps_[3] = ValidateAccountField(EditPassword.Text(), AccountField::Password);
  lamps_[4] = ValidateAccountField(EditEMail.Text(), AccountField::EMail);
  Image* lamp = kind == AccountField::Nick       ? &LampNick
                : kind == AccountField::Password ? &LampPassword
                : kind == AccountField::City     ? &LampCity
                                                 : &LampEMail;
  if (const Bitmap* p = ProgramPicture(LampName(lamps_[static_cast<int>(kind)])))
    lamp->SetPicture(*p);
  UpdateButtons();
  if (byUser && (kind == AccountField::Nick || kind == AccountField::Password))
    ButtonSave.SetEnabled(!mode_.RatedGameOn);
}

FieldCheck TFAcc1::Lamp(AccountField kind) const {
  return lamps_[static_cast<int>(kind)];
}

void TFAcc1::UpdateButtons() {
  const AccountButtonStates b =
      AccountButtons(account_.AccountState, lamps_[1], lamps_[2], lamps_[3], lamps_[4]);
  ButtonCreate.SetEnabled(b.Create && !mode_.RatedGameOn);
  ButtonLogin.SetEnabled(b.Login && !mode_.RatedGameOn);
}

void TFAcc1::UpdateAccountPage() {
  const bool signedOut = account_.AccountState < 2;
  const bool locked = mode_.RatedGameOn;
  for (Control* c : std::initializer_list<Control*>{&EditNick, &EditPassword, &EditCity, &EditEMail,
                                                    &ComboContinent, &ComboCountry, &ComboSex})
    c->SetEnabled(signedOut && !locked);
  EditDate.SetText(signedOut ? "00.00.0000" : Shown(User().DateR));
  if (!signedOut) EditCountry.SetText(Shown(User().Country1));
  CheckRating.SetEnabled(!signedOut && mode_.ForRatedGame && !locked);
  CheckRating.SetChecked(account_.AccountState == 3);
  ButtonLogin.SetCaption(Text(signedOut ? kPhraseLoginToAccount : kPhraseSignOut));
  LabelMembers.SetCaption(memory_.Members >= 0
                              ? Text(kPhraseClubMembers) + std::to_string(memory_.Members)
                              : std::string());
  LabelMembers.SetVisible(memory_.Members >= 0);
  if (locked) {
    for (TQovCardsButton* b : {&ButtonCreate, &ButtonLogin, &ButtonSave, &ButtonDelete})
      b->SetEnabled(false);
    CheckHide.SetEnabled(false);
  }
  UpdateButtons();
  UpdateQovsPage();
  for (Control* board : {&BoardResults, &BoardTop, &BoardQovs, &BoardAbout, &BoardPresident})
    board->Invalidate();
}

void TFAcc1::UpdateIndicator() {
  Image1.SetPicture(AccountIndicatorPicture(account_.AccountState));
  Image1.Hint = AccountIndicatorHint(account_.AccountState);
}

void TFAcc1::UpdateStar() {
  const char* name = account_.AccountState == 3   ? "StarG0"
                     : account_.AccountState == 2 ? "StarY0"
                                                  : "StarR0";
  if (starName_ == name) return;
  starName_ = name;
  auto a = ProgramResources().LoadAnimation(name);
  star_ = a ? std::move(a.Value()) : Animation{};
  starFrame_ = 0;
  if (star_.frames.empty()) {
    Star.Clear();
    starTimer_.SetEnabled(false);
    return;
  }
  Star.SetPicture(star_.frames[0].bitmap);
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
  const int continent = ComboContinent.ItemIndex() + 1;
  if (continent < 1) return;
  filling_ = true;
  FillCountries(continent, true);
  filling_ = false;
  User().Country2 = FormatCountryCode({continent, 0});
  User().Country1 = std::string(CountriesOf(continent)[0].Service);
  EditCountry.SetText(User().Country1);
}

void TFAcc1::CountryChosen() {
  const int continent = ComboContinent.ItemIndex() + 1;
  const int n = ComboCountry.ItemIndex();
  const auto list = CountriesOf(continent);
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
  u.R01 = u.R02 = u.R03 = "xxx";
  u.R04 = u.R05 = u.R06 = 0;
  if (u.Sex != 'W') u.Sex = 'M';
  const int r = web_.WebRegisterUser(u);
  if (r == 0) {
    env_.Notice(this, Text(kPhraseAccountCreated));
    account_.AccountState = 2;
    memory_.Members = web_.WebMemberCount();
    TQovUser read;
    const std::string nick = u.Nick, pw = u.Pw;
    if (web_.WebReadUser(nick, pw, read)) {
      read.Info = u.Info;
      u = read;
    }
    u.PwC = ScramblePassword(u.Pw);
    ReadOwnData();
    memory_.OwnPhoto.reset();
    TInfo14 info;
    if (web_.WebReadInfo(u.Nick, info)) u.Info = info;
  } else {
    env_.Notice(this, Text(r == 1 ? kPhraseNickTaken : kPhraseCantCreateAccount));
    account_.AccountState = 1;
    u.DateR = "00.00.0000";
  }
  if (!mode_.RatedGameOn)
    ButtonSave.SetEnabled(account_.AccountState >= 2 && !account_.AccountFileSaved);
  UpdateIndicator();
  FillFields();
  UpdateStar();
}

void TFAcc1::LoginOrSignOut() {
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
    memory_.GameRead = false;
    memory_.Members = -1;
    UpdateAccountPage();
    return;
  }
  account_.AccountState = 2;
  read.Info = User().Info;
  User() = read;
  User().PwC = ScramblePassword(User().Pw);
  UpdateIndicator();
  FillFields();
  ReadOwnData();
  memory_.Members = web_.WebMemberCount();
  UpdateStar();
  memory_.OwnPhoto.reset();
  if (auto jpeg = web_.WebGetPhoto(User().Nick)) memory_.OwnPhoto = DecodeMemberPhoto(*jpeg);
  TInfo14 info;
  if (web_.WebReadInfo(User().Nick, info)) User().Info = info;
  ReadPresident();
  UpdateAccountPage();
}

void TFAcc1::SaveUserFile() {
  User().PwC = ScramblePassword(User().Pw);
  if (WriteUserFile(userFile_, {User().Nick, User().PwC}) == WriteStatus::Ok) {
    account_.AccountFileSaved = true;
    ButtonSave.SetEnabled(false);
  }
  ButtonDelete.SetEnabled(account_.AccountFileSaved && !mode_.RatedGameOn);
}

void TFAcc1::DeleteUserFile() {
  std::error_code ec;
  std::filesystem::remove(userFile_, ec);
  if (!std::filesystem::exists(userFile_, ec)) account_.AccountFileSaved = false;
  if (!account_.AccountFileSaved && !mode_.RatedGameOn) {
    ButtonSave.SetEnabled(true);
    ButtonDelete.SetEnabled(false);
  }
}

// ---- "My results", "Top 10" ----

void TFAcc1::RefreshResults() {
  if (account_.AccountState >= 2) ReadOwnData();
  BoardResults.Invalidate();
}

void TFAcc1::RefreshTopTen() {
  memory_.TopRead = web_.WebReadTopRating(memory_.Top);
  BoardTop.Invalidate();
}

void TFAcc1::PaintResults(Bitmap& canvas) {
  const Options& o = env_.base.options;
  FontSpec font = DesignLabelFont(o, 20);
  FontSpec bold = font;
  bold.bold = true;
  TextWithShadow(Text(kPhraseYourGamesInformation), 0, BoardResults.Width(), 'c', kNavy, canvas, 14,
                 bold);
  const TQovGame& g = memory_.Game;
  const bool shown = !User().Nick.empty() && account_.AccountState >= 2;
  const std::string noConnect = Text(kPhraseNoConnect);
  auto value = [&](const std::string& v) { return memory_.GameRead ? v : noConnect; };
  const std::pair<int, std::string> rows[] = {
      {kPhraseResultsGame, std::string(ProductTitle())},
      {kPhraseResultsPlayer, value(Cp1251ToUtf8(User().Nick))},
      {kPhraseResultsRating, value(FormatRating(g.Rating))},
      {kPhraseResultsPlace, value(std::to_string(g.Place))},
      {kPhrasePlayedGames, value(std::to_string(g.Kon))},
      {kPhraseMyBestScore, value(std::to_string(g.Best))},
      {kPhrasePlayedCycles, value(std::to_string(g.Sessions))},
      {kPhraseCurrentDeal, value(std::to_string(g.KonL))},
      {kPhraseCurrentScoreShort, value(std::to_string(g.Score))},
  };
  for (int i = 0; i < 9; ++i) {
    const int y = 60 + i * 34;
    DrawText(canvas, 60, y, bold, Text(rows[i].first) + ":", theme::kMaroon);
    if (i == 0 || shown)
      DrawText(canvas, 330, y, font, rows[i].second,
               (i > 0 && !memory_.GameRead) ? kTextRed : kNavy);
  }
}

void TFAcc1::PaintTop(Bitmap& canvas) {
  const Options& o = env_.base.options;
  FontSpec font = DesignLabelFont(o, 17);
  FontSpec bold = font;
  bold.bold = true;
  TextWithShadow(Text(kPhraseTopRatedPlayers), 0, BoardTop.Width(), 'c', kNavy, canvas, 10,
                 DesignLabelFont(o, 20));
  const int x[] = {12, 50, 210, 245, 285, 470};
  const std::string heads[] = {"\u2116",         Text(kPhraseNick), "C",
                               Text(kPhraseSex), Text(kPhraseCity), Text(kPhraseResultsRating)};
  for (int k = 0; k < 6; ++k) DrawText(canvas, x[k], 46, bold, heads[k], theme::kMaroon);
  for (int i = 0; i < 10; ++i) {
    const int y = 76 + i * 30;
    const TQovTop10& r = memory_.Top[i];
    const Pixel colour = i == 0 ? kTextRed : kNavy;
    if (!memory_.TopRead) {
      DrawText(canvas, x[1], y, font, Text(kPhraseNoConnect), kTextRed);
      continue;
    }
    if (r.Nick.empty()) continue;
    DrawText(canvas, x[0], y, bold, std::to_string(i + 1) + ".", colour);
    DrawText(canvas, x[1], y, font, Cp1251ToUtf8(r.Nick), colour);
    DrawFlag(canvas, x[2], y + 2, r.Country);
    DrawSexFace(canvas, x[3] + 4, y + 1, r.Sex);
    DrawText(canvas, x[4], y, font, Cp1251ToUtf8(r.City), colour);
    DrawText(canvas, x[5], y, font, FormatRating(r.Rating), colour);
  }
}

// ---- "Qovs" ----

void TFAcc1::UpdateQovsPage() {
  const bool in = account_.AccountState >= 2;
  const long long balance = in ? User().R04 : 0;
  SpinAmount.MaxValue = static_cast<int>(std::clamp<long long>(balance, 0, 999999999));
  ButtonAddQovs.SetEnabled(in);
  ButtonRefreshQovs.SetEnabled(in);
  ButtonTransfer.SetEnabled(TransferAllowed(account_.AccountState, balance, SpinAmount.Value(),
                                            EditTransferNick.Text(), Shown(User().Nick)));
  ButtonInfo.SetEnabled(in);
  BoardQovs.Invalidate();
}

void TFAcc1::RefreshBalance() {
  if (account_.AccountState < 2) return;
  if (auto b = web_.WebReadBalance(User().Nick)) User().R04 = *b;
  UpdateQovsPage();
}

void TFAcc1::PaintQovs(Bitmap& canvas) {
  const long long balance = account_.AccountState >= 2 ? User().R04 : 0;
  FontSpec font{"Arial", BalanceFontHeight(balance), true};
  const std::string digits = std::to_string(balance);
  const int h = TextHeight(font, digits);
  TextWithShadow(digits, 0, BoardQovs.Width(), 'c', Rgb(0, 128, 0), canvas,
                 (BoardQovs.Height() - h) / 2, font);
  FontSpec small = DesignLabelFont(env_.base.options, 20);
  small.bold = true;
  DrawText(canvas, 12, 12, small, Text(kPhraseQovs), theme::kMaroon);
}

void TFAcc1::Transfer() {
  const long long a = SpinAmount.Value();
  const std::string n = EditTransferNick.Text();
  if (a > User().R04) {
    env_.Notice(this, Text(kPhraseNotEnoughQovs));
    return;
  }
  if (a == 0) {
    env_.Notice(this, Text(kPhraseEmptyTransfer));
    return;
  }
  const std::string question = Text(kPhraseConfirmTransfer) + " \"" + n + "\" " +
                               std::to_string(a) + " " + Text(kPhraseQovs) + "?";
  if (!env_.Ask(this, question)) return;
  const auto balance = web_.WebReadBalance(User().Nick);
  if (balance) User().R04 = *balance;
  if (!balance || User().R04 < a) {
    env_.Notice(this, Text(balance ? kPhraseNotEnoughQovs : kPhraseNoConnectExclaimed));
    UpdateQovsPage();
    return;
  }
  const bool first = web_.WebSaveBalance(Utf8ToCp1251(n), a);
  bool second = false;
  if (first) {
    second = web_.WebSaveBalance(User().Nick, -a);
    if (auto b = web_.WebReadBalance(User().Nick)) User().R04 = *b;
  }
  if (first && second)
    env_.Notice(this, Text(kPhraseTransferDone));
  else if (!first)
    env_.Notice(this, Text(kPhraseNoSuchMember));
  else
    env_.Notice(this, Text(kPhraseNoConnectExclaimed));
  UpdateQovsPage();
}

void TFAcc1::TopUp() {
  if (account_.AccountState < 2) return;
  env_.Copy(Cp1251ToUtf8(User().Nick) + "#" + Text(kPhraseRefill));
  env_.Notice(this, Text(kPhrasePaymentCommentHint), Text(kPhrasePaymentCreditTime));
  env_.Open(web_.Addresses().TopUp() + "100");
}

// ---- "About me", "President" ----

void TFAcc1::PaintPhoto(Bitmap& canvas, int x, int y, const std::optional<Bitmap>& photo,
                        char sex) {
  DrawPicture(canvas, x, y, "GAcFrame");
  if (photo)
    Blit(canvas, x + 8, y + 8, *photo);
  else
    DrawPicture(canvas, x + 8, y + 8, sex == 'W' ? "GAcNoF" : "GAcNoM");
}

void TFAcc1::DrawLine(Bitmap& canvas, int x, int y, std::string_view icon,
                      const std::string& text) {
  DrawPicture(canvas, x, y, icon);
  if (!text.empty())
    DrawText(canvas, x + 32, y + 2, DesignLabelFont(env_.base.options, 17), text, kNavy);
}

void TFAcc1::PaintAbout(Bitmap& canvas) {
  PaintPhoto(canvas, 10, 10, memory_.OwnPhoto, User().Sex);
  const bool in = account_.AccountState >= 2;
  const auto fields = InfoFields(User().Info);
  for (int i = 0; i < 14; ++i)
    DrawLine(canvas, 240, 8 + i * 28, kInfoIcons[i], in ? Cp1251ToUtf8(*fields[i]) : "");
}

Rect TFAcc1::PresidentLineRect(int field) const {
  return Rect{240, 40 + (field - 2) * 30, 360, 28};
}

int TFAcc1::PresidentFieldAt(int x, int y) const {
  for (int f = 2; f < 14; ++f) {
    const Rect r = PresidentLineRect(f);
    if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return f;
  }
  return -1;
}

void TFAcc1::PaintPresident(Bitmap& canvas) {
  const Options& o = env_.base.options;
  FontSpec bold = DesignLabelFont(o, 20);
  bold.bold = true;
  TextWithShadow(Text(kPhrasePresidentOfOrder) + " \"" + std::string(ProductTitle()) + "\"", 0,
                 BoardPresident.Width(), 'c', kNavy, canvas, 6, bold);
  const TQovTop10& row = memory_.Top[0];
  PaintPhoto(canvas, 10, 40, memory_.PresidentPhoto, row.Sex);
  const FontSpec font = DesignLabelFont(o, 17);
  const std::string under[] = {Cp1251ToUtf8(memory_.President.Name1),
                               Cp1251ToUtf8(memory_.President.Name2), Cp1251ToUtf8(row.Nick),
                               Cp1251ToUtf8(row.City)};
  for (int i = 0; i < 4; ++i) DrawText(canvas, 14, 312 + i * 24, font, under[i], kNavy);
  const auto fields = InfoFields(memory_.President);
  for (int f = 2; f < 14; ++f) {
    const Rect r = PresidentLineRect(f);
    DrawLine(canvas, r.x, r.y, kInfoIcons[f], Cp1251ToUtf8(*fields[f]));
  }
}

void TFAcc1::PresidentLineClick(int field) {
  if (field < 2 || field >= 14) return;
  const std::string text = Cp1251ToUtf8(*InfoFields(memory_.President)[field]);
  if (text.empty()) return;
  // The lines are another member's text: only an http(s) address is handed to the browser.
  if (PresidentLineAction(field, text) == LineAction::Open) {
    env_.Open(text);
    return;
  }
  env_.Copy(text);
  env_.Notice(this, Text(kPhraseCopiedToClipboard));
}

void TFAcc1::EditInformation() {
  if (account_.AccountState < 2) return;
  ShowInfoWindow(*this, web_, account_, memory_, env_);
  ReadPresident();
  BoardAbout.Invalidate();
  BoardPresident.Invalidate();
}

void ShowAccountWindow(Form& owner, WebClient& web, AccountSession& account, AccountMemory& memory,
                       const std::filesystem::path& userFile, AccountWindowMode mode,
                       AccountEnv& env) {
  TFAcc1 form(web, account, memory, userFile, mode, env);
  form.Prepare();
  form.ShowModal(&owner);
}

}  // namespace meldora
