/*
 * Checks the account form's fields (nick, city, password, e-mail) by length in characters and by
 * character set, and turns those results into the enabled state of the Create and Login buttons.
 * Keystrokes are screened by AccountCharAllowed, which runs the same ValidateAccountField check on
 * one character. Country codes of the form "D-NNN" select a continent table and an entry in it:
 * ParseCountryCode checks them against CountriesOf, CountryName resolves them, and
 * FormatCountryCode writes them back. The rest formats ratings and registration dates, cleans and
 * classifies the fourteen TInfo14 text fields, and decides transfer permission and the balance
 * font height.
 */
#include "web/account_rules.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/text.h"

namespace meldora {
namespace {

// Ё and ё lie outside the contiguous block А..я (U+0410..U+044F), so they are tested on their own.
// Any other Cyrillic letter is not counted here and therefore makes a field Invalid.
bool IsCyrillicLetter(char32_t cp) {
  return cp == U'Ё' || cp == U'ё' || (cp >= U'А' && cp <= U'я');
}

// The plain set is ASCII letters, digits and the eight marks below. A blank is not in it, so any
// value containing a space, such as the city "New York", comes out Invalid.
bool IsPlainAllowed(char32_t cp) {
  if ((cp >= U'A' && cp <= U'Z') || (cp >= U'a' && cp <= U'z') || (cp >= U'0' && cp <= U'9'))
    return true;
  switch (cp) {
    case U'!':
    case U'(':
    case U')':
    case U',':
    case U'-':
    case U'.':
    case U'@':
    case U'_':
      return true;
    default:
      return false;
  }
}

// The characters of a text: 3 when all are plain, 2 with a Cyrillic letter, 1 with any other.
FieldCheck CheckCharacters(std::string_view text) {
  // r starts Valid and can only drop to Warning, while the first disallowed code point returns
  // Invalid at once. For example, "Moscow" gives Valid, "Москва1" gives Warning, and "Москва 1"
  // gives Invalid because of the blank.
  FieldCheck r = FieldCheck::Valid;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // The loop ends only because NextCodePoint moves pos past the code point it returns.
    const char32_t cp = NextCodePoint(text, pos);
    if (IsCyrillicLetter(cp)) {
      if (r == FieldCheck::Valid) r = FieldCheck::Warning;
    } else if (!IsPlainAllowed(cp)) {
      return FieldCheck::Invalid;
    }
  }
  return r;
}

// The table of countries by continent; the service names have no blanks.
constexpr Country kEurope[] = {
    {"Unknown", "Unknown"},
    {"Russia", "Russia"},                      // 1
    {"Albania", "Albania"},                    // 2
    {"Andorra", "Andorra"},                    // 3
    {"Austria", "Austria"},                    // 4
    {"Belarus", "Belarus"},                    // 5
    {"Belgium", "Belgium"},                    // 6
    {"Bosnia & Herzegovina", "Bosnia_Herz."},  // 7
    {"Bulgaria", "Bulgaria"},                  // 8
    {"Croatia", "Croatia"},                    // 9
    {"Czech Republic", "Czech_Republic"},      // 10
    {"Denmark", "Denmark"},                    // 11
    {"Estonia", "Estonia"},                    // 12
    {"Faroe Islands", "Faroe_Islands"},        // 13
    {"Finland", "Finland"},                    // 14
    {"France", "France"},                      // 15
    {"Germany", "Germany"},                    // 16
    {"Gibraltar", "Gibraltar"},                // 17
    {"Greece", "Greece"},                      // 18
    {"Guernsey", "Guernsey"},                  // 19
    {"Hungary", "Hungary"},                    // 20
    {"Iceland", "Iceland"},                    // 21
    {"Ireland", "Ireland"},                    // 22
    {"Isle of Man", "Isle_of_Man"},            // 23
    {"Italy", "Italy"},                        // 24
    {"Jersey", "Jersey"},                      // 25
    {"Latvia", "Latvia"},                      // 26
    {"Liechtenstein", "Liechtenstein"},        // 27
    {"Lithuania", "Lithuania"},                // 28
    {"Luxembourg", "Luxembourg"},              // 29
    {"Macedonia", "Macedonia"},                // 30
    {"Malta", "Malta"},                        // 31
    {"Moldova", "Moldova"},                    // 32
    {"Monaco", "Monaco"},                      // 33
    {"Netherlands", "Netherlands"},            // 34
    {"Norway", "Norway"},                      // 35
    {"Poland", "Poland"},                      // 36
    {"Portugal", "Portugal"},                  // 37
    {"Romania", "Romania"},                    // 38
    {"San Marino", "San_Marino"},              // 39
    {"Serbia-Montenegro", "Serbia-Mont."},     // 40
    {"Slovakia", "Slovakia"},                  // 41
    {"Slovenia", "Slovenia"},                  // 42
    {"Spain", "Spain"},                        // 43
    {"Sweden", "Sweden"},                      // 44
    {"Switzerland", "Switzerland"},            // 45
    {"Ukraine", "Ukraine"},                    // 46
    {"Vatican City", "Vatican_City"},          // 47
    {"United Kingdom", "United_Kingdom"},      // 48
};
// In this list and every other, an entry's index is the three-digit number of its code, with 0 for
// "Unknown". Inserting or reordering entries therefore changes which country an existing code
// names.
constexpr Country kAsia[] = {
    {"Unknown", "Unknown"},
    {"Afghanistan", "Afghanistan"},                  // 1
    {"Armenia", "Armenia"},                          // 2
    {"Azerbaijan", "Azerbaijan"},                    // 3
    {"Bahrain", "Bahrain"},                          // 4
    {"Bangladesh", "Bangladesh"},                    // 5
    {"Bhutan", "Bhutan"},                            // 6
    {"British Indian Ocean Territory", "B.I.O.T."},  // 7
    {"Brunei", "Brunei"},                            // 8
    {"Cambodia", "Cambodia"},                        // 9
    {"China", "China"},                              // 10
    {"Cyprus", "Cyprus"},                            // 11
    {"East Timor", "East_Timor"},                    // 12
    {"Georgia", "Georgia"},                          // 13
    {"Hong Kong", "Hong_Kong"},                      // 14
    {"India", "India"},                              // 15
    {"Indonesia", "Indonesia"},                      // 16
    {"Iran", "Iran"},                                // 17
    {"Iraq", "Iraq"},                                // 18
    {"Israel", "Israel"},                            // 19
    {"Japan", "Japan"},                              // 20
    {"Jordan", "Jordan"},                            // 21
    {"Kazakhstan", "Kazakhstan"},                    // 22
    {"Kuwait", "Kuwait"},                            // 23
    {"Kyrgyzstan", "Kyrgyzstan"},                    // 24
    {"Laos", "Laos"},                                // 25
    {"Lebanon", "Lebanon"},                          // 26
    {"Macau", "Macau"},                              // 27
    {"Malaysia", "Malaysia"},                        // 28
    {"Maledives", "Maledives"},                      // 29
    {"Mongolia", "Mongolia"},                        // 30
    {"Myanmar", "Myanmar"},                          // 31
    {"Nepal", "Nepal"},                              // 32
    {"North Korea", "North_Korea"},                  // 33
    {"Oman", "Oman"},                                // 34
    {"Pakistan", "Pakistan"},                        // 35
    {"Philippines", "Philippines"},                  // 36
    {"Qatar", "Qatar"},                              // 37
    {"Saudi Arabia", "Saudi_Arabia"},                // 38
    {"Singapore", "Singapore"},                      // 39
    {"South Korea", "South_Korea"},                  // 40
    {"Sri-Lanka", "Sri-Lanka"},                      // 41
    {"Syria", "Syria"},                              // 42
    {"Taiwan", "Taiwan"},                            // 43
    {"Tajikistan", "Tajikistan"},                    // 44
    {"Thailand", "Thailand"},                        // 45
    {"Turkey", "Turkey"},                            // 46
    {"Turkmenistan", "Turkmenistan"},                // 47
    {"United Arab Emirates", "UAE"},                 // 48
    {"Uzbekistan", "Uzbekistan"},                    // 49
    {"Vietnam", "Vietnam"},                          // 50
    {"Yemen", "Yemen"},                              // 51
};
constexpr Country kNorthAmerica[] = {
    {"Unknown", "Unknown"},
    {"Anguilla", "Anguilla"},                                 // 1
    {"Antigua and Barbuda", "Antigua-Barbuda"},               // 2
    {"Aruba", "Aruba"},                                       // 3
    {"Bahamas", "Bahamas"},                                   // 4
    {"Barbados", "Barbados"},                                 // 5
    {"Belize", "Belize"},                                     // 6
    {"Bermuda", "Bermuda"},                                   // 7
    {"British Virgin Islands", "BVI"},                        // 8
    {"Canada", "Canada"},                                     // 9
    {"Cayman Islands", "Cayman_Islands"},                     // 10
    {"Costa Rica", "Costa_Rica"},                             // 11
    {"Cuba", "Cuba"},                                         // 12
    {"Dominica", "Dominica"},                                 // 13
    {"Dominican Republic", "Dominican_Rep."},                 // 14
    {"El Salvador", "El_Salvador"},                           // 15
    {"Greenland", "Greenland"},                               // 16
    {"Grenada", "Grenada"},                                   // 17
    {"Guatemala", "Guatemala"},                               // 18
    {"Haiti", "Haiti"},                                       // 19
    {"Honduras", "Honduras"},                                 // 20
    {"Jamaica", "Jamaica"},                                   // 21
    {"Martinique", "Martinique"},                             // 22
    {"Mexico", "Mexico"},                                     // 23
    {"Montserrat", "Montserrat"},                             // 24
    {"Nicaragua", "Nicaragua"},                               // 25
    {"Panama", "Panama"},                                     // 26
    {"Puerto Rico", "Puerto_Rico"},                           // 27
    {"Saint Kitts and Nevis", "Saint_Kitts_N."},              // 28
    {"Saint Lucia", "Saint_Lucia"},                           // 29
    {"Saint Pierre and Miquelon", "Saint_Pierre_M."},         // 30
    {"Saint Vincent and the Grenadines", "S.V._Grenadines"},  // 31
    {"Trinidad and Tobago", "Trinidad_Tobago"},               // 32
    {"Turks and Caicos Islands", "Turks_Caicos_I."},          // 33
    {"USA", "USA"},                                           // 34
    {"Virgin Islands", "Virgin_Islands"},                     // 35
};
constexpr Country kSouthAmerica[] = {
    {"Unknown", "Unknown"},
    {"Argentina", "Argentina"},             // 1
    {"Bolivia", "Bolivia"},                 // 2
    {"Brazil", "Brazil"},                   // 3
    {"Chile", "Chile"},                     // 4
    {"Colombia", "Colombia"},               // 5
    {"Equador", "Equador"},                 // 6
    {"Falkland Islands", "Falkland_Isl."},  // 7
    {"Guyana", "Guyana"},                   // 8
    {"Paraquay", "Paraquay"},               // 9
    {"Peru", "Peru"},                       // 10
    {"South Georgia", "South_Georgia"},     // 11
    {"Suriname", "Suriname"},               // 12
    {"Uruquay", "Uruquay"},                 // 13
    {"Venezuela", "Venezuela"},             // 14
};
constexpr Country kOceania[] = {
    {"Unknown", "Unknown"},
    {"American Samoa", "American_Samoa"},             // 1
    {"Australia", "Australia"},                       // 2
    {"Cook Islands", "Cook_Islands"},                 // 3
    {"Fiji", "Fiji"},                                 // 4
    {"French Polynesia", "Fr._Polynesia"},            // 5
    {"Guam", "Guam"},                                 // 6
    {"Kiribati", "Kiribati"},                         // 7
    {"Marshall Islands", "Marshall_Isl."},            // 8
    {"Micronesia", "Micronesia"},                     // 9
    {"Nauru", "Nauru"},                               // 10
    {"New Zealand", "New_Zealand"},                   // 11
    {"Niue", "Niue"},                                 // 12
    {"Norfolk Island", "Norfolk_Island"},             // 13
    {"Northern Mariana Islands", "N._Mariana_Isl."},  // 14
    {"Palau", "Palau"},                               // 15
    {"Papua New Guinea", "Papua_New_G."},             // 16
    {"Pitcairn Islands", "Pitcairn_Isl."},            // 17
    {"Samoa", "Samoa"},                               // 18
    {"Solomon Islands", "Solomon_Islands"},           // 19
    {"Tonga", "Tonga"},                               // 20
    {"Tuvalu", "Tuvalu"},                             // 21
    {"Vanuatu", "Vanuatu"},                           // 22
    {"Wallis and Futuna", "Wallis-Futuna"},           // 23
};
constexpr Country kAfrica[] = {
    {"Unknown", "Unknown"},
    {"Algeria", "Algeria"},                          // 1
    {"Angola", "Angola"},                            // 2
    {"Benin", "Benin"},                              // 3
    {"Botswana", "Botswana"},                        // 4
    {"Burkina Faso", "Burkina_Faso"},                // 5
    {"Burundi", "Burundi"},                          // 6
    {"Cameroon", "Cameroon"},                        // 7
    {"Cape Verde", "Cape_Verde"},                    // 8
    {"Central African Republic", "CAR"},             // 9
    {"Chad", "Chad"},                                // 10
    {"Comoros", "Comoros"},                          // 11
    {"Congo Republic", "Congo_Rep."},                // 12
    {"Congo Democratic Republic", "Congo_DR"},       // 13
    {"Djibouti", "Djibouti"},                        // 14
    {"Egypt", "Egypt"},                              // 15
    {"Equatorial Guinea", "Eq._Guinea"},             // 16
    {"Eritrea", "Eritrea"},                          // 17
    {"Ethiopia", "Ethiopia"},                        // 18
    {"Gabon", "Gabon"},                              // 19
    {"Gambia", "Gambia"},                            // 20
    {"Ghana", "Ghana"},                              // 21
    {"Guinea", "Guinea"},                            // 22
    {"Guinea-Bissau", "Guinea-Bissau"},              // 23
    {"Ivory Coast (Cote Divoire)", "Cote_Divoire"},  // 24
    {"Kenya", "Kenya"},                              // 25
    {"Lesotho", "Lesotho"},                          // 26
    {"Liberia", "Liberia"},                          // 27
    {"Libya", "Libya"},                              // 28
    {"Madagascar", "Madagascar"},                    // 29
    {"Malawi", "Malawi"},                            // 30
    {"Mali", "Mali"},                                // 31
    {"Mauretania", "Mauretania"},                    // 32
    {"Mauritius", "Mauritius"},                      // 33
    {"Morocco", "Morocco"},                          // 34
    {"Mozambique", "Mozambique"},                    // 35
    {"Namibia", "Namibia"},                          // 36
    {"Niger", "Niger"},                              // 37
    {"Nigeria", "Nigeria"},                          // 38
    {"Rwanda", "Rwanda"},                            // 39
    {"Saint Helena", "Saint_Helena"},                // 40
    {"Sao Tome and Principe", "Sao_Tome_Pr."},       // 41
    {"Senegal", "Senegal"},                          // 42
    {"Seychelles", "Seychelles"},                    // 43
    {"Sierra Leone", "Sierra_Leone"},                // 44
    {"Somalia", "Somalia"},                          // 45
    {"South Africa", "South_Africa"},                // 46
    {"Sudan", "Sudan"},                              // 47
    {"Swaziland", "Swaziland"},                      // 48
    {"Tanzania", "Tanzania"},                        // 49
    {"Togo", "Togo"},                                // 50
    {"Tunisia", "Tunisia"},                          // 51
    {"Uganda", "Uganda"},                            // 52
    {"Zambia", "Zambia"},                            // 53
    {"Zimbabwe", "Zimbabwe"},                        // 54
};

// The array is indexed by continent minus one in CountriesOf. Its order fixes the continent digit
// of a code: 1 Europe, 2 Asia, 3 North America, 4 South America, 5 Oceania, 6 Africa.
const std::span<const Country> kCountryLists[kContinents] = {kEurope,       kAsia,    kNorthAmerica,
                                                             kSouthAmerica, kOceania, kAfrica};

}  // namespace

