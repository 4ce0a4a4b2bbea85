/*
 * Runs a networked game on top of a NetTransport. Impl is both the transport's sink, receiving
 * accepts, connects, closes and data, and the GameEffects the game core reports to: it passes
 * every effect to the view and also sends this machine's moves to the other machines. The server
 * (role 1) seats each connection that says hello at network seats 2..4, deals, and relays chat and
 * checked moves between clients. A client talks only over connection 0, holds table messages until
 * OpenTable, and applies what the server sends after checking it. A refused message or a lost peer
 * ends the game through Break. StartServing or Connect starts the session, OpenTable follows
 * Confirm or the welcome, and Leave, Abort or MenuTick close it.
 */
#include "net/net_session.h"

#include <map>
#include <set>

#include "game/deal.h"
#include "game/turns.h"
#include "net/net_apply.h"
#include "net/net_protocol.h"
#include "net/net_transport.h"
#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/log.h"
#include "platform/sockets.h"
#include "platform/text.h"

namespace meldora {

// Registered as the transport's sink on construction and unregistered on destruction.
struct NetSession::Impl final : NetTransport::Sink, GameEffects {
  Impl(GameState& g, GameEffects& v, NetObserver& o, std::unique_ptr<NetTransport> t)
      : game(g), view(v), observer(o), transport(std::move(t)) {
    transport->SetSink(this);
  }
  ~Impl() override { transport->SetSink(nullptr); }

  GameState& game;
  GameEffects& view;
  NetObserver& observer;
  std::unique_ptr<NetTransport> transport;
  // The state the outside reads through State(); SyncSetup copies part of it into game.Setup.
  NetState st;

  std::string ownName;                  // the name field of this machine's player
  std::array<std::string, 5> netNames;  // network seats 1..4
  // Only connections that have a reader are read. Data drops bytes from any other, so erasing a
  // reader is how a connection stops being heard. A client's single connection is 0.
  std::map<int, NetReader> readers;     // by connection
  // Indices 2..4 are used, because the server itself is network seat 1.
  std::array<int, 5> seatConn{};        // server: network seat -> connection (0 none)
  std::set<int> unseated;               // server: connections without a seat
  // Set by OpenTable. After that no new connection is seated, and StoreNames also writes the names
  // into game.Totals.
  bool tableOpen = false;
  std::vector<NetMessage> held;  // client: what came after the welcome, before the table

  // ---- helpers ----
  int OwnSeat() const { return st.NetRole == 1 ? 1 : st.NetRole; }
  // Role 0 (not started, or failed to serve) is neither server nor client.
  bool Server() const { return st.NetRole == 1; }
  bool Client() const { return st.NetRole >= 2; }

  // Connection 0 never matches, so an empty slot (0) cannot be taken for a connection.
  int SeatOfConn(int conn) const {
    for (int s = 2; s <= 4; ++s) {
      if (seatConn[s] == conn && conn != 0) return s;
    }
    return 0;
  }

  void StoreNames() {
    // Each network name goes to the local seat this role shows it at. On the server, network seat
    // 1 (its own) lands at local seat 4 and network seat 3 at local seat 1.
    for (int n = 1; n <= 4; ++n) st.SeatNames[LocalSeatOf(st.NetRole, n)] = netNames[n];
    if (tableOpen) {
      for (int s = 1; s <= 4; ++s) game.Totals.SeatNames[s] = Cp1251ToUtf8(st.SeatNames[s]);
    }
  }

  // netNames is indexed 1..4, so index 0 is left out.
  std::array<std::string, 4> NamesBySeat() const {
    return {netNames[1], netNames[2], netNames[3], netNames[4]};
  }

  // Called after each change of these three values, so the game core sees the same values.
  void SyncSetup() {
    game.Setup.NetRole = st.NetRole;
    game.Setup.NetClients = st.NetClients;
    game.Setup.AwaitDeal = st.AwaitDeal;
  }

  // SendToPeers on the server: every seated client but the origin.
  void SendToPeers(std::string_view text, int originSeat) {
    // An origin of 0 or 1 matches no client, so the text reaches every seated client.
    for (int s = 2; s <= 4; ++s) {
      if (seatConn[s] != 0 && s != originSeat) transport->Send(seatConn[s], text);
    }
  }

  void Reset(int role) {
    transport->CloseAll();
    st = NetState{};
    st.NetRole = role;
    readers.clear();
    seatConn.fill(0);
    unseated.clear();
    held.clear();
    tableOpen = false;
    // Every name starts as the computer's name field, so a seat without a player shows it.
    netNames.fill(std::string(kComputerName));
  }

