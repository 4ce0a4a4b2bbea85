/*
 * Runs the member account window with its pages for the account, results, the top ten, Qovs, the
 * member's own info and the president, plus the helpers it shares: text and picture lookups, field
 * key filters and the account indicator. AccountEnv routes each question, clipboard copy, address
 * opening and photo choice through its injected function when one is set, and through the platform
 * dialog otherwise. TFAcc1's constructor only sets captions, fonts and handlers. Prepare then
 * reads the web data, lays out and dresses the window and fills the fields. ShowAccountWindow does
 * these three steps in order: construct, Prepare, ShowModal. Change handlers check filling_ so
 * that filling the fields is not taken as user edits.
 */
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
#include "ui/windows/account_window_parts.h"
#include "ui/windows/info_window.h"

namespace meldora {
namespace account_parts {

// Returns an owned copy of the phrase row, so callers may keep it after the phrase table changes
// language.
std::string Text(int row) {
  return std::string(Phrase(row));
}

// A text of the member record as the window shows it: "#" is the service's empty value.
std::string Shown(const std::string& cp1251) {
  // Only the exact text "#" becomes empty; every other text, including an empty one, goes through
  // the CP1251 to UTF-8 conversion.
  if (cp1251 == "#") return {};
  return Cp1251ToUtf8(cp1251);
}

// Invalid and any value outside the enum share the red lamp, because they leave the switch.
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
  // A picture missing from the program's pictures is skipped silently, with no placeholder.
  if (const Bitmap* p = ProgramPicture(name)) BlitAlpha(canvas, x, y, *p);
}

// DrawFlag: the flag of a country code from its continent's strip (20 x 15, flag n at 20 n).
void DrawFlag(Bitmap& canvas, int x, int y, std::string_view code) {
  // An unparsable code draws nothing. Otherwise the continent (1-based) picks the strip, and flag
  // number 3, for example, is cut from x 60, width 20, height 15.
  const auto c = ParseCountryCode(code);
  if (!c) return;
  if (const Bitmap* strip = ProgramPicture(kFlagStrips[c->Continent - 1]))
    BlitAlpha(canvas, x, y, *strip, Rect{20 * c->Number, 0, 20, 15});
}

// DrawSexFace: "FaceMan16" for "M", "FaceWoman16" otherwise.
void DrawSexFace(Bitmap& canvas, int x, int y, char sex) {
  // Any letter other than 'M', including the 'W' that ComboSex stores, gets the woman's face.
  DrawPicture(canvas, x, y, sex == 'M' ? "FaceMan16" : "FaceWoman16");
}

void FilterField(Edit& edit, AccountField kind) {
  // Enter and Escape pass untouched so the form's default and cancel keys still work. Any other
  // disallowed key is swallowed by emptying it.
  edit.OnKeyPress = [kind](std::string& ch) {
    if (ch == "\r" || ch == "\x1b") return;
    if (!AccountCharAllowed(ch, kind)) ch.clear();
  };
}

}  // namespace account_parts

using namespace account_parts;

// ---- the environment ----

bool AccountEnv::Ask(Form* owner, const std::string& question) const {
  // Ask is true only for Yes; closing the box counts as No.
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
  // A cancelled query or an empty path both mean no photo was chosen.
  if (!InputQuery(owner, Text(kPhraseRefreshPhoto), Text(kPhrasePhotoFormat), path) || path.empty())
    return std::nullopt;
  return std::filesystem::path(path);
}

// ---- shared pictures ----

std::optional<Bitmap> DecodeMemberPhoto(const std::string& jpeg) {
  const ByteView bytes(reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size());
  auto picture = DecodeJpeg(bytes);
  // Only a decoded 200 x 250 picture is accepted. A failed decode or any other size gives nullopt,
  // so callers see no photo.
  if (!picture || picture->Width() != 200 || picture->Height() != 250) return std::nullopt;
  return std::move(picture.Value());
}

