// The start dialog of a network game (the tall form of the welcome window) and the wait
// window, driven by typing and clicking: the field filters, the checks of "Ok", the addresses
// of this machine, and the wait window's lines, buttons and timer.
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "net/net_protocol.h"
#include "platform/testing/headless.h"
#include "storage/club_member.h"
#include "storage/club_shipped.h"
#include "ui/windows/net_start_fields.h"
#include "ui/windows/password_window.h"
#include "ui/windows/wait_window.h"

namespace meldora {
namespace {

using testing::HeadlessSession;

// Each field has two checks: a filter that decides whether an edit keeps the text as typed, and
// the test made on "Ok". A text can pass one and fail the other.
TEST(NetStartFields, WhatTheFieldsKeepAndWhatOkAccepts) {
  struct AddressCase {
    const char* text;
    bool typed;  // the field keeps it
    bool valid;  // "Ok" accepts it
  } addresses[] = {
      {"192.168.0.10", true, true},    {"1.2.3.4", true, true},
      {"127.0.0.1", true, true},       {"", true, false},
      {"1.2.3", true, false},          {"1.2.3.4.5", true, false},
      {"1.2.3.", true, false},         {"1..3.4", true, false},
      {".1.2.3", true, false},         {"1.2.3.4444", true, false},
      {"1.2.3.a", false, true},        {"host", false, false},
      {"999.999.999.999", true, true},
  };
  for (const AddressCase& c : addresses) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AddressTextAccepted(c.text), c.typed);
    EXPECT_EQ(ValidServerAddress(c.text), c.valid);
  }
  struct PortCase {
    const char* text;
    bool typed;
    std::optional<int> port;
  } ports[] = {
      {"25666", true, 25666}, {"1", true, 1},      {"65535", true, 65535}, {"0", true, {}},
      {"65536", true, {}},    {"99999", true, {}}, {"", true, {}},         {"123456", false, {}},
      {"80a", false, {}},     {"-1", false, {}},   {"00080", true, 80},
  };
  // A port may be typed with up to five digits. It counts only from 1 to 65535, and leading zeros
  // are read away, so "00080" gives 80.
  for (const PortCase& c : ports) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PortTextAccepted(c.text), c.typed);
    EXPECT_EQ(PortNumber(c.text), c.port);
  }
}

// A fixture whose hooks replace the network: interface addresses, the public address and the start
// of a game all come from its fields, and each start is recorded.
struct NetDialog {
  HeadlessSession s;
  Form owner{760, 500, "Meldora"};
  Options options;
  std::vector<std::string> messages;
  std::vector<NetStart> starts;
  // This is what the Start hook returns. False leaves the dialog open, as when the wait window is
  // cancelled.
  bool startAnswer = true;
  NetStartHooks hooks;
  std::vector<std::string> interfaces{"192.168.1.5", "10.0.0.2"};
  // The trailing newline must not reach the address field; the address test expects it stripped.
  std::optional<std::string> publicAddress = "203.0.113.7\n";

  NetDialog() {
    owner.Show();
    hooks.InterfaceAddresses = [this] { return interfaces; };
    hooks.PublicAddress = [this] { return publicAddress; };
    hooks.Start = [this](const NetStart& start) {
      starts.push_back(start);
      return startAnswer;
    };
  }

  // Opens the dialog for a new player and runs `act` on it; the dialog is closed with
  // Escape afterwards when it is still open.
  template <class Act>
  std::optional<MemberSession> Run(Act act, int index = 6) {
    // The third callable collects message boxes; name and password errors arrive here.
    WindowEnv env{options, [](std::string_view) {},
                  [this](const std::string& m) { messages.push_back(m); }};
    // The hook runs once the modal dialog is up, inside its loop. Escape closes the dialog if
    // `act` left it open, so ShowNetStartWindow returns.
    FormTestHooks().modalShown = [&](Form& dlg) {
      auto& f = dynamic_cast<TFormPassword&>(dlg);
      act(f);
      if (f.IsShown() && f.GetModalResult() == ModalResult::None) s.PressKey(f, SDLK_ESCAPE);
    };
    const ClubLines club = ShippedClubLines(true);
    std::optional<MemberSession> session = ShowNetStartWindow(owner, club, index, env, hooks);
    // The hook captures locals by reference, so it is cleared before they go out of scope and
    // before another modal window appears.
    FormTestHooks().modalShown = nullptr;
    return session;
  }