  // ---- broken games ----

  void Break(NetFailReason reason, std::string_view why) {
    // Runs only once; later calls return at once, so no second abort is sent.
    if (st.Broken) return;
    st.Broken = true;
    (void)why;  // refused messages are logged where they are refused
    game.Round.GameActive = false;
    view.Sound("WWrongs");
    if (Server()) {
      // NetClients counts up from -1, so a value of 0 or more means at least one client was
      // seated.
      if (st.NetClients >= 0) SendToPeers(kAbortMessage, 0);
      st.StopServing = true;
      // No connection is read any more; the listening socket closes in the menu (MenuTick).
      for (int s = 2; s <= 4; ++s) readers.erase(seatConn[s]);
    } else {
      transport->CloseAll();
    }
    st.Phase = NetPhase::Idle;
    observer.GameBroken(reason);
  }

  // A peer sent what the game refuses: it is treated as having left.
  void Refuse(int conn, const NetMessage& m, std::string_view why) {
    // On the server only the offending seated connection is closed and its seat freed; Break then
    // sends the abort to the rest.
    LogProblem("refused a network message (" + std::string(why) +
               "): " + std::to_string(m.Bytes.size()) + " bytes");
    if (Server()) {
      const int seat = SeatOfConn(conn);
      if (seat != 0) {
        transport->Close(conn);
        seatConn[seat] = 0;
        readers.erase(conn);
      }
    }
    Break(NetFailReason::InvalidMessage, why);
  }

  // ---- GameEffects: everything to the view; moves to the other machines ----

  void SendMove(const MoveMessage& m) override {
    // The view gets every move, even after a break; only the network copy stops.
    view.SendMove(m);
    if (st.Broken) return;
    if (m.Kind == MoveKind::Deal) {
      // Only the server sends a deal; on a client the deal is passed to the view alone.
      if (!Server()) return;
      const std::string text = DealMessage(game.Round, game.Setup.AceValue);
      SendToPeers(text, 0);
      st.Phase = NetPhase::Dealt;
      observer.RoundDealt();
      return;
    }
    // Other moves carry this machine's network seat: 1 on the server and the role on a client. The
    // server sends them to every client, and a client sends them to the server, whose ServerMove
    // relays them.
    const std::string text = MoveText(m, OwnSeat());
    if (Server()) {
      SendToPeers(text, 1);
    } else if (Client()) {
      transport->Send(0, text);
    }
  }
  // This and the effects below go only to the view.
  void CardMoved(TStr2 shown, CardSpot from, CardSpot to) override {
    view.CardMoved(shown, from, to);
  }
  void Redraw(RedrawPart part, int seat, bool faceUp) override { view.Redraw(part, seat, faceUp); }
  void Speech(int seat, const SpeechLine& line) override { view.Speech(seat, line); }
  void SeatHint(int seat, std::int32_t balance) override { view.SeatHint(seat, balance); }
  void Sound(std::string_view cue) override { view.Sound(cue); }
  void SelectionMark(int slot) override { view.SelectionMark(slot); }
  void MoveTimer(int seat, int seconds) override { view.MoveTimer(seat, seconds); }
  void Step(RoundStep step) override { view.Step(step); }
  void RoundEnded(const RoundResult& result) override { view.RoundEnded(result); }

  // ---- transport events ----

  void Accepted(int conn) override {
    // Only the server seats players, and only before the table opens and while the game is not
    // broken.
    if (!Server() || tableOpen || st.Broken) {
      transport->Close(conn);  // no seat once play has started
      return;
    }
    unseated.insert(conn);
    // An empty reader makes the connection readable; it stays unseated until it sends a valid
    // hello.
    readers[conn];
  }

  void Connected() override {
    // The hello is sent when the connection comes up, but only while the client still waits for
    // the welcome.
    if (Client() && st.Phase == NetPhase::Waiting) transport->Send(0, HelloMessage(ownName));
  }

