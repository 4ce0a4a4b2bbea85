/*
 * Turns each service operation into one request through the shared HttpClient. Account, records
 * and statistics calls post a form and hand the reply text to a reader that fills the caller's
 * record. Photos, the configuration document and the public address are plain GETs. Records that
 * are read are reset to their defaults before the request, so on failure the caller still holds
 * defaults. Account posts have no stall limit, while records, statistics, configuration and
 * address requests give up after 3000 ms with no bytes moving.
 */
#include "web/web_client.h"

#include "web/web_reply.h"
#include "web/web_requests.h"

namespace meldora {

std::optional<std::string> WebClient::Post(const std::string& url, const WebForm& form,
                                           const HttpLimits& limits) {
  HttpRequest r;
  r.Verb = HttpRequest::Method::Post;
  r.Url = url;
  r.Body = form.Body();
  r.ContentType = kFormContentType;
  r.Limits = limits;
  HttpResponse reply = http_->Perform(r);
  // Any failure, a non-2xx status included, gives nothing; the reply's contents are judged by the
  // caller's reader.
  if (!reply.Ok()) return std::nullopt;
  return std::move(reply.Body);
}

std::optional<std::string> WebClient::Get(const std::string& url, const HttpLimits& limits) {
  HttpRequest r;
  r.Url = url;
  r.Limits = limits;
  HttpResponse reply = http_->Perform(r);
  if (!reply.Ok()) return std::nullopt;
  return std::move(reply.Body);
}

// ---- account service ----

int WebClient::WebRegisterUser(const TQovUser& user) {
  auto reply = PostAccount(RegisterUserForm(user));
  // A transport failure maps to 2, the same code as a failure the service reports.
  return reply ? ReadRegisterUser(*reply) : 2;
}

bool WebClient::WebReadUser(std::string_view nick, std::string_view pw, TQovUser& user) {
  // Set before the post so that a failed request leaves the defaults, not earlier data, in user.
  user = UserReadDefaults(nick, pw);
  auto reply = PostAccount(ReadUserForm(nick, pw));
  return reply && ReadUserReply(*reply, user);
}

bool WebClient::WebReadGameStats(std::string_view nick, std::string_view pw, TQovGame& game) {
  GameStatsReadDefaults(game);
  auto reply = PostAccount(ReadGameStatsForm(nick, pw));
  return reply && ReadGameStatsReply(*reply, game);
}

bool WebClient::WebSaveGameStats(std::string_view nick, std::string_view pw, const TQovGame& game) {
  auto reply = PostAccount(SaveGameStatsForm(nick, pw, game));
  return reply && ReadSaveGameStats(*reply);
}

bool WebClient::WebReadTopRating(TopRating& rows) {
  rows = TopRating{};
  auto reply = PostAccount(ReadTopRatingForm());
  return reply && ReadTopRatingReply(*reply, rows);
}

long long WebClient::WebPlaceByRating(double rating) {
  auto reply = PostAccount(PlaceByRatingForm(rating));
  if (!reply) return -1;
  // Both an unreachable service and a reply that is not a number give -1.
  return ReadNumberReply(*reply).value_or(-1);
}

long long WebClient::WebMemberCount() {
  auto reply = PostAccount(MemberCountForm());
  if (!reply) return -1;
  return ReadNumberReply(*reply).value_or(-1);
}

std::optional<long long> WebClient::WebReadBalance(std::string_view nick) {
  auto reply = PostAccount(ReadBalanceForm(nick));
  if (!reply) return std::nullopt;
  return ReadBalanceReply(*reply);
}

bool WebClient::WebSaveBalance(std::string_view nick, long long amount) {
  auto reply = PostAccount(SaveBalanceForm(nick, amount));
  return reply && ReadSaveBalance(*reply);
}

bool WebClient::WebReadInfo(std::string_view nick, TInfo14& info) {
  auto reply = PostAccount(ReadInfoForm(nick));
  return reply && ReadInfoReply(*reply, info);
}

bool WebClient::WebSaveInfo(std::string_view nick, const TInfo14& info) {
  auto reply = PostAccount(SaveInfoForm(nick, info));
  return reply && ReadSaveInfo(*reply);
}

std::optional<std::string> WebClient::WebGetPhoto(std::string_view nick) {
  auto photo = Get(addresses_.Photo(nick), kPhotoLimits);
  // An empty reply counts as no photo, as does a non-2xx status such as a missing picture.
  if (!photo || photo->empty()) return std::nullopt;
  return photo;
}

bool WebClient::WebUploadPhoto(std::string_view nick, std::string_view pw, std::string_view jpeg) {
  HttpRequest r;
  r.Verb = HttpRequest::Method::Post;
  r.Url = addresses_.PhotoUpload();
  // The parts go in the order the service reads them. The nick is sent as is in the parts and in
  // the file name, not path-escaped as in Photo.
  r.Parts = {{"nick", std::string(nick), {}, {}},
             {"pw", std::string(pw), {}, {}},
             {"photo", std::string(jpeg), std::string(nick) + ".jpg", "image/jpeg"}};
  r.Limits = kPhotoLimits;
  HttpResponse reply = http_->Perform(r);
  // The upload counts only when the body holds the marker "ok"; a 2xx reply without it is a
  // failure.
  return reply.Ok() && HasMarker(reply.Body, "ok");
}

// ---- records service ----

std::optional<long long> WebClient::WebRecordCount(int list) {
  auto reply = PostRecords(RecordCountForm(list));
  if (!reply) return std::nullopt;
  // Unlike the account counters, an unreadable number here gives nothing rather than -1.
  return ReadNumberReply(*reply);
}

bool WebClient::WebReadRecords(int list, RecordList& rows) {
  rows = RecordReadDefaults(list);
  auto reply = PostRecords(ReadRecordsForm(list));
  return reply && ReadRecordsReply(*reply, rows);
}

bool WebClient::WebFindRecords(int list, std::string_view nick, std::string_view city,
                               RecordList& rows) {
  rows = RecordReadDefaults(list);
  auto reply = PostRecords(FindRecordsForm(list, nick, city));
  return reply && ReadRecordsReply(*reply, rows);
}

long long WebClient::WebSaveRecord(int list, const TQovRecord& record) {
  auto reply = PostRecords(SaveRecordForm(list, record));
  if (!reply) return -1;
  return ReadNumberReply(*reply).value_or(-1);
}

// ---- statistics service ----

bool WebClient::WebReadStats(TQovStat& stat) {
  auto reply = PostStats(ReadStatsForm());
  return reply && ReadStatsReply(*reply, stat);
}

bool WebClient::WebSaveStats12(long long stat1, long long stat2) {
  auto reply = PostStats(SaveStats12Form(stat1, stat2));
  return reply && ReadStatusReply(*reply);
}

bool WebClient::WebSaveStats34(long long stat3, std::string_view stat4) {
  auto reply = PostStats(SaveStats34Form(stat3, stat4));
  return reply && ReadStatusReply(*reply);
}

bool WebClient::WebReportGame(const std::array<long long, 12>& counts) {
  auto reply = PostStats(ReportGameForm(counts));
  return reply && ReadStatusReply(*reply);
}

// ---- documents and files ----

std::optional<std::string> WebClient::WebReadConfig() {
  // The text is returned as received, with at most 1 << 20 bytes kept in memory (kQuickLimits).
  return Get(addresses_.Config(), kQuickLimits);
}

std::optional<std::string> WebClient::WebPublicAddress() {
  return Get(addresses_.Ip(), kQuickLimits);
}

bool WebClient::WebDownloadLibrary(std::string_view file, const std::filesystem::path& target,
                                   std::function<void(std::int64_t, std::int64_t)> progress) {
  HttpRequest r;
  r.Url = addresses_.Download(file);
  r.SaveTo = target;
  r.Progress = std::move(progress);
  r.Limits = kDownloadLimits;
  // True only when the download completed, its status was 2xx and the part file was renamed over
  // target; otherwise target keeps whatever it held before.
  return http_->Perform(r).Ok();
}

}  // namespace meldora