Bitmap AccountIndicatorPicture(int accountState) {
  // Starts fully transparent so that only the account picture and the lamp, drawn into the
  // lower-right quarter at 24,24, show.
  Bitmap b(48, 48, Argb(0, 0, 0, 0));
  b.SetHasAlpha(true);
  DrawPicture(b, 0, 0, "Account48");
  // State 2 is yellow, 3 is green, and every other state, including 0, 1 or an unknown value, is
  // red, matching AccountIndicatorHint.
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
  // Each of these labels gets a ":" after its phrase; the e-mail label's phrase is used as it is.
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
  // ReadOnly must be set before the loop below, which derives TabStop from it, so the two
  // read-only fields get no tab stop.
  EditCountry.ReadOnly = true;
  EditDate.ReadOnly = true;
  int order = 0;
  for (Edit* e : {&EditNick, &EditPassword, &EditCountry, &EditCity, &EditEMail, &EditDate}) {
    e->SetFont(editFont);
    e->TabStop = !e->ReadOnly;
    // Tab order follows the list order, from 0 for the nick to 5 for the date, read-only fields
    // included.
    e->TabOrder = order++;
  }
  // FieldChanged runs even while the fields are being filled; its second argument is false then.
  EditNick.OnChange = [this] { FieldChanged(AccountField::Nick, !filling_); };
  EditPassword.OnChange = [this] { FieldChanged(AccountField::Password, !filling_); };
  EditCity.OnChange = [this] { FieldChanged(AccountField::City, !filling_); };
  EditEMail.OnChange = [this] { FieldChanged(AccountField::EMail, !filling_); };

  std::vector<std::string> continents;
  // Assumes the phrase rows from Europe to Africa are consecutive. The item index plus 1 is the
  // continent number used by the country combo and DrawFlag.
  for (int row = kPhraseEurope; row <= kPhraseAfrica; ++row) continents.push_back(Text(row));
  ComboContinent.SetItems(std::move(continents));
  ComboContinent.OnChange = [this] {
    if (!filling_) ContinentChosen();
  };
  ComboCountry.ItemHeight = 18;
  ComboCountry.DropDownCount = 12;
  // Owner-drawn item: the background follows selection and enabled state, the flag comes from the
  // continent and item index, and the name is drawn only for an index within that continent's
  // list.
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
    // Item 1 stores 'W'; item 0 and no selection store 'M'.
    if (!filling_) User().Sex = ComboSex.ItemIndex() == 1 ? 'W' : 'M';
  };

  CheckHide.SetCaption(Text(kPhraseHidePassword));
  CheckHide.SetChecked(true);
  CheckHide.OnClick = [this] {
    // When checked, each character shows as "#"; unchecked shows the plain text.
    EditPassword.PasswordChar = CheckHide.Checked() ? "#" : "";
    EditPassword.Invalidate();
  };
  CheckRating.SetCaption(Text(kPhrasePlayGlobalRating));
  CheckRating.OnClick = [this] {
    // A click that isn't allowed is undone: outside a rated-game window, or below state 2, the box
    // is reset to whether the state is already 3.
    if (!mode_.ForRatedGame || account_.AccountState < 2) {
      CheckRating.SetChecked(account_.AccountState == 3);
      return;
    }
    // Checking switches between state 3 (rated play) and 2 (logged in); the indicator and the star
    // follow.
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
    // Cycles through the frames, and each frame's own delay sets the next interval, at least 20
    // ms. With no frames the timer does nothing.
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
    // The transfer button is re-enabled from the account state, User().R04, the stored amount, the
    // typed nick and the member's own nick as shown.
    ButtonTransfer.SetEnabled(TransferAllowed(account_.AccountState, User().R04,
                                              memory_.TransferAmount, EditTransferNick.Text(),
                                              Shown(User().Nick)));
  };
  EditTransferNick.OnChange = [this] {
    memory_.TransferNick = EditTransferNick.Text();
    // A nick edit re-runs the amount handler so the same check decides the button.
    SpinAmount.OnChange();
  };
  ButtonTransfer.Name = "Transfer";
  ButtonTransfer.SetCaption(Text(kPhraseTransferQovs));
  ButtonTransfer.OnClick = [this] { Transfer(); };

  BoardPresident.OnMouseDown = [this](MouseButton b, ShiftState, int x, int y) {
    if (b != MouseButton::Left) return;
    const int field = PresidentFieldAt(x, y);
    // Only left clicks on field 2 or higher act; fields 0 and 1 are ignored here and below, where
    // they keep the default cursor.
    if (field >= 2) PresidentLineClick(field);
  };
  BoardPresident.OnMouseMove = [this](ShiftState, int x, int y) {
    const int field = PresidentFieldAt(x, y);
    BoardPresident.Cursor = field >= 2 ? CursorKind::Hand : CursorKind::Default;
  };
}

