#include "ui/windows/password_window.h"

#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/text.h"
#include "platform/text_fields.h"
#include "storage/club_member.h"
#include "storage/club_update.h"

namespace meldora {
namespace {

const HeaderLook kPasswordHeader = [] {
  HeaderLook h;
  h.capWidth = 300;
  h.fixedTitle = "WELCOME";
  h.concise = "Pw";
  h.ribbon = "GLenta280x090";
  h.ribbonX = 10;
  h.ribbonTitle = "GFormPwL";
  h.ribbonTitleX = 10;
  h.ribbonTitleY = -9;
  h.purpleBackground = "GFormPw";
  return h;
}();

// Only characters the club file can hold may be typed.
void KeepCodePageCharacters(Edit& edit) {
  edit.OnKeyPress = [](std::string& ch) {
    if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x20)
      return;  // Backspace, Enter, Escape
    std::size_t pos = 0;
    const char32_t cp = NextCodePoint(ch, pos);
    if (cp != U'?' && CodePointToCp1251(cp) == '?') ch.clear();
  };
}

std::string_view LoginMessage(LoginError e) {
  switch (e) {
    case LoginError::IncorrectName:
      return Phrase(kPhraseIncorrectName);
    case LoginError::PasswordsDiffer:
      return Phrase(kPhrasePasswordsDiffer);
    case LoginError::IncorrectPassword:
      return Phrase(kPhraseIncorrectPassword);
    case LoginError::None:
      break;
  }
  return {};
}

}  // namespace

TFormPassword::TFormPassword(const ClubLines& club, int memberIndex, WindowEnv& env)
    : Form(310, 300, std::string(Phrase(kPhraseWelcome))),
      club_(club),
      memberIndex_(memberIndex),
      env_(env) {
  Name = "TFormPassword";
  Panel1.SetBevel(Bevel::Lowered);
  if (const Bitmap* icon = ProgramPicture("Account48")) Image1.SetPictureAutoSize(*icon);
  LabelName.SetCaption(std::string(Phrase(kPhraseEnterName)));
  LabelPassword.SetCaption(std::string(Phrase(kPhraseEnterPassword)));
  LabelRepeat.SetCaption(std::string(Phrase(kPhraseRepeatPassword)));
  EditName.Name = "EditName";
  EditPassword.Name = "EditPassword";
  EditRepeat.Name = "EditRepeat";
  EditName.MaxLength = 20;
  EditPassword.MaxLength = 5;
  EditRepeat.MaxLength = 5;
  EditPassword.PasswordChar = "#";
  EditRepeat.PasswordChar = "#";
  for (Edit* e : {&EditName, &EditPassword, &EditRepeat}) {
    e->TabStop = true;
    KeepCodePageCharacters(*e);
  }
  EditName.TabOrder = 0;
  EditPassword.TabOrder = 1;
  EditRepeat.TabOrder = 2;
  ButtonOk.TabOrder = 3;
  ButtonCancel.TabOrder = 4;
  ButtonOk.Name = "Ok";
  ButtonCancel.Name = "Cancel";
  ButtonOk.SetCaption(std::string(Phrase(kPhraseOk)));
  ButtonCancel.SetCaption(std::string(Phrase(kPhraseCancel)));
  ButtonOk.Default = true;
  ButtonCancel.Cancel = true;
  ButtonCancel.Result = ModalResult::Cancel;
  ButtonOk.OnClick = [this] { OkClick(); };
  if (memberIndex_ >= 1 && memberIndex_ <= 5)
    EditName.SetText(Cp1251ToUtf8(TrimRight(MemberName(club_[memberIndex_ - 1]))));
}

void TFormPassword::Prepare() {
  const bool newMember = memberIndex_ < 1 || memberIndex_ > 5;
  DesignParts parts{&Image0,
                    &Panel1,
                    &Image1,
                    {&ButtonOk, &ButtonCancel},
                    {&LabelName, &LabelPassword, &LabelRepeat}};
  const DesignChoice d = ChooseDesign(kPasswordHeader, env_);
  Image0.SetBounds(5, 0, 300, d.HeaderHeight());
  const int top = d.purple ? 70 : d.HeaderHeight() + 6;
  const int rows = newMember ? 3 : 2;
  const int panelHeight = 12 + rows * 58;
  Panel1.SetBounds(5, top, 300, panelHeight);
  Image1.SetPosition(14, top + 10);
  const FontSpec editFont = DesignLabelFont(env_.options, 18);
  Label* labels[] = {&LabelName, &LabelPassword, &LabelRepeat};
  Edit* edits[] = {&EditName, &EditPassword, &EditRepeat};
  for (int i = 0; i < 3; ++i) {
    const int y = top + 6 + i * 58;
    labels[i]->SetPosition(72, y);
    edits[i]->SetBounds(72, y + 25, i == 0 ? 224 : 110, 28);
    edits[i]->SetFont(editFont);
    labels[i]->SetVisible(i < rows);
    edits[i]->SetVisible(i < rows);
  }
  const int buttonsTop = top + panelHeight + 8;
  ButtonOk.SetBounds(5, buttonsTop, 146, 30);
  ButtonCancel.SetBounds(159, buttonsTop, 146, 30);
  SetClientSize(310, buttonsTop + 38);
  DressWindow(*this, parts, kPasswordHeader, d, env_);
  if (d.purple) LabelRepeat.SetFontColor(kDesignYellow);
  FocusControl(newMember || EditName.Text().empty() ? &EditName : &EditPassword);
}

void TFormPassword::OkClick() {
  const std::string name = Utf8ToCp1251(EditName.Text());
  const std::string password = Utf8ToCp1251(EditPassword.Text());
  LoginResult r = (memberIndex_ >= 1 && memberIndex_ <= 5)
                      ? LoginMember(club_, memberIndex_, name, password)
                      : LoginNewMember(name, password, Utf8ToCp1251(EditRepeat.Text()));
  if (r.Error != LoginError::None) {
    env_.ShowMessage(this, std::string(LoginMessage(r.Error)));
    return;
  }
  session_ = r.Session;
  SetModalResult(ModalResult::Ok);
}

std::optional<MemberSession> ShowPasswordWindow(Form& owner, const ClubLines& club, int memberIndex,
                                                WindowEnv& env) {
  TFormPassword form(club, memberIndex, env);
  form.Prepare();
  if (form.ShowModal(&owner) != ModalResult::Ok) return std::nullopt;
  return form.Session();
}

bool ShowChangeNameWindow(Form& owner, const ClubFileRef& club, MemberSession& session,
                          WindowEnv& env) {
  const ClubLines none{};
  auto changed = ShowPasswordWindow(owner, none, 6, env);
  if (!changed) return false;
  if (session.MemberIndex >= 1 && session.MemberIndex <= 5) {
    const ClubUpdateResult r =
        ChangeMemberName(club, session.MemberIndex, changed->Name, changed->EncodedPassword);
    if (r.Status == ClubWriteStatus::Failed) {
      env.ShowMessage(&owner, std::string(Phrase(kPhraseDiskWriteError)));
      return false;
    }
    if (r.Status == ClubWriteStatus::Saved && r.Outcome.MemberPlace >= 1)
      session.MemberIndex = r.Outcome.MemberPlace;
  }
  session.Name = changed->Name;
  session.EncodedPassword = changed->EncodedPassword;
  env.ShowMessage(&owner,
                  std::string(Phrase(kPhraseNameChanged)) + Cp1251ToUtf8(TrimRight(session.Name)));
  return true;
}

}  // namespace meldora
