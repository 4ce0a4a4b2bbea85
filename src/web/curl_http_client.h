#pragma once
// The HttpClient on libcurl: http and https, form posts, GETs into memory, downloads into a
// file, multipart uploads. A request runs on the caller's thread through curl's multi
// interface; while it runs, the wait hooks are called about every 16 ms, so the caller can
// keep its windows painted (and nothing else: no input, timer or socket event is delivered).
#include <cstdint>
#include <functional>

#include "web/http_client.h"

namespace meldora {

struct HttpWaitHooks {
  std::function<void()> Begin;                       // before the request starts
  std::function<void(std::int64_t elapsedMs)> Tick;  // while it runs
  std::function<void()> End;                         // after it has ended, however it ended
};

class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(HttpWaitHooks hooks = {});
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  HttpResponse Perform(const HttpRequest& request) override;

 private:
  HttpWaitHooks hooks_;
  void* multi_ = nullptr;  // CURLM*, kept for the whole run (it keeps the connection cache)
  bool busy_ = false;      // a request is running: a nested one fails at once
};

}  // namespace meldora