  void Closed(int conn, bool error, std::string_view why) override {
    readers.erase(conn);
    if (Server()) {
      if (unseated.erase(conn)) return;  // a connection without a seat changes nothing
      const int seat = SeatOfConn(conn);
      if (seat == 0) return;
      seatConn[seat] = 0;
      if (st.Broken || st.Phase == NetPhase::Idle) return;
      // A seated peer leaving breaks the game unless the game is already broken or idle, or the
      // table is open and the round allows exit or is no longer active.
      if (tableOpen && (game.Round.ExitAllowed || !game.Round.GameActive)) return;
      Break(NetFailReason::PeerLeft,
            "network seat " + std::to_string(seat) + " left (" + std::string(why) + ")");
      return;
    }
    if (!Client() || conn != 0) return;
    // Losing the server before the welcome means no game was found there: NetFail stays set and
    // the observer hears NoGame.
    if (st.Phase == NetPhase::Waiting) {
      // Before the welcome: no game here.
      transport->CloseAll();
      st.NetFail = true;
      observer.NoGame();
      return;
    }
    if (st.Broken || st.Phase == NetPhase::Idle) return;
    if (tableOpen && (game.Round.ExitAllowed || !game.Round.GameActive)) return;
    Break(NetFailReason::PeerLeft, std::string("the server left (") + std::string(why) + ")");
    (void)error;
  }

  void Data(int conn, std::string_view bytes) override {
    auto it = readers.find(conn);
    if (it == readers.end()) return;
    std::vector<NetMessage> messages = it->second.Feed(bytes);
    for (const NetMessage& m : messages) {
      // Refuse or Break may remove this reader or break the game partway through a batch, so the
      // rest of the batch is dropped.
      if (st.Broken || !readers.count(conn)) return;
      if (Server()) {
        ServerMessage(conn, m);
      } else if (Client()) {
        const bool ofTheTable = m.Kind == NetKind::Deal || m.Kind == NetKind::Begin ||
                                m.Kind == NetKind::Take || m.Kind == NetKind::Discard ||
                                m.Kind == NetKind::Lay;
        // Table messages that arrive between the welcome and OpenTable are held, and OpenTable
        // replays them in order.
        if (st.Phase == NetPhase::Joined && !tableOpen && ofTheTable) {
          held.push_back(m);
          continue;
        }
        ClientMessage(m);
      }
    }
  }

  // ---- the server ----

  void ServerMessage(int conn, const NetMessage& m) {
    // An unseated connection may only say hello; anything else it sends is ignored. Only a seated
    // client is refused, and dropped, for sending server-only kinds.
    const int seat = SeatOfConn(conn);
    switch (m.Kind) {
      case NetKind::Hello:
        if (seat == 0) AcceptHello(conn, m);
        return;  // a hello from a seated client is ignored
      case NetKind::Chat:
        if (seat != 0) ServerChat(seat, m);
        return;
      case NetKind::Abort:
        return;  // the server ignores "abort"
      case NetKind::Take:
      case NetKind::Discard:
      case NetKind::Lay:
        if (seat != 0) ServerMove(conn, seat, m);
        return;
      default:
        // A begin, deal, welcome or garbage: no client may send them.
        if (seat != 0) Refuse(conn, m, "a client sent a message only the server sends");
        return;
    }
  }

  void AcceptHello(int conn, const NetMessage& m) {
    // A hello counts only while the server waits and before the table opens. A hello for another
    // game gets no answer, and its connection stays unseated until OpenTable closes it.
    if (st.Phase != NetPhase::Waiting || tableOpen) return;
    const HelloFields h = ReadHello(m.Bytes, kNetGameId);
    if (!h.Ok) return;  // another game: no answer
    // NetClients starts at -1. The first hello makes it 0 and gets seat 2, the second makes it 1
    // and gets seat 3, and the third makes it 2 and gets seat 4; a fourth finds 2 and is closed.
    if (st.NetClients >= 2) {
      // A fourth hello: no seat, and the connection goes.
      unseated.erase(conn);
      readers.erase(conn);
      transport->Close(conn);
      return;
    }
    st.NetClients += 1;
    SyncSetup();
    const int seat = st.NetClients + 2;
    unseated.erase(conn);
    seatConn[seat] = conn;
    netNames[seat] = NameField(h.Name);
    StoreNames();
    // The newcomer gets a welcome with its seat, and the clients seated before it learn of it
    // through a joined message.
    transport->Send(conn, WelcomeMessage(seat, NamesBySeat()));
    if (seat == 3) transport->Send(seatConn[2], JoinedMessage(3, NamesBySeat()));
    if (seat == 4) {
      transport->Send(seatConn[3], JoinedMessage(4, NamesBySeat()));
      transport->Send(seatConn[2], JoinedMessage(4, NamesBySeat()));
    }
    observer.PlayerJoined(seat, Cp1251ToUtf8(netNames[seat]));
  }