// Counts code points, not bytes, so the length limits apply to characters. For example, "Ёж" is
// four bytes but two characters.
std::size_t CharacterCount(std::string_view utf8) {
  std::size_t n = 0, pos = 0;
  while (pos < utf8.size()) {
    NextCodePoint(utf8, pos);
    ++n;
  }
  return n;
}

// Order of checks: empty text fails, then the length limits of the kind, then the one-character
// rule, then the character set. The address shape is checked only for an e-mail that is still
// Valid. An empty string is Invalid for every kind, including Characters.
FieldCheck ValidateAccountField(std::string_view text, AccountField kind) {
  if (text.empty()) return FieldCheck::Invalid;
  const std::size_t n = CharacterCount(text);
  switch (kind) {
    case AccountField::Nick:
      if (n > kNickMax) return FieldCheck::Invalid;
      break;
    case AccountField::City:
      if (n > kCityMax) return FieldCheck::Invalid;
      break;
    case AccountField::Password:
      // A password must have between 4 and kPasswordMax characters; the other kinds have only an
      // upper limit.
      if (n > kPasswordMax || n < 4) return FieldCheck::Invalid;
      break;
    case AccountField::EMail:
      if (n > kEMailMax) return FieldCheck::Invalid;
      break;
    case AccountField::Characters:
      break;
  }
  // The Characters kind is used to check a single keystroke, so only it may consist of one
  // character. Any other field of length 1 fails.
  if (kind != AccountField::Characters && n == 1) return FieldCheck::Invalid;
  FieldCheck r = CheckCharacters(text);
  // Cyrillic letters are tolerated, as a Warning, only in City and in single characters. In Nick,
  // Password and EMail the Warning becomes Invalid.
  if (r == FieldCheck::Warning && kind != AccountField::City && kind != AccountField::Characters)
    r = FieldCheck::Invalid;
  if (kind == AccountField::EMail && r == FieldCheck::Valid) {
    // find takes the first '@', which must be neither the first nor the last byte. For example,
    // "@x" and "a@" fail while "a@b" passes. A second '@' is not looked for.
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 == text.size()) r = FieldCheck::Invalid;
  }
  return r;
}

