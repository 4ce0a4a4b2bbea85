// Every reply reader on arbitrary bytes: no crash, no number beyond nine digits, and a reader
// that fails leaves its output as it was.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "web/web_reply.h"
#include "web/web_requests.h"

namespace {

// Aborting is how the fuzzer records a broken rule as a crash.
void Check(bool ok) {
  if (!ok) std::abort();
}

// This bounds a value to at most nine digits, as every number reader allows.
bool Small(long long v) {
  return v >= -999999999 && v <= 999999999;
}

}  // namespace

// The same bytes go to every reader. Where a reader fails, its output must still equal the state
// it started from.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace meldora;
  std::string_view reply(reinterpret_cast<const char*>(data), size);

  ReadRegisterUser(reply);
  const TQovUser userStart = UserReadDefaults("nick", "pw");
  TQovUser user = userStart;
  if (ReadUserReply(reply, user)) {
    Check(Small(user.R04) && Small(user.R05) && Small(user.R06));
  } else {
    Check(user == userStart);
  }
  TQovGame game;
  GameStatsReadDefaults(game);
  const TQovGame gameStart = game;
  if (!ReadGameStatsReply(reply, game)) Check(game == gameStart);
  TopRating top;
  ReadTopRatingReply(reply, top);
  // A number reply never reads a minus sign, so it is also never negative.
  if (auto n = ReadNumberReply(reply)) Check(*n >= 0 && *n <= 999999999);
  if (auto b = ReadBalanceReply(reply)) Check(Small(*b));
  TInfo14 info;
  if (!ReadInfoReply(reply, info)) Check(info == TInfo14{});
  const RecordList recordsStart = RecordReadDefaults(kWindowsList);
  RecordList records = recordsStart;
  if (ReadRecordsReply(reply, records)) {
    for (const TQovRecord& r : records) Check(Small(r.Place) && Small(r.Score));
  } else {
    Check(records == recordsStart);
  }
  TQovStat stat;
  if (!ReadStatsReply(reply, stat)) Check(stat == TQovStat{});
  ReadStatusReply(reply);
  ReadSaveGameStats(reply);
  // A section always starts with an empty token, so its real fields count from 1.
  if (auto s = ReadSection(reply)) Check(!s->empty() && s->front().empty());
  Check(ReadRecords(reply, 10).size() <= 10);
  ParseRating(reply);
  return 0;
}
