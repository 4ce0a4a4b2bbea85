#pragma once
// The standard modal dialogs: a message box (information, warning, error or a question, with
// OK, OK/Cancel, Yes/No or Yes/No/Cancel) and an input box (a caption, a prompt, a line of
// text with a default, OK and Cancel). Both are centred over their owner.
#include <string>
#include <string_view>

#include "platform/form.h"

namespace meldora {

enum class MessageKind { Information, Warning, Error, Confirmation };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };

// The words on the dialogs' buttons and their default captions; the program puts its own
// language here.
struct DialogTexts {
  std::string ok = "OK", cancel = "Cancel", yes = "Yes", no = "No";
  std::string information = "Information", warning = "Warning", error = "Error",
              confirmation = "Confirm";
};
DialogTexts& DialogCaptions();

// Shows the message and returns the button pressed: Ok, Cancel, Yes or No. Escape or closing
// the window answers Cancel, or No where there is no Cancel button. Lines are separated by
// "\n" (a "\r" is ignored). An empty caption takes the kind's caption.
ModalResult MessageBox(Form* owner, std::string_view text, MessageKind kind,
                       MessageButtons buttons = MessageButtons::Ok, std::string caption = {});

// Asks for a line of text: true and the text in value after OK, false and value unchanged
// after Cancel.
bool InputQuery(Form* owner, std::string caption, std::string prompt, std::string& value);
// The text typed, or the default after Cancel.
std::string InputBox(Form* owner, std::string caption, std::string prompt, std::string defaultText);

}  // namespace meldora
