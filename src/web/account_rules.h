#pragma once
// The account window's rules, apart from its controls: the field checks and the typing filter,
// the country table, ratings as the window writes them, the registration date, the texts of
// personal information and when a transfer of "Qovs" may be asked for. Pure: no drawing, no
// requests.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "web/web_records.h"

namespace meldora {

// ---- field checks ----

// What a field check says: red, yellow (allowed, with a warning) or green.
enum class FieldCheck { Invalid = 1, Warning = 2, Valid = 3 };

// The kinds of ValidateAccountField: characters only, nick, city, password, e-mail.
enum class AccountField { Characters = 0, Nick = 1, City = 2, Password = 3, EMail = 4 };

// The field limits, in characters (not bytes): nick 2..12, password 4..12, city up to 15,
// e-mail up to 30.
inline constexpr std::size_t kNickMax = 12, kPasswordMax = 12, kCityMax = 15, kEMailMax = 30;

// text is UTF-8. Cyrillic letters (А..я, Ё, ё) are allowed with a warning; besides them only
// Latin letters, digits and ! ( ) , - . @ _ (no blank). Only the city may be yellow: for the
// nick, password and e-mail a warning counts as invalid. An e-mail needs its first "@" at the
// second character or later, and not as the last one.
FieldCheck ValidateAccountField(std::string_view text, AccountField kind);

// The typing filter: whether a character typed into a field of that kind is taken. The nick
// and city take Cyrillic letters (the check then paints them); the password and e-mail do not.
bool AccountCharAllowed(std::string_view utf8Char, AccountField kind);

// The number of characters of a UTF-8 text.
std::size_t CharacterCount(std::string_view utf8);

// Which of the page's buttons may be used.
struct AccountButtonStates {
  bool Create = false;  // "Create an account"
  bool Login = false;   // "Login to account" / "Sign out"
};
AccountButtonStates AccountButtons(int accountState, FieldCheck nick, FieldCheck city,
                                   FieldCheck password, FieldCheck email);

// ---- countries ----

inline constexpr int kContinents = 6;

struct Country {
  std::string_view Display;  // shown in the lists
  std::string_view Service;  // stored in Country1 and sent to the services (no blanks)
};

// The countries of continent 1..6 (Europe, Asia, North America, South America, Oceania,
// Africa), number 0 "Unknown" first; empty for another continent.
std::span<const Country> CountriesOf(int continent);

struct CountryCode {
  int Continent = 1;  // 1..6
  int Number = 1;     // within the continent
};
// "c-nnn" with a known continent and a number of its list; nothing otherwise.
std::optional<CountryCode> ParseCountryCode(std::string_view code);
std::string FormatCountryCode(CountryCode code);
// The names of a country code; nothing for a code outside the table.
std::optional<Country> CountryName(std::string_view code);

// ---- numbers and dates ----

// A rating with three decimals and a comma: 12.5 is "12,500", -0.1234 is "-0,123". Whatever
// rounds to zero is "0,000", never "-0,000".
std::string FormatRating(double x);

// The registration date as the service keeps it: "dd.mm.yyyy", whatever the system's own date
// format (a short date with blanks would shift every later field of the member's record).
std::string FormatRegistrationDate(int year, int month, int day);
// Today's date in that form.
std::string TodayRegistrationDate();

// ---- personal information ----

// The most characters each field of TInfo14 takes, in the window's order: Name1, Name2,
// About, Telephone, EMailO, WebSite, Skype, OK, VK, Telegram, FaceBook, Twitter, Instagramm,
// YouTube.
inline constexpr std::array<std::size_t, 14> kInfoLimits = {20, 20, 50, 20, 50, 50, 50,
                                                            50, 50, 50, 60, 50, 50, 50};
// The fields of TInfo14 in that order.
std::array<std::string*, 14> InfoFields(TInfo14& info);
std::array<const std::string*, 14> InfoFields(const TInfo14& info);
// Every "$" and "~" becomes a blank (the service's replies use both as separators).
std::string CleanInfoText(std::string_view text);
TInfo14 CleanInfo(const TInfo14& info);

// What a click on a president's line does with its text: open it as a web address (only an
// http or https address), or put it on the clipboard.
enum class LineAction { Clipboard, Open };
// field: 0-based index in InfoFields order. About, Telephone, EMailO, Skype and Telegram are
// always copied; the others are opened when they are web addresses, otherwise copied.
LineAction PresidentLineAction(int field, std::string_view text);
bool IsOpenableAddress(std::string_view text);

// ---- Qovs ----

// "Transfer Qovs" may be pressed: logged in, a balance and an amount of at least 1, and a
// nick that is not empty and not one's own.
bool TransferAllowed(int accountState, long long balance, long long amount, std::string_view nick,
                     std::string_view ownNick);

// The balance's font height: the more digits, the smaller.
int BalanceFontHeight(long long balance);

}  // namespace meldora