  void ServerChat(int seat, const NetMessage& m) {
    const ChatFields c = ReadChat(m.Bytes);
    // Only the range of the sender digit is checked; the relayed line carries the connection's
    // seat instead.
    if (c.SenderSeat < 1 || c.SenderSeat > 4) {
      LogProblem("refused a chat line with the seat digit outside 1..4");
      return;
    }
    // Passed on by the seat of the connection it came from, cut to 15 characters.
    SendToPeers(ChatMessage(seat, c.Text), seat);
    // The server shows the line too, under the connection's seat.
    ShowChat(seat, c.Text);
  }

  void ServerMove(int conn, int seat, const NetMessage& m) {
    // The checks run in order: layout, table open, seat due, then the full trial in
    // CheckReceivedMove. Any failure drops this client and breaks the game.
    std::string why;
    const std::optional<MoveFields> f = ReadMove(m.Bytes, &why);
    if (!f) return Refuse(conn, m, why);
    if (!tableOpen) return Refuse(conn, m, "a move before the table opened");
    // The network seat becomes the server's local seat; a client at network seat 3 is shown at
    // local seat 1.
    const int local = LocalSeatOf(1, seat);
    if (SeatToMove(game.Round) != local)
      return Refuse(conn, m, "a move from a seat that is not due");
    why = CheckReceivedMove(game, local, f->Move);
    if (!why.empty()) return Refuse(conn, m, why);
    // Validated: passed on once (with the seat it really came from), then carried out here.
    std::string text = m.Bytes;
    // The last byte is overwritten, so peers see the seat of the connection whatever seat digit
    // the client sent.
    text[kMoveLength - 1] = static_cast<char>('0' + seat);
    // Relayed before it is applied here, and not back to its sender.
    SendToPeers(text, seat);
    // ApplyReceivedMove checks once more before carrying the move out; its result is not needed
    // here.
    ApplyReceivedMove(game, *this, local, f->Move);
  }

  // ---- a client ----

  void ClientMessage(const NetMessage& m) {
    if (st.Phase == NetPhase::Waiting) {
      // Before the welcome only the welcome counts.
      if (m.Kind == NetKind::Welcome) Welcome(m);
      return;
    }
    switch (m.Kind) {
      case NetKind::Joined3:
      case NetKind::Joined4: {
        const bool four = m.Kind == NetKind::Joined4;
        // Role 2 takes both joined messages and role 3 only the fourth's; role 4 ignores them.
        // NetClients becomes 1 with three players and 2 with four.
        if (st.NetRole == 2) {
          st.NetClients = four ? 2 : 1;
        } else if (st.NetRole == 3 && four) {
          st.NetClients = 2;
        } else {
          return;
        }
        const RosterFields r = ReadRoster(m.Bytes);
        for (int n = 1; n <= 4; ++n) netNames[n] = r.Names[n - 1];
        StoreNames();
        SyncSetup();
        observer.NamesChanged();
        return;
      }
      case NetKind::Deal:
        return ClientDeal(m);
      case NetKind::Begin: {
        // A begin is accepted only on an open table, for an active round that is dealt and waits
        // for it, and not while the first deal is still awaited.
        if (!tableOpen || !game.Round.GameActive || game.Round.RoundPhase != Phase::Dealt ||
            st.AwaitDeal)
          return Refuse(0, m, "a begin when no round waits for it");
        Begin(game, *this, false);
        return;
      }
      case NetKind::Take:
      case NetKind::Discard:
      case NetKind::Lay: {
        std::string why;
        const std::optional<MoveFields> f = ReadMove(m.Bytes, &why);
        if (!f) return Refuse(0, m, why);
        if (!tableOpen) return Refuse(0, m, "a move before the table opened");
        // The move goes to the seat whose turn it is here; the message's seat digit is not used.
        // Local seat 4 is this machine's own player, so a move for it that arrives from the server
        // is refused.
        const int local = SeatToMove(game.Round);
        if (local == kLocalSeat) return Refuse(0, m, "a move for this machine's own seat");
        why = CheckReceivedMove(game, local, f->Move);
        if (!why.empty()) return Refuse(0, m, why);
        ApplyReceivedMove(game, *this, local, f->Move);
        return;
      }
      case NetKind::Chat: {
        const ChatFields c = ReadChat(m.Bytes);
        // The sender digit must be a seat 1..4; the line is then shown under that seat.
        if (c.SenderSeat < 1 || c.SenderSeat > 4) {
          LogProblem("refused a chat line with the seat digit outside 1..4");
          return;
        }
        ShowChat(c.SenderSeat, c.Text);
        return;
      }
      case NetKind::Abort:
        // Only a client breaks on abort, because the server ignores it.
        Break(NetFailReason::Aborted, "the server sent abort");
        return;
      default:
        return Refuse(0, m, "a message no server sends at this time");
    }
  }