bool AccountCharAllowed(std::string_view utf8Char, AccountField kind) {
  // Backspace always passes, so that deleting is never blocked.
  if (utf8Char == "\b") return true;
  // The character's verdict decides per kind. Password and EMail take only plain characters, while
  // the other kinds also take Cyrillic letters. A Cyrillic keystroke is therefore accepted into a
  // nick even though the finished nick is then Invalid.
  const FieldCheck r = ValidateAccountField(utf8Char, AccountField::Characters);
  if (kind == AccountField::Password || kind == AccountField::EMail) return r == FieldCheck::Valid;
  return r != FieldCheck::Invalid;
}

AccountButtonStates AccountButtons(int accountState, FieldCheck nick, FieldCheck city,
                                   FieldCheck password, FieldCheck email) {
  AccountButtonStates b;
  // Create is enabled only in account state 1, with the nick, password and e-mail Valid and the
  // city Valid or Warning.
  b.Create = accountState == 1 && nick == FieldCheck::Valid && city != FieldCheck::Invalid &&
             password == FieldCheck::Valid && email == FieldCheck::Valid;
  // In any state above 1, Login is enabled whatever the fields hold. In state 1 it needs a Valid
  // nick and password. In states 0 and below, neither button is enabled.
  b.Login = accountState > 1 ||
            (accountState == 1 && nick == FieldCheck::Valid && password == FieldCheck::Valid);
  return b;
}