  // Index 6 opens the form for a new player, which has the repeat field to fill.
  void NewPlayer(TFormPassword& f, const char* name) {
    s.ClickControl(f.EditName);
    s.Type(f, name);
    s.ClickControl(f.EditPassword);
    s.Type(f, "pw");
    s.ClickControl(f.EditRepeat);
    s.Type(f, "pw");
  }
  void ChooseClient(TFormPassword& f) {
    // This clicks 8 pixels into the second radio item at its middle height, which selects the
    // client role.
    s.ClickControlAt(f.RadioServerClient, f.RadioServerClient.ItemRect(1).x + 8,
                     f.RadioServerClient.ItemRect(1).y + f.RadioServerClient.ItemRect(1).h / 2);
  }
  void Retype(TFormPassword& f, Edit& e, const char* text) {
    s.ClickControl(e);
    // Backspace from the end until the box is empty, so the old text cannot mix with the new.
    while (!e.Text().empty()) {
      e.SetCaretPos(e.Text().size());
      s.PressKey(f, SDLK_BACKSPACE);
    }
    // One key at a time, as a player types.
    for (const char* c = text; *c; ++c) s.Type(f, std::string(1, *c));
  }
};

// The server role is preset. Its address field is empty and disabled, the games are fixed at 4,
// and the network name holds 4 characters.
TEST(NetStartWindow, ServerItemIsPresetAndStartsServingOnThePort) {
  NetDialog d;
  d.options.ServerIp = "10.1.1.1";
  d.options.ServerPort = "25666";
  const auto session = d.Run([&](TFormPassword& f) {
    EXPECT_TRUE(f.Network());
    EXPECT_EQ(f.NetRole(), 1);
    EXPECT_EQ(f.RadioServerClient.ItemIndex(), 0);
    EXPECT_EQ(f.EditIp.Text(), "");
    EXPECT_FALSE(f.EditIp.Enabled());
    EXPECT_EQ(f.EditPort.Text(), "25666");
    EXPECT_EQ(f.EditGames.Text(), "4");
    EXPECT_FALSE(f.EditGames.Enabled());
    EXPECT_EQ(f.EditName.MaxLength, 4u);
    d.NewPlayer(f, "Annabel");
    d.s.PressKey(f, SDLK_RETURN);
  });
  ASSERT_TRUE(session);
  // "Annabel" is cut to four characters by MaxLength, then padded.
  EXPECT_EQ(session->Name.substr(0, 5), "Anna ");
  ASSERT_EQ(d.starts.size(), 1u);
  EXPECT_EQ(d.starts[0].Role, 1);
  EXPECT_EQ(d.starts[0].Port, 25666);
  EXPECT_EQ(d.starts[0].Address, "");
  EXPECT_EQ(d.options.ServerIp, "10.1.1.1");  // the server keeps the last address entered
}

