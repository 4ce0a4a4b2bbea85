/*
 * Builds and runs the login window for a club member or a new player and, when network hooks are
 * given, the taller start dialog of a network game. The constructor sets captions, length limits
 * and the code-page filter, then BuildNetwork either hides the network controls or wires them up.
 * Prepare must run before ShowModal, because it picks the design and places every control. OkClick
 * checks the login; in network play it also checks the address and port and passes a NetStart to
 * the Start hook. Only when all of that succeeds does it keep the session and close with Ok, which
 * the Show functions return.
 */
#include "ui/windows/password_window.h"

#include "net/net_protocol.h"
#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/text.h"
#include "platform/text_fields.h"
#include "storage/club_member.h"
#include "storage/club_update.h"
#include "ui/windows/net_start_fields.h"

namespace meldora {
namespace {

// One header description shared by every instance of the window, built once by an immediately
// called lambda. ChooseDesign and DressWindow pick the fields that match the design variant in
// use.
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
  // Runs on every typed key and can cancel it by emptying ch. The edit field then receives
  // nothing.
  edit.OnKeyPress = [](std::string& ch) {
    // A single byte below 0x20 is a control key and must pass, or editing keys would be swallowed.
    if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x20)
      return;  // Backspace, Enter, Escape
    std::size_t pos = 0;
    // Only the first code point of the typed text is checked.
    const char32_t cp = NextCodePoint(ch, pos);
    // A literal '?' is allowed because the code page holds it. Any other character that the
    // conversion turns into '?' has no code-page form, so the key is dropped.
    if (cp != U'?' && CodePointToCp1251(cp) == '?') ch.clear();
  };
}