  void Welcome(const NetMessage& m) {
    const RosterFields r = ReadRoster(m.Bytes);
    st.Phase = NetPhase::Joined;
    st.StartConfirmed = true;
    st.NetFail = false;
    // The welcome's seat becomes the role, and NetClients = seat − 2 matches the server's count
    // (seat 2 gives 0, seat 4 gives 2). StartConfirmed lets OpenTable go ahead.
    st.NetRole = r.Seat;
    st.NetClients = r.Seat - 2;
    for (int n = 1; n <= 4; ++n) netNames[n] = r.Names[n - 1];
    StoreNames();
    SyncSetup();
    observer.Welcomed(r.Seat);
  }

  void ClientDeal(const NetMessage& m) {
    if (!tableOpen) return Refuse(0, m, "a deal before the table opened");
    const RoundState& r = game.Round;
    // A deal is accepted while the first deal after joining is awaited, or between rounds, when
    // the round is over and exit is not allowed.
    const bool between = r.TurnState == Turn::RoundOver && !r.ExitAllowed;
    if (!st.AwaitDeal && !between) return Refuse(0, m, "a deal in the middle of a round");
    std::string why;
    const std::optional<DealFields> d = ReadDeal(m.Bytes, &why);
    if (!d) return Refuse(0, m, why);
    RoundState& round = game.Round;
    // The server's deck, values and points are stored in the round before NewRound is called.
    round.Deck = d->Deck;
    round.DeckValue = d->Value;
    round.DeckPoints = d->Points;
    game.Setup.AceValue = d->AceValue;
    if (st.AwaitDeal) {
      game.Setup.NotCounted = true;  // the waiting table counted this round already
      st.AwaitDeal = false;
    }
    SyncSetup();
    NewRound(game, *this, true);
    observer.RoundDealt();
  }

