#pragma once
// The checks of the welcome window and the values a member plays with until the game ends.
#include <string>
#include <string_view>

#include "storage/club_file.h"

namespace meldora {

enum class LoginError {
  None,
  IncorrectName,      // "Incorrect name!"
  PasswordsDiffer,    // "The passwords do not coincide!"
  IncorrectPassword,  // "The incorrect password!"
};

// Who plays, from the login to the end of the game. Texts are Windows-1251.
struct MemberSession {
  int MemberIndex = 6;  // 1..5 club places, 6 a new member
  std::string Name;     // padded to 20
  std::string EncodedPassword;
  int Rounds = 0;       // rounds before this game
  double Rating = 0.0;  // rating before this game
  int CycleScore = 0;   // score of the current cycle before this game
};

struct LoginResult {
  LoginError Error = LoginError::None;
  MemberSession Session;
};

// A new member: a name, and the same password typed twice (at most 5 bytes each).
LoginResult LoginNewMember(std::string_view name, std::string_view password,
                           std::string_view repeat);

// Member index 1..5 of the club: the typed password must match the stored one.
LoginResult LoginMember(const ClubLines& club, int index, std::string_view name,
                        std::string_view password);

}  // namespace meldora
