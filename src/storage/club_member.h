#pragma once
// The member line of the club file (59 characters): name 1..20, rating 21..30 (six decimals,
// comma), rounds 31..37, blank, cycle score 39..44, encoded password 45..59.
#include <optional>
#include <string>
#include <string_view>

namespace meldora {

inline constexpr const char* kEmptyMemberLine =
    "##################################### #####################";
inline constexpr int kPasswordOffset = 137;  // keeps every byte 0..255 at three digits

// The password (at most 5 bytes, padded with blanks) as 15 digits: byte + offset each.
std::string EncodePassword(std::string_view password);
// The five padded password bytes, or nothing when the digits are not a valid encoding.
std::optional<std::string> DecodePassword(std::string_view encoded);

// A slot is empty when its character 37 is "#"; a member button is clickable unless its
// character 33 is "#".
bool IsEmptyMemberSlot(std::string_view line);
bool MemberButtonClickable(std::string_view line);

std::string MemberName(std::string_view line);  // positions 1..20, padded
std::optional<double> MemberRating(std::string_view line);
std::optional<int> MemberRounds(std::string_view line);
std::optional<int> MemberCycleScore(std::string_view line);
std::string MemberEncodedPassword(std::string_view line);

// Name padded or cut to 20; rating limited to -99.99..99.99; numbers limited to their fields.
std::string BuildMemberLine(std::string_view name, double rating, int rounds, int cycleScore,
                            std::string_view encodedPassword);

// Rating text with six decimals and a comma ("0,000000").
std::string FormatMemberRating(double rating);

// A decimal number with a comma (or point) as separator, blanks around allowed.
std::optional<double> ParseCommaDecimal(std::string_view text);

}  // namespace meldora
