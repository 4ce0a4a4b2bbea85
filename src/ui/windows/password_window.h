#pragma once
// The welcome window TFormPassword: the name and password of a club member (the repeat box
// for a new member) checked against the club file. The change-name dialog is the same window
// for a new name and password. With network play on, the same window in its tall form is the
// start dialog of a network game: server or client, the server's address and port, the
// number of rounds of a match and this machine's addresses.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/check_box.h"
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

// What "Ok" of the network start dialog starts: serving (role 1) on the port, or joining
// (role 2) the server at the address and port, for the member who logged in.
struct NetStart {
  int Role = 1;
  std::string Address;  // the client's server address; empty for the server
  int Port = 0;
  MemberSession Session;
};

// What the network start dialog asks of the program around it.
struct NetStartHooks {
  // This machine's interface addresses.
  std::function<std::vector<std::string>()> InterfaceAddresses;
  // The public address as the address service reports it; nothing when the request fails.
  std::function<std::optional<std::string>()> PublicAddress;
  // Starts serving or connecting and shows the wait window; true when it ended with the
  // decision to start the game (the dialog then closes with Ok), false when it was cancelled
  // (the dialog stays open).
  std::function<bool(const NetStart&)> Start;
};

class TFormPassword : public Form {
 public:
  // memberIndex 1..5 for a member of the club (whose line is in club), 6 for a new member.
  // With net given, the window is the tall start dialog of a network game.
  TFormPassword(const ClubLines& club, int memberIndex, WindowEnv& env,
                const NetStartHooks* net = nullptr);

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

  // ---- the tall form (network play) ----
  bool Network() const { return net_ != nullptr; }
  // 1 server, 2 client.
  int NetRole() const { return RadioServerClient.ItemIndex() == 1 ? 2 : 1; }
  Panel PanelNet{this};
  RadioGroup RadioServerClient{this};
  Label LabelIp{this}, LabelPort{this}, LabelGames{this};
  Edit EditIp{this}, EditPort{this}, EditGames{this};
  TQovCardsButton ButtonAddresses{this};
  std::array<Edit, 6> EditAddress{Edit{this}, Edit{this}, Edit{this},
                                  Edit{this}, Edit{this}, Edit{this}};
  // The dialog's message line ("Incorrect IP-address!", "Incorrect Port!").
  Label LabelMessage{this};
  // "To receive the IP-addresses".
  void ReceiveAddresses();

 private:
  void OkClick();
  void BuildNetwork();
  void PlaceNetwork(int top, const DesignChoice& d);
  void RoleChosen();
  void NetMessage(int phraseRow, Control& focus);
  const ClubLines& club_;
  int memberIndex_;
  WindowEnv& env_;
  std::optional<MemberSession> session_;
  const NetStartHooks* net_ = nullptr;
  std::string lastIp_, lastPort_;  // the texts the address and port fields last accepted
};

// The login of club place 1..5 or of a new player (6): the session of the member who plays,
// nothing when the window was cancelled.
std::optional<MemberSession> ShowPasswordWindow(Form& owner, const ClubLines& club, int memberIndex,
                                                WindowEnv& env);

// The start dialog of a network game for club place 1..5 or a new player (6): the session of
// the member who plays once the game starts, nothing when the dialog was cancelled.
std::optional<MemberSession> ShowNetStartWindow(Form& owner, const ClubLines& club, int memberIndex,
                                                WindowEnv& env, const NetStartHooks& net);

// "To change a name": a new name and password for the member who plays. A member of the club
// gets the new line in the club file (the session follows the line to its new place); a new
// player, who has no line yet, only changes the session. True after a change.
bool ShowChangeNameWindow(Form& owner, const ClubFileRef& club, MemberSession& session,
                          WindowEnv& env);

}  // namespace meldora
