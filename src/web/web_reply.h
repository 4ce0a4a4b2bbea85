#pragma once
// Reading the services' replies. Every reply is plain text (Windows-1251 bytes), read exactly
// as written: nothing is trimmed, no line end is dropped.
//
//   marker   two consecutive characters spell it ("ok", "is", "no");
//   section  the text between the first "$" that is not the reply's last character and the
//            next "$" (or the end); split at single blanks into tokens counted from 1, so a
//            blank right after the "$" makes token 1 empty and shifts every later field;
//   records  each record runs from a "$" to the next "*" (or the end), split like a section;
//            the next record starts at the next "$" after it;
//   number   the digits right after the last "$" that is not the reply's last character;
//   info     like a section, split at "~";
//   status   the text after the last "$" up to the first "#"; success when it begins "ok".
//
// A number never wraps: more than nine digits is a failed read.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace meldora {

// Tokens of a section or record: element 0 is always empty and never used.
using Tokens = std::vector<std::string>;

bool HasMarker(std::string_view reply, std::string_view marker);

// The marker looked for only outside the reply's data (its first section): a member whose
// city is "Krasnodar" or whose country is "Lebanon" is not "no".
bool HasMarkerOutsideData(std::string_view reply, std::string_view marker);

// The section's tokens; nothing when the reply has no "$" before its last character.
std::optional<Tokens> ReadSection(std::string_view reply, char separator = ' ');

// Up to maxRecords records.
std::vector<Tokens> ReadRecords(std::string_view reply, std::size_t maxRecords);

// The number after the last "$"; nothing when no digit follows or there are more than nine.
std::optional<long long> ReadNumber(std::string_view reply);

bool ReadStatusOk(std::string_view reply);

// The balance: the first text between a "$" and the next "$" (or, with no "$" after it, the
// reply's last character excluded) that converts as a whole number.
std::optional<long long> ReadBalance(std::string_view reply);

// A whole number as the services write them: optional leading blanks, an optional sign and
// one to nine digits, nothing else.
std::optional<long long> ParseWholeNumber(std::string_view text);

// A rating as read: the first character that is not a digit, "-" or a blank is the decimal
// separator (so "3,5" and "3.5" both give 3.5); an empty text gives 0; nothing when the text
// does not convert.
std::optional<double> ParseRating(std::string_view text);

}  // namespace meldora
