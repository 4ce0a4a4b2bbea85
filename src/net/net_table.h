#pragma once
// A network table with no window: `meldora --host` and `meldora --join`, and the loopback
// tests. It runs the same NetSession as the windowed game on the current event loop and plays
// this machine's seat with the computer player on the usual 200 ms tick (the server's free
// seats too). It writes one line for each join, each round and the result, and keeps a
// transcript of the match (deals, moves, scores) that names every seat by its network seat,
// so that the transcripts of all machines of one match can be compared line by line.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/effects.h"
#include "game/round_state.h"
#include "net/net_session.h"
#include "net/net_transport.h"
#include "platform/event_loop.h"

namespace meldora {

struct NetTableConfig {
  bool Host = true;
  std::string Address = "127.0.0.1";  // client: the server's address
  int Port = kDefaultNetPort;
  int Players = 4;       // server: 2..4 with the server
  int WaitSeconds = 60;  // server: start with those that joined after this long
  int AceValue = 1;      // server: 1 or 11
  std::string Name;      // UTF-8
  int TickMs = 200;
};

class NetTable final : NetObserver, GameEffects {
 public:
  // `out` gets the lines of standard output, `err` those of standard error (without "\n").
  using LineSink = std::function<void(const std::string&)>;
  NetTable(NetTableConfig config, LineSink out, LineSink err,
           std::unique_ptr<NetTransport> transport = nullptr);
  ~NetTable() override;

  // Starts serving or connecting. False when the server cannot listen (already reported).
  bool Start();
  bool Finished() const { return finished_; }
  // 0 a complete match, 1 a broken one (or no game at all).
  int ExitCode() const { return exitCode_; }
  // Ctrl-C: the server sends "abort"; the table stops.
  void Interrupt();

  const std::vector<std::string>& Transcript() const { return transcript_; }
  const GameState& Game() const { return game_; }
  const NetSession& Session() const { return *session_; }
  NetSession& Session() { return *session_; }

 private:
  // NetObserver
  void PlayerJoined(int networkSeat, std::string_view name) override;
  void Welcomed(int networkSeat) override;
  void NamesChanged() override {}
  void NoGame() override;
  void ServeFailed(std::string_view text) override;
  void RoundDealt() override;
  void ChatLine(int networkSeat, std::string_view text) override;
  void GameBroken(NetFailReason reason) override;
  // GameEffects (the table's "view")
  void SendMove(const MoveMessage&) override {}
  void CardMoved(TStr2 shown, CardSpot from, CardSpot to) override;
  void Redraw(RedrawPart, int, bool) override {}
  void Speech(int, const SpeechLine&) override {}
  void SeatHint(int, std::int32_t) override {}
  void Sound(std::string_view) override {}
  void SelectionMark(int) override {}
  void MoveTimer(int, int) override {}
  void Step(RoundStep step) override;
  void RoundEnded(const RoundResult& result) override;

  void Tick();
  void PlayOwnSeat();
  void StartPlay();
  void Finish(int code);
  int NetSeat(int localSeat) const;
  std::string SeatLabel(int localSeat) const;
  void Note(std::string line);

  NetTableConfig config_;
  LineSink out_, err_;
  GameState game_;
  std::unique_ptr<NetSession> session_;
  Timer tick_;
  std::int64_t waitUntil_ = 0;
  std::int64_t resumeAt_ = 0;
  bool welcomed_ = false;
  bool finished_ = false;
  int exitCode_ = 1;
  std::vector<std::string> transcript_;
};

}  // namespace meldora