TEST(NetStartWindow, ClientAddressAndPortAreFilteredCheckedAndKept) {
  NetDialog d;
  d.options.ServerIp = "192.168.0.7";
  d.options.ServerPort = "25666";
  // Start returns false, so every "Ok" that passes its checks leaves the dialog open.
  d.startAnswer = false;  // the wait window was cancelled: the dialog stays
  std::vector<std::string> lines;
  const auto session = d.Run([&](TFormPassword& f) {
    d.NewPlayer(f, "Bo");
    d.ChooseClient(f);
    EXPECT_EQ(f.NetRole(), 2);
    EXPECT_TRUE(f.EditIp.Enabled());
    EXPECT_EQ(f.EditIp.Text(), "192.168.0.7");
    // Letters are put back at once; digits and dots stay.
    d.Retype(f, f.EditIp, "10.0.x0.1");
    EXPECT_EQ(f.EditIp.Text(), "10.0.0.1");
    // The options follow the address as it is typed, before any "Ok".
    EXPECT_EQ(d.options.ServerIp, "10.0.0.1");
    d.Retype(f, f.EditIp, "10.0.0.");
    // "10.0.0." fails the address check, so focus returns to the address field.
    d.s.ClickControl(f.ButtonOk);
    lines.push_back(f.LabelMessage.Caption());
    EXPECT_EQ(f.ActiveControl(), &f.EditIp);
    d.Retype(f, f.EditIp, "10.0.0.1");
    d.Retype(f, f.EditPort, "7y0000");
    // The letter is refused, and the five digits give 70000. That is above 65535, so the next "Ok"
    // rejects it.
    EXPECT_EQ(f.EditPort.Text(), "70000");  // five digits at most, the letter refused
    d.s.ClickControl(f.ButtonOk);
    lines.push_back(f.LabelMessage.Caption());
    EXPECT_EQ(f.ActiveControl(), &f.EditPort);
    // An empty port and 0 are refused on "Ok" too, and no start is made for any of them.
    d.Retype(f, f.EditPort, "");
    d.s.ClickControl(f.ButtonOk);
    lines.push_back(f.LabelMessage.Caption());
    d.Retype(f, f.EditPort, "0");
    d.s.ClickControl(f.ButtonOk);
    lines.push_back(f.LabelMessage.Caption());
    EXPECT_TRUE(d.starts.empty());
    d.Retype(f, f.EditPort, "4000");
    d.s.ClickControl(f.ButtonOk);
    // A start that passes sets the message label back to empty.
    lines.push_back(f.LabelMessage.Caption());
    EXPECT_TRUE(f.IsShown());  // cancelled wait window: the dialog is still open
  });
  EXPECT_FALSE(session);
  EXPECT_EQ(lines, (std::vector<std::string>{"Incorrect IP-address!", "Incorrect Port!",
                                             "Incorrect Port!", "Incorrect Port!", ""}));
  ASSERT_EQ(d.starts.size(), 1u);
  EXPECT_EQ(d.starts[0].Role, 2);
  EXPECT_EQ(d.starts[0].Address, "10.0.0.1");
  EXPECT_EQ(d.starts[0].Port, 4000);
  EXPECT_EQ(d.options.ServerIp, "10.0.0.1");
  EXPECT_EQ(d.options.ServerPort, "4000");
  // Address and port errors go to the dialog's label, never to message boxes.
  EXPECT_TRUE(d.messages.empty());
}

// With the name box left empty, the name is checked before any network field, and its error comes
// as a message box.
TEST(NetStartWindow, NameAndPasswordAreCheckedFirst) {
  NetDialog d;
  d.Run([&](TFormPassword& f) {
    d.s.ClickControl(f.ButtonOk);
    EXPECT_TRUE(f.IsShown());
  });
  EXPECT_EQ(d.messages, std::vector<std::string>{"Incorrect name!"});
  EXPECT_TRUE(d.starts.empty());
}

