// The libcurl transport against a loopback responder: what goes on the wire, and every way a
// request can fail ending in a failure within its limits (the tests wait for the results,
// never for times).
#include "web/curl_http_client.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "loopback_responder.h"
#include "web/web_client.h"

namespace meldora {
namespace {

using testing::Answer;
using testing::HttpReply;
using testing::LoopbackResponder;
using testing::ReceivedRequest;

// This posts a form with the form content type, under the account limits unless others are given.
HttpRequest Post(const std::string& url, const std::string& body,
                 HttpLimits limits = kAccountLimits) {
  HttpRequest r;
  r.Verb = HttpRequest::Method::Post;
  r.Url = url;
  r.Body = body;
  r.ContentType = kFormContentType;
  r.Limits = limits;
  return r;
}

// The verb stays at its default, and no body or content type is set.
HttpRequest Get(const std::string& url, HttpLimits limits = kAccountLimits) {
  HttpRequest r;
  r.Url = url;
  r.Limits = limits;
  return r;
}

TEST(CurlHttpClient, FormPostGoesOutAsWritten) {
  LoopbackResponder server(
      [](const ReceivedRequest&) { return Answer{HttpReply("ok$Moscow Russia$")}; });
  CurlHttpClient http;
  HttpResponse r = http.Perform(Post(server.Base() + "account", "nick=Ann&pw=p%26w&label0=0"));
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.Status, 200);
  EXPECT_EQ(r.Body, "ok$Moscow Russia$");
  auto got = server.Received();
  ASSERT_EQ(got.size(), 1u);
  // Only the request line is compared, meaning the text before the first CRLF of the head.
  EXPECT_EQ(got[0].Head.substr(0, got[0].Head.find("\r\n")), "POST /account HTTP/1.1");
  EXPECT_TRUE(got[0].HasHeader("User-Agent: BnlAjpzUyjoge"));
  EXPECT_TRUE(got[0].HasHeader("Content-Type: application/x-www-form-urlencoded"));
  // The body arrives exactly as given, and the already-encoded %26 is not encoded again.
  EXPECT_EQ(got[0].Body, "nick=Ann&pw=p%26w&label0=0");
}

TEST(CurlHttpClient, GetIntoMemoryAndTheWaitHooks) {
  // The 300 ms delay makes sure Tick runs at least once while the reply is awaited.
  LoopbackResponder server([](const ReceivedRequest&) {
    Answer a{HttpReply("203.0.113.7")};
    a.DelayMs = 300;
    return a;
  });
  int begins = 0, ticks = 0, ends = 0;
  std::int64_t lastElapsed = -1;
  bool ordered = true;
  HttpWaitHooks hooks;
  hooks.Begin = [&] { ++begins; };
  hooks.Tick = [&](std::int64_t e) {
    // This holds only if Begin came first and exactly once, End has not yet run, and the elapsed
    // time never goes back.
    ordered = ordered && begins == 1 && ends == 0 && e >= lastElapsed;
    lastElapsed = e;
    ++ticks;
  };
  hooks.End = [&] { ++ends; };
  CurlHttpClient http(hooks);
  HttpResponse r = http.Perform(Get(server.Base() + "ip"));
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.Body, "203.0.113.7");
  EXPECT_TRUE(server.Received().at(0).HasHeader("User-Agent: BnlAjpzUyjoge"));
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_GT(ticks, 0);  // the reply took a while: the caller was called meanwhile
  EXPECT_TRUE(ordered);
}

TEST(CurlHttpClient, FailuresOfEveryKind) {
  CurlHttpClient http;
  // Nothing listening: refused at once.
  EXPECT_EQ(
      http.Perform(Get("http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/ip")).Error,
      HttpError::Connect);
  // Garbage instead of HTTP.
  {
    LoopbackResponder server([](const ReceivedRequest&) {
      // The length is passed so that the trailing NUL byte is kept in the reply.
      return Answer{std::string("\x01\xFFgarbage\r\n\r\n\x00", 14)};
    });
    EXPECT_FALSE(http.Perform(Post(server.Base() + "account", "label1=0")).Ok());
  }
  // An HTTP error.
  {
    LoopbackResponder server([](const ReceivedRequest&) { return Answer{HttpReply("ok$1", 500)}; });
    HttpResponse r = http.Perform(Post(server.Base() + "account", "label1=0"));
    // An HTTP error status is reported as a Status error, and the code itself is kept.
    EXPECT_EQ(r.Error, HttpError::Status);
    EXPECT_EQ(r.Status, 500);
  }
  // A reply longer than the request allows.
  {
    LoopbackResponder server(
        [](const ReceivedRequest&) { return Answer{HttpReply(std::string(5000, 'x'))}; });
    HttpLimits small = kAccountLimits;
    // A 5000-byte reply against a 1000-byte limit must end as TooLarge.
    small.MaxBody = 1000;
    EXPECT_EQ(http.Perform(Get(server.Base() + "photos/a.jpg", small)).Error, HttpError::TooLarge);
  }
  // The client is usable after every failure.
  LoopbackResponder server([](const ReceivedRequest&) { return Answer{HttpReply("ok")}; });
  // The same client object is reused after every failure above.
  EXPECT_TRUE(http.Perform(Get(server.Base() + "config.txt")).Ok());
}

