#pragma once
// The one HTTP client every web request goes through. A request is synchronous for its
// caller: Perform returns when the reply is in or the request has failed. Nothing is retried.
//
// Every request carries the User-Agent "BnlAjpzUyjoge", connects within about three seconds
// and ends within an overall limit, so a host that never answers cannot hold the game. The
// records and statistics services (and the configuration document and the address service)
// also give up when no byte has moved for 3000 ms.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace meldora {

inline constexpr const char* kWebUserAgent = "BnlAjpzUyjoge";

// Limits of one request, in milliseconds; 0 means none.
struct HttpLimits {
  int ConnectMs = 3000;
  int StallMs = 0;                // no byte moved for this long: failed
  int TotalMs = 10000;            // the whole request
  std::size_t MaxBody = 1 << 20;  // a reply kept in memory may not be longer
};

inline constexpr HttpLimits kAccountLimits{3000, 0, 10000, 1 << 20};
inline constexpr HttpLimits kQuickLimits{3000, 3000, 10000,
                                         1 << 20};  // records, statistics, config, address
inline constexpr HttpLimits kPhotoLimits{3000, 5000, 15000, 4 << 20};
inline constexpr HttpLimits kDownloadLimits{3000, 15000, 30 * 60 * 1000, 0};

// One part of a multipart/form-data body.
struct HttpPart {
  std::string Name;
  std::string Value;
  std::string FileName;     // when not empty the part is a file
  std::string ContentType;  // of a file part
};

struct HttpRequest {
  enum class Method { Get, Post };
  Method Verb = Method::Get;
  std::string Url;
  // A POST with a body: Body under ContentType; with Parts instead, multipart/form-data.
  std::string Body;
  std::string ContentType;
  std::vector<HttpPart> Parts;
  // When set, the reply is written to this file (through a temporary file in the same folder,
  // renamed when complete) instead of being kept in memory.
  std::filesystem::path SaveTo;
  // Bytes received so far and the expected total (0 when unknown), for downloads.
  std::function<void(std::int64_t done, std::int64_t total)> Progress;
  HttpLimits Limits = kAccountLimits;
};

enum class HttpError { None, Connect, Timeout, Status, TooLarge, File, Other };

struct HttpResponse {
  HttpError Error = HttpError::Other;
  long Status = 0;   // the HTTP status when one arrived
  std::string Body;  // the reply (not with SaveTo)
  bool Ok() const { return Error == HttpError::None; }
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // A status other than 2xx is a failure.
  virtual HttpResponse Perform(const HttpRequest& request) = 0;
};

// A client with no network: every request fails at once (headless tests, and a program that
// has no web client set up).
class OfflineHttpClient final : public HttpClient {
 public:
  HttpResponse Perform(const HttpRequest&) override { return {HttpError::Connect, 0, {}}; }
};

}  // namespace meldora
