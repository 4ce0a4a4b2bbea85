#include "club.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <semaphore>
#include <vector>

#include "form.h"
#include "sqlite.h"

namespace meldora::server {
namespace {

constexpr int64_t kHour = 3600;
constexpr int64_t kTransferWindow = 600;  // a debit answering a transfer comes within ten minutes
constexpr int64_t kSeatClearWindow = 60;
constexpr int kCycleRounds = 20;
constexpr size_t kMaxPhotoBytes = 256 * 1024;
constexpr size_t kMaxPasswordBytes = 64;
constexpr int kMaxFailures = 20;         // failed password checks from one address ...
constexpr int64_t kFailureWindow = 600;  // ... within ten minutes, then it waits

const char* const kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS members(
  nick TEXT PRIMARY KEY, pwhash TEXT NOT NULL, city TEXT NOT NULL, country1 TEXT NOT NULL,
  country2 TEXT NOT NULL, sex TEXT NOT NULL, email TEXT NOT NULL, dater TEXT NOT NULL,
  r01 TEXT NOT NULL, r02 TEXT NOT NULL, r03 TEXT NOT NULL,
  balance INTEGER NOT NULL DEFAULT 0 CHECK(balance >= 0),
  r05 INTEGER NOT NULL DEFAULT 0, r06 INTEGER NOT NULL DEFAULT 0,
  info TEXT NOT NULL DEFAULT '~~~~~~~~~~~~~', created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS game_stats(
  nick TEXT NOT NULL, game TEXT NOT NULL, kon INTEGER NOT NULL DEFAULT 0,
  best INTEGER NOT NULL DEFAULT 0, rating REAL NOT NULL DEFAULT 0,
  sessions INTEGER NOT NULL DEFAULT 0, konl INTEGER NOT NULL DEFAULT 0,
  score INTEGER NOT NULL DEFAULT 0, r1 INTEGER NOT NULL DEFAULT 0, r2 TEXT NOT NULL DEFAULT '#',
  open_cycles INTEGER NOT NULL DEFAULT 0, cycle_kon INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(nick, game));
CREATE INDEX IF NOT EXISTS game_stats_rating ON game_stats(game, rating DESC);
CREATE TABLE IF NOT EXISTS records(
  rid INTEGER PRIMARY KEY AUTOINCREMENT, gid INTEGER NOT NULL, score INTEGER NOT NULL,
  nick TEXT NOT NULL, country TEXT NOT NULL, city TEXT NOT NULL, r07 TEXT NOT NULL,
  r08 TEXT NOT NULL, r09 TEXT NOT NULL, r10 TEXT NOT NULL, at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS records_list ON records(gid, score DESC, rid);
CREATE TABLE IF NOT EXISTS stats(
  gid INTEGER PRIMARY KEY, stat1 INTEGER NOT NULL DEFAULT 0, stat2 INTEGER NOT NULL DEFAULT 0,
  stat3 INTEGER NOT NULL DEFAULT 0, stat4 TEXT NOT NULL DEFAULT '#',
  x1 INTEGER NOT NULL DEFAULT 0, x2 INTEGER NOT NULL DEFAULT 0, x3 INTEGER NOT NULL DEFAULT 0,
  x4 INTEGER NOT NULL DEFAULT 0, x5 INTEGER NOT NULL DEFAULT 0, x6 INTEGER NOT NULL DEFAULT 0,
  x7 INTEGER NOT NULL DEFAULT 0, x8 INTEGER NOT NULL DEFAULT 0, x9 INTEGER NOT NULL DEFAULT 0,
  x10 INTEGER NOT NULL DEFAULT 0, x11 INTEGER NOT NULL DEFAULT 0, x12 INTEGER NOT NULL DEFAULT 0,
  staty INTEGER NOT NULL DEFAULT 0, statz TEXT NOT NULL DEFAULT '#');
CREATE TABLE IF NOT EXISTS photos(nick TEXT PRIMARY KEY, jpeg BLOB NOT NULL, at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS tour_players(
  nick TEXT PRIMARY KEY, score INTEGER NOT NULL DEFAULT 0, kon INTEGER NOT NULL DEFAULT 0,
  rating INTEGER NOT NULL DEFAULT 0, city TEXT NOT NULL DEFAULT '#',
  country TEXT NOT NULL DEFAULT '#', sex TEXT NOT NULL DEFAULT 'M');
CREATE TABLE IF NOT EXISTS ledger(
  id INTEGER PRIMARY KEY AUTOINCREMENT, at INTEGER NOT NULL, kind TEXT NOT NULL,
  from_nick TEXT, to_nick TEXT NOT NULL, amount INTEGER NOT NULL);
)SQL";

// Fields of the personal information in the order of the save form and of the reply.
struct InfoField {
  const char* formName;
  size_t maxLength;
};
constexpr std::array<InfoField, 14> kInfoFields = {{{"namei", 20},
                                                    {"name2", 20},
                                                    {"about", 50},
                                                    {"telephone", 20},
                                                    {"emailo", 50},
                                                    {"website", 50},
                                                    {"skype", 50},
                                                    {"ok", 50},
                                                    {"vk", 50},
                                                    {"telegram", 50},
                                                    {"facebook", 60},
                                                    {"twitter", 50},
                                                    {"instagramm", 50},
                                                    {"youtube", 50}}};

void AppendPart(std::string& out, std::string_view text) {
  out.append(text.data(), text.size());
}
void AppendPart(std::string& out, int64_t number) {
  out += std::to_string(number);
}
void AppendPart(std::string& out, int number) {
  out += std::to_string(number);
}

// The parts separated by single blanks: the tokens of a section or a record.
template <typename... Parts>
std::string Tokens(const Parts&... parts) {
  std::string out;
  bool first = true;
  ((first ? void(first = false) : void(out += ' '), AppendPart(out, parts)), ...);
  return out;
}

// "$", the tokens, then `close`: one section or one record of a reply.
template <typename... Parts>
std::string Section(std::string_view close, const Parts&... parts) {
  std::string out = "$";
  out += Tokens(parts...);
  out.append(close.data(), close.size());
  return out;
}

Reply Ok(std::string body, std::string log) {
  return {200, std::move(body), std::move(log)};
}
Reply Refuse(std::string body, std::string log) {
  return {200, std::move(body), std::move(log)};
}
Reply BadRequest(std::string log) {
  return {400, "no", std::move(log)};
}

bool IsCountryCode(std::string_view text) {
  return text.size() == 5 && text[0] >= '1' && text[0] <= '6' && text[1] == '-' &&
         std::all_of(text.begin() + 2, text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsDate(std::string_view text) {
  if (text.empty() || text.size() > 10) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '/' || c == '-';
  });
}

bool IsSex(std::string_view text) {
  return text == "M" || text == "W";
}

bool IsAddress(std::string_view text) {
  if (text.empty() || text.size() > 45) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '.' ||
           c == ':';
  });
}

// The game's field prefix of a per-game statistics field ("crdtavlo4" of "crdtavlo4kon").
std::optional<std::string> GamePrefix(const Form& form, std::string_view suffix) {
  for (const auto& field : form.Fields()) {
    const std::string& name = field.name;
    if (name.size() <= suffix.size() || name.size() > suffix.size() + 16) continue;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    std::string prefix = name.substr(0, name.size() - suffix.size());
    bool plain = std::all_of(prefix.begin(), prefix.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
    if (plain && prefix.find("label") == std::string::npos) return prefix;
  }
  return std::nullopt;
}

// Matches "<head><digits or one of `kinds`>..." style names of the tournament service.
bool StartsWith(std::string_view text, std::string_view head) {
  return text.size() >= head.size() && text.substr(0, head.size()) == head;
}

struct Seat {
  std::string nick = "X";
  int64_t score = 0, kon = 0, rating = 0;
  std::string country = "X", city = "X", sex = "M", ip = "X";
  std::string takenFrom;  // the address that took the seat
};

struct Leave {
  std::string address;
  int seat = 0;
  int64_t at = 0;
};

struct Session {
  std::string nick;
  int64_t at = 0;
};

struct PendingDebit {
  std::string nick;
  int64_t amount = 0;
  int64_t at = 0;
};

struct PendingReward {
  int64_t amount = 0;
  int64_t at = 0;
};

}  // namespace

struct Club::Impl {
  ClubOptions options;
  Database db;
  std::mutex mutex;  // the store and every in-memory table below

