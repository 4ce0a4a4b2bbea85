// The account window's rules without the window: field checks and the typing filter, the
// country table, ratings, dates, personal information texts, the president's lines and when
// a transfer may be asked for.
#include "web/account_rules.h"

#include <gtest/gtest.h>

#include <set>

namespace meldora {
namespace {

// Each row of the table holds a text, the field it is typed into, and the verdict expected for it.
struct FieldCase {
  const char* text;
  AccountField kind;
  FieldCheck expected;
};

TEST(AccountRules, FieldChecks) {
  using enum AccountField;
  using enum FieldCheck;
  // A nick needs 2 to 12 Latin characters with no blank, no '#' and no Cyrillic. A Cyrillic city
  // gives Warning up to 15 letters and Invalid at 16 or with a blank. A password needs 4 to 12
  // non-Cyrillic characters. An e-mail needs text on both sides of '@' and Latin characters, and
  // 31 characters is too long.
  const FieldCase cases[] = {
      {"", Nick, Invalid},
      {"A", Nick, Invalid},
      {"Ab", Nick, Valid},
      {"Abcdefghijkl", Nick, Valid},
      {"Abcdefghijklm", Nick, Invalid},
      {"Ab cd", Nick, Invalid},
      {"Анна", Nick, Invalid},
      {"Ann#", Nick, Invalid},
      {"Ann_(1).x!", Nick, Valid},
      {"Москва", City, Warning},
      {"Москва Сити", City, Invalid},
      {"Моск-ва", City, Warning},
      {"Краснодарскийкр", City, Warning},   // 15 letters
      {"Краснодарскийкра", City, Invalid},  // 16 letters
      {"Krasnodar", City, Valid},
      {"abc", Password, Invalid},
      {"abcd", Password, Valid},
      {"abcdefghijkl", Password, Valid},
      {"abcdefghijklm", Password, Invalid},
      {"пароль1", Password, Invalid},
      {"@ab", EMail, Invalid},
      {"ab@", EMail, Invalid},
      {"a@b", EMail, Valid},
      {"ann.mail.ru", EMail, Invalid},
      {"ann@mail.ru", EMail, Valid},
      {"анна@mail.ru", EMail, Invalid},
      {"a@bcdefghijklmnopqrstuvwxyz1234", EMail, Invalid},  // 31
      {"Ю", Characters, Warning},
      {" ", Characters, Invalid},
  };
  // The message prints the field kind as its integer value.
  for (const FieldCase& c : cases)
    EXPECT_EQ(ValidateAccountField(c.text, c.kind), c.expected)
        << "'" << c.text << "' kind " << static_cast<int>(c.kind);
}

TEST(AccountRules, TypingFilter) {
  // While typing, a Cyrillic letter is accepted in nick and city but refused in password and
  // e-mail. A blank is refused in a city, and '#' and 'é' are refused in a nick. '@' is accepted
  // in an e-mail, and backspace passes in a password.
  EXPECT_TRUE(AccountCharAllowed("Ж", AccountField::Nick));
  EXPECT_TRUE(AccountCharAllowed("Ж", AccountField::City));
  EXPECT_FALSE(AccountCharAllowed("Ж", AccountField::Password));
  EXPECT_FALSE(AccountCharAllowed("Ж", AccountField::EMail));
  EXPECT_FALSE(AccountCharAllowed(" ", AccountField::City));
  EXPECT_FALSE(AccountCharAllowed("#", AccountField::Nick));
  EXPECT_FALSE(AccountCharAllowed("é", AccountField::Nick));
  EXPECT_TRUE(AccountCharAllowed("@", AccountField::EMail));
  EXPECT_TRUE(AccountCharAllowed("\b", AccountField::Password));
}

TEST(AccountRules, Buttons) {
  using enum FieldCheck;
  // In mode 1, Create accepts a Warning in the second check but not an Invalid. Mode 2 refuses
  // Create even with all checks valid. Login in mode 1 needs the third check but not the second or
  // fourth. Mode 3 allows Login with every check Invalid.
  EXPECT_TRUE(AccountButtons(1, Valid, Warning, Valid, Valid).Create);
  EXPECT_FALSE(AccountButtons(1, Valid, Invalid, Valid, Valid).Create);
  EXPECT_FALSE(AccountButtons(2, Valid, Valid, Valid, Valid).Create);
  EXPECT_TRUE(AccountButtons(1, Valid, Invalid, Valid, Invalid).Login);
  EXPECT_FALSE(AccountButtons(1, Valid, Valid, Invalid, Valid).Login);
  EXPECT_TRUE(AccountButtons(3, Invalid, Invalid, Invalid, Invalid).Login);
}

TEST(AccountRules, CountryTable) {
  const int sizes[] = {49, 52, 36, 15, 24, 55};
  // The six continents hold 49, 52, 36, 15, 24 and 55 entries. Each list starts with "Unknown",
  // and the service names in a list have no blank and no duplicate.
  for (int c = 1; c <= kContinents; ++c) {
    const auto list = CountriesOf(c);
    ASSERT_EQ(static_cast<int>(list.size()), sizes[c - 1]) << c;
    EXPECT_EQ(list[0].Display, "Unknown");
    std::set<std::string_view> services;
    for (const Country& k : list) {
      EXPECT_EQ(k.Service.find(' '), std::string_view::npos) << k.Service;
      EXPECT_TRUE(services.insert(k.Service).second) << k.Service;
    }
  }
  EXPECT_TRUE(CountriesOf(0).empty());
  EXPECT_TRUE(CountriesOf(7).empty());
  // A code is a continent digit, a dash and a three-digit index. "1-048" is the last of continent
  // 1's 49 entries, so "1-049" fails. The Display name may differ from the Service name, as
  // "United Kingdom" differs from "United_Kingdom".
  EXPECT_EQ(CountryName("1-001")->Service, "Russia");
  EXPECT_EQ(CountryName("1-048")->Service, "United_Kingdom");
  EXPECT_EQ(CountryName("1-048")->Display, "United Kingdom");
  EXPECT_EQ(CountryName("2-048")->Service, "UAE");
  EXPECT_EQ(CountryName("4-013")->Display, "Uruquay");
  EXPECT_EQ(CountryName("6-024")->Service, "Cote_Divoire");
  EXPECT_EQ(CountryName("6-054")->Display, "Zimbabwe");
  EXPECT_EQ(CountryName("3-000")->Display, "Unknown");
  for (const char* bad : {"1-049", "7-001", "0-001", "1-01", "1_001", "", "x-001"})
    EXPECT_FALSE(CountryName(bad)) << bad;
  // The index is padded to three digits, so {2, 7} gives "2-007".
  EXPECT_EQ(FormatCountryCode({2, 7}), "2-007");
}

TEST(AccountRules, FormatRating) {
  // Ratings take three decimals with a comma. 0.0005 gives 0,001 and -0.0005 gives -0,001, while
  // -0.0004 and -0.0 give 0,000 with no minus sign.
  const std::pair<double, const char*> cases[] = {
      {2, "2,000"},        {-0.1234, "-0,123"}, {12.5, "12,500"},  {-0.0004, "0,000"},
      {0.0004, "0,000"},   {-3, "-3,000"},      {0.0005, "0,001"}, {1234.56789, "1234,568"},
      {-0.0005, "-0,001"}, {0, "0,000"},        {-0.0, "0,000"},
  };
  for (const auto& [x, text] : cases) EXPECT_EQ(FormatRating(x), text) << x;
}

TEST(AccountRules, RegistrationDateHasNoBlanks) {
  // Day and month are zero-padded: 7 March gives "07.03.2026". Today's date is checked only for
  // its shape: 10 characters, dots at 2 and 5, and no blank.
  EXPECT_EQ(FormatRegistrationDate(2026, 3, 7), "07.03.2026");
  const std::string today = TodayRegistrationDate();
  ASSERT_EQ(today.size(), 10u);
  EXPECT_EQ(today[2], '.');
  EXPECT_EQ(today[5], '.');
  EXPECT_EQ(today.find(' '), std::string::npos);
}

TEST(AccountRules, InformationTexts) {
  // Each '$' and '~' becomes a blank and the length is kept: "a$b~c d" gives "a b c d".
  EXPECT_EQ(CleanInfoText("a$b~c d"), "a b c d");
  TInfo14 info;
  info.Name1 = "$Ann~";
  info.YouTube = "~~";
  const TInfo14 clean = CleanInfo(info);
  EXPECT_EQ(clean.Name1, " Ann ");
  EXPECT_EQ(clean.YouTube, "  ");
  // Entry 13 of InfoFields points at the cleaned YouTube text.
  EXPECT_EQ(*InfoFields(clean)[13], "  ");
}

TEST(AccountRules, PresidentLines) {
  // Fields: 2 About, 3 Telephone, 4 EMailO, 5 WebSite, 6 Skype, 9 Telegram, 13 YouTube.
  EXPECT_EQ(PresidentLineAction(5, "https://club.example.org/"), LineAction::Open);
  // Open is expected for the web site and YouTube lines when they hold an http or https address in
  // either case with a host after it. A bare host, another scheme, a leading "--", a blank in the
  // address, an empty host, or the About and Telegram lines go to the clipboard.
  EXPECT_EQ(PresidentLineAction(13, "HTTP://video.example/x"), LineAction::Open);
  EXPECT_EQ(PresidentLineAction(5, "club.example.org"), LineAction::Clipboard);
  EXPECT_EQ(PresidentLineAction(5, "file:///etc/passwd"), LineAction::Clipboard);
  EXPECT_EQ(PresidentLineAction(5, "--help"), LineAction::Clipboard);
  EXPECT_EQ(PresidentLineAction(5, "https://a.example/ --x"), LineAction::Clipboard);
  EXPECT_EQ(PresidentLineAction(5, "https://"), LineAction::Clipboard);
  EXPECT_EQ(PresidentLineAction(2, "https://club.example.org/"), LineAction::Clipboard);
  EXPECT_EQ(PresidentLineAction(9, "@ann"), LineAction::Clipboard);
}

TEST(AccountRules, TransferButton) {
  // Modes 2 and 3 allow a transfer. Mode 1, a zero in either number, an empty first name or two
  // equal names refuse it.
  EXPECT_TRUE(TransferAllowed(2, 50, 10, "Bob", "Ann"));
  EXPECT_TRUE(TransferAllowed(3, 1, 1, "Bob", "Ann"));
  EXPECT_FALSE(TransferAllowed(1, 50, 10, "Bob", "Ann"));
  EXPECT_FALSE(TransferAllowed(2, 0, 10, "Bob", "Ann"));
  EXPECT_FALSE(TransferAllowed(2, 50, 0, "Bob", "Ann"));
  EXPECT_FALSE(TransferAllowed(2, 50, 10, "", "Ann"));
  EXPECT_FALSE(TransferAllowed(2, 50, 10, "Ann", "Ann"));
  // The balance font is smaller for 10 than for 9, and the same for 1000000 as for 99999999.
  EXPECT_GT(BalanceFontHeight(9), BalanceFontHeight(10));
  EXPECT_EQ(BalanceFontHeight(1000000), BalanceFontHeight(99999999));
}

}  // namespace
}  // namespace meldora
