/*
 * Turns a finished game into stored results. BuildEndGameRecord combines the session's totals from
 * before the game with this game's rounds and score. From these it builds the new member line and
 * a history entry. SaveEndOfGame then writes the history and, for local and LAN games only, the
 * member line into the club file.
 */
#include "storage/club_end_game.h"

#include "game/rating.h"
#include "platform/text_fields.h"
#include "storage/club_member.h"
#include "storage/club_update.h"

namespace meldora {
namespace {}  // namespace

EndGameRecord BuildEndGameRecord(const MemberSession& session, int gameRounds, int gameScore,
                                 HistoryKind kind, std::string_view historyName) {
  EndGameRecord r;
  r.TotalRounds = session.Rounds + gameRounds;
  r.NewRating = ClubRating(session.Rounds, session.Rating, gameScore, r.TotalRounds);
  r.MemberLine = BuildMemberLine(session.Name, r.NewRating, r.TotalRounds,
                                 session.CycleScore + gameScore, session.EncodedPassword);
  r.History.HName =
      historyName.empty() ? std::string(TrimRight(session.Name)) : std::string(historyName);
  // Both sources are cut to 51 bytes, the same limit JoinHistoryNames keeps.
  r.History.HName = r.History.HName.substr(0, 51);
  r.History.HKon = gameRounds;
  r.History.HRes = gameScore;
  r.History.HRei = r.NewRating;
  r.History.Ac = static_cast<std::uint8_t>(kind);
  r.UpdatesClub = kind == HistoryKind::Local || kind == HistoryKind::Lan;
  // e.g. 14 rounds before plus 6 now gives 20, a finished cycle of 20; 21 does not, and zero
  // rounds never counts.
  r.CycleComplete = r.TotalRounds > 0 && r.TotalRounds % kClubCycleRounds == 0;
  return r;
}

EndGameSaved SaveEndOfGame(const EndGameRecord& record, int memberIndex,
                           const std::filesystem::path& historyFolder, const ClubFileRef& club,
                           const HistoryStamp& stamp) {
  EndGameSaved saved;
  saved.History = WriteHistory(historyFolder, {record.History}, stamp).Status;
  if (record.UpdatesClub) {
    // Set before the write, so it means the club file was attempted; the write's own result is in
    // Club.
    saved.ClubUpdated = true;
    saved.Club = RecordMemberGame(club, memberIndex, record.MemberLine);
  }
  return saved;
}

std::string JoinHistoryNames(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) {
    if (!out.empty()) out += '/';
    out += TrimRight(n);
  }
  return out.substr(0, 51);
}

}  // namespace meldora
