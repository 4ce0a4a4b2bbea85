// The pure rules of the club server: form decoding, the account field check, numbers.
#include "form.h"

#include <gtest/gtest.h>

#include "server_fixture.h"

namespace meldora::server {
namespace {

// Percent escapes and '+' both decode, so "A%26B%3D" gives "A&B=" and "Novo+Sibirsk" gives "Novo
// Sibirsk". A field with an empty value and a field with no '=' at all both read as an empty
// string. Fields() keeps the order of the body, so "nick" comes first.
TEST(ServerForm, DecodesEscapesAndKeepsOrder) {
  auto form = Form::Parse("nick=A%26B%3D&city=Novo+Sibirsk&about=100%25&empty=&flag");
  ASSERT_TRUE(form);
  ASSERT_EQ(form->Fields().size(), 5u);
  EXPECT_EQ(*form->Find("nick"), "A&B=");
  EXPECT_EQ(*form->Find("city"), "Novo Sibirsk");
  EXPECT_EQ(*form->Find("about"), "100%");
  EXPECT_EQ(*form->Find("empty"), "");
  EXPECT_EQ(*form->Find("flag"), "");
  EXPECT_EQ(form->Fields()[0].name, "nick");
  // Code page 1251 bytes stay bytes.
  EXPECT_EQ(*Form::Parse("city=%CC%EE%F1%EA%E2%E0")->Find("city"), "\xCC\xEE\xF1\xEA\xE2\xE0");
}

TEST(ServerForm, EncodeDecodeRoundTrip) {
  const std::string text = "A&B=C+D%E $*~#\xCC\xEE";
  // A space encodes as "%20", not as '+'.
  EXPECT_EQ(PercentEncode("a b&c"), "a%20b%26c");
  // The text holds '+', '%', '&', '=', the separator characters and high bytes, so the round trip
  // covers each way a value could be misread on the way back.
  EXPECT_EQ(PercentDecode(PercentEncode(text)), text);
}

// Each body is refused as a whole: a repeated name, an escape cut short or not hex, an empty name,
// two names that are equal once decoded ("%3D" and "%3d" both decode to '='), a 300-character
// value, and a 9000-byte body.
TEST(ServerForm, RefusesAmbiguousOrOversizedForms) {
  const std::string big(300, 'x');
  for (const std::string& body :
       {std::string("nick=a&nick=b"), std::string("nick=%4"), std::string("nick=%zz"),
        std::string("=value"), std::string("nick%3D=1&nick%3d=2"), "about=" + big,
        std::string(9000, 'a')}) {
    EXPECT_FALSE(Form::Parse(body)) << body.substr(0, 40);
  }
  std::string many;
  // Sixty short fields make a body well under the size limit, so this refusal comes from the
  // number of fields alone.
  for (int i = 0; i < 60; ++i) many += "f" + std::to_string(i) + "=1&";
  EXPECT_FALSE(Form::Parse(many));
  // An empty body is a valid form with no fields. Empty segments from "&&" or a trailing '&' are
  // skipped rather than refused.
  EXPECT_TRUE(Form::Parse(""));
  EXPECT_TRUE(Form::Parse("a=1&&b=2&"));
}

TEST(ServerForm, AccountFieldRules) {
  struct Case {
    const char* text;
    FieldKind kind;
    int expected;
  };
  // CheckAccountField returns 3 for an accepted value and 1 for the values the nick comment calls
  // red. The Cyrillic city gets 2. Nicks take Latin letters only and need more than one and fewer
  // than thirteen characters. A password needs at least four characters, and an e-mail needs text
  // on both sides of '@'.
  const Case cases[] = {
      {"Al", FieldKind::Nick, 3},
      {"A", FieldKind::Nick, 1},
      {"ThirteenChars", FieldKind::Nick, 1},
      {"Al ice", FieldKind::Nick, 1},
      {"\xC8\xE2\xE0\xED", FieldKind::Nick, 1},  // Cyrillic: red for a nick
      {"\xCC\xEE\xF1\xEA\xE2\xE0", FieldKind::City, 2},
      {"Moscow", FieldKind::City, 3},
      {"Mos$cow", FieldKind::City, 1},
      {"Mos*cow", FieldKind::City, 1},
      {"Mos~cow", FieldKind::City, 1},
      {"Mos#cow", FieldKind::City, 1},
      {"abc", FieldKind::Password, 1},
      {"abcd", FieldKind::Password, 3},
      {"@ab", FieldKind::EMail, 1},
      {"ab@", FieldKind::EMail, 1},
      {"a@b", FieldKind::EMail, 3},
      {"", FieldKind::Chars, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckAccountField(c.text, c.kind), c.expected) << c.text;
  }
  // A nick the account check refuses can still be accepted for the world lists.
  EXPECT_TRUE(IsWorldNick("\xC8\xE2\xE0\xED"));  // the world lists take a Cyrillic nick
  EXPECT_FALSE(IsAccountNick("\xC8\xE2\xE0\xED"));
  // '#' on its own passes as a token, although a city that contains '#' is refused above.
  EXPECT_TRUE(IsToken("#", 15));
  EXPECT_FALSE(IsInfoText("a$b", 50));
  EXPECT_FALSE(IsInfoText("a~b", 50));
  EXPECT_TRUE(IsInfoText("Hello there, friends", 50));
}

TEST(ServerForm, AmountsHaveAtMostNineDigits) {
  // Nine digits is the largest amount. An optional leading '-' is the only sign allowed, and '+',
  // spaces, exponents, hex and a doubled minus are all refused.
  EXPECT_EQ(ParseAmount("999999999"), 999999999);
  EXPECT_EQ(ParseAmount("-25"), -25);
  for (const char* bad : {"1000000000", "99999999999999999999", "-99999999999999999999", "", "-",
                          "+5", "5 ", "1e3", "0x10", "--1"}) {
    EXPECT_FALSE(ParseAmount(bad)) << bad;
  }
  // ParseCount takes no negative number, although ParseAmount would accept "-1".
  EXPECT_FALSE(ParseCount("-1"));
}

TEST(ServerForm, RatingsInFixedNotation) {
  // Either '.' or ',' may mark the decimal part. Exponent form, nan, inf, a missing digit on
  // either side of the mark, two marks, and the ten-digit "1234567890" are refused.
  EXPECT_DOUBLE_EQ(*ParseRating("12.5"), 12.5);
  EXPECT_DOUBLE_EQ(*ParseRating("-1,25"), -1.25);
  EXPECT_DOUBLE_EQ(*ParseRating("0"), 0.0);
  for (const char* bad : {"1.5e-05", "nan", "inf", "", "1.", ".5", "1.2.3", "1234567890"}) {
    EXPECT_FALSE(ParseRating(bad)) << bad;
  }
  // A value this close to zero prints as "0" with no minus sign, even when it is negative.
  EXPECT_EQ(FormatRating(0.000001), "0");
  EXPECT_EQ(FormatRating(-0.000001), "0");
  EXPECT_EQ(FormatRating(6.4), "6.4");
  EXPECT_EQ(FormatRating(-1.6), "-1.6");
  // A value that ParseRating would refuse in exponent form is written in fixed notation instead.
  EXPECT_EQ(FormatRating(1.5e-05), "0.000015");
}

TEST(ServerForm, JpegFrameSize) {
  // FakeJpeg(200, 250) must read back as 200 wide and 250 high. A GIF header, and the same JPEG
  // cut after 12 bytes inside a segment, give no size.
  auto size = ReadJpegSize(testing::FakeJpeg(200, 250));
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 200);
  EXPECT_EQ(size->height, 250);
  EXPECT_FALSE(ReadJpegSize("GIF89a"));
  EXPECT_FALSE(ReadJpegSize(testing::FakeJpeg(200, 250).substr(0, 12)));  // cut inside a segment
}

}  // namespace
}  // namespace meldora::server
