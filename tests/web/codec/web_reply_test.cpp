// Reading replies exactly as written.
#include "web/web_reply.h"

#include <gtest/gtest.h>

namespace meldora {
namespace {

Tokens T(std::initializer_list<const char*> words) {
  Tokens t{""};
  for (const char* w : words) t.push_back(w);
  return t;
}

TEST(WebReply, SectionRunsFromTheFirstDollarToTheNextOrTheEnd) {
  EXPECT_EQ(ReadSection("ok$a b c$rest"), T({"a", "b", "c"}));
  EXPECT_EQ(ReadSection("ok$a b c"), T({"a", "b", "c"}));
  // A blank right after "$" makes token 1 empty and shifts every field; two blanks make an
  // empty token between.
  EXPECT_EQ(ReadSection("$ a b$"), T({"", "a", "b"}));
  EXPECT_EQ(ReadSection("$a  b$"), T({"a", "", "b"}));
  EXPECT_EQ(ReadSection("$$"), T({""}));
  // A "$" that is the reply's last character opens nothing.
  EXPECT_FALSE(ReadSection("ok$"));
  EXPECT_FALSE(ReadSection("no section"));
  EXPECT_FALSE(ReadSection(""));
  // Nothing is trimmed: a line end belongs to the last token.
  EXPECT_EQ(ReadSection("$a b\r\n"), T({"a", "b\r\n"}));
  EXPECT_EQ(ReadSection("$a~b~~c$", '~'), T({"a", "b", "", "c"}));
}

TEST(WebReply, RecordsRunFromADollarToTheNextStar) {
  auto r = ReadRecords(
      "ok$1 62 500 ann 1-001 Moscow M 5.7f # #*$2 62 400 bob 2-010 Perm W 5.7f # #*", 10);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0], T({"1", "62", "500", "ann", "1-001", "Moscow", "M", "5.7f", "#", "#"}));
  EXPECT_EQ(r[1][4], "bob");
  // The list stops when it is full, and a record may end with the reply.
  EXPECT_EQ(ReadRecords("$a*$b*$c", 2).size(), 2u);
  EXPECT_EQ(ReadRecords("$a*$b*$c", 10).back(), T({"c"}));
  // Text between a "*" and the next "$" is passed over.
  EXPECT_EQ(ReadRecords("$a*junk$b*", 10), (std::vector<Tokens>{T({"a"}), T({"b"})}));
  EXPECT_TRUE(ReadRecords("nothing", 10).empty());
  EXPECT_TRUE(ReadRecords("$", 10).empty());
}

TEST(WebReply, NumberFollowsTheLastDollar) {
  struct Case {
    const char* reply;
    std::optional<long long> number;
  } cases[] = {
      {"ok$17", 17},
      {"$5$17", 17},
      {"ok$17$", 17},           // a "$" that ends the reply does not count
      {"$17$x", std::nullopt},  // the last "$" is followed by a letter: fails, the earlier digits
                                // do not count
      {"$17 place", 17},
      {"$-1", std::nullopt},
      {"$999999999", 999999999},
      {"$1000000000", std::nullopt},  // ten digits: a failed read, never a wrapped value
      {"$00000000012345678901234567890", std::nullopt},
      {"17", std::nullopt},
      {"$", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadNumber(c.reply), c.number) << c.reply;
}

TEST(WebReply, MarkersAnywhereOrOnlyOutsideTheData) {
  EXPECT_TRUE(HasMarker("xxokxx", "ok"));
  EXPECT_FALSE(HasMarker("o k", "ok"));
  EXPECT_FALSE(HasMarker("", "ok"));
  // "no" inside the member's data is data: Krasnodar, Lebanon, Unknown.
  EXPECT_TRUE(HasMarker("ok$Krasnodar Lebanon 2-026 M a@b.c 01.01.2020 xxx xxx xxx 5 0 0$", "no"));
  EXPECT_FALSE(HasMarkerOutsideData(
      "ok$Krasnodar Lebanon 2-026 M a@b.c 01.01.2020 xxx xxx xxx 5 0 0$", "no"));
  EXPECT_FALSE(HasMarkerOutsideData("ok$Krasnodar Unknown", "no"));
  EXPECT_TRUE(HasMarkerOutsideData("no", "no"));
  EXPECT_TRUE(HasMarkerOutsideData("no$", "no"));
  EXPECT_TRUE(HasMarkerOutsideData("$a b$no", "no"));
  // The data's own "$" marks are left out with it: nothing joins across them.
  EXPECT_FALSE(HasMarkerOutsideData("n$a$o", "no"));
}

TEST(WebReply, StatusIsTheTextAfterTheLastDollarUpToTheFirstHash) {
  EXPECT_TRUE(ReadStatusOk("$ok#"));
  EXPECT_TRUE(ReadStatusOk("ok"));
  EXPECT_TRUE(ReadStatusOk("x$y$ok, saved#"));
  EXPECT_FALSE(ReadStatusOk("ok$no#"));
  EXPECT_FALSE(ReadStatusOk("$#ok"));
  EXPECT_FALSE(ReadStatusOk(""));
}

TEST(WebReply, BalanceIsTheFirstConvertingTextAfterADollar) {
  EXPECT_EQ(ReadBalance("ok$1500$"), 1500);
  EXPECT_EQ(ReadBalance("$x$25$"), 25);
  EXPECT_EQ(ReadBalance("ok$-30$"), -30);
  // With no "$" after it, the reply's last character is left out.
  EXPECT_EQ(ReadBalance("ok$42\n"), 42);
  EXPECT_EQ(ReadBalance("ok$42"), 4);
  EXPECT_FALSE(ReadBalance("ok$abc$"));
  EXPECT_FALSE(ReadBalance("ok$1234567890$"));
  EXPECT_FALSE(ReadBalance("ok"));
}

TEST(WebReply, WholeNumbersAndRatings) {
  EXPECT_EQ(ParseWholeNumber("  12"), 12);
  EXPECT_EQ(ParseWholeNumber("-7"), -7);
  EXPECT_EQ(ParseWholeNumber("+7"), 7);
  EXPECT_FALSE(ParseWholeNumber(""));
  EXPECT_FALSE(ParseWholeNumber("12 "));
  EXPECT_FALSE(ParseWholeNumber("1.5"));
  EXPECT_FALSE(ParseWholeNumber("-"));
  EXPECT_FALSE(ParseWholeNumber("9999999999"));

  EXPECT_EQ(ParseRating("3,5"), 3.5);
  EXPECT_EQ(ParseRating("3.5"), 3.5);
  EXPECT_EQ(ParseRating("-1,6"), -1.6);
  EXPECT_EQ(ParseRating(""), 0.0);
  EXPECT_EQ(ParseRating("12"), 12.0);
  EXPECT_EQ(ParseRating(" 2,25 "), 2.25);
  EXPECT_EQ(ParseRating("1.5e-05"), 1.5e-05);
  EXPECT_FALSE(ParseRating("abc"));
  EXPECT_FALSE(ParseRating("1,2,3"));
  EXPECT_FALSE(ParseRating("1 2"));
}

}  // namespace
}  // namespace meldora
