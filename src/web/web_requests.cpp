/*
 * Builds the form for each service request and parses each reply into the record types of
 * web_records.h. Form builders only arrange named fields in order: Num and RatingToWire turn
 * numbers into text, and Prefixed names the game fields. Readers split the reply with the
 * web_reply.h helpers and fill a local copy, taking tokens through Tok and converting numeric ones
 * with a NumberReader. The caller's output is assigned only after every conversion succeeds. The
 * ...Defaults functions give the values that remain when a read fails.
 */
#include "web/web_requests.h"

#include "web/web_reply.h"

namespace meldora {
namespace {

// Plain decimal with a leading "-" for negatives, which form escaping passes through unchanged.
std::string Num(long long v) {
  return std::to_string(v);
}

// The game's field prefix joined directly before the name, with no separator.
std::string Prefixed(std::string_view name) {
  return std::string(kGameFieldPrefix) + std::string(name);
}

// Fields stay in the given order, which is the order Body writes them.
WebForm Form(FormKind kind, std::initializer_list<FormField> fields) {
  return WebForm{kind, fields};
}

// Token k of a section, or the empty text when the section is shorter.
std::string_view Tok(const Tokens& t, std::size_t k) {
  // Missing tokens read as empty: a missing text leaves an empty field, a missing whole number
  // fails its conversion, and a missing rating reads 0 because ParseRating accepts empty text.
  return k < t.size() ? std::string_view(t[k]) : std::string_view();
}

// Numeric tokens: all must convert or the read fails.
class NumberReader {
 public:
  // Keeps a reference, so the Tokens must outlive the reader.
  explicit NumberReader(const Tokens& t) : t_(t) {}
  long long Whole(std::size_t k) {
    auto v = ParseWholeNumber(Tok(t_, k));
    // A failure sticks: later reads still run, but Ok stays false and the failed value reads as 0.
    if (!v) ok_ = false;
    return v.value_or(0);
  }
  double Rating(std::size_t k) {
    auto v = ParseRating(Tok(t_, k));
    if (!v) ok_ = false;
    return v.value_or(0);
  }
  bool Ok() const { return ok_; }

