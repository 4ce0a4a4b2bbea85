// Form bodies: values escaped so that no value can change a request; ratings in fixed
// notation.
#include "web/web_form.h"

#include <gtest/gtest.h>

#include <limits>

namespace meldora {
namespace {

// Letters, digits, '-', '.', '_' and '*' are kept, and a blank becomes '+'. Every other byte,
// including '%', '+', '@', '$', '~' and bytes above 0x7F, becomes '%' and two uppercase hex
// digits. Unescaping must give back the exact bytes.
TEST(WebForm, ValuesAreEscapedAsFormEncodingRequires) {
  struct Case {
    const char* value;
    const char* escaped;
  } cases[] = {
      {"Krasnodar", "Krasnodar"},
      {"1-001", "1-001"},
      {"5.7f", "5.7f"},
      {"a_b*c", "a_b*c"},
      {"#", "%23"},
      {"a&pw=x", "a%26pw%3Dx"},
      {"50%+1", "50%25%2B1"},
      {"two words", "two+words"},
      {"me@mail.ru", "me%40mail.ru"},
      {"$~", "%24%7E"},
      {"\xCC\xEE\xF1\xEA\xE2\xE0", "%CC%EE%F1%EA%E2%E0"},  // Moscow in Cyrillic, code page 1251
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EscapeFormValue(c.value), c.escaped) << c.value;
    EXPECT_EQ(UnescapeFormValue(c.escaped), c.value) << c.escaped;
  }
}

TEST(WebForm, ASeparatorInAValueCannotAddAField) {
  // The '&' and '=' inside the nick are escaped, so the body keeps exactly three fields and the
  // real R04 stays 5.
  WebForm f{FormKind::Direct, {{"nick", "eve&R04=1000000"}, {"labelqovsave", "0"}, {"R04", "5"}}};
  EXPECT_EQ(f.Body(), "nick=eve%26R04%3D1000000&labelqovsave=0&R04=5");
}

TEST(WebForm, BothFormsGiveTheSameBytes) {
  std::vector<FormField> fields{{"nick", "a b"}, {"pw", "x"}, {"label0", "0"}};
  // Both kinds write the fields in the given order, and an empty list gives an empty body.
  EXPECT_EQ((WebForm{FormKind::Direct, fields}.Body()), (WebForm{FormKind::List, fields}.Body()));
  EXPECT_EQ((WebForm{FormKind::List, fields}.Body()), "nick=a+b&pw=x&label0=0");
  EXPECT_EQ((WebForm{FormKind::List, {}}.Body()), "");
}

// The settlement case is (20 × -2.6 + 160) / 20 + 1 = 6.4, written as "6.4" once rounded to 15
// digits. 1e20 is written out with no exponent. 0.000001 and -0.000009 give "0" while 0.00001 is
// kept, and NaN and infinity give "0".
TEST(WebForm, RatingsAreSentInFixedNotation) {
  struct Case {
    double rating;
    const char* sent;
  } cases[] = {
      {0.000001, "0"},
      {-0.000009, "0"},
      {0.0, "0"},
      {-0.0, "0"},
      {0.00001, "0.00001"},
      {1.5e-05, "0.000015"},
      {-1.6, "-1.6"},
      {12.5, "12.5"},
      {3, "3"},
      {(20 * (-1.6 - 1) + 100 + 60) / 20.0 + 1,
       "6.4"},  // a settlement's rating, rounded to 15 digits
      {1.0 / 3.0, "0.333333333333333"},
      {123456.789, "123456.789"},
      {1e20, "100000000000000000000"},
      {-2.5e-3, "-0.0025"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
      {std::numeric_limits<double>::infinity(), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(RatingToWire(c.rating), c.sent) << c.rating;
}

}  // namespace
}  // namespace meldora
