#pragma once
// Every request of the account, records and statistics services: the form each one posts and
// how its reply is read. Pure: strings in, values out. WebClient (web_client.h) sends them.
//
// A reader fills its output only when the whole reply reads; otherwise the output keeps the
// defaults its caller set (a numeric field that does not convert, or that has more than nine
// digits, fails the read).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "web/web_form.h"
#include "web/web_records.h"

namespace meldora {

// ---- account service ----

WebForm RegisterUserForm(const TQovUser& user);
// 0 registered ("ok"), 1 the nick exists already ("is"), 2 anything else.
int ReadRegisterUser(std::string_view reply);

WebForm ReadUserForm(std::string_view nick, std::string_view pw);
// The record a read starts from: the nick and password, "#" texts, sex "#", date
// "00.00.0000", numbers 0.
TQovUser UserReadDefaults(std::string_view nick, std::string_view pw);
// "no" outside the data: not found. Otherwise the section's tokens 1..12 are City, Country1,
// Country2, Sex (first character), EMail, DateR, R01, R02, R03, R04, R05, R06.
bool ReadUserReply(std::string_view reply, TQovUser& user);

WebForm ReadGameStatsForm(std::string_view nick, std::string_view pw);
// Kon, Score, Sessions, Rating, R1 are 0, PlayNow "N" and R2 "#" before the read.
void GameStatsReadDefaults(TQovGame& game);
// Section tokens 1..8: Kon, Best, Rating, Sessions, KonL, Score, R1, R2.
bool ReadGameStatsReply(std::string_view reply, TQovGame& game);

WebForm SaveGameStatsForm(std::string_view nick, std::string_view pw, const TQovGame& game);
bool ReadSaveGameStats(std::string_view reply);  // marker "ok"

WebForm ReadTopRatingForm();
// Up to ten records: tokens 2 Nick, 3 City, 5 Country, 6 Sex (first character, when not
// empty), 7 Rating. Every row is reset first.
bool ReadTopRatingReply(std::string_view reply, TopRating& rows);

WebForm PlaceByRatingForm(double rating);
WebForm MemberCountForm();
// Both read the number after the last "$".
std::optional<long long> ReadNumberReply(std::string_view reply);

WebForm ReadBalanceForm(std::string_view nick);
std::optional<long long> ReadBalanceReply(std::string_view reply);

// amount: added to the member's balance (negative takes away).
WebForm SaveBalanceForm(std::string_view nick, long long amount);
bool ReadSaveBalance(std::string_view reply);  // marker "ok"

WebForm ReadInfoForm(std::string_view nick);
// "no" outside the data: failure; otherwise the "~" fields 1..14 in the order Name1, Name2,
// About, Telephone, EMailO, WebSite, Skype, OK, VK, Telegram, FaceBook, Twitter, Instagramm,
// YouTube.
bool ReadInfoReply(std::string_view reply, TInfo14& info);

WebForm SaveInfoForm(std::string_view nick, const TInfo14& info);
bool ReadSaveInfo(std::string_view reply);  // marker "ok"

// ---- records service ----

WebForm RecordCountForm(int list);
WebForm ReadRecordsForm(int list);
WebForm FindRecordsForm(int list, std::string_view nick, std::string_view city);
// Rows before a read: nick "#", texts "#", R10 "#*", numbers 0, GID the list.
RecordList RecordReadDefaults(int list);
// Up to ten records: token 1 Place, 3 Score, 4 Nick, 5 Country, 6 City, 7..10 R07..R10.
bool ReadRecordsReply(std::string_view reply, RecordList& rows);

// The record's Nick, City, Country, Score, R07, R09 and R10 are sent; R08 is the version.
WebForm SaveRecordForm(int list, const TQovRecord& record);
// The number: the place of the new entry.

// ---- statistics service ----

WebForm ReadStatsForm();
// One record: tokens 1..3 Stat1..Stat3, 4 Stat4, 5..16 StatX, 17 StatY, 18 StatZ.
bool ReadStatsReply(std::string_view reply, TQovStat& stat);

WebForm SaveStats12Form(long long stat1, long long stat2);
WebForm SaveStats34Form(long long stat3, std::string_view stat4);
WebForm ReportGameForm(const std::array<long long, 12>& r);
// Status "ok".
bool ReadStatusReply(std::string_view reply);

}  // namespace meldora