 private:
  const Tokens& t_;
  bool ok_ = true;
};

}  // namespace

// ---- account service ----

WebForm RegisterUserForm(const TQovUser& u) {
  // Sex is sent as a one-character string, and R04..R06 as decimal text.
  return Form(FormKind::Direct, {{"nick", u.Nick},
                                 {"pw", u.Pw},
                                 {"city", u.City},
                                 {"country1", u.Country1},
                                 {"country2", u.Country2},
                                 {"sex", std::string(1, u.Sex)},
                                 {"email", u.EMail},
                                 {"dater", u.DateR},
                                 {"R01", u.R01},
                                 {"R02", u.R02},
                                 {"R03", u.R03},
                                 {"R04", Num(u.R04)},
                                 {"R05", Num(u.R05)},
                                 {"R06", Num(u.R06)}});
}

int ReadRegisterUser(std::string_view reply) {
  // Checked in this order over the whole reply, data included, so a reply containing both "ok" and
  // "is" counts as registered.
  if (HasMarker(reply, "ok")) return 0;
  if (HasMarker(reply, "is")) return 1;
  return 2;
}

WebForm ReadUserForm(std::string_view nick, std::string_view pw) {
  return Form(FormKind::List,
              {{"nick", std::string(nick)}, {"pw", std::string(pw)}, {"label0", "0"}});
}

TQovUser UserReadDefaults(std::string_view nick, std::string_view pw) {
  TQovUser u;
  u.Nick = nick;
  u.Pw = pw;
  return u;
}

bool ReadUserReply(std::string_view reply, TQovUser& user) {
  // Checked before parsing, so a not-found reply never fills the record.
  if (HasMarkerOutsideData(reply, "no")) return false;
  auto t = ReadSection(reply);
  if (!t) return false;
  // Works on a copy, so user stays untouched when a number below fails.
  TQovUser u = user;
  // Texts are taken as they come; an empty or missing token replaces the "#" default with an empty
  // string.
  u.City = Tok(*t, 1);
  u.Country1 = Tok(*t, 2);
  u.Country2 = Tok(*t, 3);
  // Sex changes only when its token has a character; otherwise the "#" default stays.
  if (!Tok(*t, 4).empty()) u.Sex = Tok(*t, 4)[0];
  u.EMail = Tok(*t, 5);
  u.DateR = Tok(*t, 6);
  u.R01 = Tok(*t, 7);
  u.R02 = Tok(*t, 8);
  u.R03 = Tok(*t, 9);
  NumberReader n(*t);
  u.R04 = n.Whole(10);
  u.R05 = n.Whole(11);
  u.R06 = n.Whole(12);
  // Example: twelve tokens with "abc" as token 11 fail here, and user keeps all its earlier
  // values.
  if (!n.Ok()) return false;
  user = std::move(u);
  return true;
}

WebForm ReadGameStatsForm(std::string_view nick, std::string_view pw) {
  return Form(FormKind::List,
              {{"nick", std::string(nick)}, {"pw", std::string(pw)}, {Prefixed("best"), "0"}});
}

void GameStatsReadDefaults(TQovGame& g) {
  g.Kon = 0;
  g.Score = 0;
  g.Sessions = 0;
  g.Rating = 0;
  g.R1 = 0;
  g.PlayNow = 'N';
  g.R2 = "#";
}

bool ReadGameStatsReply(std::string_view reply, TQovGame& game) {
  auto t = ReadSection(reply);
  if (!t) return false;
  TQovGame g = game;
  NumberReader n(*t);
  // Token order differs from the field order of TQovGame and matches SaveGameStatsForm. A missing
  // rating token reads 0 and does not fail the read.
  g.Kon = n.Whole(1);
  g.Best = n.Whole(2);
  g.Rating = n.Rating(3);
  g.Sessions = n.Whole(4);
  g.KonL = n.Whole(5);
  g.Score = n.Whole(6);
  g.R1 = n.Whole(7);
  g.R2 = Tok(*t, 8);
  if (!n.Ok()) return false;
  game = std::move(g);
  return true;
}

WebForm SaveGameStatsForm(std::string_view nick, std::string_view pw, const TQovGame& g) {
  // Fields follow the token order of ReadGameStatsReply, so saved values read back in the same
  // positions.
  return Form(FormKind::Direct, {{"nick", std::string(nick)},
                                 {"pw", std::string(pw)},
                                 {Prefixed("kon"), Num(g.Kon)},
                                 {Prefixed("best"), Num(g.Best)},
                                 {Prefixed("rating"), RatingToWire(g.Rating)},
                                 {Prefixed("ses"), Num(g.Sessions)},
                                 {Prefixed("konl"), Num(g.KonL)},
                                 {Prefixed("score"), Num(g.Score)},
                                 {Prefixed("R1"), Num(g.R1)},
                                 {Prefixed("R2"), g.R2}});
}

bool ReadSaveGameStats(std::string_view reply) {
  return HasMarker(reply, "ok");
}

WebForm ReadTopRatingForm() {
  return Form(FormKind::List, {{Prefixed("kon"), "0"}});
}

bool ReadTopRatingReply(std::string_view reply, TopRating& rows) {
  // Rows start from the struct defaults, so rows past the records returned stay unfilled; a reply
  // with no records resets all ten and still succeeds.
  TopRating read{};
  const auto records = ReadRecords(reply, read.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Tokens& t = records[i];
    TQovTop10& r = read[i];
    // Tokens 1 and 4 of each record are not read.
    r.Nick = Tok(t, 2);
    r.City = Tok(t, 3);
    r.Country = Tok(t, 5);
    if (!Tok(t, 6).empty()) r.Sex = Tok(t, 6)[0];
    NumberReader n(t);
    r.Rating = n.Rating(7);
    // A bad rating on any row abandons the whole read and leaves rows as they were.
    if (!n.Ok()) return false;
  }
  rows = std::move(read);
  return true;
}

WebForm PlaceByRatingForm(double rating) {
  return Form(FormKind::Direct, {{Prefixed("rating"), RatingToWire(rating)}});
}

WebForm MemberCountForm() {
  return Form(FormKind::Direct, {{"label1", "0"}});
}

std::optional<long long> ReadNumberReply(std::string_view reply) {
  return ReadNumber(reply);
}

WebForm ReadBalanceForm(std::string_view nick) {
  return Form(FormKind::List, {{"nick", std::string(nick)}, {"labelqovread", "0"}});
}

std::optional<long long> ReadBalanceReply(std::string_view reply) {
  // "No" outside the data means there is no balance; otherwise the first section that converts is
  // used.
  if (HasMarkerOutsideData(reply, "no")) return std::nullopt;
  return ReadBalance(reply);
}

WebForm SaveBalanceForm(std::string_view nick, long long amount) {
  // A negative amount is sent as, e.g., "-5", since "-" is not escaped.
  return Form(FormKind::Direct,
              {{"nick", std::string(nick)}, {"labelqovsave", "0"}, {"R04", Num(amount)}});
}

bool ReadSaveBalance(std::string_view reply) {
  return HasMarker(reply, "ok");
}

WebForm ReadInfoForm(std::string_view nick) {
  return Form(FormKind::List, {{"nick", std::string(nick)}, {"labelinforead", "0"}});
}

bool ReadInfoReply(std::string_view reply, TInfo14& info) {
  if (HasMarkerOutsideData(reply, "no")) return false;
  // Split at "~", so blanks inside texts such as About stay within one field.
  auto t = ReadSection(reply, '~');
  if (!t) return false;
  // Starts from an empty TInfo14, not from info, so fields missing from the reply become empty.
  TInfo14 i;
  // Listed in wire order, which puts WebSite before Skype, unlike the struct; SaveInfoForm sends
  // the same order.
  std::string* fields[] = {&i.Name1,    &i.Name2,   &i.About,      &i.Telephone, &i.EMailO,
                           &i.WebSite,  &i.Skype,   &i.OK,         &i.VK,        &i.Telegram,
                           &i.FaceBook, &i.Twitter, &i.Instagramm, &i.YouTube};
  // Tokens past 14 are ignored, and missing ones read as empty.
  for (std::size_t k = 0; k < 14; ++k) *fields[k] = Tok(*t, k + 1);
  info = std::move(i);
  return true;
}

WebForm SaveInfoForm(std::string_view nick, const TInfo14& i) {
  return Form(FormKind::Direct, {{"nick", std::string(nick)},
                                 {"labelinfosave", "0"},
                                 {"namei", i.Name1},
                                 {"name2", i.Name2},
                                 {"about", i.About},
                                 {"telephone", i.Telephone},
                                 {"emailo", i.EMailO},
                                 {"website", i.WebSite},
                                 {"skype", i.Skype},
                                 {"ok", i.OK},
                                 {"vk", i.VK},
                                 {"telegram", i.Telegram},
                                 {"facebook", i.FaceBook},
                                 {"twitter", i.Twitter},
                                 {"instagramm", i.Instagramm},
                                 {"youtube", i.YouTube}});
}

bool ReadSaveInfo(std::string_view reply) {
  return HasMarker(reply, "ok");
}

// ---- records service ----

WebForm RecordCountForm(int list) {
  // This request names the list "rgid"; the other records requests use "gid".
  return Form(FormKind::List, {{"rgid", Num(list)}});
}

WebForm ReadRecordsForm(int list) {
  return Form(FormKind::List, {{"gid", Num(list)}});
}

WebForm FindRecordsForm(int list, std::string_view nick, std::string_view city) {
  return Form(FormKind::Direct,
              {{"gid", Num(list)}, {"nick", std::string(nick)}, {"city", std::string(city)}});
}

RecordList RecordReadDefaults(int list) {
  RecordList rows{};
  for (TQovRecord& r : rows) r.GID = list;
  return rows;
}

bool ReadRecordsReply(std::string_view reply, RecordList& rows) {
  // Starts from the caller's rows, so rows past the last record keep their prior values;
  // ReadTopRatingReply resets them instead.
  RecordList read = rows;
  const auto records = ReadRecords(reply, read.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Tokens& t = records[i];
    TQovRecord& r = read[i];
    NumberReader n(t);
    // Place and Score are checked before any text is taken; token 2 is not read.
    r.Place = n.Whole(1);
    r.Score = n.Whole(3);
    if (!n.Ok()) return false;
    // A record too short to reach token 4 sets an empty nick, not "#".
    r.Nick = Tok(t, 4);
    r.Country = Tok(t, 5);
    r.City = Tok(t, 6);
    r.R07 = Tok(t, 7);
    r.R08 = Tok(t, 8);
    r.R09 = Tok(t, 9);
    r.R10 = Tok(t, 10);
  }
  rows = std::move(read);
  return true;
}

WebForm SaveRecordForm(int list, const TQovRecord& r) {
  // The final "*" closes the record the service stores; a form value keeps "*" as it is.
  return Form(FormKind::Direct, {{"gid", Num(list)},
                                 {"nick", r.Nick},
                                 {"city", r.City},
                                 {"country", r.Country},
                                 {"score", Num(r.Score)},
                                 {"R7", r.R07},
                                 {"R8", kRecordVersion},
                                 {"R9", r.R09},
                                 {"R10", r.R10 + "*"}});
}

// ---- statistics service ----

WebForm ReadStatsForm() {
  return Form(FormKind::List, {{"gid", Num(kWebGameId)}});
}

bool ReadStatsReply(std::string_view reply, TQovStat& stat) {
  // Only the first record is read; a reply with none fails.
  const auto records = ReadRecords(reply, 1);
  if (records.empty()) return false;
  const Tokens& t = records.front();
  TQovStat s = stat;
  NumberReader n(t);
  // GID is set to this game rather than read from the reply.
  s.GID = kWebGameId;
  s.Stat1 = n.Whole(1);
  s.Stat2 = n.Whole(2);
  s.Stat3 = n.Whole(3);
  s.Stat4 = Tok(t, 4);
  // Sixteen whole numbers must convert in all: tokens 1..3, 5..16 and 17. Tokens 4 and 18 are
  // texts.
  for (std::size_t k = 0; k < 12; ++k) s.StatX[k] = n.Whole(5 + k);
  s.StatY = n.Whole(17);
  s.StatZ = Tok(t, 18);
  if (!n.Ok()) return false;
  stat = std::move(s);
  return true;
}

WebForm SaveStats12Form(long long stat1, long long stat2) {
  return Form(FormKind::Direct,
              {{"gid", Num(kWebGameId)}, {"stat1", Num(stat1)}, {"stat2", Num(stat2)}});
}

WebForm SaveStats34Form(long long stat3, std::string_view stat4) {
  return Form(FormKind::Direct,
              {{"gid", Num(kWebGameId)}, {"stat3", Num(stat3)}, {"stat4", std::string(stat4)}});
}

WebForm ReportGameForm(const std::array<long long, 12>& r) {
  // "gid" comes first, then R1..R12 in index order, thirteen fields in all; r[0] is sent as R1.
  WebForm f{FormKind::Direct, {{"gid", Num(kWebGameId)}}};
  for (std::size_t k = 0; k < r.size(); ++k)
    f.Fields.push_back({"R" + Num(static_cast<long long>(k + 1)), Num(r[k])});
  return f;
}

bool ReadStatusReply(std::string_view reply) {
  return ReadStatusOk(reply);
}

}  // namespace meldora