std::span<const Country> CountriesOf(int continent) {
  // A continent outside 1..kContinents yields an empty span, which callers treat as "no such
  // continent".
  if (continent < 1 || continent > kContinents) return {};
  return kCountryLists[continent - 1];
}

std::optional<CountryCode> ParseCountryCode(std::string_view code) {
  // Accepts exactly five bytes in the form digit, '-', three digits. For example, "3-034" gives
  // continent 3 and number 34, which is "USA". A continent digit of 0, or one above kContinents,
  // leaves the list empty and fails. "1-049" also fails, because Europe's list has entries 0..48.
  if (code.size() != 5 || code[1] != '-') return std::nullopt;
  for (std::size_t i : {0u, 2u, 3u, 4u})
    if (code[i] < '0' || code[i] > '9') return std::nullopt;
  CountryCode c;
  c.Continent = code[0] - '0';
  c.Number = (code[2] - '0') * 100 + (code[3] - '0') * 10 + (code[4] - '0');
  const auto list = CountriesOf(c.Continent);
  if (list.empty() || c.Number >= static_cast<int>(list.size())) return std::nullopt;
  return c;
}

std::string FormatCountryCode(CountryCode code) {
  char buf[16];
  // Inverse of ParseCountryCode for codes it accepts: {3, 34} becomes "3-034". The number is
  // padded to at least three digits.
  std::snprintf(buf, sizeof buf, "%d-%03d", code.Continent, code.Number);
  return buf;
}

