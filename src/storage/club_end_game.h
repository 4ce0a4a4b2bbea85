#pragma once
// What the end of a game writes: the member's new line for the club file and the history
// record of the game.
#include <string>
#include <string_view>
#include <vector>

#include "storage/club_login.h"
#include "storage/club_update.h"
#include "storage/history.h"

namespace meldora {

struct EndGameRecord {
  double NewRating = 0.0;
  int TotalRounds = 0;
  std::string MemberLine;  // name, new rating, total rounds, cycle score, encoded password
  HisStr History;
  bool UpdatesClub = false;    // local and LAN games; not account or tournament games
  bool CycleComplete = false;  // total rounds a multiple of 20
};

// gameRounds and gameScore are the rounds and the balance of this game. historyName is the
// name for the history line (empty: the member's name without trailing blanks).
EndGameRecord BuildEndGameRecord(const MemberSession& session, int gameRounds, int gameScore,
                                 HistoryKind kind, std::string_view historyName = {});

struct EndGameSaved {
  WriteHistoryStatus History = WriteHistoryStatus::Failed;  // Failed: "Cann`t save history!"
  bool ClubUpdated = false;  // false for account and tournament games
  ClubUpdateResult
      Club;  // Status Failed: "Error of disk writing!"; Outcome.TopTenPlace for the window
};

// Writes the history line, then (local and LAN games) replaces the member's line in the club
// file of the current mode. Each write is safe on its own; a failure of one does not stop
// the other.
EndGameSaved SaveEndOfGame(const EndGameRecord& record, int memberIndex,
                           const std::filesystem::path& historyFolder, const ClubFileRef& club,
                           const HistoryStamp& stamp);

// The history name of a LAN game: the human players' names without trailing blanks, joined
// by "/", cut to 51 characters.
std::string JoinHistoryNames(const std::vector<std::string>& names);

}  // namespace meldora
