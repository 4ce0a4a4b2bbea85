#pragma once
// The local network session: one machine serves (network seat 1), up to three join (seats 2,
// 3, 4 in the order their hellos are accepted). Every machine runs the whole game; the
// session carries the names, each round's deck, the begin, every move, chat lines and the news
// that a player left.
//
// How the windows use it (the windowed game and the headless tables share this one class):
//   1. Construct it with the game state, the table's GameEffects and a NetObserver. From then
//      on pass Effects() (not the view's effects) to every game-core call of a network game
//      (NewRound, TakeCard, PutCards, Begin, PressButton7/8, RunTimerTick ...): its SendMove
//      is where a move leaves for the other machines.
//   2. Start dialog "Ok": StartServing(port, name) or Connect(host, port, name). The wait
//      window then follows the observer: PlayerJoined (server), NoGame, Welcomed (client).
//      Wait window "Ok" (server): Confirm(). "Cancel": Cancel().
//   3. With StartConfirmed set, OpenTable(player, aceValue) deals the first round on the
//      server, or shows the waiting table on a client (AwaitDeal). Later deals arrive by
//      themselves (observer RoundDealt); "Next game" on the server is PressButton7 as usual.
//   4. Chat: SendChat(text). Incoming lines: observer ChatLine.
//   5. Leaving: Leave() (exit button after the fourth round, or "Exit to menu" mid-round,
//      after AbandonGame); Abort() (Ctrl-C of a headless table: the server sends "abort").
//      A broken game arrives as observer GameBroken: show BrokenGameText(), back to the menu,
//      nothing written to the club file.
//   6. On every main-loop tick in the main menu call MenuTick() (closes a server left by a
//      broken game: StopServing).
// Everything runs on the event loop's thread; no call blocks.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/effects.h"
#include "game/round_state.h"
#include "net/net_protocol.h"  // ValidPortText, ValidServerAddress, LocalSeatOf, ...

namespace meldora {

class NetTransport;

// The program's number in the hello.
inline constexpr int kNetGameId = 62;
inline constexpr int kDefaultNetPort = 25666;

// NetPhase: 0 idle; 1 connecting (client) or waiting for players (server); 2 joined (client,
// after the welcome); 3 the first deal has been sent (server).
enum class NetPhase : std::uint8_t { Idle = 0, Waiting = 1, Joined = 2, Dealt = 3 };

// Why a game broke (the message shown is the same; the reason is for logs and tests).
enum class NetFailReason : std::uint8_t {
  PeerLeft,        // a seated connection closed or failed while ExitAllowed was clear
  Aborted,         // the server sent "abort"
  InvalidMessage,  // a peer sent a message that the game state refuses
};

// The session's state, as the windows may read it.
struct NetState {
  int NetRole = 0;      // 0 none, 1 server, 2..4 client at that network seat (2 until welcomed)
  int NetClients = -1;  // server: seated clients - 1; client: its seat - 2, raised by updates
  NetPhase Phase = NetPhase::Idle;
  std::array<std::string, 5> SeatNames{};  // local seats 1..4, four characters each (1251)
  bool AwaitDeal = false;
  bool NetFail = false;
  bool StartConfirmed = false;
  bool StopServing = false;
  bool Broken = false;  // a broken game was reported (GameBroken)
};

// What the session tells the windows. Every call comes on the loop's thread, after the
// session's and the game's state already show the change.
class NetObserver {
 public:
  virtual ~NetObserver() = default;
  // Server: a hello was accepted; networkSeat 2, 3 or 4 (the wait window shows "The second
  // player was connected..." and, for 3 and 4, the third / fourth line; "Ok" enabled,
  // "Cancel" disabled). `name` is the four-character name (UTF-8).
  virtual void PlayerJoined(int networkSeat, std::string_view name) = 0;
  // Client: the welcome arrived; StartConfirmed is set: close the wait window and the start
  // dialog and open the table (OpenTable).
  virtual void Welcomed(int networkSeat) = 0;
  // Client: a later client joined (the names of State().SeatNames changed).
  virtual void NamesChanged() = 0;
  // NetFail became set: no server, refused, or the connection failed before the welcome
  // ("There are no accessible games" in the wait window).
  virtual void NoGame() = 0;
  // StartServing could not listen; `text` is the error to show.
  virtual void ServeFailed(std::string_view text) = 0;
  // A new round was dealt from the server's deck (client: after NewRound, which the session
  // called itself) or its deal was sent (server: from inside the NewRound the window called).
  virtual void RoundDealt() = 0;
  // A chat line to show (already cut to 15 characters): the sender's network seat, UTF-8.
  virtual void ChatLine(int networkSeat, std::string_view text) = 0;
  // The game broke: GameActive is cleared, "WWrongs" was played through the effects, the
  // server has sent "abort". Show BrokenGameText() and return to the main menu; the game is
  // not written to the club file.
  virtual void GameBroken(NetFailReason reason) = 0;
};

class NetSession {
 public:
  // Real sockets on the current event loop.
  NetSession(GameState& game, GameEffects& view, NetObserver& observer);
  // Any transport (tests, fuzzing).
  NetSession(GameState& game, GameEffects& view, NetObserver& observer,
             std::unique_ptr<NetTransport> transport);
  ~NetSession();
  NetSession(const NetSession&) = delete;
  NetSession& operator=(const NetSession&) = delete;

  // The effects to pass to the game core in a network game: everything goes on to the view;
  // SendMove also goes to the other machines.
  GameEffects& Effects();

  // Server: listen on `port` (1..65535) as network seat 1 with the player's name. False (and
  // ServeFailed) when the port cannot be served.
  bool StartServing(int port, std::string_view playerName);
  // Client: connect to host:port; the hello goes out once connected.
  void Connect(std::string_view host, int port, std::string_view playerName);
  // Wait window "Ok" on the server (at least one client seated): StartConfirmed.
  void Confirm();
  // Wait window "Cancel": closes the sockets, NetPhase 0.
  void Cancel();
  // Starts the game once StartConfirmed is set: sets the network setup and seat names into
  // the game state and calls NewRound(false). The server deals and sends the first round
  // with `aceValue` (1 or 11); a client shows the waiting table.
  void OpenTable(const PlayerStart& player, int aceValue);
  // Sends a chat line (UTF-8; cut to 15 characters) and shows it locally (ChatLine).
  void SendChat(std::string_view text);
  // Leaves the game: closes this machine's sockets. After the fourth round the others go on
  // quietly; during a round they see a broken game.
  void Leave();
  // Ctrl-C: the server sends "abort" to its clients; then both close their sockets.
  void Abort();
  // Main loop tick in the main menu: closes the server socket when StopServing is set.
  void MenuTick();

  const NetState& State() const;
  bool Active() const;  // a socket is open

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// "One of player has interrupted game!" + line break + "Press OK for exit to the main
// menu..." in the current language (UTF-8).
std::string BrokenGameText();

// The addresses of this machine's network interfaces (IPv4, dotted, at most five; loopback
// left out), for "To receive the IP-addresses".
std::vector<std::string> LocalInterfaceAddresses();

}  // namespace meldora
