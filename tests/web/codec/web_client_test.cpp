// The requests through a client: where each goes, how, and what a failure leaves.
#include "web/web_client.h"

#include <gtest/gtest.h>

#include "fake_http.h"
#include "web/web_form.h"
#include "web/web_requests.h"

namespace meldora {
namespace {

ServiceAddresses Club() {
  // With the first two addresses empty, records and stats also fall under this base, as the first
  // test checks.
  return ResolveServiceAddresses("", "", std::string("http://club.test/svc/"));
}

TEST(WebClient, EachServiceHasItsAddressAndLimits) {
  FakeHttp http;
  // Every request gets the same answer; only the requests themselves are checked.
  http.Answer = [](const HttpRequest&) { return std::string("ok$1$"); };
  WebClient web(http, Club());
  TQovUser u;
  web.WebReadUser("a", "b", u);
  RecordList rows;
  web.WebReadRecords(kWindowsList, rows);
  TQovStat s;
  web.WebReadStats(s);
  web.WebReadConfig();
  web.WebPublicAddress();
  web.WebGetPhoto("Ann 1");
  // Six calls make six requests, in call order.
  ASSERT_EQ(http.Requests.size(), 6u);
  const HttpRequest& account = http.Requests[0];
  EXPECT_EQ(account.Url, "http://club.test/svc/account");
  EXPECT_EQ(account.Verb, HttpRequest::Method::Post);
  EXPECT_EQ(account.ContentType, "application/x-www-form-urlencoded");
  // Reading a user is a form POST with nick, pw and label0=0 in that order. It has no stall limit
  // (0) but does have a total limit.
  EXPECT_EQ(account.Body, "nick=a&pw=b&label0=0");
  EXPECT_EQ(account.Limits.StallMs, 0);
  EXPECT_GT(account.Limits.TotalMs, 0);
  EXPECT_EQ(http.Requests[1].Url, "http://club.test/svc/records");
  EXPECT_EQ(http.Requests[1].Limits.StallMs, 3000);  // the read time-out of records and statistics
  EXPECT_EQ(http.Requests[2].Url, "http://club.test/svc/stats");
  EXPECT_EQ(http.Requests[2].Limits.StallMs, 3000);
  EXPECT_EQ(http.Requests[3].Url, "http://club.test/svc/config.txt");
  EXPECT_EQ(http.Requests[3].Verb, HttpRequest::Method::Get);
  EXPECT_EQ(http.Requests[4].Url, "http://club.test/svc/ip");
  // The photo name is escaped for a URL path, so a blank becomes %20, not '+', and ".jpg" is
  // appended: "Ann 1" gives photos/Ann%201.jpg.
  EXPECT_EQ(http.Requests[5].Url, "http://club.test/svc/photos/Ann%201.jpg");
  // Each request has a connect limit above 0 and at most 3000 ms, and a positive total limit.
  for (const HttpRequest& r : http.Requests) {
    EXPECT_GT(r.Limits.ConnectMs, 0);
    EXPECT_LE(r.Limits.ConnectMs, 3000);
    EXPECT_GT(r.Limits.TotalMs, 0);
  }
}

TEST(WebClient, EveryFailureLeavesTheCallersDefaults) {
  // With no Answer set, FakeHttp fails each request with a connect error.
  FakeHttp http;  // nothing answers
  WebClient web(http, Club());
  // Registration gives 2 on failure, and 0 when the service answers "ok", as a later test shows.
  EXPECT_EQ(web.WebRegisterUser(TQovUser{}), 2);
  TQovUser u;
  u.City = "stale";
  EXPECT_FALSE(web.WebReadUser("ann", "pw", u));
  // The stale city is replaced: after a failed read the user holds UserReadDefaults for the given
  // nick and password.
  EXPECT_EQ(u, UserReadDefaults("ann", "pw"));
  TQovGame g;
  g.Kon = 7;
  EXPECT_FALSE(web.WebReadGameStats("ann", "pw", g));
  // A failed game-stats read resets Kon from 7 to 0.
  EXPECT_EQ(g.Kon, 0);
  EXPECT_FALSE(web.WebSaveGameStats("ann", "pw", g));
  TopRating top;
  top[0].Nick = "stale";
  EXPECT_FALSE(web.WebReadTopRating(top));
  EXPECT_EQ(top[0], TQovTop10{});
  // Place and member count give -1 on failure.
  EXPECT_EQ(web.WebPlaceByRating(1.0), -1);
  EXPECT_EQ(web.WebMemberCount(), -1);
  EXPECT_FALSE(web.WebReadBalance("ann"));
  EXPECT_FALSE(web.WebSaveBalance("ann", 5));
  TInfo14 info;
  EXPECT_FALSE(web.WebReadInfo("ann", info));
  EXPECT_FALSE(web.WebSaveInfo("ann", info));
  EXPECT_FALSE(web.WebGetPhoto("ann"));
  EXPECT_FALSE(web.WebUploadPhoto("ann", "pw", "jpeg"));
  EXPECT_FALSE(web.WebRecordCount(kWindowsList));
  RecordList rows;
  EXPECT_FALSE(web.WebReadRecords(kAccountList, rows));
  EXPECT_EQ(rows, RecordReadDefaults(kAccountList));
  EXPECT_FALSE(web.WebFindRecords(kWindowsList, "a", "b", rows));
  // Saving a record gives -1 on failure, and the number after "ok$" on success (4 in a later
  // test).
  EXPECT_EQ(web.WebSaveRecord(kWindowsList, TQovRecord{}), -1);
  TQovStat s;
  EXPECT_FALSE(web.WebReadStats(s));
  EXPECT_FALSE(web.WebSaveStats12(1, 0));
  EXPECT_FALSE(web.WebSaveStats34(1, "x"));
  EXPECT_FALSE(web.WebReportGame({}));
  EXPECT_FALSE(web.WebReadConfig());
  EXPECT_FALSE(web.WebPublicAddress());
  // The download counts as one request like the others: 24 calls give 24 requests.
  EXPECT_FALSE(web.WebDownloadLibrary("QovCards06A.dll", "/nonexistent/x"));
  // Each request was made once: nothing is retried.
  EXPECT_EQ(http.Requests.size(), 24u);
}

TEST(WebClient, AnswersAreRead) {
  FakeHttp http;
  // The request body picks the answer. Member count takes 1234 from "ok$1234". The place takes 17
  // from "$17", which has no "ok" before it. The balance takes 75 from "ok$75$", ignoring the
  // trailing '$'. The record save takes 4. A bare "ok" is enough for the balance save and for
  // registration to give 0.
  http.Answer = [](const HttpRequest& r) -> std::optional<std::string> {
    if (r.Body == "label1=0") return "ok$1234";
    if (r.Body.starts_with("crdtavlo4rating=")) return "$17";
    if (r.Body.starts_with("nick=ann&labelqovread")) return "ok$75$";
    if (r.Body.starts_with("gid=62&nick=")) return "ok$4";
    return "ok";
  };
  WebClient web(http, Club());
  EXPECT_EQ(web.WebMemberCount(), 1234);
  EXPECT_EQ(web.WebPlaceByRating(3.5), 17);
  EXPECT_EQ(web.WebReadBalance("ann"), 75);
  EXPECT_TRUE(web.WebSaveBalance("ann", -5));
  EXPECT_EQ(web.WebSaveRecord(kWindowsList, TQovRecord{}), 4);
  EXPECT_EQ(web.WebRegisterUser(TQovUser{}), 0);
}

TEST(WebClient, PhotoUploadCarriesTheMembersPassword) {
  FakeHttp http;
  http.Answer = [](const HttpRequest&) { return std::string("ok"); };
  WebClient web(http, Club());
  // The value is built with an explicit length, so all 6 bytes must reach the photo part.
  ASSERT_TRUE(web.WebUploadPhoto("Ann", "secret", std::string("\xFF\xD8jpeg", 6)));
  const HttpRequest& r = http.Requests.at(0);
  EXPECT_EQ(r.Url, "http://club.test/svc/photos/upload");
  EXPECT_EQ(r.Verb, HttpRequest::Method::Post);
  // The upload is multipart with three parts in order: nick, pw and the photo. The photo part is
  // named after the nick with ".jpg" and typed image/jpeg.
  ASSERT_EQ(r.Parts.size(), 3u);
  EXPECT_EQ(r.Parts[0].Name, "nick");
  EXPECT_EQ(r.Parts[0].Value, "Ann");
  EXPECT_EQ(r.Parts[1].Name, "pw");
  EXPECT_EQ(r.Parts[1].Value, "secret");
  EXPECT_EQ(r.Parts[2].Name, "photo");
  EXPECT_EQ(r.Parts[2].FileName, "Ann.jpg");
  EXPECT_EQ(r.Parts[2].ContentType, "image/jpeg");
  EXPECT_EQ(r.Parts[2].Value.size(), 6u);
  // An answer other than "ok" means failure even though the HTTP request succeeded.
  http.Answer = [](const HttpRequest&) { return std::string("refused"); };
  EXPECT_FALSE(web.WebUploadPhoto("Ann", "wrong", "x"));
}

TEST(WebClient, AddressesUnderOneBase) {
  ServiceAddresses a =
      ResolveServiceAddresses("http://r.example/rec", "http://s.example/st", std::nullopt);
  // With no base for the run, the built-in base is used and the given records and stats addresses
  // are kept. Every other address is the base plus a fixed path.
  EXPECT_EQ(a.Base, "http://127.0.0.1:8062/");  // the built-in base
  EXPECT_EQ(a.Records, "http://r.example/rec");
  EXPECT_EQ(a.Stats, "http://s.example/st");
  EXPECT_EQ(a.Account(), "http://127.0.0.1:8062/account");
  EXPECT_EQ(a.Tour(), "http://127.0.0.1:8062/tour");
  EXPECT_EQ(a.TopUp(), "http://127.0.0.1:8062/topup");
  EXPECT_EQ(a.Download("QovCards06A.dll"),
            "http://127.0.0.1:8062/downloads/dezid/cards/QovCards06A.dll");
  // A base for the run replaces the base of every address, those of lines 26 and 31 too.
  ServiceAddresses o =
      ResolveServiceAddresses("http://r.example/rec", "http://s.example/st",
                              NormaliseServicesBase("https://club.example:9443/meldora"));
  // The base gains a trailing slash, and the given records and stats addresses are replaced by
  // base + "records" and base + "stats".
  EXPECT_EQ(o.Base, "https://club.example:9443/meldora/");
  EXPECT_EQ(o.Records, "https://club.example:9443/meldora/records");
  EXPECT_EQ(o.Stats, "https://club.example:9443/meldora/stats");
  EXPECT_EQ(o.Config(), "https://club.example:9443/meldora/config.txt");
  EXPECT_EQ(o.Photo("Ann"), "https://club.example:9443/meldora/photos/Ann.jpg");
  EXPECT_EQ(o.PhotoUpload(), "https://club.example:9443/meldora/photos/upload");
}

TEST(WebClient, ServicesBaseOfTheRun) {
  // A null or empty second argument gives nothing. A usable one gains a trailing slash, and a
  // first argument wins over it. A bad first argument (ftp) gives nothing with a problem naming
  // --services; a second one without a scheme gives nothing with a problem naming
  // MELDORA_SERVICES.
  EXPECT_EQ(ServicesOverride(std::nullopt, nullptr), std::nullopt);
  EXPECT_EQ(ServicesOverride(std::nullopt, ""), std::nullopt);
  EXPECT_EQ(ServicesOverride(std::nullopt, "http://10.0.0.5:8062"), "http://10.0.0.5:8062/");
  EXPECT_EQ(ServicesOverride(std::string("http://a/"), "http://b/"), "http://a/");  // the flag wins
  std::string problem;
  EXPECT_EQ(ServicesOverride(std::string("ftp://a/"), nullptr, &problem), std::nullopt);
  EXPECT_NE(problem.find("--services"), std::string::npos);
  problem.clear();
  EXPECT_EQ(ServicesOverride(std::nullopt, "127.0.0.1:8062", &problem), std::nullopt);
  EXPECT_NE(problem.find("MELDORA_SERVICES"), std::string::npos);
  // A scheme with no host and a host containing a blank are both refused.
  EXPECT_FALSE(NormaliseServicesBase("http://"));
  EXPECT_FALSE(NormaliseServicesBase("http://a b/"));
}

}  // namespace
}  // namespace meldora
