#pragma once
// The records exchanged with the club's web services. Every text is a Windows-1251 byte
// string, as it travels; the interface converts with platform/text.h where it shows them.
#include <array>
#include <string>

namespace meldora {

// This game's number in the maker's family of programs, sent with the records and statistics.
inline constexpr int kWebGameId = 62;
// The prefix of this game's fields in the account service's per-game statistics.
inline constexpr const char* kGameFieldPrefix = "crdtavlo4";
// The program version written into every world record (R08).
inline constexpr const char* kRecordVersion = "5.7f";

// Personal information of a member.
struct TInfo14 {
  std::string Name1, Name2, About, Telephone, EMailO, Skype, WebSite, OK, VK, Telegram, FaceBook,
      Twitter, Instagramm, YouTube;
  friend bool operator==(const TInfo14&, const TInfo14&) = default;
};

// An account member. The defaults are those a read starts from.
struct TQovUser {
  std::string Nick, Pw;
  std::string City = "#", Country1 = "#", Country2 = "#";
  char Sex = '#';
  std::string EMail = "#";
  std::string DateR = "00.00.0000";
  std::string R01 = "#", R02 = "#", R03 = "#";
  long long R04 = 0, R05 = 0, R06 = 0;  // R04: the balance of "Qovs"
  std::string PwC;                      // the scrambled password the user file keeps
  TInfo14 Info;
  friend bool operator==(const TQovUser&, const TQovUser&) = default;
};

// The member's statistics for this game.
struct TQovGame {
  long long Kon = 0, Score = 0, Sessions = 0;
  double Rating = 0;
  char PlayNow = 'N';
  long long R1 = 0;
  std::string R2 = "#";
  long long Place = -1, Best = 0, Best5 = 0, Best6 = 0, Best7 = 0, Best8 = 0, KonL = 0;
  char WindA = ' ', WindB = ' ';
  int WhoL = 0, SkL = 0;
  long long Bank = 0;
  int DoBank = 0;
  long long Win = 0, WinL = 0, Won = 0, WonL = 0, Nih = 0, NihL = 0, Sco = 0, ScoL = 0;
  friend bool operator==(const TQovGame&, const TQovGame&) = default;
};

// A row of the rating top ten; an unfilled row has empty texts, sex "M" and rating 0.
struct TQovTop10 {
  std::string Nick, City, Country;
  char Sex = 'M';
  double Rating = 0;
  friend bool operator==(const TQovTop10&, const TQovTop10&) = default;
};
using TopRating = std::array<TQovTop10, 10>;

// A row of a world record list; an unfilled row keeps the nick "#" and is not shown.
struct TQovRecord {
  long long RID = 0, GID = 0, Score = 0;
  std::string Nick = "#", Country = "#", City = "#", R07 = "#", R08 = "#", R09 = "#", R10 = "#*";
  long long Place = 0;
  friend bool operator==(const TQovRecord&, const TQovRecord&) = default;
};
using RecordList = std::array<TQovRecord, 10>;

// The world statistics of a game.
struct TQovStat {
  long long GID = 0, Stat1 = 0, Stat2 = 0, Stat3 = 0;
  std::string Stat4;
  std::array<long long, 12> StatX{};
  long long StatY = 0;
  std::string StatZ;
  friend bool operator==(const TQovStat&, const TQovStat&) = default;
};

// The records lists: the Windows list, the Android list and the account list.
inline constexpr int kWindowsList = kWebGameId;
inline constexpr int kAndroidList = kWebGameId + 100;
inline constexpr int kAccountList = kWebGameId + 300;

}  // namespace meldora