  void ShowChat(int seat, std::string_view text1251) {
    // Every shown chat line plays the same cue; the text is cut to 15 bytes and turned into UTF-8
    // for the observer.
    view.Sound("WToMenK");
    observer.ChatLine(seat, Cp1251ToUtf8(text1251.substr(0, kChatTextMax)));
  }
};

// ---- NetSession ----

NetSession::NetSession(GameState& game, GameEffects& view, NetObserver& observer)
    : NetSession(game, view, observer, MakeSocketTransport()) {}

// The transport is passed in here instead of the socket transport the other constructor makes.
NetSession::NetSession(GameState& game, GameEffects& view, NetObserver& observer,
                       std::unique_ptr<NetTransport> transport)
    : impl_(std::make_unique<Impl>(game, view, observer, std::move(transport))) {}

NetSession::~NetSession() = default;

GameEffects& NetSession::Effects() {
  return *impl_;
}

bool NetSession::StartServing(int port, std::string_view playerName) {
  Impl& s = *impl_;
  // Reset comes first, so nothing of an earlier session remains. A port out of range or a failed
  // listen sets the role back to 0.
  s.Reset(1);
  if (port < 1 || port > 65535) {
    s.st.NetRole = 0;
    s.observer.ServeFailed(Phrase(kPhraseIncorrectPort));
    return false;
  }
  const std::string error = s.transport->Listen(port);
  if (!error.empty()) {
    s.st.NetRole = 0;
    LogProblem("cannot serve port " + std::to_string(port) + ": " + error);
    s.observer.ServeFailed(std::string(Phrase(kPhraseServerConnectionError)) + " " + error);
    return false;
  }
  s.ownName = NameField(Utf8ToCp1251(playerName));
  s.netNames[1] = s.ownName;
  s.st.Phase = NetPhase::Waiting;
  // -1 means no client yet; AcceptHello counts up from here.
  s.st.NetClients = -1;
  s.st.AwaitDeal = false;
  s.st.NetFail = false;
  s.StoreNames();
  return true;
}

void NetSession::Connect(std::string_view host, int port, std::string_view playerName) {
  Impl& s = *impl_;
  s.Reset(2);
  s.ownName = NameField(Utf8ToCp1251(playerName));
  s.st.Phase = NetPhase::Waiting;
  s.st.AwaitDeal = true;
  s.st.NetFail = true;  // until the welcome says otherwise
  // Reader 0 is made before connecting, so the server's first bytes are read.
  s.readers[0];
  s.transport->Connect(host, port);
}

void NetSession::Confirm() {
  Impl& s = *impl_;
  // The server can confirm only once at least one client is seated.
  if (s.Server() && s.st.NetClients >= 0 && !s.st.Broken) s.st.StartConfirmed = true;
}

void NetSession::Cancel() {
  Impl& s = *impl_;
  // Closes and stops reading, but leaves the role and Broken as they are.
  s.transport->CloseAll();
  s.readers.clear();
  s.st.Phase = NetPhase::Idle;
}

void NetSession::OpenTable(const PlayerStart& player, int aceValue) {
  Impl& s = *impl_;
  // The table opens once only, after a confirm on the server or a welcome on a client, and only on
  // a game that is not broken.
  if (!s.st.StartConfirmed || s.tableOpen || s.st.Broken) return;
  GameState& g = s.game;
  g.Setup.Kind = GameKind::Network;
  g.Setup.NotCounted = false;
  if (s.Server()) {
    // Any ace value but 11 becomes 1.
    g.Setup.AceValue = aceValue == 11 ? 11 : 1;
    // Connections that never said hello are closed now; their closing changes nothing.
    for (int conn : std::set<int>(s.unseated)) {
      // The loop runs over a copy of unseated, so erasing from it inside Closed cannot disturb the
      // loop.
      s.readers.erase(conn);
      s.transport->Close(conn);
    }
    s.unseated.clear();
  }
  s.SyncSetup();
  // Set before StoreNames, so the names also reach game.Totals, and before NewRound.
  s.tableOpen = true;
  s.StoreNames();
  NewRound(g, s, false, &player);
  if (s.Client()) {
    // The held messages are replayed in arrival order, and the replay stops at the first break.
    auto held = std::move(s.held);
    s.held.clear();
    for (const NetMessage& m : held) {
      if (s.st.Broken) break;
      s.ClientMessage(m);
    }
  }
}

void NetSession::SendChat(std::string_view text) {
  Impl& s = *impl_;
  const std::string line = ChatText1251(text);
  // Nothing is sent when the line is empty after conversion, the game is broken, or there is no
  // role.
  if (line.empty() || s.st.Broken || s.st.NetRole == 0) return;
  if (s.Server()) {
    // The server sends with its own seat 1 to every client; a client sends its role as the seat to
    // the server, which relays the line.
    s.SendToPeers(ChatMessage(1, line), 0);
  } else {
    s.transport->Send(0, ChatMessage(s.st.NetRole, line));
  }
  // The sender sees its own line at once.
  s.observer.ChatLine(s.OwnSeat(), Cp1251ToUtf8(line));
}

void NetSession::Leave() {
  Impl& s = *impl_;
  s.transport->CloseAll();
  s.readers.clear();
  s.st.Phase = NetPhase::Idle;
  // A pending StopServing is dropped too, since everything is closed already.
  s.st.StopServing = false;
}

void NetSession::Abort() {
  Impl& s = *impl_;
  // Clients are told to abort before everything closes; a broken game has already sent its abort.
  if (s.Server() && !s.st.Broken) s.SendToPeers(kAbortMessage, 0);
  Leave();
}

void NetSession::MenuTick() {
  Impl& s = *impl_;
  // Finishes a server's Break from the menu: the remaining sockets close here.
  if (!s.st.StopServing) return;
  s.transport->CloseAll();
  s.readers.clear();
  s.st.StopServing = false;
}

const NetState& NetSession::State() const {
  return impl_->st;
}

bool NetSession::Active() const {
  // True when the transport reports any connection open.
  return impl_->transport->AnyOpen();
}

std::string BrokenGameText() {
  return std::string(Phrase(kPhraseOneOfPlayers)) + " " +
         std::string(Phrase(kPhraseHasInterruptedGame)) + "\n" +
         std::string(Phrase(kPhrasePressOkForMenu));
}

std::vector<std::string> LocalInterfaceAddresses() {
  std::vector<std::string> all = InterfaceAddresses();
  // Only the first five addresses are kept.
  if (all.size() > 5) all.resize(5);
  return all;
}

}  // namespace meldora
