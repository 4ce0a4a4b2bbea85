#pragma once
// The wait window TFormWait ("Please, wait..."): shown while a server waits for the players
// who join it, or while a client waits for the server's welcome. Its first line tells what
// is awaited, three more lines announce the players who joined; "Ok" starts the game (on the
// server, once somebody joined) and "Cancel" gives up. A timer of one second puts "There are
// no accessible games" in the first line while the client has found no game.
//
// The window knows nothing of sockets: the session tells it what happened (PlayerJoined,
// SetNetFail, Welcome, Abandon) and hears "Cancel" through OnCancel.
#include <functional>

#include "platform/controls/label.h"
#include "platform/event_loop.h"
#include "platform/form.h"
#include "ui/button.h"
#include "ui/windows/window_design.h"

namespace meldora {

class TFormWait : public Form {
 public:
  // server: the first line awaits other players, else it awaits the game.
  TFormWait(bool server, WindowEnv& env);

  // Applies the design and places the controls.
  void Prepare();

  // The server accepted a player: clients is the index of the last accepted client (0, 1 or
  // 2). "Ok" is enabled, "Cancel" disabled and the lines of the joined players shown.
  void PlayerJoined(int clients);
  // The client found no game (refused, failed, not answered yet); the timer shows it.
  void SetNetFail(bool fail) { netFail_ = fail; }
  bool NetFail() const { return netFail_; }
  bool Server() const { return server_; }
  // The client was welcomed: the game starts (StartConfirmed) and the window closes.
  void Welcome();
  // The session ended while waiting (a joined player left, the server went away): the
  // window closes without starting.
  void Abandon();

  // "Ok" was pressed or the welcome came: the first round starts.
  bool StartConfirmed() const { return startConfirmed_; }

  // "Cancel": the session closes its socket and goes idle (before the window closes).
  std::function<void()> OnCancel;
  // "Ok" on the server: play starts with the players who joined (before the window closes).
  std::function<void()> OnConfirm;

  Label Label1{this}, Label2{this}, Label3{this}, Label4{this};
  TQovCardsButton Button1{this}, Button2{this};
  Timer Timer1{1000, true};

 private:
  void Tick();
  bool server_;
  WindowEnv& env_;
  bool netFail_ = false;
  bool startConfirmed_ = false;
  bool decided_ = false;  // the window closes by a decision, not by its close button
};

}  // namespace meldora
