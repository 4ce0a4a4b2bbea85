/*
 * Builds the standard message box and input dialogs as temporary forms shown modally. Each
 * function creates a Form on the stack, adds labels, an edit, an icon and buttons through Make,
 * and sizes the form from its text. It then returns once ShowModal ends. Button texts and default
 * captions come from one shared DialogTexts, so changing it affects every later dialog.
 */
#include "platform/controls/dialogs.h"

#include <algorithm>
#include <vector>

#include "platform/controls/button.h"
#include "platform/controls/edit.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/graphics.h"

namespace meldora {

namespace {

constexpr int kButtonW = 80, kButtonH = 26, kGap = 10, kMargin = 14, kIcon = 32;

// Carriage returns are dropped so that text with CR LF line ends lays out with plain newlines.
std::string WithoutCr(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != '\r') s += c;
  return s;
}

void DrawIcon(Bitmap& canvas, MessageKind kind) {
  Pixel colour = Rgb(0, 0, 200);
  const char* mark = "i";
  switch (kind) {
    case MessageKind::Information:
      break;
    case MessageKind::Warning:
      colour = Rgb(230, 180, 0);
      mark = "!";
      break;
    case MessageKind::Error:
      colour = Rgb(200, 0, 0);
      mark = "\xC3\x97";
      break;  // multiplication sign
    case MessageKind::Confirmation:
      colour = Rgb(0, 128, 0);
      mark = "?";
      break;
  }
  // The whole icon canvas is filled before the circle is drawn. MessageBox then marks the canvas
  // as having alpha.
  FillRect(canvas, canvas.Bounds(), 0);
  FillEllipse(canvas, 0, 0, kIcon, kIcon, colour);
  FontSpec f;
  f.height = 22;
  f.bold = true;
  DrawTextCentred(canvas, canvas.Bounds(), f, mark, Rgb(255, 255, 255));
}

}  // namespace

DialogTexts& DialogCaptions() {
  // A single set of texts is created on first use and shared by all the dialogs.
  static DialogTexts texts;
  return texts;
}

ModalResult MessageBox(Form* owner, std::string_view text, MessageKind kind, MessageButtons buttons,
                       std::string caption) {
  const DialogTexts& t = DialogCaptions();
  if (caption.empty()) {
    switch (kind) {
      case MessageKind::Information:
        caption = t.information;
        break;
      case MessageKind::Warning:
        caption = t.warning;
        break;
      case MessageKind::Error:
        caption = t.error;
        break;
      case MessageKind::Confirmation:
        caption = t.confirmation;
        break;
    }
  }
  struct Choice {
    std::string text;
    ModalResult result;
  };
  std::vector<Choice> choices;
  switch (buttons) {
    case MessageButtons::Ok:
      choices = {{t.ok, ModalResult::Ok}};
      break;
    case MessageButtons::OkCancel:
      choices = {{t.ok, ModalResult::Ok}, {t.cancel, ModalResult::Cancel}};
      break;
    case MessageButtons::YesNo:
      choices = {{t.yes, ModalResult::Yes}, {t.no, ModalResult::No}};
      break;
    case MessageButtons::YesNoCancel:
      choices = {
          {t.yes, ModalResult::Yes}, {t.no, ModalResult::No}, {t.cancel, ModalResult::Cancel}};
      break;
  }

  // The form's starting size is replaced by SetClientSize once the content has been measured.
  Form form(100, 100, caption);
  Label& label = form.Make<Label>(WithoutCr(text));
  Image& icon = form.Make<Image>();
  icon.SetBounds(kMargin, kMargin, kIcon, kIcon);
  DrawIcon(icon.Canvas(), kind);
  icon.Canvas().SetHasAlpha(true);

  const int buttonsW =
      static_cast<int>(choices.size()) * kButtonW + (static_cast<int>(choices.size()) - 1) * kGap;
  const int textX = kMargin + kIcon + kMargin;
  // Example: a label 200 wide gives textX = 60 and 60 + 200 + 14 = 274. Yes, No and Cancel need 3
  // × 80 + 2 × 10 + 28 = 288, so the wider value, 288, is used. Nothing is narrower than 220.
  const int w = std::max({textX + label.Width() + kMargin, buttonsW + 2 * kMargin, 220});
  const int textH = std::max(label.Height(), kIcon);
  const int h = kMargin + textH + kMargin + kButtonH + kMargin;
  form.SetClientSize(w, h);
  // The label is centred vertically against the icon when it is shorter than 32.
  label.SetPosition(textX, kMargin + (textH - label.Height()) / 2);

  const bool hasCancel = std::any_of(choices.begin(), choices.end(),
                                     [](auto& c) { return c.result == ModalResult::Cancel; });
  int x = (w - buttonsW) / 2;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    Button& b = form.Make<Button>(choices[i].text);
    b.SetBounds(x, h - kMargin - kButtonH, kButtonW, kButtonH);
    b.Result = choices[i].result;
    // The first button is the default, answered by Enter.
    b.Default = i == 0;
    // Escape goes to Cancel if it is offered, otherwise to No, or to the only button, so Ok alone
    // answers Ok.
    b.Cancel = choices[i].result == ModalResult::Cancel ||
               (!hasCancel && choices[i].result == ModalResult::No) || (choices.size() == 1);
    b.Name = choices[i].text;
    b.TabOrder = static_cast<int>(i);
    x += kButtonW + kGap;
  }
  ModalResult r = form.ShowModal(owner);
  if (r == ModalResult::Cancel && !hasCancel) {
    // Closing the window answers the safe way.
    r = buttons == MessageButtons::Ok ? ModalResult::Ok : ModalResult::No;
  }
  return r;
}

bool InputQuery(Form* owner, std::string caption, std::string prompt, std::string& value) {
  const DialogTexts& t = DialogCaptions();
  Form form(100, 100, std::move(caption));
  Label& label = form.Make<Label>(WithoutCr(prompt));
  Edit& edit = form.Make<Edit>(value);
  edit.Name = "edit";
  // The dialog is at least 320 wide. The edit spans the width under the prompt, and the two
  // buttons are aligned to the right edge.
  const int w = std::max(label.Width() + 2 * kMargin, 320);
  label.SetPosition(kMargin, kMargin);
  edit.SetBounds(kMargin, kMargin + label.Height() + 6, w - 2 * kMargin, 22);
  const int by = edit.Top() + edit.Height() + kMargin;
  const int h = by + kButtonH + kMargin;
  form.SetClientSize(w, h);
  Button& ok = form.Make<Button>(t.ok);
  ok.Name = "ok";
  ok.Default = true;
  ok.Result = ModalResult::Ok;
  ok.SetBounds(w - kMargin - 2 * kButtonW - kGap, by, kButtonW, kButtonH);
  Button& cancel = form.Make<Button>(t.cancel);
  cancel.Name = "cancel";
  cancel.Cancel = true;
  cancel.Result = ModalResult::Cancel;
  cancel.SetBounds(w - kMargin - kButtonW, by, kButtonW, kButtonH);
  // Focus goes to the edit once the form is shown.
  form.OnShow = [&] { form.FocusControl(&edit); };
  if (form.ShowModal(owner) != ModalResult::Ok) return false;
  // value is written only on Ok, so after a cancel the caller's string is left as it was.
  value = edit.Text();
  return true;
}

std::string InputBox(Form* owner, std::string caption, std::string prompt,
                     std::string defaultText) {
  std::string value = defaultText;
  // value is a copy, so a cancel returns defaultText untouched.
  return InputQuery(owner, std::move(caption), std::move(prompt), value) ? value : defaultText;
}

}  // namespace meldora
