/*
 * Shows a wait window whose buttons and close box each end the wait by exactly one decision. Ok
 * (enabled only after a player joins) calls OnConfirm. Cancel, and closing while Cancel is
 * enabled, call OnCancel. Welcome and Abandon are called by the session to end the wait. Each of
 * these paths sets decided_ before closing, so the close query never calls OnCancel a second time.
 * A one-second timer rewrites the first line while netFail_ is set.
 */
#include "ui/windows/wait_window.h"

#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "ui/table_fonts.h"

namespace meldora {
namespace {

const HeaderLook kWaitLook = [] {
  HeaderLook h;
  h.purpleBackground = "GFormWait";
  return h;
}();

constexpr int kWidth = 420;

}  // namespace

TFormWait::TFormWait(bool server, WindowEnv& env)
    : Form(kWidth, 210, std::string(Phrase(kPhrasePleaseWaitNet))),
      server_(server),
      env_(env),
      netFail_(!server) {
  Name = "TFormWait";
  Label1.Name = "Label1";
  Label1.SetCaption(std::string(Phrase(server ? kPhraseAwaitingPlayers : kPhraseAwaitingGame)));
  Label2.SetCaption(std::string(Phrase(kPhraseSecondPlayerJoined)));
  Label3.SetCaption(std::string(Phrase(kPhraseThirdPlayerJoined)));
  Label4.SetCaption(std::string(Phrase(kPhraseFourthPlayerJoined)));
  for (Label* l : {&Label2, &Label3, &Label4}) l->SetVisible(false);
  Button1.Name = "Ok";
  Button2.Name = "Cancel";
  Button1.SetCaption(std::string(Phrase(kPhraseOk)));
  Button2.SetCaption(std::string(Phrase(kPhraseCancel)));
  Button1.SetEnabled(false);
  Button2.SetEnabled(true);
  Button1.OnClick = [this] {
    // Disabled buttons are ignored here as well, so Ok cannot start the game before anyone has
    // joined.
    if (!Button1.EffectivelyEnabled()) return;
    if (OnConfirm) OnConfirm();
    startConfirmed_ = true;
    decided_ = true;
    SetModalResult(ModalResult::Ok);
  };
  Button2.OnClick = [this] {
    if (!Button2.EffectivelyEnabled()) return;
    if (OnCancel) OnCancel();
    decided_ = true;
    SetModalResult(ModalResult::Cancel);
  };
  // Closing the window is "Cancel" while it may be cancelled; once a player joined it stays.
  OnCloseQuery = [this](bool& canClose) {
    // The window is already closing by a decision, so closing is allowed without calling anything.
    if (decided_) return;
    // Once a player has joined, Cancel is disabled and the close box is refused, so the user must
    // press Ok.
    if (!Button2.Enabled()) {
      canClose = false;
      return;
    }
    if (OnCancel) OnCancel();
    decided_ = true;
  };
  Timer1.SetOnTimer([this] { Tick(); });
}

void TFormWait::Prepare() {
  DesignParts parts{nullptr, nullptr, nullptr, {&Button1, &Button2}, {}};
  parts.greyCaption = kDesignYellow;
  const DesignChoice d = ChooseDesign(kWaitLook, env_);
  // Built here instead of with DesignLabelFont; the labels are not passed to DressWindow, so it
  // does not restyle them.
  const FontSpec labelFont{env_.options.FontLarge, FontSize(16, "serif", env_.options), false};
  Label* lines[] = {&Label1, &Label2, &Label3, &Label4};
  for (int i = 0; i < 4; ++i) {
    SetLabelFont(*lines[i], labelFont);
    // The four lines are 32 pixels apart, from y 16 down to y 112.
    lines[i]->SetPosition(20, 16 + i * 32);
  }
  Button1.SetBounds(20, 150, 180, 40);
  Button2.SetBounds(kWidth - 200, 150, 180, 40);
  DressWindow(*this, parts, kWaitLook, d, env_);
  // Set after DressWindow, because DressWindow gives the buttons the standard button font. This
  // larger one must replace it.
  const FontSpec buttonFont{env_.options.FontLarge, FontSize(20, "decor", env_.options), true};
  for (TQovCardsButton* b : {&Button1, &Button2}) b->SetFont(buttonFont);
  for (Label* l : lines) l->SetFontColor(d.purple ? kDesignYellow : Rgb(0, 0, 0));
}

// Label2 (the second player) always shows. clients 1 adds Label3 and clients 2 adds Label4. For
// example, PlayerJoined(1) shows two join lines.
void TFormWait::PlayerJoined(int clients) {
  Button1.SetEnabled(true);
  Button2.SetEnabled(false);
  Label2.SetVisible(true);
  if (clients >= 1) Label3.SetVisible(true);
  if (clients >= 2) Label4.SetVisible(true);
}

// Sets decided_ before closing, so the close query lets the window go without calling OnCancel.
void TFormWait::Welcome() {
  startConfirmed_ = true;
  decided_ = true;
  SetModalResult(ModalResult::Ok);
}

void TFormWait::Abandon() {
  startConfirmed_ = false;
  decided_ = true;
  // Abort tells this outcome apart from the user's Cancel.
  SetModalResult(ModalResult::Abort);
}

// Runs every second and only writes the text. Clearing netFail_ later does not restore the first
// caption.
void TFormWait::Tick() {
  if (netFail_) Label1.SetCaption(std::string(Phrase(kPhraseNoGamesAvailable)));
}

}  // namespace meldora
