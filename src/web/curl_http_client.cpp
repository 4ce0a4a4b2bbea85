/*
 * Runs one HTTP request at a time through a curl multi handle on the caller's thread. Perform sets
 * up an easy handle whose write and progress callbacks feed a Transfer. The Transfer gathers the
 * reply in memory or in a PartFile and notes when bytes last moved. Perform then polls in 16 ms
 * steps, calling the wait hooks, until curl finishes or the stall limit passes. The result code,
 * the HTTP status and the Transfer's flags are folded into one HttpError, and a download is
 * renamed over its target only on full success.
 */
#include "web/curl_http_client.h"

#include <curl/curl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

namespace meldora {
namespace {

constexpr int kTickMs = 16;

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Where one transfer's reply goes, and what it has seen.
struct Transfer {
  const HttpRequest* Request = nullptr;
  std::string Body;
  FILE* File = nullptr;
  bool TooLarge = false;
  bool FileError = false;
  std::int64_t LastMoved = 0;
  curl_off_t Down = 0, Up = 0;
};

// Returning less than n makes curl abort with CURLE_WRITE_ERROR; TooLarge and FileError tell
// ErrorOf which cause it was. Example: MaxBody 1048576 with 1048000 bytes kept and a 1000-byte
// chunk arriving gives 1049000, which exceeds the limit, so nothing of the chunk is appended.
size_t WriteReply(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  if (t->File) {
    if (std::fwrite(data, 1, n, t->File) != n) {
      t->FileError = true;
      return 0;
    }
  } else {
    const std::size_t max = t->Request->Limits.MaxBody;
    if (max > 0 && t->Body.size() + n > max) {
      t->TooLarge = true;
      return 0;
    }
    t->Body.append(data, n);
  }
  t->LastMoved = NowMs();
  return n;
}

// Curl calls this periodically even when idle, so only a change in a counter refreshes LastMoved.
// Progress gets download changes only, with a total of 0 when curl does not know it.
int TransferInfo(void* user, curl_off_t downTotal, curl_off_t downNow, curl_off_t,
                 curl_off_t upNow) {
  auto* t = static_cast<Transfer*>(user);
  if (downNow != t->Down || upNow != t->Up) {
    t->LastMoved = NowMs();
    if (downNow != t->Down && t->Request->Progress) t->Request->Progress(downNow, downTotal);
    t->Down = downNow;
    t->Up = upNow;
  }
  return 0;
}

HttpError ErrorOf(CURLcode code, const Transfer& t) {
  switch (code) {
    case CURLE_OK:
      return HttpError::None;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return HttpError::Connect;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpError::Timeout;
    case CURLE_WRITE_ERROR:
      return t.TooLarge ? HttpError::TooLarge : t.FileError ? HttpError::File : HttpError::Other;
    default:
      return HttpError::Other;
  }
}

// The temporary file a download is written to, beside its target.
struct PartFile {
  std::string Path;
  FILE* File = nullptr;
  // mkstemp replaces the X's with a unique suffix and creates the file. Keeping it in the target's
  // folder keeps the later rename on one filesystem.
  bool Open(const std::filesystem::path& target) {
    std::filesystem::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    std::string pattern = (dir / ("." + target.filename().string() + ".part-XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return false;
    File = ::fdopen(fd, "wb");
    if (!File) {
      ::close(fd);
      ::unlink(pattern.c_str());
      return false;
    }
    Path = pattern;
    return true;
  }
  // Flushes and renames over the target; false (and the part removed) when that fails.
  bool Commit(const std::filesystem::path& target) {
    // The fsync before the rename keeps a partly written file from appearing under the target's
    // name. On the next line fclose is the left operand, so it runs even when flushing failed.
    bool ok = std::fflush(File) == 0 && ::fsync(::fileno(File)) == 0;
    ok = std::fclose(File) == 0 && ok;
    File = nullptr;
    if (ok) ok = std::rename(Path.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(Path.c_str());
    Path.clear();
    return ok;
  }
  ~PartFile() {
    if (File) std::fclose(File);
    if (!Path.empty()) ::unlink(Path.c_str());
  }
};

}  // namespace

CurlHttpClient::CurlHttpClient(HttpWaitHooks hooks) : hooks_(std::move(hooks)) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpResponse CurlHttpClient::Perform(const HttpRequest& request) {
  HttpResponse response;
  // A request started from a hook while another runs gets the default response, whose Error is
  // Other.
  if (busy_ || !multi_) return response;  // one request at a time
  CURLM* multi = static_cast<CURLM*>(multi_);
  CURL* easy = curl_easy_init();
  if (!easy) return response;

  Transfer t;
  t.Request = &request;
  PartFile part;
  if (!request.SaveTo.empty()) {
    if (!part.Open(request.SaveTo)) {
      curl_easy_cleanup(easy);
      response.Error = HttpError::File;
      return response;
    }
    t.File = part.File;
  }

  const HttpLimits& limits = request.Limits;
  curl_easy_setopt(easy, CURLOPT_URL, request.Url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, kWebUserAgent);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.ConnectMs));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.TotalMs));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteReply);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, TransferInfo);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
  // Without clearing NOPROGRESS curl never calls TransferInfo, so neither stall tracking by the
  // counters nor Progress would work.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);

  // An empty "Expect:" header stops curl from sending "Expect: 100-continue" and waiting for the
  // server before a POST body.
  curl_slist* headers = curl_slist_append(nullptr, "Expect:");
  curl_mime* mime = nullptr;
  if (request.Verb == HttpRequest::Method::Post) {
    if (!request.Parts.empty()) {
      mime = curl_mime_init(easy);
      for (const HttpPart& p : request.Parts) {
        curl_mimepart* m = curl_mime_addpart(mime);
        curl_mime_name(m, p.Name.c_str());
        curl_mime_data(m, p.Value.data(), p.Value.size());
        if (!p.FileName.empty()) curl_mime_filename(m, p.FileName.c_str());
        if (!p.ContentType.empty()) curl_mime_type(m, p.ContentType.c_str());
      }
      curl_easy_setopt(easy, CURLOPT_MIMEPOST, mime);
    } else {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      // Curl does not copy POSTFIELDS, so request.Body must stay unchanged until the transfer
      // ends; the explicit size lets a body containing zero bytes go out whole.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(request.Body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.Body.data());
      if (!request.ContentType.empty())
        headers = curl_slist_append(headers, ("Content-Type: " + request.ContentType).c_str());
    }
  } else {
    // Redirects, up to five, are followed only for GETs.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

  busy_ = true;
  if (hooks_.Begin) hooks_.Begin();
  const std::int64_t start = NowMs();
  t.LastMoved = start;
  std::int64_t lastTick = start;
  bool stalled = false;
  curl_multi_add_handle(multi, easy);
  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK || running == 0) break;
    const std::int64_t now = NowMs();
    // Example: StallMs 3000, last byte at 1000 ms, now 4001 ms: 3001 > 3000, so the transfer is
    // abandoned as Timeout. Because LastMoved starts at the start time, a connection that never
    // delivers a byte also stalls.
    if (limits.StallMs > 0 && now - t.LastMoved > limits.StallMs) {
      stalled = true;
      break;
    }
    curl_multi_poll(multi, nullptr, 0, kTickMs, nullptr);
    if (hooks_.Tick && NowMs() - lastTick >= kTickMs) {
      lastTick = NowMs();
      hooks_.Tick(lastTick - start);
    }
  }
  // Stays CURLE_FAILED_INIT when curl posted no completion message, as after a stall break; the
  // stalled flag decides the error then.
  CURLcode code = CURLE_FAILED_INIT;
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &queued))
    if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) code = msg->data.result;
  curl_multi_remove_handle(multi, easy);

  response.Error = stalled ? HttpError::Timeout : ErrorOf(code, t);
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.Status);
  curl_easy_cleanup(easy);
  curl_mime_free(mime);
  curl_slist_free_all(headers);
  // Only a transport success is checked here: a 404 becomes Status, and Status keeps the code.
  if (response.Ok() && (response.Status < 200 || response.Status > 299))
    response.Error = HttpError::Status;
  // Otherwise the PartFile destructor removes the part file and target is left as it was.
  if (part.File) {
    t.File = nullptr;
    if (response.Ok() && !part.Commit(request.SaveTo)) response.Error = HttpError::File;
  }
  if (response.Ok() && request.SaveTo.empty()) response.Body = std::move(t.Body);
  busy_ = false;
  if (hooks_.End) hooks_.End();
  return response;
}

}  // namespace meldora