// Clicking the button fills the fields in this order: up to four interface addresses, then the
// public address, then the loopback address with the hint "Loop".
TEST(NetStartWindow, AddressesOfThisMachine) {
  NetDialog d;
  d.Run([&](TFormPassword& f) {
    for (const Edit& e : f.EditAddress) EXPECT_FALSE(e.Visible());
    d.s.ClickControl(f.ButtonAddresses);
    std::vector<std::string> shown;
    for (const Edit& e : f.EditAddress)
      if (e.Visible()) shown.push_back(e.Text());
    EXPECT_EQ(shown,
              (std::vector<std::string>{"192.168.1.5", "10.0.0.2", "203.0.113.7", "127.0.0.1"}));
    EXPECT_TRUE(f.EditAddress[0].ReadOnly);
    EXPECT_EQ(f.EditAddress[3].Hint, "Loop");
    EXPECT_EQ(f.EditAddress[2].Hint, "");
    // The address service fails: its field stays empty; six fields at most.
    d.publicAddress.reset();
    // Five interfaces keep four fields, and the failed public address leaves its field empty, for
    // six in all.
    d.interfaces = {"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4", "10.0.0.5"};
    d.s.ClickControl(f.ButtonAddresses);
    shown.clear();
    for (const Edit& e : f.EditAddress)
      if (e.Visible()) shown.push_back(e.Text());
    EXPECT_EQ(shown, (std::vector<std::string>{"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4", "",
                                               "127.0.0.1"}));
    EXPECT_EQ(f.EditAddress[5].Hint, "Loop");
  });
}

// Passing hooks makes the tall network form. Choosing the client enables the address field, so it
// joins the tab order. "-" would mark a press that left no control focused.
TEST(NetStartWindow, TabGoesThroughTheFieldsInOrder) {
  HeadlessSession s;
  Options o;
  WindowEnv env{o};
  const ClubLines club = ShippedClubLines(true);
  const NetStartHooks hooks;
  TFormPassword f(club, 6, env, &hooks);
  f.Prepare();
  f.Show();
  f.RadioServerClient.SetItemIndex(1);
  std::vector<std::string> order;
  for (int i = 0; i < 9; ++i) {
    order.push_back(f.ActiveControl() ? f.ActiveControl()->Name : "-");
    s.PressKey(f, SDLK_TAB);
  }
  EXPECT_EQ(order,
            (std::vector<std::string>{"EditName", "EditPassword", "EditRepeat", "RadioServerClient",
                                      "EditIp", "EditPort", "ButtonAddresses", "Ok", "Cancel"}));
}

// Without hooks the form is the local one: no network fields, and a name of up to 20 characters.
TEST(NetStartWindow, LocalLoginHasNoNetworkFields) {
  HeadlessSession s;
  Options o;
  WindowEnv env{o};
  const ClubLines club = ShippedClubLines(false);
  TFormPassword f(club, 6, env);
  f.Prepare();
  EXPECT_FALSE(f.Network());
  EXPECT_FALSE(f.RadioServerClient.Visible());
  EXPECT_FALSE(f.EditPort.Visible());
  EXPECT_EQ(f.EditName.MaxLength, 20u);
  const NetStartHooks hooks;
  TFormPassword tall(club, 6, env, &hooks);
  tall.Prepare();
  EXPECT_GT(tall.ClientHeight(), f.ClientHeight() + 300);
}

// ---------------------------------------------------------------- the wait window

struct Waiting {
  HeadlessSession s;
  Form owner{760, 500, "Meldora"};
  Options options;
  WindowEnv env{options, [](std::string_view) {}};
  Waiting() { owner.Show(); }

  template <class Act>
  ModalResult Run(TFormWait& w, Act act) {
    // The window is abandoned if `act` left it open, so ShowModal always returns.
    FormTestHooks().modalShown = [&](Form&) {
      act();
      if (w.IsShown() && w.GetModalResult() == ModalResult::None) w.Abandon();
    };
    w.Prepare();
    const ModalResult r = w.ShowModal(&owner);
    FormTestHooks().modalShown = nullptr;
    return r;
  }
};

// Label2 to Label4 show one line per joined player, in that order.
std::vector<bool> LinesShown(const TFormWait& w) {
  return {w.Label2.Visible(), w.Label3.Visible(), w.Label4.Visible()};
}

