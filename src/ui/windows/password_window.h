#pragma once
// The welcome window TFormPassword: the name and password of a club member (the repeat box
// for a new member) checked against the club file. The change-name dialog is the same window
// for a new name and password.
#include <optional>

#include "platform/controls/edit.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/form.h"
#include "storage/club_file.h"
#include "storage/club_login.h"
#include "ui/button.h"
#include "ui/windows/window_design.h"

namespace meldora {

class TFormPassword : public Form {
 public:
  // memberIndex 1..5 for a member of the club (whose line is in club), 6 for a new member.
  TFormPassword(const ClubLines& club, int memberIndex, WindowEnv& env);

  // Applies the design and places the controls (the show handler).
  void Prepare();
  // The session after "Ok" succeeded.
  const std::optional<MemberSession>& Session() const { return session_; }

  Image Image0{this};
  Panel Panel1{this};
  Image Image1{this};
  Label LabelName{this}, LabelPassword{this}, LabelRepeat{this};
  Edit EditName{this}, EditPassword{this}, EditRepeat{this};
  TQovCardsButton ButtonOk{this}, ButtonCancel{this};

 private:
  void OkClick();
  const ClubLines& club_;
  int memberIndex_;
  WindowEnv& env_;
  std::optional<MemberSession> session_;
};

// The login of club place 1..5 or of a new player (6): the session of the member who plays,
// nothing when the window was cancelled.
std::optional<MemberSession> ShowPasswordWindow(Form& owner, const ClubLines& club, int memberIndex,
                                                WindowEnv& env);

// "To change a name": a new name and password for the member who plays. A member of the club
// gets the new line in the club file (the session follows the line to its new place); a new
// player, who has no line yet, only changes the session. True after a change.
bool ShowChangeNameWindow(Form& owner, const ClubFileRef& club, MemberSession& session,
                          WindowEnv& env);

}  // namespace meldora
