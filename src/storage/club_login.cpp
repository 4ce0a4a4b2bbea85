/*
 * Checks the welcome window's entries. A new member needs a non-blank name and two matching
 * passwords. A returning member needs a filled slot 1..5 and the right password. Either way the
 * result is a MemberSession whose totals BuildEndGameRecord later adds to.
 */
#include "storage/club_login.h"

#include "platform/text_fields.h"
#include "storage/club_member.h"

namespace meldora {
namespace {

bool Blank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

LoginResult LoginNewMember(std::string_view name, std::string_view password,
                           std::string_view repeat) {
  LoginResult r;
  if (Blank(name)) {
    r.Error = LoginError::IncorrectName;
    return r;
  }
  // Only the first five bytes count and shorter ones are padded, so "abc" equals "abc  " and
  // "abcdef" equals "abcdeX".
  if (FitWidth(password, 5) != FitWidth(repeat, 5)) {
    r.Error = LoginError::PasswordsDiffer;
    return r;
  }
  r.Session.MemberIndex = 6;
  r.Session.Name = FitWidth(name, 20);
  r.Session.EncodedPassword = EncodePassword(password);
  return r;
}

LoginResult LoginMember(const ClubLines& club, int index, std::string_view name,
                        std::string_view password) {
  LoginResult r;
  // The typed name is only checked for being non-blank; the session takes the name stored in the
  // slot.
  if (Blank(name) || index < 1 || index > 5 || IsEmptyMemberSlot(club[index - 1])) {
    r.Error = LoginError::IncorrectName;
    return r;
  }
  const std::string& line = club[index - 1];
  const std::string encoded = MemberEncodedPassword(line);
  auto stored = DecodePassword(encoded);
  if (!stored || *stored != FitWidth(password, 5)) {
    r.Error = LoginError::IncorrectPassword;
    return r;
  }
  r.Session.MemberIndex = index;
  r.Session.Name = MemberName(line);
  r.Session.EncodedPassword = encoded;
  r.Session.Rounds = MemberRounds(line).value_or(0);
  r.Session.Rating = MemberRating(line).value_or(0.0);
  r.Session.CycleScore = MemberCycleScore(line).value_or(0);
  return r;
}

}  // namespace meldora