TEST(CurlHttpClient, ASilentServiceEndsInATimeOut) {
  CurlHttpClient http;
  // Connected, and no answer ever: the records service's 3000 ms read time-out.
  {
    // The responder accepts the request and never answers, so only a limit can end the wait.
    LoopbackResponder server([](const ReceivedRequest&) {
      Answer a;
      a.Never = true;
      return a;
    });
    EXPECT_EQ(http.Perform(Post(server.Base() + "records", "gid=62", kQuickLimits)).Error,
              HttpError::Timeout);
  }
  // The account service's overall limit (shortened here).
  {
    LoopbackResponder server([](const ReceivedRequest&) {
      Answer a;
      a.Never = true;
      return a;
    });
    HttpLimits limits = kAccountLimits;
    limits.TotalMs = 500;
    EXPECT_EQ(http.Perform(Post(server.Base() + "account", "label1=0", limits)).Error,
              HttpError::Timeout);
  }
  // A host that never completes the connection: the connect time-out.
  {
    testing::SilentHost host;
    HttpLimits limits = kAccountLimits;
    limits.ConnectMs = 500;
    // Only a failure is required here, not a particular error kind.
    EXPECT_FALSE(http.Perform(Post(host.Base() + "account", "label1=0", limits)).Ok());
  }
}

TEST(CurlHttpClient, ASlowReplyWaitsForTheAccountButNotForTheRecords) {
  // One reply delayed by 5000 ms: kQuickLimits must give up before it arrives, and kAccountLimits
  // must wait for it.
  LoopbackResponder server([](const ReceivedRequest& r) {
    Answer a{HttpReply("ok$17")};
    a.DelayMs = 5000;
    return a;
  });
  CurlHttpClient http;
  EXPECT_EQ(http.Perform(Post(server.Base() + "records", "rgid=62", kQuickLimits)).Error,
            HttpError::Timeout);
  HttpResponse r = http.Perform(Post(server.Base() + "account", "label1=0", kAccountLimits));
  ASSERT_TRUE(r.Ok());
  EXPECT_EQ(r.Body, "ok$17");
}

class DownloadTest : public ::testing::Test {
 protected:
  DownloadTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "meldora-dl-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data());
  }
  ~DownloadTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // This reads a whole file as bytes, and gives an empty string for a missing file.
  std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::filesystem::path dir_;
};

TEST_F(DownloadTest, ALibraryIsWrittenWholeOrNotAtAll) {
  const std::string library(300000, 'L');
  LoopbackResponder server([&](const ReceivedRequest& r) {
    // The download address is the base plus "downloads/dezid/cards/" plus the file name. Any other
    // path gets a 404.
    if (r.Head.starts_with("GET /downloads/dezid/cards/QovCards06A.dll "))
      return Answer{HttpReply(library)};
    return Answer{HttpReply("missing", 404)};
  });
  CurlHttpClient http;
  WebClient web(http, ResolveServiceAddresses("", "", server.Base()));
  std::int64_t lastDone = 0, lastTotal = 0;
  ASSERT_TRUE(web.WebDownloadLibrary("QovCards06A.dll", dir_ / "QovCards06A.dll",
                                     [&](std::int64_t d, std::int64_t t) {
                                       lastDone = d;
                                       lastTotal = t;
                                     }));
  EXPECT_EQ(Read(dir_ / "QovCards06A.dll"), library);
  // The last progress call reports done and total both equal to the full size.
  EXPECT_EQ(lastDone, static_cast<std::int64_t>(library.size()));
  EXPECT_EQ(lastTotal, static_cast<std::int64_t>(library.size()));
  // A failed download leaves an existing file as it was and no partial file behind.
  std::ofstream(dir_ / "QovBackG03.dll") << "old";
  // The 404 makes the download fail. The old file keeps its contents, and the count of two files
  // shows nothing partial is left behind.
  EXPECT_FALSE(web.WebDownloadLibrary("QovBackG03.dll", dir_ / "QovBackG03.dll"));
  EXPECT_EQ(Read(dir_ / "QovBackG03.dll"), "old");
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++files;
  EXPECT_EQ(files, 2u);
}

TEST(CurlHttpClient, PhotoUploadIsAMultipartPost) {
  LoopbackResponder server([](const ReceivedRequest&) { return Answer{HttpReply("ok")}; });
  CurlHttpClient http;
  WebClient web(http, ResolveServiceAddresses("", "", server.Base()));
  // The length is given explicitly so the JPEG bytes are kept as they are.
  const std::string jpeg("\xFF\xD8\xFF\xE0picture\xFF\xD9", 13);
  // The password contains a blank, and the part must carry it raw, not form-encoded.
  ASSERT_TRUE(web.WebUploadPhoto("Ann", "se cret", jpeg));
  const ReceivedRequest r = server.Received().at(0);
  EXPECT_TRUE(r.Head.starts_with("POST /photos/upload HTTP/1.1\r\n"));
  EXPECT_NE(r.Head.find("Content-Type: multipart/form-data; boundary="), std::string::npos);
  EXPECT_TRUE(r.HasHeader("User-Agent: BnlAjpzUyjoge"));
  const std::size_t nick =
      r.Body.find("Content-Disposition: form-data; name=\"nick\"\r\n\r\nAnn\r\n");
  const std::size_t pw =
      r.Body.find("Content-Disposition: form-data; name=\"pw\"\r\n\r\nse cret\r\n");
  // The photo part is named after the nick plus ".jpg" and sent as image/jpeg.
  const std::size_t photo = r.Body.find(
      "Content-Disposition: form-data; name=\"photo\"; filename=\"Ann.jpg\"\r\n"
      "Content-Type: image/jpeg\r\n\r\n" +
      jpeg + "\r\n");
  ASSERT_NE(nick, std::string::npos) << r.Body;
  ASSERT_NE(pw, std::string::npos) << r.Body;
  ASSERT_NE(photo, std::string::npos) << r.Body;
  // The parts must appear in the order nick, pw, photo.
  EXPECT_LT(nick, pw);
  EXPECT_LT(pw, photo);
}

}  // namespace
}  // namespace meldora
