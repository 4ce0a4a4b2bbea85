// Every request's exact body and every reply's reading.
#include "web/web_requests.h"

#include <gtest/gtest.h>

namespace meldora {
namespace {

// Builds a fully filled member for the registration body. R04 to R06 are never set here, yet the
// expected body sends them as 0, so they start at zero.
TQovUser Member() {
  TQovUser u;
  u.Nick = "Ann_1";
  u.Pw = "secret";
  u.City = "Moscow";
  u.Country1 = "Russia";
  u.Country2 = "1-001";
  u.Sex = 'W';
  u.EMail = "ann@mail.ru";
  u.DateR = "13.12.2026";
  u.R01 = u.R02 = u.R03 = "xxx";
  return u;
}

TEST(WebRequests, EveryBodyByteForByte) {
  TQovGame g;
  g.Kon = 20;
  g.Best = 310;
  g.Rating = -1.6;
  g.Sessions = 2;
  g.KonL = 4;
  g.Score = 55;
  g.R1 = 0;
  g.R2 = "#";
  // The aggregate takes its fourteen strings in struct order, which puts "sk" sixth and the
  // address seventh. The expected body nevertheless sends website before skype, so this case
  // breaks if the struct order and the wire order are confused.
  TInfo14 info{"Ann", "Lee", "I play & win", "+7 900", "a@b.c", "sk", "http://x.ru/?a=1",
               "ok1", "vk1", "tg",           "fb",     "tw",    "in", "yt"};
  // The record leaves R08 unset, yet the expected body carries R8=5.7f. After the encoded R10 the
  // body ends with a "*" that is not encoded.
  TQovRecord rec;
  rec.Nick = "Ann";
  rec.City = "Moscow";
  rec.Country = "1-001";
  rec.Score = 480;
  rec.R07 = "W";
  rec.R09 = "#";
  rec.R10 = "#";

  struct Case {
    const char* what;
    WebForm form;
    FormKind kind;
    const char* body;
  } cases[] = {
      {"WebRegisterUser", RegisterUserForm(Member()), FormKind::Direct,
       "nick=Ann_1&pw=secret&city=Moscow&country1=Russia&country2=1-001&sex=W&email=ann%40mail.ru&"
       "dater=13.12.2026"
       "&R01=xxx&R02=xxx&R03=xxx&R04=0&R05=0&R06=0"},
      {"WebReadUser", ReadUserForm("Ann_1", "secret"), FormKind::List,
       "nick=Ann_1&pw=secret&label0=0"},
      {"WebReadGameStats", ReadGameStatsForm("Ann_1", "secret"), FormKind::List,
       "nick=Ann_1&pw=secret&crdtavlo4best=0"},
      {"WebSaveGameStats", SaveGameStatsForm("Ann_1", "secret", g), FormKind::Direct,
       "nick=Ann_1&pw=secret&crdtavlo4kon=20&crdtavlo4best=310&crdtavlo4rating=-1.6&crdtavlo4ses=2"
       "&crdtavlo4konl=4&crdtavlo4score=55&crdtavlo4R1=0&crdtavlo4R2=%23"},
      {"WebReadTopRating", ReadTopRatingForm(), FormKind::List, "crdtavlo4kon=0"},
      {"WebPlaceByRating", PlaceByRatingForm(6.4), FormKind::Direct, "crdtavlo4rating=6.4"},
      {"WebPlaceByRating tiny", PlaceByRatingForm(0.000001), FormKind::Direct, "crdtavlo4rating=0"},
      {"WebMemberCount", MemberCountForm(), FormKind::Direct, "label1=0"},
      {"WebReadBalance", ReadBalanceForm("Ann_1"), FormKind::List, "nick=Ann_1&labelqovread=0"},
      {"WebSaveBalance", SaveBalanceForm("Bob", -25), FormKind::Direct,
       "nick=Bob&labelqovsave=0&R04=-25"},
      {"WebReadInfo", ReadInfoForm("Ann_1"), FormKind::List, "nick=Ann_1&labelinforead=0"},
      {"WebSaveInfo", SaveInfoForm("Ann_1", info), FormKind::Direct,
       "nick=Ann_1&labelinfosave=0&namei=Ann&name2=Lee&about=I+play+%26+win&telephone=%2B7+900&"
       "emailo=a%40b.c"
       "&website=http%3A%2F%2Fx.ru%2F%3Fa%3D1&skype=sk&ok=ok1&vk=vk1&telegram=tg&facebook=fb&"
       "twitter=tw"
       "&instagramm=in&youtube=yt"},
      {"WebRecordCount", RecordCountForm(kAccountList), FormKind::List, "rgid=362"},
      {"WebReadRecords", ReadRecordsForm(kWindowsList), FormKind::List, "gid=62"},
      {"WebFindRecords", FindRecordsForm(kAndroidList, "Ann", "Moscow"), FormKind::Direct,
       "gid=162&nick=Ann&city=Moscow"},
      {"WebSaveRecord", SaveRecordForm(kWindowsList, rec), FormKind::Direct,
       "gid=62&nick=Ann&city=Moscow&country=1-001&score=480&R7=W&R8=5.7f&R9=%23&R10=%23*"},
      {"WebReadStats", ReadStatsForm(), FormKind::List, "gid=62"},
      {"WebSaveStats12", SaveStats12Form(1, 1), FormKind::Direct, "gid=62&stat1=1&stat2=1"},
      {"WebSaveStats34", SaveStats34Form(1, "Incognito"), FormKind::Direct,
       "gid=62&stat3=1&stat4=Incognito"},
      {"WebReportGame", ReportGameForm({7, 1, 0, 35, 0, 0, 0, 0, 0, 0, 0, 0}), FormKind::Direct,
       "gid=62&R1=7&R2=1&R3=0&R4=35&R5=0&R6=0&R7=0&R8=0&R9=0&R10=0&R11=0&R12=0"},
  };
  // Every case is checked even after an earlier one fails, and the label names the failing
  // request.
  for (const Case& c : cases) {
    EXPECT_EQ(c.form.Kind, c.kind) << c.what;
    EXPECT_EQ(c.form.Body(), c.body) << c.what;
  }
}

// "ok" reads as 0 and "is" as 1. Anything else, the empty reply included, reads as 2.
TEST(WebRequests, RegistrationResult) {
  EXPECT_EQ(ReadRegisterUser("ok"), 0);
  EXPECT_EQ(ReadRegisterUser("is"), 1);
  EXPECT_EQ(ReadRegisterUser("error"), 2);
  EXPECT_EQ(ReadRegisterUser(""), 2);
}

// The defaults fill placeholders ("#", '#', "00.00.0000") so unfilled fields can be told apart.
// The twelve tokens after "$" go in order to City, Country1, Country2, Sex, EMail, DateR and R01
// to R03 as text, then R04 to R06 as numbers. Nick and Pw keep the values given to the defaults.
TEST(WebRequests, UserReplyFillsTwelveFieldsInOrder) {
  TQovUser u = UserReadDefaults("Ann_1", "secret");
  EXPECT_EQ(u.City, "#");
  EXPECT_EQ(u.Sex, '#');
  EXPECT_EQ(u.DateR, "00.00.0000");
  ASSERT_TRUE(
      ReadUserReply("ok$Krasnodar Lebanon 2-026 W ann@mail.ru 13.12.2026 xxx yyy zzz 150 2 3$", u));
  EXPECT_EQ(u.Nick, "Ann_1");
  EXPECT_EQ(u.Pw, "secret");
  EXPECT_EQ(u.City, "Krasnodar");  // holds "no", and still logs in
  EXPECT_EQ(u.Country1, "Lebanon");
  EXPECT_EQ(u.Country2, "2-026");
  EXPECT_EQ(u.Sex, 'W');
  EXPECT_EQ(u.EMail, "ann@mail.ru");
  EXPECT_EQ(u.DateR, "13.12.2026");
  EXPECT_EQ(u.R01, "xxx");
  EXPECT_EQ(u.R02, "yyy");
  EXPECT_EQ(u.R03, "zzz");
  EXPECT_EQ(u.R04, 150);
  EXPECT_EQ(u.R05, 2);
  EXPECT_EQ(u.R06, 3);
}

TEST(WebRequests, UserReplyEdgeCases) {
  const TQovUser start = UserReadDefaults("Ann_1", "secret");
  // A blank after "$" shifts every field by one: the numbers no longer read, nothing changes.
  TQovUser u = start;
  // The leading blank adds an empty first token, so R04 receives the tenth token "xxx". That token
  // does not parse, and the whole read fails.
  EXPECT_FALSE(ReadUserReply("ok$ Moscow Russia 1-001 W a@b.c 13.12.2026 xxx xxx xxx 150 0 0$", u));
  // A failed read must leave every field as it was, so the reader has to check all tokens before
  // it assigns any of them.
  EXPECT_EQ(u, start);
  // The shift with text in the last place: every text field moves over by one.
  u = start;
  // With one "xxx" fewer the shifted reply still has twelve tokens, and the last three are
  // numbers. The read therefore succeeds with every text field moved: City is "", Country1
  // "Moscow", Sex takes '1', the first character of "1-001", and R01 receives the date.
  ASSERT_TRUE(ReadUserReply("ok$ Moscow Russia 1-001 W a@b.c 13.12.2026 xxx xxx 5 0 0$", u));
  EXPECT_EQ(u.City, "");
  EXPECT_EQ(u.Country1, "Moscow");
  EXPECT_EQ(u.Sex, '1');
  EXPECT_EQ(u.R03, "xxx");
  // "no" outside the data: not found.
  u = start;
  EXPECT_FALSE(ReadUserReply("no", u));
  // A "no" before the first "$" lies outside the data, so even a complete section is refused.
  EXPECT_FALSE(ReadUserReply("no$Moscow Russia 1-001 W a@b.c 13.12.2026 xxx xxx xxx 1 0 0$", u));
  EXPECT_EQ(u, start);
  // No section, too few fields, a number with ten digits: failed reads.
  EXPECT_FALSE(ReadUserReply("ok", u));
  EXPECT_FALSE(ReadUserReply("ok$Moscow Russia$", u));
  // A ten-digit count fails the read instead of wrapping. Nine digits is the most a number may
  // have.
  EXPECT_FALSE(
      ReadUserReply("ok$Moscow Russia 1-001 W a@b.c 13.12.2026 xxx xxx xxx 1234567890 0 0$", u));
  EXPECT_EQ(u, start);
}

// The defaults reset Kon, PlayNow and R2 but leave Best at 99. The reply's tokens go in order to
// Kon, Best, Rating, Sessions, KonL, Score, R1 and R2, and the rating accepts a decimal comma
// ("3,8").
TEST(WebRequests, GameStatsReply) {
  TQovGame g;
  g.Best = 99;
  g.Kon = 5;
  GameStatsReadDefaults(g);
  EXPECT_EQ(g.Kon, 0);
  EXPECT_EQ(g.PlayNow, 'N');
  EXPECT_EQ(g.R2, "#");
  EXPECT_EQ(g.Best, 99);  // not among the defaults
  ASSERT_TRUE(ReadGameStatsReply("ok$20 310 3,8 2 4 55 0 #$", g));
  EXPECT_EQ(g.Kon, 20);
  EXPECT_EQ(g.Best, 310);
  EXPECT_DOUBLE_EQ(g.Rating, 3.8);
  EXPECT_EQ(g.Sessions, 2);
  EXPECT_EQ(g.KonL, 4);
  EXPECT_EQ(g.Score, 55);
  EXPECT_EQ(g.R1, 0);
  EXPECT_EQ(g.R2, "#");
  TQovGame h = g;
  // With no closing "$" the section runs to the end of the reply, and a decimal point reads like a
  // comma.
  ASSERT_TRUE(ReadGameStatsReply("$16 0 -1.6 0 0 0 0 x", h));
  EXPECT_DOUBLE_EQ(h.Rating, -1.6);
  EXPECT_EQ(h.R2, "x");
  h = g;
  // One rating that does not parse fails the whole reply, and h still equals g afterwards.
  EXPECT_FALSE(ReadGameStatsReply("$16 0 rating 0 0 0 0 x", h));
  EXPECT_FALSE(ReadGameStatsReply("error", h));
  EXPECT_EQ(h, g);
}

// Each "$…*" record gives place, nick, city, an unchecked token, country, sex and rating. The
// third record ends with the reply rather than with "*".
TEST(WebRequests, TopRatingRows) {
  TopRating rows;
  rows[5].Nick = "stale";
  ASSERT_TRUE(ReadTopRatingReply(
      "$1 Ann Moscow x 1-001 W 12,5*$2 Bob Perm x 1-002  3.25*$3 Cy Omsk x 1-003 M 1", rows));
  EXPECT_EQ(rows[0].Nick, "Ann");
  EXPECT_EQ(rows[0].City, "Moscow");
  EXPECT_EQ(rows[0].Country, "1-001");
  EXPECT_EQ(rows[0].Sex, 'W');
  EXPECT_DOUBLE_EQ(rows[0].Rating, 12.5);
  EXPECT_EQ(rows[1].Sex, 'M');  // an empty sex token keeps "M"
  EXPECT_DOUBLE_EQ(rows[1].Rating, 3.25);
  EXPECT_EQ(rows[2].Nick, "Cy");
  // Rows past the three in the reply, including rows[5] that was set to "stale", come back as
  // default rows, so the reader clears every row it does not fill.
  for (std::size_t i = 3; i < rows.size(); ++i) EXPECT_EQ(rows[i], TQovTop10{}) << i;
}

TEST(WebRequests, ThreeRecordsOfTen) {
  // The defaults give every row Nick "#", R10 "#*", Score 0 and the list's GID. Record tokens run
  // place, gid, score, nick, country, city, then R07 to R10.
  RecordList rows = RecordReadDefaults(kWindowsList);
  ASSERT_TRUE(
      ReadRecordsReply("ok$1 62 900 Ann 1-001 Moscow W 5.7f # #*$2 62 800 Bob 1-002 Perm M 5.7f # "
                       "#*$3 62 700 Cy 2-010 Omsk M 5.7f # #*",
                       rows));
  EXPECT_EQ(rows[0].Place, 1);
  EXPECT_EQ(rows[0].Score, 900);
  EXPECT_EQ(rows[0].Nick, "Ann");
  EXPECT_EQ(rows[0].Country, "1-001");
  EXPECT_EQ(rows[0].City, "Moscow");
  EXPECT_EQ(rows[0].R07, "W");
  EXPECT_EQ(rows[0].R08, "5.7f");
  EXPECT_EQ(rows[0].R09, "#");
  EXPECT_EQ(rows[0].R10, "#");
  EXPECT_EQ(rows[2].Nick, "Cy");
  for (std::size_t i = 3; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Nick, "#") << i;
    EXPECT_EQ(rows[i].R10, "#*") << i;
    EXPECT_EQ(rows[i].GID, kWindowsList) << i;
    EXPECT_EQ(rows[i].Score, 0) << i;
  }
  // A record whose place does not read fails the whole list.
  RecordList before = RecordReadDefaults(kWindowsList), r = before;
  // A single place that does not read fails the whole list and leaves every row untouched.
  EXPECT_FALSE(ReadRecordsReply("$x 62 900 Ann 1-001 Moscow W 5.7f # #*", r));
  EXPECT_EQ(r, before);
  // An empty list reads: every row stays unfilled.
  EXPECT_TRUE(ReadRecordsReply("ok", r));
  EXPECT_EQ(r, before);
}

TEST(WebRequests, BalanceAndInfoReplies) {
  EXPECT_EQ(ReadBalanceReply("ok$250$"), 250);
  EXPECT_EQ(ReadBalanceReply("no"), std::nullopt);
  EXPECT_EQ(ReadBalanceReply("ok$x$"), std::nullopt);

  TInfo14 info;
  // Fields are split on "~", so blanks stay inside a field ("About me").
  ASSERT_TRUE(ReadInfoReply("ok$Ann~Lee~About me~+7~a@b.c~site~sk~ok~vk~tg~fb~tw~in~yt$", info));
  EXPECT_EQ(info.Name1, "Ann");
  EXPECT_EQ(info.About, "About me");
  EXPECT_EQ(info.WebSite, "site");  // the reply gives the web site before skype
  EXPECT_EQ(info.Skype, "sk");
  EXPECT_EQ(info.YouTube, "yt");
  // "Unknown" and "Krasnodar" in the data are data.
  ASSERT_TRUE(ReadInfoReply("ok$Ann~Lee~from Krasnodar~~~~~~~~~~~Unknown$", info));
  EXPECT_EQ(info.About, "from Krasnodar");
  EXPECT_EQ(info.YouTube, "Unknown");
  TInfo14 kept = info;
  // A "no" marker and a reply with no section both fail, and the earlier contents stay in place.
  EXPECT_FALSE(ReadInfoReply("no", info));
  EXPECT_FALSE(ReadInfoReply("nothing here", info));
  EXPECT_EQ(info, kept);
}

TEST(WebRequests, StatisticsRecord) {
  TQovStat s;
  // The record holds Stat1 to Stat4, twelve StatX values, StatY and StatZ, which is eighteen
  // tokens. The closing "*" is not part of StatZ, and GID is set to the web game id rather than
  // read.
  ASSERT_TRUE(ReadStatsReply("ok$100 40 7 Ann 1 2 3 4 5 6 7 8 9 10 11 12 13 z*", s));
  EXPECT_EQ(s.GID, kWebGameId);
  EXPECT_EQ(s.Stat1, 100);
  EXPECT_EQ(s.Stat2, 40);
  EXPECT_EQ(s.Stat3, 7);
  EXPECT_EQ(s.Stat4, "Ann");
  EXPECT_EQ(s.StatX[0], 1);
  EXPECT_EQ(s.StatX[11], 12);
  EXPECT_EQ(s.StatY, 13);
  EXPECT_EQ(s.StatZ, "z");
  TQovStat kept = s;
  EXPECT_FALSE(ReadStatsReply("ok$100 40 7 Ann 1 2", s));  // StatX runs short
  EXPECT_FALSE(ReadStatsReply("ok", s));
  EXPECT_EQ(s, kept);
  EXPECT_TRUE(ReadStatusReply("$ok#"));
}

}  // namespace
}  // namespace meldora