  std::map<std::string, std::vector<Session>> sessions;     // by address
  std::map<std::string, std::vector<PendingDebit>> debits;  // by address
  std::map<std::string, PendingReward> rewards;             // by nick
  std::array<std::array<Seat, 4>, 10> seats{};
  std::array<Leave, 10> lastLeave{};

  // Password checks: the slow hash runs at most twice at a time (each may take 64 MiB), and a
  // password once verified is remembered as a keyed digest, so that repeated logins stay cheap.
  std::counting_semaphore<2> hashSlots{2};
  std::mutex cacheMutex;
  std::array<unsigned char, crypto_generichash_KEYBYTES> cacheKey{};
  std::map<std::string, std::pair<std::array<unsigned char, 32>, std::string>> verified;
  std::map<std::string, std::pair<int, int64_t>> failures;  // by address: count, first failure

  int64_t Now() const {
    return options.clock ? options.clock() : static_cast<int64_t>(time(nullptr));
  }

  std::array<unsigned char, 32> Digest(std::string_view nick, std::string_view password) {
    std::array<unsigned char, 32> out{};
    std::string joined = std::string(nick) + '\0' + std::string(password);
    crypto_generichash(out.data(), out.size(),
                       reinterpret_cast<const unsigned char*>(joined.data()), joined.size(),
                       cacheKey.data(), cacheKey.size());
    sodium_memzero(joined.data(), joined.size());
    return out;
  }

  std::optional<std::string> HashPassword(std::string_view password) {
    char out[crypto_pwhash_STRBYTES];
    unsigned long long ops = options.hashOps ? options.hashOps : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    size_t mem = options.hashMemory ? options.hashMemory : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    hashSlots.acquire();
    int rc = crypto_pwhash_str(out, password.data(), password.size(), ops, mem);
    hashSlots.release();
    if (rc != 0) return std::nullopt;
    return std::string(out);
  }

  // True when the password is the member's. Called without the store lock held.
  bool CheckPassword(std::string_view nick, std::string_view password) {
    if (password.empty() || password.size() > kMaxPasswordBytes) return false;
    std::string stored;
    {
      std::lock_guard lock(mutex);
      Statement q(db.handle(), "SELECT pwhash FROM members WHERE nick = ?");
      q.Bind(1, nick);
      if (!q.Step()) return false;
      stored = q.Text(0);
    }
    auto digest = Digest(nick, password);
    {
      std::lock_guard lock(cacheMutex);
      auto it = verified.find(std::string(nick));
      if (it != verified.end() && it->second.second == stored &&
          sodium_memcmp(it->second.first.data(), digest.data(), digest.size()) == 0) {
        return true;
      }
    }
    hashSlots.acquire();
    bool ok = crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
    hashSlots.release();
    if (ok) {
      std::lock_guard lock(cacheMutex);
      if (verified.size() > 100000) verified.clear();
      verified[std::string(nick)] = {digest, stored};
    }
    return ok;
  }

  // Checks a password, refusing without a try after too many failures from one address (each
  // failure costs a slow hash). Nothing on success, else the reason for the log.
  std::optional<std::string> Authenticate(std::string_view nick, std::string_view password,
                                          const std::string& address) {
    int64_t now = Now();
    {
      std::lock_guard lock(cacheMutex);
      auto it = failures.find(address);
      if (it != failures.end() && now - it->second.second > kFailureWindow) failures.erase(it);
      it = failures.find(address);
      if (it != failures.end() && it->second.first >= kMaxFailures) {
        return "too many failed logins from this address";
      }
    }
    if (CheckPassword(nick, password)) return std::nullopt;
    std::lock_guard lock(cacheMutex);
    if (failures.size() > 50000) failures.clear();
    auto& entry = failures[address];
    if (entry.first == 0) entry.second = now;
    ++entry.first;
    return "wrong nick or password";
  }

  // Under the store lock: remembers who proved their password from this address.
  void RememberLogin(const std::string& address, const std::string& nick) {
    int64_t now = Now();
    if (sessions.size() > 50000) {
      std::erase_if(sessions, [&](const auto& entry) {
        return std::all_of(entry.second.begin(), entry.second.end(),
                           [&](const Session& s) { return now - s.at > kHour; });
      });
    }
    auto& here = sessions[address];
    std::erase_if(here, [&](const Session& s) { return s.nick == nick || now - s.at > kHour; });
    if (here.size() >= 32) here.erase(here.begin());
    here.push_back({nick, now});
  }

  // Under the store lock: the members who proved their password from this address within the
  // hour (several behind one shared address).
  std::vector<std::string> LoggedIn(const std::string& address) {
    std::vector<std::string> nicks;
    auto it = sessions.find(address);
    if (it == sessions.end()) return nicks;
    int64_t now = Now();
    for (const Session& s : it->second) {
      if (now - s.at <= kHour) nicks.push_back(s.nick);
    }
    return nicks;
  }

  bool IsLoggedIn(const std::string& address, std::string_view nick) {
    auto nicks = LoggedIn(address);
    return std::find(nicks.begin(), nicks.end(), nick) != nicks.end();
  }