std::optional<Country> CountryName(std::string_view code) {
  const auto c = ParseCountryCode(code);
  if (!c) return std::nullopt;
  // The index needs no further check, because ParseCountryCode has already rejected numbers at or
  // past the end of the list.
  return CountriesOf(c->Continent)[c->Number];
}

// Three decimals, with a comma as the decimal mark and no grouping. For example, 12.3456 scales to
// 12346 and prints "12,346", while -1.5 prints "-1,500". Non-finite input prints as zero.
std::string FormatRating(double x) {
  if (!std::isfinite(x)) x = 0;
  const double scaled = std::round(x * 1000.0);
  // Values whose scaled magnitude is above 9e15 are printed as a fixed clamp. This keeps the
  // scaled value well inside the range of long long before the cast.
  if (std::fabs(scaled) > 9e15) return x < 0 ? "-9999999999999,999" : "9999999999999,999";
  long long m = static_cast<long long>(scaled);
  // The sign is taken after rounding. So -0.0004 rounds to zero and prints "0,000", not "-0,000".
  const bool negative = m < 0;
  if (negative) m = -m;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%lld,%03lld", negative ? "-" : "", m / 1000, m % 1000);
  return buf;
}

std::string FormatRegistrationDate(int year, int month, int day) {
  char buf[32];
  // Day first, then month and year, with each part zero-padded to two, two and four digits.
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", day, month, year);
  return buf;
}

