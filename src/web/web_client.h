#pragma once
// The web requests of the account, records and statistics services, the photos, the address
// service, the configuration document and the library downloads, sent through one HttpClient.
// Every call is synchronous and reports failure (false, nothing, or -1 where a number is
// read) when the service cannot be reached, times out, answers with an HTTP error or does not
// answer in the form the request reads; the caller then shows "No Connect" and keeps its
// defaults. Nothing is retried.
//
// Form posts go to the service's address with the content type
// "application/x-www-form-urlencoded" and the bodies of web_requests.h.
//
// The photo upload (mended: it carries the member's own password instead of shared
// credentials built into the program) is an HTTP POST of multipart/form-data to
// <base>photos/upload with three parts, in this order:
//   "nick"   the member's nick (Windows-1251 bytes),
//   "pw"     the member's password (Windows-1251 bytes),
//   "photo"  the JPEG picture, file name <nick>.jpg, content type "image/jpeg";
// the service answers with the marker "ok" when it has checked the password and stored the
// picture as the member's photo (<base>photos/<nick>.jpg).
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "web/http_client.h"
#include "web/service_addresses.h"
#include "web/web_form.h"
#include "web/web_records.h"

namespace meldora {

class WebClient {
 public:
  WebClient(HttpClient& http, ServiceAddresses addresses)
      : http_(&http), addresses_(std::move(addresses)) {}

  const ServiceAddresses& Addresses() const { return addresses_; }
  void SetAddresses(ServiceAddresses a) { addresses_ = std::move(a); }
  HttpClient& Http() { return *http_; }

  // ---- account service ----
  // 0 registered, 1 the nick exists already, 2 failed.
  int WebRegisterUser(const TQovUser& user);
  // The record is set to UserReadDefaults(nick, pw) first; true when the member was found.
  bool WebReadUser(std::string_view nick, std::string_view pw, TQovUser& user);
  // The game's defaults are set first (GameStatsReadDefaults).
  bool WebReadGameStats(std::string_view nick, std::string_view pw, TQovGame& game);
  bool WebSaveGameStats(std::string_view nick, std::string_view pw, const TQovGame& game);
  // Every row is reset first.
  bool WebReadTopRating(TopRating& rows);
  // -1 when none.
  long long WebPlaceByRating(double rating);
  long long WebMemberCount();
  std::optional<long long> WebReadBalance(std::string_view nick);
  bool WebSaveBalance(std::string_view nick, long long amount);
  bool WebReadInfo(std::string_view nick, TInfo14& info);
  bool WebSaveInfo(std::string_view nick, const TInfo14& info);
  // The JPEG bytes of a member's photo; nothing on any failure.
  std::optional<std::string> WebGetPhoto(std::string_view nick);
  bool WebUploadPhoto(std::string_view nick, std::string_view pw, std::string_view jpeg);

  // ---- records service (lists kWindowsList, kAndroidList, kAccountList) ----
  std::optional<long long> WebRecordCount(int list);
  // The rows are set to RecordReadDefaults(list) first.
  bool WebReadRecords(int list, RecordList& rows);
  bool WebFindRecords(int list, std::string_view nick, std::string_view city, RecordList& rows);
  // The place of the new entry; -1 when none.
  long long WebSaveRecord(int list, const TQovRecord& record);

  // ---- statistics service ----
  bool WebReadStats(TQovStat& stat);
  bool WebSaveStats12(long long stat1, long long stat2);
  bool WebSaveStats34(long long stat3, std::string_view stat4);
  bool WebReportGame(const std::array<long long, 12>& counts);

  // ---- documents and files ----
  // The configuration document (UTF-8 text); nothing when it cannot be fetched.
  std::optional<std::string> WebReadConfig();
  // The caller's public address as the address service sees it.
  std::optional<std::string> WebPublicAddress();
  // Fetches a resource library into target (written whole or not at all).
  bool WebDownloadLibrary(std::string_view file, const std::filesystem::path& target,
                          std::function<void(std::int64_t done, std::int64_t total)> progress = {});

 private:
  // Posts the form; the reply's text, or nothing on a transport failure.
  std::optional<std::string> Post(const std::string& url, const WebForm& form,
                                  const HttpLimits& limits);
  std::optional<std::string> Get(const std::string& url, const HttpLimits& limits);
  std::optional<std::string> PostAccount(const WebForm& form) {
    return Post(addresses_.Account(), form, kAccountLimits);
  }
  std::optional<std::string> PostRecords(const WebForm& form) {
    return Post(addresses_.Records, form, kQuickLimits);
  }
  std::optional<std::string> PostStats(const WebForm& form) {
    return Post(addresses_.Stats, form, kQuickLimits);
  }

  HttpClient* http_;
  ServiceAddresses addresses_;
};

}  // namespace meldora