  bool MemberExists(std::string_view nick) {
    Statement q(db.handle(), "SELECT 1 FROM members WHERE nick = ?");
    q.Bind(1, nick);
    return q.Step();
  }

  std::optional<int64_t> Balance(std::string_view nick) {
    Statement q(db.handle(), "SELECT balance FROM members WHERE nick = ?");
    q.Bind(1, nick);
    if (!q.Step()) return std::nullopt;
    return q.Int(0);
  }

  bool Ledger(const char* kind, std::string_view from, std::string_view to, int64_t amount) {
    Statement q(db.handle(),
                "INSERT INTO ledger(at, kind, from_nick, to_nick, amount) VALUES(?, ?, ?, ?, ?)");
    q.Bind(1, Now()).Bind(2, std::string_view(kind)).Bind(4, to).Bind(5, amount);
    if (!from.empty()) q.Bind(3, from);
    return q.Run();
  }

  Reply Account(const Form& form, const std::string& address);
  Reply Register(const Form& form, const std::string& address);
  Reply ReadUser(const Form& form, const std::string& address);
  Reply ReadGameStats(const Form& form, const std::string& game, const std::string& address);
  Reply SaveGameStats(const Form& form, const std::string& game, const std::string& address);
  Reply TopRating(const std::string& game);
  Reply PlaceByRating(const Form& form, const std::string& game);
  Reply SaveBalance(const Form& form, const std::string& address);
  Reply ReadInfo(const Form& form);
  Reply SaveInfo(const Form& form, const std::string& address);
  Reply Records(const Form& form, const std::string& address);
  Reply SaveRecord(const Form& form, int64_t gid, const std::string& address);
  std::string RecordRows(Statement& q);
  Reply Stats(const Form& form);
  Reply Tour(const Form& form, const std::string& address);
  Reply SeatChange(const Form& form, int seat, const std::string& address);
  std::string TableRecord(int table);
};

Club::Club(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Club::~Club() = default;

std::unique_ptr<Club> Club::Open(const ClubOptions& options, std::string* error) {
  if (sodium_init() < 0) {
    if (error) *error = "libsodium could not start";
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->options = options;
  randombytes_buf(impl->cacheKey.data(), impl->cacheKey.size());
  std::string path = ":memory:";
  if (!options.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
      if (error) *error = "cannot create the data folder " + options.dataDir + ": " + ec.message();
      return nullptr;
    }
    path = (std::filesystem::path(options.dataDir) / "club.sqlite").string();
  }
  if (!impl->db.Open(path, error)) return nullptr;
  int64_t version = 0;
  {
    Statement q(impl->db.handle(), "PRAGMA user_version");
    if (q.Step()) version = q.Int(0);
  }
  if (version > kSchemaVersion) {
    if (error) {
      *error = "the data folder holds a store of layout " + std::to_string(version) +
               ", newer than this server's " + std::to_string(kSchemaVersion);
    }
    return nullptr;
  }
  impl->db.Exec("PRAGMA journal_mode = WAL");
  impl->db.Exec("PRAGMA synchronous = NORMAL");
  impl->db.Exec("PRAGMA foreign_keys = ON");
  if (!impl->db.Exec(kSchema) || !impl->db.Exec("PRAGMA user_version = 1")) {
    if (error) *error = "cannot create the store: " + impl->db.LastError();
    return nullptr;
  }
  return std::unique_ptr<Club>(new Club(std::move(impl)));
}

Reply Club::Handle(Service service, std::string_view body, const std::string& address) {
  auto form = Form::Parse(body);
  if (!form) return BadRequest("malformed form refused");
  switch (service) {
    case Service::Account:
      return impl_->Account(*form, address);
    case Service::Records: {
      return impl_->Records(*form, address);
    }
    case Service::Stats: {
      std::lock_guard lock(impl_->mutex);
      return impl_->Stats(*form);
    }
    case Service::Tour:
      return impl_->Tour(*form, address);
  }
  return BadRequest("unknown service");
}

// ---------------------------------------------------------------------------------------------
// Account service

Reply Club::Impl::Account(const Form& form, const std::string& address) {
  if (form.Has("labelqovread")) {
    const std::string* nick = form.Find("nick");
    if (!nick) return Refuse("no", "read-balance refused: no nick");
    std::lock_guard lock(mutex);
    auto balance = Balance(*nick);
    if (!balance) return Refuse("no", "read-balance: no such member");
    return Ok(Section("$", *balance), "read-balance");
  }
  if (form.Has("labelqovsave")) return SaveBalance(form, address);
  if (form.Has("labelinforead")) return ReadInfo(form);
  if (form.Has("labelinfosave")) return SaveInfo(form, address);
  if (form.Has("label0")) return ReadUser(form, address);
  if (form.Has("label1")) {
    std::lock_guard lock(mutex);
    Statement q(db.handle(), "SELECT COUNT(*) FROM members");
    int64_t count = q.Step() ? q.Int(0) : 0;
    return Ok(Section("", count), "member-count");
  }
  if (form.Has("dater") || form.Has("country1")) return Register(form, address);
  bool withMember = form.Has("nick") && form.Has("pw");
  if (withMember) {
    if (auto game = GamePrefix(form, "kon")) return SaveGameStats(form, *game, address);
    if (auto game = GamePrefix(form, "best")) return ReadGameStats(form, *game, address);
  } else {
    if (auto game = GamePrefix(form, "rating")) return PlaceByRating(form, *game);
    if (auto game = GamePrefix(form, "kon")) return TopRating(*game);
  }
  return BadRequest("account: unknown request refused");
}

Reply Club::Impl::Register(const Form& form, const std::string& address) {
  static constexpr const char* kNames[] = {"nick", "pw",    "city",  "country1", "country2",
                                           "sex",  "email", "dater", "R01",      "R02",
                                           "R03",  "R04",   "R05",   "R06"};
  for (const char* name : kNames) {
    if (!form.Has(name)) return Refuse("no", std::string("register refused: no ") + name);
  }
  const std::string& nick = *form.Find("nick");
  const std::string& password = *form.Find("pw");
  if (!IsAccountNick(nick)) return Refuse("no", "register refused: nick breaks the field rules");
  if (!IsPassword(password))
    return Refuse("no", "register refused: password breaks the field rules");
  if (!IsCity(*form.Find("city")))
    return Refuse("no", "register refused: city breaks the field rules");
  if (!IsToken(*form.Find("country1"), 20)) return Refuse("no", "register refused: bad country");
  if (!IsCountryCode(*form.Find("country2")))
    return Refuse("no", "register refused: bad country code");
  if (!IsSex(*form.Find("sex"))) return Refuse("no", "register refused: bad sex");
  if (!IsEMail(*form.Find("email"))) return Refuse("no", "register refused: bad e-mail");
  if (!IsDate(*form.Find("dater"))) return Refuse("no", "register refused: bad date");
  for (const char* name : {"R01", "R02", "R03"}) {
    if (!IsToken(*form.Find(name), 15))
      return Refuse("no", std::string("register refused: bad ") + name);
  }
  for (const char* name : {"R04", "R05", "R06"}) {
    // A new member starts with nothing, whatever the form says: a registration creates no Qovs.
    if (!ParseAmount(*form.Find(name))) {
      return Refuse("no", std::string("register refused: bad ") + name);
    }
  }
  {
    std::lock_guard lock(mutex);
    if (MemberExists(nick)) return Refuse("is", "register: nick exists");
  }
  auto hash = HashPassword(password);
  if (!hash) return Refuse("no", "register failed: password hash");
  std::lock_guard lock(mutex);
  Statement q(db.handle(),
              "INSERT INTO members(nick, pwhash, city, country1, country2, sex, email, dater, r01, "
              "r02, r03, created) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  q.Bind(1, nick).Bind(2, *hash).Bind(3, *form.Find("city")).Bind(4, *form.Find("country1"));
  q.Bind(5, *form.Find("country2")).Bind(6, *form.Find("sex")).Bind(7, *form.Find("email"));
  q.Bind(8, *form.Find("dater")).Bind(9, *form.Find("R01")).Bind(10, *form.Find("R02"));
  q.Bind(11, *form.Find("R03")).Bind(12, Now());
  if (!q.Run()) {
    if (MemberExists(nick)) return Refuse("is", "register: nick exists");
    return Refuse("no", "register failed: store");
  }
  RememberLogin(address, nick);
  return Ok("ok", "register ok");
}

Reply Club::Impl::ReadUser(const Form& form, const std::string& address) {
  const std::string* nick = form.Find("nick");
  const std::string* password = form.Find("pw");
  if (!nick || !password) return Refuse("no", "read-user refused: no nick or password");
  if (auto why = Authenticate(*nick, *password, address)) return Refuse("no", "read-user: " + *why);
  std::lock_guard lock(mutex);
  Statement q(db.handle(),
              "SELECT city, country1, country2, sex, email, dater, r01, r02, r03, balance, r05, "
              "r06 FROM members WHERE nick = ?");
  q.Bind(1, *nick);
  if (!q.Step()) return Refuse("no", "read-user: no such member");
  std::string body = "$";
  for (int i = 0; i < 9; ++i) body += q.Text(i) + " ";
  body += std::to_string(q.Int(9)) + " " + std::to_string(q.Int(10)) + " " +
          std::to_string(q.Int(11)) + "$";
  RememberLogin(address, *nick);
  return Ok(body, "read-user ok");
}

Reply Club::Impl::ReadGameStats(const Form& form, const std::string& game,
                                const std::string& address) {
  const std::string& nick = *form.Find("nick");
  if (auto why = Authenticate(nick, *form.Find("pw"), address)) {
    return Refuse("no", "read-stats: " + *why);
  }
  std::lock_guard lock(mutex);
  RememberLogin(address, nick);
  Statement q(db.handle(),
              "SELECT kon, best, rating, sessions, konl, score, r1, r2 FROM game_stats "
              "WHERE nick = ? AND game = ?");
  q.Bind(1, nick).Bind(2, game);
  if (!q.Step()) return Ok("$0 0 0 0 0 0 0 #$", "read-stats (none yet)");
  std::string body = Section("$", q.Int(0), q.Int(1), FormatRating(q.Real(2)), q.Int(3), q.Int(4),
                             q.Int(5), q.Int(6), q.Text(7));
  return Ok(body, "read-stats ok");
}

Reply Club::Impl::SaveGameStats(const Form& form, const std::string& game,
                                const std::string& address) {
  const std::string& nick = *form.Find("nick");
  auto field = [&](const char* name) { return form.Find(game + name); };
  for (const char* name : {"kon", "best", "rating", "ses", "konl", "score", "R1", "R2"}) {
    if (!field(name)) return Refuse("no", std::string("save-stats refused: no ") + name);
  }
  auto kon = ParseCount(*field("kon"));
  auto best = ParseAmount(*field("best"));
  auto rating = ParseRating(*field("rating"));
  auto sessions = ParseCount(*field("ses"));
  auto konl = ParseCount(*field("konl"));
  auto score = ParseAmount(*field("score"));
  auto r1 = ParseAmount(*field("R1"));
  const std::string& r2 = *field("R2");
  if (!kon || !best || !rating || !sessions || !konl || !score || !r1 || !IsToken(r2, 15)) {
    return Refuse("no", "save-stats refused: a field breaks its rule");
  }
  if (auto why = Authenticate(nick, *form.Find("pw"), address)) {
    return Refuse("no", "save-stats: " + *why);
  }
  std::lock_guard lock(mutex);
  RememberLogin(address, nick);
  Transaction tx(db);
  int64_t oldKon = 0, oldSessions = 0, openCycles = 0, cycleKon = 0;
  {
    Statement q(db.handle(),
                "SELECT kon, sessions, open_cycles, cycle_kon FROM game_stats WHERE nick = ? AND "
                "game = ?");
    q.Bind(1, nick).Bind(2, game);
    if (q.Step()) {
      oldKon = q.Int(0);
      oldSessions = q.Int(1);
      openCycles = q.Int(2);
      cycleKon = q.Int(3);
    }
  }
  // Rounds and cycles played only grow; a completed cycle (one more cycle, twenty more rounds
  // since the last one) opens one entry of the account list, and with it one reward.
  if (*kon < oldKon || *sessions < oldSessions) {
    return Refuse("no", "save-stats refused: rounds or cycles would go down");
  }
  if (*sessions == oldSessions + 1 && *kon >= cycleKon + kCycleRounds) {
    openCycles = 1;
    cycleKon = *kon;
  }
  Statement q(db.handle(),
              "INSERT INTO game_stats(nick, game, kon, best, rating, sessions, konl, score, r1, "
              "r2, open_cycles, cycle_kon) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
              "ON CONFLICT(nick, game) DO UPDATE SET kon = excluded.kon, best = excluded.best, "
              "rating = excluded.rating, sessions = excluded.sessions, konl = excluded.konl, "
              "score = excluded.score, r1 = excluded.r1, r2 = excluded.r2, "
              "open_cycles = excluded.open_cycles, cycle_kon = excluded.cycle_kon");
  q.Bind(1, nick).Bind(2, game).Bind(3, *kon).Bind(4, *best).Bind(5, *rating).Bind(6, *sessions);
  q.Bind(7, *konl)
      .Bind(8, *score)
      .Bind(9, *r1)
      .Bind(10, r2)
      .Bind(11, openCycles)
      .Bind(12, cycleKon);
  if (!q.Run() || !tx.Commit()) return Refuse("no", "save-stats failed: store");
  return Ok("ok", "save-stats ok");
}

Reply Club::Impl::TopRating(const std::string& game) {
  std::lock_guard lock(mutex);
  Statement q(db.handle(),
              "SELECT m.nick, m.city, m.country1, m.country2, m.sex, s.rating FROM game_stats s "
              "JOIN members m ON m.nick = s.nick WHERE s.game = ? AND s.kon > 0 "
              "ORDER BY s.rating DESC, m.nick LIMIT 10");
  q.Bind(1, game);
  std::string body;
  int place = 0;
  while (q.Step()) {
    body += '$';
    body += std::to_string(++place);
    for (int column = 0; column < 5; ++column) (body += ' ') += q.Text(column);
    (body += ' ') += FormatRating(q.Real(5));
    body += '*';
  }
  return Ok(body, "top-rating");
}

Reply Club::Impl::PlaceByRating(const Form& form, const std::string& game) {
  auto rating = ParseRating(*form.Find(game + "rating"));
  if (!rating) return Refuse("no", "place-by-rating refused: bad rating");
  std::lock_guard lock(mutex);
  // The asking member stands first among those with an equal rating.
  Statement q(db.handle(),
              "SELECT COUNT(*) FROM game_stats WHERE game = ? AND kon > 0 AND rating > ?");
  q.Bind(1, game).Bind(2, *rating + 1e-9);
  int64_t strictlyAbove = q.Step() ? q.Int(0) : 0;
  return Ok(Section("", strictlyAbove + 1), "place-by-rating");
}

Reply Club::Impl::SaveBalance(const Form& form, const std::string& address) {
  const std::string* nick = form.Find("nick");
  const std::string* amountText = form.Find("R04");
  if (!nick || !amountText) return Refuse("no", "save-balance refused: no nick or amount");
  auto amount = ParseAmount(*amountText);
  if (!amount) return Refuse("no", "save-balance refused: amount is not a number of nine digits");
  if (*amount == 0) return Refuse("no", "save-balance refused: amount zero");
  std::lock_guard lock(mutex);
  auto loggedIn = LoggedIn(address);
  if (loggedIn.empty()) {
    return Refuse("no", "save-balance refused: no member proved a password from this address");
  }
  int64_t now = Now();
  bool toLoggedIn = std::find(loggedIn.begin(), loggedIn.end(), *nick) != loggedIn.end();
  if (!toLoggedIn) {
    if (*amount < 0) return Refuse("no", "save-balance refused: debit of another member");
    // The sender must be clear: one member behind this address.
    if (loggedIn.size() != 1) {
      return Refuse("no", "save-balance refused: several members logged in from this address");
    }
    const std::string* member = &loggedIn.front();
    // A credit to another member is a transfer from the member of this address.
    auto senderBalance = Balance(*member);
    if (!MemberExists(*nick)) return Refuse("no", "save-balance refused: no such member");
    if (!senderBalance || *senderBalance < *amount) {
      return Refuse("no", "save-balance refused: sender's balance is short");
    }
    Transaction tx(db);
    Statement take(db.handle(), "UPDATE members SET balance = balance - ? WHERE nick = ?");
    take.Bind(1, *amount).Bind(2, *member);
    Statement give(db.handle(), "UPDATE members SET balance = balance + ? WHERE nick = ?");
    give.Bind(1, *amount).Bind(2, *nick);
    if (!take.Run() || !give.Run() || !Ledger("transfer", *member, *nick, *amount) ||
        !tx.Commit()) {
      return Refuse("no", "save-balance failed: store");
    }
    if (debits.size() > 50000) debits.clear();  // unanswered halves of old transfers
    auto& pending = debits[address];
    std::erase_if(pending, [&](const PendingDebit& d) { return now - d.at > kTransferWindow; });
    if (pending.size() < 16) pending.push_back({*member, *amount, now});
    return Ok("ok", "save-balance: transfer done");
  }
  const std::string* member = nick;  // one of the members logged in here
  if (*amount < 0) {
    // The debit half of a transfer already made.
    auto it = debits.find(address);
    if (it != debits.end()) {
      auto& pending = it->second;
      auto match = std::find_if(pending.begin(), pending.end(), [&](const PendingDebit& d) {
        return d.nick == *member && d.amount == -*amount && now - d.at <= kTransferWindow;
      });
      if (match != pending.end()) {
        pending.erase(match);
        if (pending.empty()) debits.erase(it);
        return Ok("ok", "save-balance: debit of a transfer already done");
      }
    }
    return Refuse("no", "save-balance refused: debit without a transfer");
  }
  auto reward = rewards.find(*member);
  if (reward == rewards.end() || now - reward->second.at > kHour ||
      reward->second.amount != *amount) {
    return Refuse("no", "save-balance refused: credit to oneself without a reward due");
  }
  Transaction tx(db);
  Statement give(db.handle(), "UPDATE members SET balance = balance + ? WHERE nick = ?");
  give.Bind(1, *amount).Bind(2, *member);
  if (!give.Run() || !Ledger("reward", "", *member, *amount) || !tx.Commit()) {
    return Refuse("no", "save-balance failed: store");
  }
  rewards.erase(reward);
  return Ok("ok", "save-balance: reward credited");
}

Reply Club::Impl::ReadInfo(const Form& form) {
  const std::string* nick = form.Find("nick");
  if (!nick) return Refuse("no", "read-info refused: no nick");
  std::lock_guard lock(mutex);
  Statement q(db.handle(), "SELECT info FROM members WHERE nick = ?");
  q.Bind(1, *nick);
  if (!q.Step()) return Refuse("no", "read-info: no such member");
  return Ok(Section("$", q.Text(0)), "read-info");
}

Reply Club::Impl::SaveInfo(const Form& form, const std::string& address) {
  const std::string* nick = form.Find("nick");
  if (!nick) return Refuse("no", "save-info refused: no nick");
  std::string info;
  for (size_t i = 0; i < kInfoFields.size(); ++i) {
    const std::string* value = form.Find(kInfoFields[i].formName);
    if (!value)
      return Refuse("no", std::string("save-info refused: no ") + kInfoFields[i].formName);
    if (!IsInfoText(*value, kInfoFields[i].maxLength)) {
      return Refuse("no", std::string("save-info refused: bad ") + kInfoFields[i].formName);
    }
    if (i > 0) info += '~';
    info += *value;
  }
  std::lock_guard lock(mutex);
  if (!IsLoggedIn(address, *nick)) {
    return Refuse("no", "save-info refused: not the member who proved a password here");
  }
  Statement q(db.handle(), "UPDATE members SET info = ? WHERE nick = ?");
  q.Bind(1, info).Bind(2, *nick);
  if (!q.Run()) return Refuse("no", "save-info failed: store");
  return Ok("ok", "save-info ok");
}

// ---------------------------------------------------------------------------------------------
// Records service

std::string Club::Impl::RecordRows(Statement& q) {
  std::string body;
  while (q.Step()) {
    body += '$';
    body += std::to_string(q.Int(0));
    (body += ' ') += std::to_string(q.Int(1));
    (body += ' ') += std::to_string(q.Int(2));
    for (int column = 3; column <= 9; ++column) (body += ' ') += q.Text(column);
    body += '*';
  }
  return body;
}

constexpr const char* kPlaceOf =
    "(SELECT COUNT(*) FROM records o WHERE o.gid = r.gid AND (o.score > r.score OR "
    "(o.score = r.score AND o.rid < r.rid))) + 1";

Reply Club::Impl::Records(const Form& form, const std::string& address) {
  if (const std::string* rgid = form.Find("rgid")) {
    auto gid = ParseCount(*rgid);
    if (!gid) return Refuse("no", "record-count refused: bad list");
    std::lock_guard lock(mutex);
    Statement q(db.handle(), "SELECT COUNT(*) FROM records WHERE gid = ?");
    q.Bind(1, *gid);
    return Ok(Section("", q.Step() ? q.Int(0) : int64_t{0}), "record-count");
  }
  const std::string* gidText = form.Find("gid");
  auto gid = gidText ? ParseCount(*gidText) : std::nullopt;
  if (!gid) return BadRequest("records: unknown request refused");
  if (form.Has("score")) return SaveRecord(form, *gid, address);
  std::lock_guard lock(mutex);
  if (const std::string* nick = form.Find("nick")) {
    const std::string* city = form.Find("city");
    Statement q(db.handle(), std::string("SELECT ") + kPlaceOf +
                                 ", rid, score, nick, country, city, r07, r08, r09, r10 FROM "
                                 "records r WHERE gid = ? AND nick = ? AND city = ? "
                                 "ORDER BY score DESC, rid LIMIT 10");
    q.Bind(1, *gid).Bind(2, *nick).Bind(3, city ? std::string_view(*city) : "");
    return Ok(RecordRows(q), "find-records");
  }
  Statement q(db.handle(),
              "SELECT ROW_NUMBER() OVER (ORDER BY score DESC, rid), rid, score, nick, country, "
              "city, r07, r08, r09, r10 FROM records WHERE gid = ? ORDER BY score DESC, rid "
              "LIMIT 10");
  q.Bind(1, *gid);
  return Ok(RecordRows(q), "read-records");
}

Reply Club::Impl::SaveRecord(const Form& form, int64_t gid, const std::string& address) {
  constexpr int64_t kWindowsList = 62, kAndroidList = 162, kAccountList = 362;
  if (gid != kWindowsList && gid != kAndroidList && gid != kAccountList) {
    return Refuse("no", "save-record refused: not a list of this club");
  }
  for (const char* name : {"nick", "city", "country", "score", "R7", "R8", "R9", "R10"}) {
    if (!form.Has(name)) return Refuse("no", std::string("save-record refused: no ") + name);
  }
  const std::string& nick = *form.Find("nick");
  std::string r10 = *form.Find("R10");
  if (!r10.empty() && r10.back() == '*') r10.pop_back();  // the form's closing "*"
  auto score = ParseAmount(*form.Find("score"));
  bool nickOk = gid == kAccountList ? IsAccountNick(nick) : IsWorldNick(nick);
  if (!nickOk || !IsCity(*form.Find("city")) || !IsToken(*form.Find("country"), 20) || !score ||
      !IsSex(*form.Find("R7")) || !IsToken(*form.Find("R8"), 10) ||
      !IsToken(*form.Find("R9"), 15) || !IsToken(r10, 15)) {
    return Refuse("no", "save-record refused: a field breaks its rule");
  }
  std::lock_guard lock(mutex);
  Transaction tx(db);
  if (gid == kAccountList) {
    // The account list takes one entry per completed rated cycle of the member of this address.
    if (!IsLoggedIn(address, nick)) {
      return Refuse("no", "save-record refused: account list entry not by its member");
    }
    Statement use(db.handle(),
                  "UPDATE game_stats SET open_cycles = open_cycles - 1 WHERE nick = ? AND "
                  "open_cycles > 0 AND rowid = (SELECT rowid FROM game_stats WHERE nick = ? AND "
                  "open_cycles > 0 LIMIT 1)");
    use.Bind(1, nick).Bind(2, nick);
    if (!use.Run() || db.Changes() != 1) {
      return Refuse("no", "save-record refused: no completed cycle waits for its entry");
    }
  }
  Statement insert(db.handle(),
                   "INSERT INTO records(gid, score, nick, country, city, r07, r08, r09, r10, at) "
                   "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  insert.Bind(1, gid).Bind(2, *score).Bind(3, nick).Bind(4, *form.Find("country"));
  insert.Bind(5, *form.Find("city")).Bind(6, *form.Find("R7")).Bind(7, *form.Find("R8"));
  insert.Bind(8, *form.Find("R9")).Bind(9, r10).Bind(10, Now());
  if (!insert.Run()) return Refuse("no", "save-record failed: store");
  int64_t rid = sqlite3_last_insert_rowid(db.handle());
  Statement place(db.handle(), std::string("SELECT ") + kPlaceOf + " FROM records r WHERE rid = ?");
  place.Bind(1, rid);
  int64_t p = place.Step() ? place.Int(0) : -1;
  if (!tx.Commit()) return Refuse("no", "save-record failed: store");
  if (gid == kAccountList) {
    int64_t reward = p == 1 ? 25 : (p >= 2 && p <= 10 ? 10 : 0);
    if (reward > 0) rewards[nick] = {reward, Now()};
  }
  return Ok(Section("", p), "save-record ok");
}

// ---------------------------------------------------------------------------------------------
// Statistics service (called with the store lock held)

Reply Club::Impl::Stats(const Form& form) {
  const std::string* gidText = form.Find("gid");
  auto gid = gidText ? ParseCount(*gidText) : std::nullopt;
  if (!gid) return BadRequest("stats: unknown request refused");
  auto ensure = [&] {
    Statement q(db.handle(), "INSERT OR IGNORE INTO stats(gid) VALUES(?)");
    q.Bind(1, *gid);
    return q.Run();
  };
  auto flag = [&](const char* name) -> std::optional<int64_t> {
    const std::string* text = form.Find(name);
    auto value = text ? ParseCount(*text) : std::nullopt;
    if (!value || *value > 1) return std::nullopt;
    return value;
  };
  if (form.Has("stat1")) {
    auto a = flag("stat1"), b = flag("stat2");
    if (!a || !b) return Refuse("$no#", "save-stats12 refused: counts are 0 or 1");
    Statement q(db.handle(), "UPDATE stats SET stat1 = stat1 + ?, stat2 = stat2 + ? WHERE gid = ?");
    q.Bind(1, *a).Bind(2, *b).Bind(3, *gid);
    if (!ensure() || !q.Run()) return Refuse("$no#", "save-stats12 failed: store");
    return Ok("$ok#", "save-stats12 ok");
  }
  if (form.Has("stat3")) {
    auto a = flag("stat3");
    const std::string* who = form.Find("stat4");
    if (!a || !who || !IsWorldNick(*who)) return Refuse("$no#", "save-stats34 refused: bad field");
    Statement q(db.handle(), "UPDATE stats SET stat3 = stat3 + ?, stat4 = ? WHERE gid = ?");
    q.Bind(1, *a).Bind(2, *who).Bind(3, *gid);
    if (!ensure() || !q.Run()) return Refuse("$no#", "save-stats34 failed: store");
    return Ok("$ok#", "save-stats34 ok");
  }
  if (form.Has("R1")) {
    std::array<int64_t, 12> counts{};
    for (int i = 0; i < 12; ++i) {
      const std::string* text = form.Find("R" + std::to_string(i + 1));
      auto value = text ? ParseCount(*text) : std::nullopt;
      if (!value) return Refuse("$no#", "report-game refused: counts are whole numbers");
      counts[static_cast<size_t>(i)] = *value;
    }
    std::string sql = "UPDATE stats SET ";
    for (int i = 1; i <= 12; ++i) {
      sql += "x" + std::to_string(i) + " = MIN(x" + std::to_string(i) + " + ?" + std::to_string(i) +
             ", 999999999999999)" + (i < 12 ? ", " : " ");
    }
    sql += "WHERE gid = ?13";
    Statement q(db.handle(), sql);
    for (int i = 0; i < 12; ++i) q.Bind(i + 1, counts[static_cast<size_t>(i)]);
    q.Bind(13, *gid);
    if (!ensure() || !q.Run()) return Refuse("$no#", "report-game failed: store");
    return Ok("$ok#", "report-game ok");
  }
  Statement q(db.handle(),
              "SELECT stat1, stat2, stat3, stat4, x1, x2, x3, x4, x5, x6, x7, x8, x9, x10, x11, "
              "x12, staty, statz FROM stats WHERE gid = ?");
  q.Bind(1, *gid);
  if (!q.Step()) return Ok("$0 0 0 # 0 0 0 0 0 0 0 0 0 0 0 0 0 #*", "read-stats (none yet)");
  std::string body = "$";
  for (int column = 0; column < 18; ++column) {
    body += (column == 3 || column == 17) ? q.Text(column) : std::to_string(q.Int(column));
    body += column < 17 ? " " : "*";
  }
  return Ok(body, "read-stats");
}

// ---------------------------------------------------------------------------------------------
// Tournament lobby

std::string Club::Impl::TableRecord(int table) {
  const auto& seats4 = seats[static_cast<size_t>(table - 1)];
  bool anyFree =
      std::any_of(seats4.begin(), seats4.end(), [](const Seat& s) { return s.nick == "X"; });
  bool running = !options.tourHost.empty();
  std::string body = Section("", table, running ? options.tourHost : std::string("0.0.0.0"),
                             running ? options.tourBasePort + table : 0,
                             std::string_view(anyFree ? "Y" : "N"), 0, std::string_view("#"));
  for (const Seat& s : seats4) {
    (body += ' ') += Tokens(s.nick, s.score, s.kon, s.rating, s.country, s.city, s.sex, s.ip);
  }
  return body + "*";
}

Reply Club::Impl::Tour(const Form& form, const std::string& address) {
  if (form.Has("serverinforead")) {
    bool running = !options.tourHost.empty();
    return Ok(Section("$", std::string_view(running ? "Y" : "X"), options.tourWelcome),
              "tour-info");
  }
  if (form.Has("readtable410")) {
    std::lock_guard lock(mutex);
    std::string body;
    for (int table = 10; table >= 1; --table) body += TableRecord(table);
    return Ok(body, "tour-tables");
  }
  for (const auto& field : form.Fields()) {
    const std::string& name = field.name;
    if (StartsWith(name, "client4on") && name.size() == 10 && name[9] >= '1' && name[9] <= '4') {
      return SeatChange(form, name[9] - '0', address);
    }
    if (StartsWith(name, "readclient") && name.size() == 11 && name[10] >= '1' && name[10] <= '4') {
      const std::string* numText = form.Find("num");
      auto table = numText ? ParseCount(*numText) : std::nullopt;
      if (!table || *table < 1 || *table > 10) return Refuse("no", "tour-seat refused: bad table");
      std::lock_guard lock(mutex);
      const Seat& s = seats[static_cast<size_t>(*table - 1)][static_cast<size_t>(name[10] - '1')];
      return Ok(Section("$", s.nick, s.score, s.kon, s.rating, s.country, s.city, s.sex, s.ip),
                "tour-seat");
    }
    if (StartsWith(name, "readrating")) {
      const std::string* nick = form.Find("nick");
      if (!nick) return Refuse("no", "tour-standing refused: no nick");
      std::lock_guard lock(mutex);
      Statement q(db.handle(), "SELECT score, kon, rating FROM tour_players WHERE nick = ?");
      q.Bind(1, *nick);
      if (!q.Step()) return Ok("$0 0 0$", "tour-standing (none yet)");
      return Ok(Section("$", q.Int(0), q.Int(1), q.Int(2)), "tour-standing");
    }
    if ((StartsWith(name, "top10") || StartsWith(name, "place")) && name.size() > 5) {
      bool top = StartsWith(name, "top10");
      char kind = name[5];
      const char* column = kind == 's'   ? "score"
                           : kind == 'r' ? "rating"
                           : kind == 'k' ? "kon"
                                         : nullptr;
      if (!column) return Refuse("no", "tour-top refused: bad kind");
      std::lock_guard lock(mutex);
      if (top) {
        Statement q(db.handle(), std::string("SELECT nick, city, country, sex, ") + column +
                                     " FROM tour_players ORDER BY " + column +
                                     " DESC, nick LIMIT 10");
        std::string body;
        int place = 0;
        while (q.Step()) {
          body += Section("*", ++place, q.Text(0), q.Text(1), q.Text(2), q.Text(3), q.Int(4));
        }
        return Ok(body, "tour-top");
      }
      const char* valueField = kind == 's' ? "score1" : kind == 'r' ? "rating1" : "kon1";
      const std::string* valueText = form.Find(valueField);
      auto value = valueText ? ParseAmount(*valueText) : std::nullopt;
      if (!value) return Refuse("no", "tour-place refused: bad value");
      Statement q(db.handle(),
                  std::string("SELECT COUNT(*) FROM tour_players WHERE ") + column + " > ?");
      q.Bind(1, *value);
      return Ok(Section("", (q.Step() ? q.Int(0) : int64_t{0}) + 1), "tour-place");
    }
  }
  return BadRequest("tour: unknown request refused");
}

Reply Club::Impl::SeatChange(const Form& form, int seat, const std::string& address) {
  const std::string digit = std::to_string(seat);
  const std::string* numText = form.Find("num");
  const std::string* canText = form.Find("can");
  int64_t tableNumber = 0, modeNumber = -1;
  if (auto v = numText ? ParseCount(*numText) : std::nullopt) tableNumber = *v;
  if (auto v = canText ? ParseCount(*canText) : std::nullopt) modeNumber = *v;
  if (tableNumber < 1 || tableNumber > 10 || modeNumber < 0 || modeNumber > 2) {
    return Refuse("no", "seat-change refused: bad table or mode");
  }
  const int64_t* table = &tableNumber;
  const int64_t* mode = &modeNumber;
  std::lock_guard lock(mutex);
  auto& row = seats[static_cast<size_t>(*table - 1)];
  Seat& target = row[static_cast<size_t>(seat - 1)];
  int64_t now = Now();
  if (*mode == 1) {
    const std::string* nick = form.Find("nick" + digit);
    const std::string* country = form.Find("country" + digit);
    const std::string* city = form.Find("city" + digit);
    const std::string* sex = form.Find("sex" + digit);
    if (!nick || !country || !city || !sex || !IsToken(*country, 20) || !IsCity(*city) ||
        !IsSex(*sex)) {
      return Refuse("no", "seat-change refused: a field breaks its rule");
    }
    if (!IsLoggedIn(address, *nick)) {
      return Refuse("no", "seat-change refused: not the member who proved a password here");
    }
    if (target.nick != "X") return Refuse("is", "seat-change: seat taken");
    if (seat > 1 && row[static_cast<size_t>(seat - 2)].nick == "X") {
      return Refuse("no", "seat-change refused: the seat before is free");
    }
    for (const auto& r : seats) {
      for (const auto& s : r) {
        if (s.nick == *nick) return Refuse("no", "seat-change refused: member sits elsewhere");
      }
    }
    Seat taken;
    taken.nick = *nick;
    {
      Statement q(db.handle(), "SELECT score, kon, rating FROM tour_players WHERE nick = ?");
      q.Bind(1, *nick);
      if (q.Step()) {
        taken.score = q.Int(0);
        taken.kon = q.Int(1);
        taken.rating = q.Int(2);
      }
    }
    taken.country = *country;
    taken.city = *city;
    taken.sex = *sex;
    taken.ip = IsAddress(address) ? address : "X";
    taken.takenFrom = address;
    target = taken;
    return Ok("ok", "seat-change: seat taken");
  }
  if (target.nick == "X") return Ok("ok", "seat-change: seat already free");
  bool own = target.takenFrom == address;
  bool clearingBehind = false;
  if (*mode == 0) {
    for (int lower = 1; lower < seat; ++lower) {
      if (row[static_cast<size_t>(lower - 1)].takenFrom == address) clearingBehind = true;
    }
    const Leave& left = lastLeave[static_cast<size_t>(*table - 1)];
    if (left.address == address && left.seat < seat && now - left.at <= kSeatClearWindow) {
      clearingBehind = true;
    }
  }
  if (!own && !clearingBehind) return Refuse("no", "seat-change refused: not this caller's seat");
  target = Seat{};
  lastLeave[static_cast<size_t>(*table - 1)] = {address, seat, now};
  return Ok("ok", *mode == 2 ? "seat-change: seat left" : "seat-change: seat cleared");
}

// ---------------------------------------------------------------------------------------------
// Photos, the treasurer, tests

Reply Club::UploadPhoto(std::string_view nick, std::string_view password, std::string_view jpeg,
                        const std::string& address) {
  if (jpeg.size() > kMaxPhotoBytes) return Refuse("no", "photo refused: too large");
  auto size = ReadJpegSize(jpeg);
  if (!size || size->width != 200 || size->height != 250) {
    return Refuse("no", "photo refused: not a 200x250 JPEG picture");
  }
  if (auto why = impl_->Authenticate(nick, password, address)) {
    return Refuse("no", "photo refused: " + *why);
  }
  std::lock_guard lock(impl_->mutex);
  impl_->RememberLogin(address, std::string(nick));
  Statement q(impl_->db.handle(),
              "INSERT INTO photos(nick, jpeg, at) VALUES(?, ?, ?) ON CONFLICT(nick) DO UPDATE SET "
              "jpeg = excluded.jpeg, at = excluded.at");
  q.Bind(1, nick).BindBlob(2, jpeg).Bind(3, impl_->Now());
  if (!q.Run()) return Refuse("no", "photo failed: store");
  return Ok("ok", "photo stored");
}

std::optional<std::string> Club::Photo(std::string_view nick) {
  std::lock_guard lock(impl_->mutex);
  Statement q(impl_->db.handle(), "SELECT jpeg FROM photos WHERE nick = ?");
  q.Bind(1, nick);
  if (!q.Step()) return std::nullopt;
  return q.Blob(0);
}

bool Club::Credit(std::string_view nick, int64_t amount, std::string* error) {
  if (amount <= 0 || amount > 999999999) {
    if (error) *error = "the amount must be above zero and at most nine digits";
    return false;
  }
  std::lock_guard lock(impl_->mutex);
  Transaction tx(impl_->db);
  Statement q(impl_->db.handle(), "UPDATE members SET balance = balance + ? WHERE nick = ?");
  q.Bind(1, amount).Bind(2, nick);
  if (!q.Run() || impl_->db.Changes() != 1) {
    if (error) *error = "no such member";
    return false;
  }
  if (!impl_->Ledger("top-up", "", nick, amount) || !tx.Commit()) {
    if (error) *error = "cannot write the store";
    return false;
  }
  return true;
}

int64_t Club::TotalBalance() {
  std::lock_guard lock(impl_->mutex);
  Statement q(impl_->db.handle(), "SELECT COALESCE(SUM(balance), 0) FROM members");
  return q.Step() ? q.Int(0) : 0;
}

}  // namespace meldora::server