// For the server, "Ok" stays refused until a player joins. Then it is enabled and "Cancel" is
// disabled.
TEST(WaitWindow, ServerCountsThePlayersAndStartsWithOk) {
  Waiting t;
  TFormWait w(true, t.env);
  int confirmed = 0, cancelled = 0;
  w.OnConfirm = [&] { ++confirmed; };
  w.OnCancel = [&] { ++cancelled; };
  const ModalResult r = t.Run(w, [&] {
    EXPECT_EQ(w.Caption(), "Please, wait...");
    EXPECT_EQ(w.Label1.Caption(), "Expectation of connection of other players...");
    EXPECT_FALSE(w.Button1.Enabled());
    EXPECT_TRUE(w.Button2.Enabled());
    EXPECT_EQ(LinesShown(w), (std::vector<bool>{false, false, false}));
    // "Ok" is refused until somebody joined.
    t.s.ClickControl(w.Button1);
    EXPECT_TRUE(w.IsShown());
    // The server never finds "no games".
    t.s.Advance(3000);
    EXPECT_EQ(w.Label1.Caption(), "Expectation of connection of other players...");
    w.PlayerJoined(0);
    EXPECT_TRUE(w.Button1.Enabled());
    EXPECT_FALSE(w.Button2.Enabled());
    EXPECT_EQ(LinesShown(w), (std::vector<bool>{true, false, false}));
    w.PlayerJoined(1);
    EXPECT_EQ(LinesShown(w), (std::vector<bool>{true, true, false}));
    w.PlayerJoined(2);
    EXPECT_EQ(LinesShown(w), (std::vector<bool>{true, true, true}));
    // Closing the window cannot give up once players joined.
    t.s.CloseButton(w);
    t.s.Process();
    EXPECT_TRUE(w.IsShown());
    t.s.ClickControl(w.Button1);
  });
  EXPECT_EQ(r, ModalResult::Ok);
  EXPECT_TRUE(w.StartConfirmed());
  // OnConfirm runs once, for the one accepted "Ok".
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(cancelled, 0);
}

// A client switches to "no games" after about one second: not at 999 ms, but by 1001 ms.
TEST(WaitWindow, ClientShowsNoGamesAfterASecondUntilWelcomed) {
  Waiting t;
  TFormWait w(false, t.env);
  const ModalResult r = t.Run(w, [&] {
    EXPECT_EQ(w.Label1.Caption(), "Expectation of game...");
    t.s.Advance(999);
    EXPECT_EQ(w.Label1.Caption(), "Expectation of game...");
    t.s.Advance(2);
    EXPECT_EQ(w.Label1.Caption(), "There are no accessible games");
    w.Welcome();
  });
  EXPECT_EQ(r, ModalResult::Ok);
  EXPECT_TRUE(w.StartConfirmed());
  // A client that is answered in time never shows it.
  TFormWait quick(false, t.env);
  // With the net failure cleared, the client keeps waiting without the "no games" line, even after
  // 1500 ms.
  quick.SetNetFail(false);
  t.Run(quick, [&] {
    t.s.Advance(1500);
    EXPECT_EQ(quick.Label1.Caption(), "Expectation of game...");
    quick.Welcome();
  });
}

TEST(WaitWindow, CancelAndAbandonDoNotStart) {
  Waiting t;
  TFormWait w(false, t.env);
  int cancelled = 0;
  w.OnCancel = [&] { ++cancelled; };
  // "Cancel" gives the Cancel result and runs OnCancel.
  EXPECT_EQ(t.Run(w, [&] { t.s.ClickControl(w.Button2); }), ModalResult::Cancel);
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(w.StartConfirmed());
  TFormWait closed(true, t.env);
  closed.OnCancel = [&] { ++cancelled; };
  t.Run(closed, [&] {
    // The close button on a server with no players also counts as a cancel.
    t.s.CloseButton(closed);
    t.s.Process();
  });
  EXPECT_EQ(cancelled, 2);
  TFormWait broken(true, t.env);
  // Abandoning after a join gives Abort, and no start is confirmed.
  EXPECT_EQ(t.Run(broken,
                  [&] {
                    broken.PlayerJoined(0);
                    broken.Abandon();
                  }),
            ModalResult::Abort);
  EXPECT_FALSE(broken.StartConfirmed());
}

}  // namespace
}  // namespace meldora