TFAcc1::~TFAcc1() {
  // Stops the star timer before the frames it reads are destroyed.
  starTimer_.SetEnabled(false);
}

void TFAcc1::Prepare() {
  // The web reads come first so FillFields and the boards below find the member, top and president
  // data already in memory.
  ReadOnOpening();
  const DesignChoice d = ChooseDesign(kAccountHeader, env_.base);
  Image0.SetBounds(5, 0, 610, d.HeaderHeight());
  const int top = d.purple ? 70 : d.HeaderHeight() + 4;
  // The indicator sits 52 px above the pages, clamped to 4 when that would be negative. For
  // example, a purple design gives top 70, so y is 18.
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
  // The pages' inner height. Each board leaves 44 px under it for a refresh button at pageH - 40,
  // except the Qovs page with its transfer row and the president board, which fills the page.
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
  // The label fonts set in the constructor are kept while the window is dressed.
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
  // Save is offered only when logged in (state 2 or more) and not yet saved; Delete only when the
  // file is saved.
  ButtonSave.SetEnabled(account_.AccountState >= 2 && !account_.AccountFileSaved);
  ButtonDelete.SetEnabled(account_.AccountFileSaved);
  FillFields();
  // Caps the remembered amount at 2^30 so it fits the spin's int.
  SpinAmount.SetValue(static_cast<int>(std::min<long long>(memory_.TransferAmount, 1 << 30)));
  EditTransferNick.SetText(memory_.TransferNick);
  // Page 0 is shown again in case filling the fields changed the active page.
  Pages.SetActivePageIndex(0);
  UpdateIndicator();
  UpdateStar();
}

// ---- reads ----

void TFAcc1::ReadOnOpening() {
  // The top rating is read every time. Game stats, and the place derived from their rating, are
  // read only for a logged-in member, and the place only when the stats were read.
  memory_.TopRead = web_.WebReadTopRating(memory_.Top);
  if (account_.AccountState >= 2) {
    memory_.GameRead = web_.WebReadGameStats(User().Nick, User().Pw, memory_.Game);
    if (memory_.GameRead) memory_.Game.Place = web_.WebPlaceByRating(memory_.Game.Rating);
  }
  memory_.Members = web_.WebMemberCount();
  if (account_.AccountState >= 2) {
    // Resetting first means a failed fetch or a bad photo leaves no photo rather than the previous
    // one.
    memory_.OwnPhoto.reset();
    if (auto jpeg = web_.WebGetPhoto(User().Nick)) memory_.OwnPhoto = DecodeMemberPhoto(*jpeg);
    TInfo14 info;
    // The stored info changes only when the read succeeds.
    if (web_.WebReadInfo(User().Nick, info)) User().Info = info;
  }
  ReadPresident();
}

void TFAcc1::ReadOwnData() {
  memory_.GameRead = web_.WebReadGameStats(User().Nick, User().Pw, memory_.Game);
  if (memory_.GameRead) memory_.Game.Place = web_.WebPlaceByRating(memory_.Game.Rating);
}

void TFAcc1::ReadPresident() {
  // Both are reset first, so a failed or skipped read leaves no stale president data.
  memory_.President = TInfo14{};
  memory_.PresidentPhoto.reset();
  // The president is the first entry of the top list; nothing is read when the list wasn't read or
  // that nick is empty.
  const std::string& nick = memory_.Top[0].Nick;
  if (!memory_.TopRead || nick.empty()) return;
  TInfo14 info;
  if (web_.WebReadInfo(nick, info)) memory_.President = info;
  if (auto jpeg = web_.WebGetPhoto(nick)) memory_.PresidentPhoto = DecodeMemberPhoto(*jpeg);
}

void ShowAccountWindow(Form& owner, WebClient& web, AccountSession& account, AccountMemory& memory,
                       const std::filesystem::path& userFile, AccountWindowMode mode,
                       AccountEnv& env) {
  // The form lives on the stack for the whole modal session, so it is destroyed when ShowModal
  // returns.
  TFAcc1 form(web, account, memory, userFile, mode, env);
  form.Prepare();
  form.ShowModal(&owner);
}

}  // namespace meldora
