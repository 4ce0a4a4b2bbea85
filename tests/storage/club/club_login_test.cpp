/*
 * Checks the password code and the login steps. EncodePassword pads or cuts a password to five
 * bytes and writes each byte as three digits holding the byte plus 137. DecodePassword refuses any
 * text that does not map back to bytes. LoginNewMember builds a session from typed names, and
 * LoginMember builds one from a member line of the club.
 */
#include "storage/club_login.h"

#include <gtest/gtest.h>

#include "club_test_util.h"

namespace meldora {
namespace {

using testing::ClubWithRatings;

TEST(ClubPassword, EncodesEveryByteInThreeDigits) {
  EXPECT_EQ(EncodePassword("ab"), "234235169169169");  // 'a' 97 + 137; blanks pad to five
  // Five bytes including 0 and 255 fill all fifteen digits: 0 gives 137 and 255 gives 392.
  const std::string all = std::string("\x00\xFF", 2) + "z9 ";
  const std::string enc = EncodePassword(all);
  ASSERT_EQ(enc.size(), 15u);
  EXPECT_EQ(enc.substr(0, 6), "137392");
  EXPECT_EQ(DecodePassword(enc), all);
  // Seven characters keep only the first five.
  EXPECT_EQ(DecodePassword(EncodePassword("toolong")), "toolo");
  EXPECT_FALSE(DecodePassword("99900000000000a"));
  EXPECT_FALSE(DecodePassword("999137137137137"));  // 862 is no byte
  EXPECT_FALSE(DecodePassword("100137137137137"));  // below the offset
  EXPECT_FALSE(DecodePassword("137"));
}

TEST(ClubLogin, NewMember) {
  struct Case {
    const char* name;
    const char* pw;
    const char* repeat;
    LoginError want;
  };
  for (const Case& c : {Case{"", "a", "a", LoginError::IncorrectName},
                        Case{"   ", "a", "a", LoginError::IncorrectName},
                        Case{"Ann", "abc", "abd", LoginError::PasswordsDiffer},
                        Case{"Ann", "abc", "abc", LoginError::None}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoginNewMember(c.name, c.pw, c.repeat).Error, c.want);
  }
  LoginResult r = LoginNewMember("Ann", "abc", "abc");
  // A new member gets index 6, past the five slots, and a name padded to 20 columns.
  EXPECT_EQ(r.Session.MemberIndex, 6);
  EXPECT_EQ(r.Session.Name, "Ann                 ");
  EXPECT_EQ(r.Session.EncodedPassword, EncodePassword("abc"));
  EXPECT_EQ(r.Session.Rounds, 0);
  EXPECT_EQ(r.Session.CycleScore, 0);
}

TEST(ClubLogin, ExistingMember) {
  ClubLines club = ClubWithRatings({3});
  club[1] = testing::Member("Veteran", -1.5, 1234, -40, "s3cr");
  // Indices count from 1, so index 2 is club[1], and index 3 is a slot that ClubWithRatings left
  // empty.
  EXPECT_EQ(LoginMember(club, 2, "Veteran", "s3cx").Error, LoginError::IncorrectPassword);
  EXPECT_EQ(LoginMember(club, 2, "", "s3cr").Error, LoginError::IncorrectName);
  EXPECT_EQ(LoginMember(club, 3, "Nobody", "").Error, LoginError::IncorrectName);  // empty slot
  LoginResult r = LoginMember(club, 2, "Veteran", "s3cr");
  ASSERT_EQ(r.Error, LoginError::None);
  EXPECT_EQ(r.Session.MemberIndex, 2);
  EXPECT_EQ(r.Session.Rounds, 1234);  // all digits of the rounds field
  EXPECT_DOUBLE_EQ(r.Session.Rating, -1.5);
  EXPECT_EQ(r.Session.CycleScore, -40);
}

}  // namespace
}  // namespace meldora