std::string TodayRegistrationDate() {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  // localtime_r gives the machine's local calendar day, not UTC. tm_year counts from 1900 and
  // tm_mon from 0, which the next line corrects.
  localtime_r(&now, &t);
  return FormatRegistrationDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

// The order here fixes the field indices 0..13 that PresidentLineAction switches on (Name1 is 0,
// YouTube is 13). Both overloads must list the fields in the same order.
std::array<std::string*, 14> InfoFields(TInfo14& i) {
  return {&i.Name1, &i.Name2, &i.About,    &i.Telephone, &i.EMailO,  &i.WebSite,    &i.Skype,
          &i.OK,    &i.VK,    &i.Telegram, &i.FaceBook,  &i.Twitter, &i.Instagramm, &i.YouTube};
}

std::array<const std::string*, 14> InfoFields(const TInfo14& i) {
  return {&i.Name1, &i.Name2, &i.About,    &i.Telephone, &i.EMailO,  &i.WebSite,    &i.Skype,
          &i.OK,    &i.VK,    &i.Telegram, &i.FaceBook,  &i.Twitter, &i.Instagramm, &i.YouTube};
}

std::string CleanInfoText(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == '$' || c == '~') c = ' ';
  return s;
}

TInfo14 CleanInfo(const TInfo14& info) {
  TInfo14 out = info;
  // Works on the copy, so the caller's info is left unchanged.
  for (std::string* f : InfoFields(out)) *f = CleanInfoText(*f);
  return out;
}

bool IsOpenableAddress(std::string_view text) {
  auto lower = [](std::string_view s) {
    std::string r(s);
    for (char& c : r)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
  };
  const std::string head = lower(text.substr(0, 8));
  const bool scheme = head.starts_with("http://") || head.starts_with("https://");
  if (!scheme) return false;
  // Any blank, control byte or DEL anywhere rejects the text. Bytes 0x80 and above (UTF-8) pass.
  for (unsigned char c : text)
    if (c <= ' ' || c == 0x7f) return false;  // one address, nothing a program could misread
  return text.size() > (head.starts_with("https://") ? 8u : 7u);
}

LineAction PresidentLineAction(int field, std::string_view text) {
  // Name1, Name2 are not lines; About, Telephone, EMailO, Skype, Telegram are copied.
  switch (field) {
    case 5:   // WebSite
    case 7:   // OK
    case 8:   // VK
    case 10:  // FaceBook
    case 11:  // Twitter
    case 12:  // Instagramm
    case 13:  // YouTube
      // field is an index in InfoFields order. An address field that does not pass
      // IsOpenableAddress is copied like any plain line.
      return IsOpenableAddress(text) ? LineAction::Open : LineAction::Clipboard;
    default:
      return LineAction::Clipboard;
  }
}

bool TransferAllowed(int accountState, long long balance, long long amount, std::string_view nick,
                     std::string_view ownNick) {
  // Needs a logged-in account state (above 1), a positive balance and amount, and a non-empty
  // target nick. The nick is compared byte for byte with the user's own, so one differing only in
  // letter case counts as another user.
  return accountState > 1 && balance >= 1 && amount >= 1 && !nick.empty() && nick != ownNick;
}

int BalanceFontHeight(long long balance) {
  // Each limit closes a band: a balance up to 9 gets height 150, up to 99 gets 130, and so on down
  // to 62 for up to 999999. For example, 1234 falls in the fourth band and gets 90. Zero and
  // negative balances get 150.
  constexpr std::array<long long, 6> kLimits = {9, 99, 999, 9999, 99999, 999999};
  constexpr std::array<int, 7> kHeights = {150, 130, 110, 90, 74, 62, 50};
  for (std::size_t i = 0; i < kLimits.size(); ++i)
    if (balance <= kLimits[i]) return kHeights[i];
  // kHeights holds one entry more than kLimits. Its last entry, 50, serves every balance above
  // 999999.
  return kHeights.back();
}

}  // namespace meldora