// The address service's reply as one line: blanks and line ends around it dropped, at most
// the length of an IPv6 address.
std::string ReplyAddress(std::string_view reply) {
  std::size_t b = 0, e = reply.size();
  while (b < e && static_cast<unsigned char>(reply[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(reply[e - 1]) <= ' ') --e;
  // The cut happens after trimming, so a reply longer than 45 bytes keeps its first 45 bytes.
  std::string line(reply.substr(b, std::min<std::size_t>(e - b, 45)));
  // Control bytes inside the kept text become blanks, so the field always shows a single line.
  for (char& c : line)
    if (static_cast<unsigned char>(c) < ' ') c = ' ';
  return line;
}

// Maps a login error to the phrase shown in the warning box. LoginError::None gives an empty view,
// but OkClick never shows a message for None.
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

// Only sets up the controls; placing them waits for Prepare. A memberIndex outside 1..5 means a
// new player, who gets the repeat field.
TFormPassword::TFormPassword(const ClubLines& club, int memberIndex, WindowEnv& env,
                             const NetStartHooks* net)
    : Form(310, 300, std::string(Phrase(kPhraseWelcome))),
      club_(club),
      memberIndex_(memberIndex),
      env_(env),
      net_(net) {
  Name = "TFormPassword";
  Panel1.SetBevel(Bevel::Lowered);
  if (const Bitmap* icon = ProgramPicture("Account48")) Image1.SetPictureAutoSize(*icon);
  LabelName.SetCaption(std::string(Phrase(kPhraseEnterName)));
  LabelPassword.SetCaption(std::string(Phrase(kPhraseEnterPassword)));
  LabelRepeat.SetCaption(std::string(Phrase(kPhraseRepeatPassword)));
  EditName.Name = "EditName";
  EditPassword.Name = "EditPassword";
  EditRepeat.Name = "EditRepeat";
  // These caps are the local-game limits. BuildNetwork lowers the name cap to 4 when the window is
  // the network dialog.
  EditName.MaxLength = 20;
  EditPassword.MaxLength = 5;
  EditRepeat.MaxLength = 5;
  EditPassword.PasswordChar = "#";
  EditRepeat.PasswordChar = "#";
  // All three text fields are tab stops and accept only characters the code page can hold.
  for (Edit* e : {&EditName, &EditPassword, &EditRepeat}) {
    e->TabStop = true;
    KeepCodePageCharacters(*e);
  }
  // Tab order for the local form. BuildNetwork renumbers it when the network controls come between
  // the password fields and the buttons.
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
  // Cancel closes the modal loop directly with Cancel. Ok has no fixed result: OkClick sets Ok
  // only after every check passes.
  ButtonCancel.Result = ModalResult::Cancel;
  ButtonOk.OnClick = [this] { OkClick(); };
  // A known member's name comes from club line memberIndex-1, with its trailing padding removed
  // and converted to UTF-8. Prepare then puts the focus on the password field.
  if (memberIndex_ >= 1 && memberIndex_ <= 5)
    EditName.SetText(Cp1251ToUtf8(TrimRight(MemberName(club_[memberIndex_ - 1]))));
  // Runs last, so that in network mode its tab order and name limit replace the ones set above.
  BuildNetwork();
}

// The network controls are created with every window and shown or hidden here, so the same layout
// code serves both forms.
void TFormPassword::BuildNetwork() {
  Control* netControls[] = {
      &PanelNet, &RadioServerClient, &LabelIp,   &LabelPort,       &LabelGames,
      &EditIp,   &EditPort,          &EditGames, &ButtonAddresses, &LabelMessage};
  for (Control* c : netControls) c->SetVisible(Network());
  // The six address fields stay hidden until ReceiveAddresses fills them.
  for (Edit& e : EditAddress) e.SetVisible(false);
  if (!Network()) return;
  // In a network game every machine knows a player by four characters.
  EditName.MaxLength = 4;
  PanelNet.SetBevel(Bevel::Lowered);
  RadioServerClient.Name = "RadioServerClient";
  RadioServerClient.SetCaption(std::string(Phrase(kPhraseServerOrClient)));
  RadioServerClient.Items = {std::string(Phrase(kPhraseServerCreatesGame)),
                             std::string(Phrase(kPhraseClientJoinsGame))};
  RadioServerClient.TabStop = true;
  LabelIp.SetCaption(std::string(Phrase(kPhraseEnterServerIp)));
  LabelPort.SetCaption(std::string(Phrase(kPhraseEnterServerPort)));
  LabelGames.SetCaption(std::string(Phrase(kPhraseNumberOfGames)));
  LabelMessage.SetFontColor(Rgb(255, 0, 0));
  EditIp.Name = "EditIp";
  EditPort.Name = "EditPort";
  EditGames.Name = "EditGames";
  EditIp.MaxLength = 15;
  EditPort.MaxLength = 5;
  EditIp.TabStop = true;
  EditPort.TabStop = true;
  // A network match is four rounds.
  EditGames.SetText("4");
  EditGames.SetEnabled(false);
  // The last address and port start from the saved options. Text the filters would reject is
  // dropped, so the restore-on-reject path never puts back invalid text.
  lastIp_ = env_.options.ServerIp;
  lastPort_ = env_.options.ServerPort;
  if (!AddressTextAccepted(lastIp_)) lastIp_.clear();
  if (!PortTextAccepted(lastPort_)) lastPort_.clear();
  EditPort.SetText(lastPort_);
  // Only digits and dots stay in the address, only digits in the port: anything else puts
  // back the text last accepted.
  EditIp.OnChange = [this] {
    const std::string text = EditIp.Text();
    if (!AddressTextAccepted(text)) {
      EditIp.SetText(lastIp_);
      EditIp.SetCaretPos(lastIp_.size());
      return;
    }
    lastIp_ = text;
    // The address is saved only in the client role and only when it is non-empty. Clearing the
    // field, or typing while in the server role, leaves the stored server address alone.
    if (NetRole() == 2 && !text.empty()) env_.options.ServerIp = text;
  };
  EditPort.OnChange = [this] {
    const std::string text = EditPort.Text();
    if (!PortTextAccepted(text)) {
      EditPort.SetText(lastPort_);
      EditPort.SetCaretPos(lastPort_.size());
      return;
    }
    lastPort_ = text;
    // Every accepted port text is saved, an empty one included. OkClick still refuses a port that
    // PortNumber cannot read.
    env_.options.ServerPort = text;
  };
  ButtonAddresses.Name = "ButtonAddresses";
  ButtonAddresses.SetCaption(std::string(Phrase(kPhraseReceiveIpAddresses)));
  ButtonAddresses.OnClick = [this] { ReceiveAddresses(); };
  // The address fields are read-only, so the user can select and copy an address but not edit it.
  for (std::size_t i = 0; i < EditAddress.size(); ++i) {
    EditAddress[i].Name = "EditAddress" + std::to_string(i + 1);
    EditAddress[i].ReadOnly = true;
  }
  RadioServerClient.OnClick = [this] { RoleChosen(); };
  // Index 0 is the server role (NetRole gives 1), so the dialog opens as a server.
  RadioServerClient.SetItemIndex(0);
  EditName.TabOrder = 0;
  EditPassword.TabOrder = 1;
  EditRepeat.TabOrder = 2;
  RadioServerClient.TabOrder = 3;
  EditIp.TabOrder = 4;
  EditPort.TabOrder = 5;
  ButtonAddresses.TabOrder = 6;
  ButtonOk.TabOrder = 7;
  ButtonCancel.TabOrder = 8;
}

// In the client role the address field is enabled and refilled from the saved address when that
// passes the filter. In the server role it is emptied and disabled, because the server listens on
// its own machine. Any earlier error message is also cleared.
void TFormPassword::RoleChosen() {
  if (NetRole() == 2) {
    EditIp.SetEnabled(true);
    EditIp.SetText(AddressTextAccepted(env_.options.ServerIp) ? env_.options.ServerIp : "");
  } else {
    EditIp.SetText("");
    EditIp.SetEnabled(false);
  }
  LabelMessage.SetCaption("");
}

// Called only from the address button, which exists only in network mode, so net_ is set here. A
// missing hook leaves its part empty: no interface addresses, or a blank public-address field.
void TFormPassword::ReceiveAddresses() {
  std::vector<std::string> shown;
  // Six fields: this machine's interfaces, its public address and the loopback address.
  if (net_->InterfaceAddresses) shown = net_->InterfaceAddresses();
  // Keeps at most four interface addresses, so that the public address and loopback always fit in
  // the six fields.
  if (shown.size() > EditAddress.size() - 2) shown.resize(EditAddress.size() - 2);
  std::optional<std::string> outside;
  if (net_->PublicAddress) outside = net_->PublicAddress();
  // A failed public-address request still takes a field, shown blank. This keeps loopback in a
  // fixed position after the interfaces.
  shown.push_back(outside ? ReplyAddress(*outside) : std::string());
  shown.push_back("127.0.0.1");
  // Fields past the end of the list are hidden and emptied. For example, two interfaces give four
  // visible fields and two hidden ones.
  for (std::size_t i = 0; i < EditAddress.size(); ++i) {
    Edit& e = EditAddress[i];
    e.SetVisible(i < shown.size());
    e.SetText(i < shown.size() ? Cp1251ToUtf8(shown[i]) : std::string());
    // The last filled field holds loopback, so only that field gets the hint.
    e.Hint = (i + 1 == shown.size()) ? std::string(Phrase(kPhraseLoopbackHint)) : std::string();
  }
}

// Shows a network error in the red message line and moves the focus to the field that caused it.
// OkClick returns right after, leaving the dialog open.
void TFormPassword::NetMessage(int phraseRow, Control& focus) {
  LabelMessage.SetCaption(std::string(Phrase(phraseRow)));
  FocusControl(&focus);
}

// top is the y just below the login panel. The network panel is 318 high, and the message line
// sits 4 pixels below it, which Prepare's extra 28 pixels leave room for.
void TFormPassword::PlaceNetwork(int top, const DesignChoice& d) {
  const FontSpec editFont = DesignLabelFont(env_.options, 18);
  PanelNet.SetBounds(5, top, 300, 318);
  RadioServerClient.SetBounds(14, top + 6, 282, 64);
  LabelIp.SetPosition(14, top + 76);
  EditIp.SetBounds(14, top + 100, 282, 28);
  LabelPort.SetPosition(14, top + 134);
  EditPort.SetBounds(14, top + 158, 110, 28);
  LabelGames.SetPosition(186, top + 134);
  EditGames.SetBounds(186, top + 158, 110, 28);
  for (Edit* e : {&EditIp, &EditPort, &EditGames}) e->SetFont(editFont);
  ButtonAddresses.SetBounds(14, top + 196, 282, 30);
  // Two columns of three rows. For example, field index 3 is column 1, row 1, so its bounds are x
  // 158 and y top+259.
  for (std::size_t i = 0; i < EditAddress.size(); ++i) {
    const int column = static_cast<int>(i % 2), row = static_cast<int>(i / 2);
    EditAddress[i].SetBounds(14 + column * 144, top + 232 + row * 27, 138, 24);
  }
  LabelMessage.SetPosition(14, top + 318 + 4);
  // In the purple design the network labels are yellow, so they stay readable on the dark
  // background.
  if (d.purple) {
    for (Label* l : {&LabelIp, &LabelPort, &LabelGames}) l->SetFontColor(kDesignYellow);
  }
  LabelMessage.SetFontColor(d.purple ? kDesignYellow : Rgb(255, 0, 0));
}

void TFormPassword::Prepare() {
  // Indices 1..5 are club places; any other index is a new player who must repeat the password.
  const bool newMember = memberIndex_ < 1 || memberIndex_ > 5;
  DesignParts parts{&Image0,
                    &Panel1,
                    &Image1,
                    {&ButtonOk, &ButtonCancel},
                    {&LabelName, &LabelPassword, &LabelRepeat}};
  // The network button and labels join the design parts only when they are shown, so DressWindow
  // styles them too.
  if (Network()) {
    parts.buttons.push_back(&ButtonAddresses);
    parts.labels.insert(parts.labels.end(), {&LabelIp, &LabelPort, &LabelGames});
  }
  const DesignChoice d = ChooseDesign(kPasswordHeader, env_);
  Image0.SetBounds(5, 0, 300, d.HeaderHeight());
  // The purple design has no header image (its height is 0), so the panel starts at a fixed 70.
  // Otherwise it starts 6 pixels below the header.
  const int top = d.purple ? 70 : d.HeaderHeight() + 6;
  const int rows = newMember ? 3 : 2;
  // Each row is 58 high plus a 12-pixel margin. That gives 128 for a member (two rows) and 186 for
  // a new player (three rows).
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
    // A member has no repeat row, so the third label and field are hidden.
    labels[i]->SetVisible(i < rows);
    edits[i]->SetVisible(i < rows);
  }
  int buttonsTop = top + panelHeight + 8;
  if (Network()) {
    PlaceNetwork(buttonsTop, d);
    // Skips the 318-pixel network panel plus 28 pixels for the message line below it.
    buttonsTop += 318 + 28;
  }
  ButtonOk.SetBounds(5, buttonsTop, 146, 30);
  ButtonCancel.SetBounds(159, buttonsTop, 146, 30);
  // The client height leaves 8 pixels under the 30-pixel buttons.
  SetClientSize(310, buttonsTop + 38);
  // DressWindow can change label fonts and sizes. The label alignment and colour changes below
  // must therefore come after it.
  DressWindow(*this, parts, kPasswordHeader, d, env_);
  // "Number games:" ends at the right edge of its field, in the font the design gave it.
  if (Network())
    LabelGames.SetPosition(EditGames.Left() + EditGames.Width() - LabelGames.Width(),
                           LabelGames.Top());
  if (d.purple) LabelRepeat.SetFontColor(kDesignYellow);
  // The focus goes to the name field for a new player, or when no name was filled in. Otherwise a
  // returning member goes straight to the password.
  FocusControl(newMember || EditName.Text().empty() ? &EditName : &EditPassword);
}

void TFormPassword::OkClick() {
  // The login is checked in the code page of the club file, so the UTF-8 field texts are converted
  // first.
  const std::string name = Utf8ToCp1251(EditName.Text());
  const std::string password = Utf8ToCp1251(EditPassword.Text());
  LoginResult r = (memberIndex_ >= 1 && memberIndex_ <= 5)
                      ? LoginMember(club_, memberIndex_, name, password)
                      : LoginNewMember(name, password, Utf8ToCp1251(EditRepeat.Text()));
  // On a login error the window stays open with a warning, and nothing network-related is tried.
  if (r.Error != LoginError::None) {
    env_.ShowMessage(this, std::string(LoginMessage(r.Error)));
    return;
  }
  // Network checks run only after a successful login, so the session to hand over is already
  // known.
  if (Network()) {
    LabelMessage.SetCaption("");
    NetStart start;
    start.Role = NetRole();
    if (start.Role == 2) {
      start.Address = EditIp.Text();
      // Only the client needs a server address. The server's NetStart keeps an empty Address.
      if (!ValidServerAddress(start.Address)) return NetMessage(kPhraseIncorrectIp, EditIp);
    }
    const std::optional<int> port = PortNumber(EditPort.Text());
    if (!port) return NetMessage(kPhraseIncorrectPort, EditPort);
    start.Port = *port;
    start.Session = r.Session;
    // Address and port are saved only after both have passed validation, and before Start runs, so
    // they are kept even if the start is cancelled.
    if (start.Role == 2) env_.options.ServerIp = start.Address;
    env_.options.ServerPort = EditPort.Text();
    // A missing Start hook, or a cancelled wait, leaves the dialog open with no session stored.
    if (!net_->Start || !net_->Start(start)) return;
  }
  // The session is kept only here, so Session() stays empty after Cancel or any failed check.
  session_ = r.Session;
  SetModalResult(ModalResult::Ok);
}

// The local login: with no hooks the window stays short. The session is returned only when the
// modal result is Ok.
std::optional<MemberSession> ShowPasswordWindow(Form& owner, const ClubLines& club, int memberIndex,
                                                WindowEnv& env) {
  TFormPassword form(club, memberIndex, env);
  form.Prepare();
  if (form.ShowModal(&owner) != ModalResult::Ok) return std::nullopt;
  return form.Session();
}

// The same sequence with hooks given, so the window becomes the network start dialog. Ok here also
// means Start reported that the game begins.
std::optional<MemberSession> ShowNetStartWindow(Form& owner, const ClubLines& club, int memberIndex,
                                                WindowEnv& env, const NetStartHooks& net) {
  TFormPassword form(club, memberIndex, env, &net);
  form.Prepare();
  if (form.ShowModal(&owner) != ModalResult::Ok) return std::nullopt;
  return form.Session();
}

// The password window runs with empty club lines and index 6, which makes it the new-player form:
// blank name, password and repeat.
bool ShowChangeNameWindow(Form& owner, const ClubFileRef& club, MemberSession& session,
                          WindowEnv& env) {
  const ClubLines none{};
  auto changed = ShowPasswordWindow(owner, none, 6, env);
  if (!changed) return false;
  // Only a club member has a line to rewrite; a new player's change stays in the session.
  if (session.MemberIndex >= 1 && session.MemberIndex <= 5) {
    const ClubUpdateResult r =
        ChangeMemberName(club, session.MemberIndex, changed->Name, changed->EncodedPassword);
    // If the write fails, the session keeps its old name, so the session and the file still agree.
    if (r.Status == ClubWriteStatus::Failed) {
      env.ShowMessage(&owner, std::string(Phrase(kPhraseDiskWriteError)));
      return false;
    }
    // When the saved line moved to another place, the session follows it. A place below 1, or a
    // status other than Saved or Failed, keeps the old index.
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
