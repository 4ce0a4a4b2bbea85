/*
 * Runs a whole network match with no window: NetTable is both the session's observer and the
 * game's effects, so every session event and game-core effect ends as an output line or a
 * transcript entry. Start serves or connects, and a repeating timer drives Tick. Tick first waits
 * for joins or the welcome and opens the table through StartPlay. After that it presses the
 * server's buttons between rounds, runs the shared timer tick and plays this machine's seat
 * through PlayOwnSeat. Finish ends the match with 0 after the result line, or with 1 on failure,
 * interruption or a broken game.
 */
#include "net/net_table.h"

#include "ai/computer_move.h"
#include "game/deal.h"
#include "game/timer_tick.h"
#include "game/turns.h"
#include "net/net_protocol.h"
#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/text.h"
#include "platform/text_fields.h"

namespace meldora {

namespace {

// A card in plain ASCII ("Th", "Qs"), "??" for anything else.
std::string Ascii(TStr2 card) {
  // These letters line up by index with kRankChars and kSuitChars: a card matching kRankChars[8]
  // and kSuitChars[0] prints as "Th".
  static constexpr char kRanks[] = "23456789TJQKA";
  static constexpr char kSuits[] = "hdcs";
  for (int r = 0; r < 13; ++r) {
    for (int s = 0; s < 4; ++s) {
      if (card.Rank == kRankChars[r] && card.Suit == kSuitChars[s]) return {kRanks[r], kSuits[s]};
    }
  }
  return "??";
}

}  // namespace

NetTable::NetTable(NetTableConfig config, LineSink out, LineSink err,
                   std::unique_ptr<NetTransport> transport)
    : config_(std::move(config)),
      out_(std::move(out)),
      err_(std::move(err)),
      tick_(config_.TickMs, true) {
  // The class inherits both bases privately, so the conversions can only be made inside its own
  // members, as here.
  GameEffects& view = *this;
  NetObserver& observer = *this;
  // With no transport given, the session uses real sockets.
  session_ = transport ? std::make_unique<NetSession>(game_, view, observer, std::move(transport))
                       : std::make_unique<NetSession>(game_, view, observer);
  tick_.SetOnTimer([this] { Tick(); });
}

NetTable::~NetTable() = default;

bool NetTable::Start() {
  if (config_.Host) {
    if (!session_->StartServing(config_.Port, config_.Name)) return false;
    // The deadline is in milliseconds: with WaitSeconds 60 it is now + 60000, after which Tick
    // starts with whoever has joined.
    waitUntil_ = EventLoop::Current().Now() + std::int64_t{config_.WaitSeconds} * 1000;
    out_("serving port " + std::to_string(config_.Port) +
         " as seat 1: " + std::string(TrimRight(config_.Name)) + ", waiting for " +
         std::to_string(config_.Players - 1) + " player(s)");
  } else {
    session_->Connect(config_.Address, config_.Port, config_.Name);
  }
  // If an observer call made during Connect has already finished the table, Start reports false as
  // well.
  return !finished_;
}

void NetTable::Interrupt() {
  // Guards against sending "abort" again after the table has ended.
  if (finished_) return;
  session_->Abort();
  err_("interrupted");
  Finish(1);
}

int NetTable::NetSeat(int localSeat) const {
  // Transcripts name seats by network seat, so the lines of all machines in one match agree.
  return NetworkSeatOf(session_->State().NetRole, localSeat);
}

std::string NetTable::SeatLabel(int localSeat) const {
  return "seat " + std::to_string(NetSeat(localSeat));
}

void NetTable::Note(std::string line) {
  transcript_.push_back(std::move(line));
}

void NetTable::Finish(int code) {
  // Only the first Finish counts: its exit code stays, and the timer is stopped once.
  if (finished_) return;
  finished_ = true;
  exitCode_ = code;
  tick_.SetEnabled(false);
}

// ---- what the session tells ----

void NetTable::PlayerJoined(int networkSeat, std::string_view name) {
  out_("seat " + std::to_string(networkSeat) + " joined: " + std::string(TrimRight(name)));
}

void NetTable::Welcomed(int networkSeat) {
  welcomed_ = true;
  const NetState& st = session_->State();
  std::string line = "joined as seat " + std::to_string(networkSeat) + ":";
  // Walks network seats 1..4 and maps each one to this machine's local seat to read its stored
  // name.
  for (int n = 1; n <= 4; ++n) {
    line += (n > 1 ? ", seat " : " seat ") + std::to_string(n) + " " +
            std::string(TrimRight(Cp1251ToUtf8(st.SeatNames[LocalSeatOf(st.NetRole, n)])));
  }
  out_(line);
}

void NetTable::NoGame() {
  err_(std::string(Phrase(kPhraseNoGamesAvailable)));
  Finish(1);
}

void NetTable::ServeFailed(std::string_view text) {
  err_(std::string(text));
  Finish(1);
}

void NetTable::RoundDealt() {
  const RoundState& r = game_.Round;
  std::string line = "deal " + std::to_string(game_.Totals.SessionKon) + ":";
  // The deck is read at indices 1..52.
  for (int i = 1; i <= 52; ++i) line += " " + Ascii(r.Deck[i]);
  line += game_.Setup.AceValue == 11 ? " ace 11" : " ace 1";
  Note(line);
}

void NetTable::ChatLine(int networkSeat, std::string_view text) {
  out_("chat seat " + std::to_string(networkSeat) + ": " + std::string(text));
}

void NetTable::GameBroken(NetFailReason) {
  err_(BrokenGameText());
  Note("broken");
  // Closes this machine's sockets before the table stops.
  session_->Leave();
  Finish(1);
}

void NetTable::CardMoved(TStr2 shown, CardSpot from, CardSpot to) {
  // Only these four kinds of move are noted; any other move leaves no line.
  if (to.Where == Place::Hand && from.Where == Place::Deck) {
    Note(SeatLabel(to.Seat) + " takes from the deck");
  } else if (to.Where == Place::Hand && from.Where == Place::Heap) {
    Note(SeatLabel(to.Seat) + " takes " + Ascii(shown) + " from the heap");
  } else if (from.Where == Place::Hand && to.Where == Place::Table) {
    Note(SeatLabel(from.Seat) + " lays " + Ascii(shown) + " at cell " + std::to_string(to.Index));
  } else if (from.Where == Place::Hand && to.Where == Place::Heap) {
    Note(SeatLabel(from.Seat) + " discards " + Ascii(shown));
  }
}

void NetTable::Step(RoundStep step) {
  if (step == RoundStep::StartTimer) {
    Note("begin " + std::to_string(game_.Totals.SessionKon) + ": first " +
         SeatLabel(game_.Round.FirstSeat));
  }
}

void NetTable::RoundEnded(const RoundResult& result) {
  std::string line = "round " + std::to_string(game_.Totals.SessionKon) + ": ";
  if (result.Winner == 0) {
    line += "dead heat";
  } else {
    line += SeatLabel(result.Winner) + (result.Rummy ? " went out rummy" : " went out");
  }
  line += "; penalties:";
  for (int n = 1; n <= 4; ++n) {
    const int local = LocalSeatOf(session_->State().NetRole, n);
    line += (n > 1 ? ", seat " : " seat ") + std::to_string(n) + " " +
            std::to_string(result.Penalty[local]);
  }
  out_(line);
  Note(line);
  // While resumeAt_ is nonzero, Tick waits and PlayOwnSeat makes no move.
  resumeAt_ = EventLoop::Current().Now() + result.PauseMs;
}

// ---- the tick ----

void NetTable::StartPlay() {
  const NetState& st = session_->State();
  // The server confirms on every tick that reaches here. A client relies on StartConfirmed having
  // been set by the welcome.
  if (config_.Host) session_->Confirm();
  // If the start is not yet confirmed, the next tick tries again.
  if (!st.StartConfirmed) return;
  PlayerStart player;
  player.Name = config_.Name;
  session_->OpenTable(player, config_.AceValue);
}

void NetTable::Tick() {
  if (finished_) return;
  const std::int64_t now = EventLoop::Current().Now();
  const NetState& st = session_->State();
  RoundState& r = game_.Round;
  GameEffects& fx = session_->Effects();

  // Until OpenTable has put the network setup into the game state, the ticks only wait for the
  // start.
  if (game_.Setup.Kind != GameKind::Network) {
    if (config_.Host) {
      if (st.Phase != NetPhase::Waiting) return;
      // NetClients is seated clients minus one, so joined counts clients: with Players 4,
      // NetClients 2 gives 3 and play starts.
      const int joined = st.NetClients + 1;
      if (joined >= config_.Players - 1) {
        StartPlay();
      } else if (now >= waitUntil_) {
        if (joined >= 1) {
          StartPlay();
        } else {
          err_("no player joined within " + std::to_string(config_.WaitSeconds) + " seconds");
          session_->Leave();
          Finish(1);
        }
      }
    } else if (welcomed_) {
      StartPlay();
    }
    return;
  }

  if (resumeAt_ != 0) {
    if (now < resumeAt_) return;
    resumeAt_ = 0;
    // A finished round with ExitAllowed set ends the match: the balances are written, button 8 is
    // pressed and the session is left.
    if (r.TurnState == Turn::RoundOver && r.ExitAllowed) {
      std::string line = "result:";
      for (int n = 1; n <= 4; ++n) {
        const int local = LocalSeatOf(st.NetRole, n);
        line += (n > 1 ? ", seat " : " seat ") + std::to_string(n) + " " +
                std::string(TrimRight(Cp1251ToUtf8(st.SeatNames[local]))) + " " +
                std::to_string(game_.Totals.SeatBalance[local]);
      }
      out_(line);
      Note(line);
      PressButton8(game_, fx);
      session_->Leave();
      Finish(0);
      return;
    }
  }
  if (!r.GameActive) return;
  if (r.TurnState == Turn::RoundOver) {
    // Only the server presses; clients get the next deal from it.
    if (st.NetRole == 1 && game_.Buttons.Enabled7) PressButton7(game_, fx);  // "Next game"
    return;
  }
  if (r.RoundPhase == Phase::Dealt) {
    if (st.NetRole == 1 && game_.Buttons.Enabled7) PressButton7(game_, fx);  // "To Begin"
    return;
  }
  // The computer moves any seats that WhoPlays assigns to it.
  RunTimerTick(game_, fx, WhoPlays(game_.Setup), [this](int seat, ComputerMode mode) {
    return ComputerMove(game_.Round, seat, mode);
  });
  PlayOwnSeat();
}

// This machine's own seat, played by the computer player as a person would: the take and the
// first lay or the discard in one tick, each further lay in the next.
void NetTable::PlayOwnSeat() {
  RoundState& r = game_.Round;
  GameEffects& fx = session_->Effects();
  // No move is made during a round-end pause or outside the playing phase.
  if (!r.GameActive || r.RoundPhase != Phase::Playing || resumeAt_ != 0) return;
  if (r.TurnState == TakeTurn(kLocalSeat)) {
    const TakeSource source = TakeSourceFromNumber(ComputerMove(r, kLocalSeat, ComputerMode::Take));
    // If the preferred source refuses the take, the other source is tried.
    const TakeSource other = source == TakeSource::Heap ? TakeSource::Deck : TakeSource::Heap;
    if (!TakeCard(game_, fx, kLocalSeat, source, true))
      TakeCard(game_, fx, kLocalSeat, other, true);
  }
  // Checked after the take, so the take and the first lay or discard happen in one tick.
  // GameActive is tested again because the take may have ended the round.
  if (r.TurnState == LayTurn(kLocalSeat) && r.GameActive) {
    const int cell = ComputerMove(r, kLocalSeat, ComputerMode::LayOrDiscard);
    // Cell 0 from the computer player means discard.
    if (cell == 0) {
      PutCards(game_, fx, kLocalSeat, PutTarget::Heap, 0, true);
    } else if (!PutCards(game_, fx, kLocalSeat, PutTarget::Table, cell, true) && r.SelCount >= 1) {
      r.SelCount = 1;
      r.SelKind = SelectionKind::Single;
      PutCards(game_, fx, kLocalSeat, PutTarget::Heap, 0, true);
    }
  }
}

}  // namespace meldora
