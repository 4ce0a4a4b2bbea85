/*
 * Answers the club's form-encoded requests. Each body is parsed into a form and dispatched by
 * service (account, records, statistics, tournament), then by which fields the form holds; replies
 * are "$"-delimited text plus a log line. Members, balances, lists and counters live in a Store,
 * reached through connections from Acquire, statements and transactions. Only the ten tournament
 * tables and each table's last leave live in memory, under tourMutex, always taken after a store
 * connection. Authenticate rate-limits by address, runs at most two slow hashes at once and caches
 * verified passwords. A success is recorded by RememberLogin; balance changes, info saves,
 * account-list entries and seat taking then rely on that record rather than a password.
 */
#include "club.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <semaphore>
#include <vector>

#include "form.h"
#include "store.h"

namespace meldora::server {
namespace {

// How long a proven login counts for an address, and how long an unclaimed reward waits.
constexpr int64_t kHour = 3600;
// Also the age after which the sweep deletes unanswered debit halves.
constexpr int64_t kTransferWindow = 600;  // a debit answering a transfer comes within ten minutes
// How long an address may go on clearing seats above the one it last left at a table.
constexpr int64_t kSeatClearWindow = 60;
// Rounds a completed cycle must add beyond the round count of the last completed cycle (see
// SaveGameStats).
constexpr int kCycleRounds = 20;
// Uploads above this size are refused before the picture is even read.
constexpr size_t kMaxPhotoBytes = 256 * 1024;
// Longer passwords fail in CheckPassword before any store read or hash.
constexpr size_t kMaxPasswordBytes = 64;
constexpr int kMaxFailures = 20;         // failed password checks from one address ...
constexpr int64_t kFailureWindow = 600;  // ... within ten minutes, then it waits

// Fields of the personal information in the order of the save form and of the reply.
struct InfoField {
  // Both the form field's name and, in this order, the position of its value in the stored info
  // text.
  const char* formName;
  size_t maxLength;
};
// A member's info is stored as these fourteen values joined with '~'. SaveInfo checks each against
// its maxLength; ReadInfo returns the joined text unchanged.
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

// One overload per part type Tokens accepts: text as is, either integer width through to_string.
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
  // The fold visits the parts left to right and puts a blank before every part but the first:
  // Tokens("a", 5, "b") gives "a 5 b".
  std::string out;
  bool first = true;
  ((first ? void(first = false) : void(out += ' '), AppendPart(out, parts)), ...);
  return out;
}

// "$", the tokens, then `close`: one section or one record of a reply.
template <typename... Parts>
std::string Section(std::string_view close, const Parts&... parts) {
  // Section("$", 7) gives "$7$"; Section("", 7) gives "$7", the form of single-number replies such
  // as the member count.
  std::string out = "$";
  out += Tokens(parts...);
  out.append(close.data(), close.size());
  return out;
}

// Ok and Refuse both answer HTTP 200; a refusal differs only in its body ("no", "is", "$no#") and
// log, so clients read the outcome from the body.
Reply Ok(std::string body, std::string log) {
  return {200, std::move(body), std::move(log)};
}
Reply Refuse(std::string body, std::string log) {
  return {200, std::move(body), std::move(log)};
}
// The only 400 reply, for a form that cannot be parsed or routed.
Reply BadRequest(std::string log) {
  return {400, "no", std::move(log)};
}

// Exactly five characters: a digit 1 to 6, a dash, three digits. "1-001" passes; "7-001" and
// "1-01" fail.
bool IsCountryCode(std::string_view text) {
  return text.size() == 5 && text[0] >= '1' && text[0] <= '6' && text[1] == '-' &&
         std::all_of(text.begin() + 2, text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One to ten characters, each a digit, '.', '/' or '-', in any order.
bool IsDate(std::string_view text) {
  if (text.empty() || text.size() > 10) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '/' || c == '-';
  });
}

bool IsSex(std::string_view text) {
  return text == "M" || text == "W";
}

// Up to 45 hex digits, dots and colons; SeatChange uses it to decide whether a seat shows the
// caller's address or "X".
bool IsAddress(std::string_view text) {
  if (text.empty() || text.size() > 45) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == '.' ||
           c == ':';
  });
}

// The game's field prefix of a per-game statistics field ("crdtavlo4" of "crdtavlo4kon").
std::optional<std::string> GamePrefix(const Form& form, std::string_view suffix) {
  // The first field, in form order, whose name ends in `suffix` wins. Its prefix must be 1 to 16
  // lowercase letters or digits and must not contain "label". "crdtavlo4kon" with suffix "kon"
  // yields "crdtavlo4".
  for (const auto& field : form.Fields()) {
    const std::string& name = field.name;
    // The first test rules out an empty prefix (a field named exactly `suffix`); the second caps
    // the prefix at 16 characters.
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

// The defaults are a free seat: nick "X" is the free marker every lobby check tests, and Seat{}
// frees a seat.
struct Seat {
  std::string nick = "X";
  int64_t score = 0, kon = 0, rating = 0;
  std::string country = "X", city = "X", sex = "M", ip = "X";
  std::string takenFrom;  // the address that took the seat
};

// The last seat cleared or left at one table, by which address and when.
struct Leave {
  std::string address;
  int seat = 0;
  int64_t at = 0;
};

}  // namespace

struct Club::Impl {
  ClubOptions options;
  // Everything about members lives in the store, never in this process between requests, so
  // that several processes can serve one club.
  std::unique_ptr<Store> store;

  // The tournament tables are the one thing held in memory: they belong to the process that
  // serves the lobby (one process per club behind a load balancer; docs/server.md).
  std::mutex tourMutex;
  // Ten tables of four seats: table n at index n−1, seat s at index s−1.
  std::array<std::array<Seat, 4>, 10> seats{};
  // One entry per table, overwritten by each clearing or leave there.
  std::array<Leave, 10> lastLeave{};

  // Password checks: the slow hash runs at most twice at a time (each may take 64 MiB), and a
  // password once verified is remembered as a keyed digest of the stored hash it matched, so
  // that repeated logins stay cheap. Only a cache: the stored hash is read on every check.
  std::counting_semaphore<2> hashSlots{2};
  std::mutex cacheMutex;
  // Filled with random bytes in Open, so the cached digests differ in every process and are of no
  // use outside it.
  std::array<unsigned char, crypto_generichash_KEYBYTES> cacheKey{};
  // Nick to (keyed digest of nick and password, stored hash it matched). A hit needs both to
  // match, so a changed stored hash disowns the entry.
  std::map<std::string, std::pair<std::array<unsigned char, 32>, std::string>> verified;
  // Counts RememberLogin calls in this process; every 1024th one runs the global sweep.
  std::atomic<unsigned> loginsSinceSweep{0};

  // options.clock, when set, replaces the wall clock, so every window here (failures, logins,
  // transfers, rewards) follows it.
  int64_t Now() const {
    return options.clock ? options.clock() : static_cast<int64_t>(time(nullptr));
  }

  // A keyed digest of the nick and the password. The NUL between them keeps ("ab", "c") and ("a",
  // "bc") apart, and the joined copy is wiped once hashed.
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
    // Zero option values fall back to libsodium's interactive limits.
    unsigned long long ops = options.hashOps ? options.hashOps : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    size_t mem = options.hashMemory ? options.hashMemory : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    // Holds one of the two hash slots for the call, the same slots the verify in CheckPassword
    // takes.
    hashSlots.acquire();
    int rc = crypto_pwhash_str(out, password.data(), password.size(), ops, mem);
    hashSlots.release();
    if (rc != 0) return std::nullopt;
    return std::string(out);
  }

  // True when the password is the member's. No store connection is held during the hash.
  bool CheckPassword(std::string_view nick, std::string_view password) {
    // Order of work: bad lengths fail at once, then the stored hash is read, then the cache is
    // tried. Only a miss runs the slow verify, with the connection already returned.
    if (password.empty() || password.size() > kMaxPasswordBytes) return false;
    std::string stored;
    {
      auto db = store->Acquire();
      Statement q(*db, "SELECT pwhash FROM members WHERE nick = ?");
      q.Bind(1, nick);
      // An unknown nick fails without any hash.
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
      // Cleared whole once it holds more than 100000 nicks, which bounds its size; later logins
      // simply verify again.
      if (verified.size() > 100000) verified.clear();
      verified[std::string(nick)] = {digest, stored};
    }
    return ok;
  }

  // Checks a password, refusing without a try after too many failures from one address (each
  // failure costs a slow hash). Nothing on success, else the reason for the log. The failures
  // are counted in the store, so every process of the club sees them.
  std::optional<std::string> Authenticate(std::string_view nick, std::string_view password,
                                          const std::string& address) {
    // Failures count only while their window, starting at first_at, is under ten minutes old.
    // After 20 failures, tries are refused without a hash until first_at is over 600 s old.
    int64_t now = Now();
    {
      auto db = store->Acquire();
      Statement q(*db, "SELECT failed FROM login_failures WHERE address = ? AND first_at >= ?");
      q.Bind(1, address).Bind(2, now - kFailureWindow);
      if (q.Step() && q.Int(0) >= kMaxFailures) return "too many failed logins from this address";
    }
    if (CheckPassword(nick, password)) return std::nullopt;
    auto db = store->Acquire();
    // The upsert starts the count again at 1 with a new first_at when the stored window has run
    // out, else adds one. Failures at t=0 and t=700 leave failed=1, first_at=700; a success does
    // not reset it.
    Statement q(*db,
                "INSERT INTO login_failures(address, failed, first_at) VALUES(?, 1, ?) "
                "ON CONFLICT(address) DO UPDATE SET "
                "failed = CASE WHEN login_failures.first_at < ? THEN 1 "
                "ELSE login_failures.failed + 1 END, "
                "first_at = CASE WHEN login_failures.first_at < ? THEN excluded.first_at "
                "ELSE login_failures.first_at END");
    q.Bind(1, address).Bind(2, now).Bind(3, now - kFailureWindow).Bind(4, now - kFailureWindow);
    q.Run();
    return "wrong nick or password";
  }

  // Remembers who proved their password from this address (at most 32 members an address).
  void RememberLogin(Connection& db, const std::string& address, const std::string& nick) {
    // Upserts the time for (address, nick), then trims this address: rows over an hour old go, and
    // of the rest only the 32 newest nicks stay, ties ordered by nick.
    int64_t now = Now();
    Statement q(db,
                "INSERT INTO logins(address, nick, at) VALUES(?, ?, ?) "
                "ON CONFLICT(address, nick) DO UPDATE SET at = excluded.at");
    q.Bind(1, address).Bind(2, nick).Bind(3, now);
    q.Run();
    Statement trim(db,
                   "DELETE FROM logins WHERE address = ? AND (at < ? OR nick NOT IN "
                   "(SELECT nick FROM logins WHERE address = ? ORDER BY at DESC, nick LIMIT 32))");
    trim.Bind(1, address).Bind(2, now - kHour).Bind(3, address);
    trim.Run();
    // Now and then, what has run out everywhere goes.
    if (loginsSinceSweep.fetch_add(1) % 1024 == 1023) {
      struct Sweep {
        const char* sql;
        int64_t age;
      };
      // Runs on the 1024th, 2048th, … call in this process, as fetch_add returns the count before
      // adding. Each statement deletes rows of every address older than its own window.
      for (const Sweep& sweep :
           {Sweep{"DELETE FROM logins WHERE at < ?", kHour},
            Sweep{"DELETE FROM login_failures WHERE first_at < ?", kFailureWindow},
            Sweep{"DELETE FROM pending_debits WHERE at < ?", kTransferWindow},
            Sweep{"DELETE FROM pending_rewards WHERE at < ?", kHour}}) {
        Statement old(db, sweep.sql);
        old.Bind(1, now - sweep.age);
        old.Run();
      }
    }
  }

  // The members who proved their password from this address within the hour (several behind
  // one shared address).
  std::vector<std::string> LoggedIn(Connection& db, const std::string& address) {
    // Oldest first; SaveBalance relies only on the list's size and membership, and takes front()
    // when a single member is present.
    std::vector<std::string> nicks;
    Statement q(db, "SELECT nick FROM logins WHERE address = ? AND at >= ? ORDER BY at, nick");
    q.Bind(1, address).Bind(2, Now() - kHour);
    while (q.Step()) nicks.push_back(q.Text(0));
    return nicks;
  }

  bool IsLoggedIn(Connection& db, const std::string& address, std::string_view nick) {
    auto nicks = LoggedIn(db, address);
    return std::find(nicks.begin(), nicks.end(), nick) != nicks.end();
  }

  bool MemberExists(Connection& db, std::string_view nick) {
    Statement q(db, "SELECT 1 FROM members WHERE nick = ?");
    q.Bind(1, nick);
    return q.Step();
  }

  // Nullopt means no such member, unlike a zero balance.
  std::optional<int64_t> Balance(Connection& db, std::string_view nick) {
    Statement q(db, "SELECT balance FROM members WHERE nick = ?");
    q.Bind(1, nick);
    if (!q.Step()) return std::nullopt;
    return q.Int(0);
  }

  bool Ledger(Connection& db, const char* kind, std::string_view from, std::string_view to,
              int64_t amount) {
    Statement q(db,
                "INSERT INTO ledger(at, kind, from_nick, to_nick, amount) VALUES(?, ?, ?, ?, ?)");
    // Parameter 3 (from) is bound only for a non-empty nick; top-ups and rewards pass "".
    q.Bind(1, Now()).Bind(2, std::string_view(kind)).Bind(4, to).Bind(5, amount);
    if (!from.empty()) q.Bind(3, from);
    return q.Run();
  }

  Reply Dispatch(Service service, const Form& form, const std::string& address);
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
  std::string where = options.database;
  if (where.empty() && !options.dataDir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
      if (error) *error = "cannot create the data folder " + options.dataDir + ": " + ec.message();
      return nullptr;
    }
    where = (std::filesystem::path(options.dataDir) / "club.sqlite").string();
  }
  impl->store = Store::Open(where, options.connections, error);
  if (!impl->store) return nullptr;
  return std::unique_ptr<Club>(new Club(std::move(impl)));
}

// The form is parsed once; only Dispatch is repeated.
Reply Club::Handle(Service service, std::string_view body, const std::string& address) {
  auto form = Form::Parse(body);
  if (!form) return BadRequest("malformed form refused");
  // A request whose transaction collided with another one (two processes locking the same
  // members in a different order) was rolled back whole: it simply runs again.
  for (int attempt = 1;; ++attempt) {
    // Reset before each attempt, so Collided reports only that attempt.
    Store::ClearCollision();
    Reply reply = impl_->Dispatch(service, *form, address);
    // The fourth attempt's reply is returned even if it collided too.
    if (!Store::Collided() || attempt == 4) return reply;
  }
}

Reply Club::Impl::Dispatch(Service service, const Form& form, const std::string& address) {
  switch (service) {
    case Service::Account:
      return Account(form, address);
    case Service::Records:
      return Records(form, address);
    case Service::Stats:
      return Stats(form);
    case Service::Tour:
      return Tour(form, address);
  }
  return BadRequest("unknown service");
}

// ---------------------------------------------------------------------------------------------
// Account service

Reply Club::Impl::Account(const Form& form, const std::string& address) {
  // The first marker found wins, in this order, so a form with both "label0" and "dater" is a
  // login read, not a registration. The read-balance below needs no password.
  if (form.Has("labelqovread")) {
    const std::string* nick = form.Find("nick");
    if (!nick) return Refuse("no", "read-balance refused: no nick");
    auto db = store->Acquire();
    auto balance = Balance(*db, *nick);
    if (!balance) return Refuse("no", "read-balance: no such member");
    return Ok(Section("$", *balance), "read-balance");
  }
  if (form.Has("labelqovsave")) return SaveBalance(form, address);
  if (form.Has("labelinforead")) return ReadInfo(form);
  if (form.Has("labelinfosave")) return SaveInfo(form, address);
  // The login read, the request the load benchmark repeats.
  if (form.Has("label0")) return ReadUser(form, address);
  if (form.Has("label1")) {
    auto db = store->Acquire();
    Statement q(*db, "SELECT COUNT(*) FROM members");
    int64_t count = q.Step() ? q.Int(0) : 0;
    return Ok(Section("", count), "member-count");
  }
  // Registration is recognised by either of its fields, after all the label markers.
  if (form.Has("dater") || form.Has("country1")) return Register(form, address);
  // With nick and pw present, "kon" saves and "best" reads the member's statistics; without them,
  // "rating" and "kon" pick the public ranking queries.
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

// Every field is checked before the store is touched. The existence check comes before the slow
// hash, so a taken nick costs no hash.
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
    auto db = store->Acquire();
    // "is" tells the client the nick is taken, apart from the "no" of broken fields.
    if (MemberExists(*db, nick)) return Refuse("is", "register: nick exists");
  }
  auto hash = HashPassword(password);
  if (!hash) return Refuse("no", "register failed: password hash");
  auto db = store->Acquire();
  Statement q(*db,
              "INSERT INTO members(nick, pwhash, city, country1, country2, sex, email, dater, r01, "
              "r02, r03, created) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  q.Bind(1, nick).Bind(2, *hash).Bind(3, *form.Find("city")).Bind(4, *form.Find("country1"));
  q.Bind(5, *form.Find("country2")).Bind(6, *form.Find("sex")).Bind(7, *form.Find("email"));
  q.Bind(8, *form.Find("dater")).Bind(9, *form.Find("R01")).Bind(10, *form.Find("R02"));
  q.Bind(11, *form.Find("R03")).Bind(12, Now());
  // A failed insert is checked again for the nick, since another request may have registered it
  // between the check above and this insert; that case still answers "is".
  if (!q.Run()) {
    if (MemberExists(*db, nick)) return Refuse("is", "register: nick exists");
    return Refuse("no", "register failed: store");
  }
  // Registering counts as proving the password from this address.
  RememberLogin(*db, address, nick);
  return Ok("ok", "register ok");
}

// Reply: "$", nine text columns each followed by a blank, then balance, r05, r06 and a closing
// "$". The login is remembered only on success.
Reply Club::Impl::ReadUser(const Form& form, const std::string& address) {
  const std::string* nick = form.Find("nick");
  const std::string* password = form.Find("pw");
  if (!nick || !password) return Refuse("no", "read-user refused: no nick or password");
  if (auto why = Authenticate(*nick, *password, address)) return Refuse("no", "read-user: " + *why);
  auto db = store->Acquire();
  Statement q(*db,
              "SELECT city, country1, country2, sex, email, dater, r01, r02, r03, balance, r05, "
              "r06 FROM members WHERE nick = ?");
  q.Bind(1, *nick);
  if (!q.Step()) return Refuse("no", "read-user: no such member");
  std::string body = "$";
  for (int i = 0; i < 9; ++i) body += q.Text(i) + " ";
  body += std::to_string(q.Int(9)) + " " + std::to_string(q.Int(10)) + " " +
          std::to_string(q.Int(11)) + "$";
  RememberLogin(*db, address, *nick);
  return Ok(body, "read-user ok");
}

Reply Club::Impl::ReadGameStats(const Form& form, const std::string& game,
                                const std::string& address) {
  // Account routes here only when both nick and pw are present, so the dereferences have values.
  const std::string& nick = *form.Find("nick");
  if (auto why = Authenticate(nick, *form.Find("pw"), address)) {
    return Refuse("no", "read-stats: " + *why);
  }
  auto db = store->Acquire();
  RememberLogin(*db, address, nick);
  Statement q(*db,
              "SELECT kon, best, rating, sessions, konl, score, r1, r2 FROM game_stats "
              "WHERE nick = ? AND game = ?");
  q.Bind(1, nick).Bind(2, game);
  // A member with no row for this game reads all zeros, with "#" for R2.
  if (!q.Step()) return Ok("$0 0 0 0 0 0 0 #$", "read-stats (none yet)");
  std::string body = Section("$", q.Int(0), q.Int(1), FormatRating(q.Real(2)), q.Int(3), q.Int(4),
                             q.Int(5), q.Int(6), q.Text(7));
  return Ok(body, "read-stats ok");
}

// Every field is parsed and checked before Authenticate, so a malformed save costs no hash.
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
  auto db = store->Acquire();
  RememberLogin(*db, address, nick);
  Transaction tx(*db);
  if (!tx.ok()) return Refuse("no", "save-stats failed: store");
  // The member's row is held until the save commits: two saves of one member, in two processes
  // at once, are booked one after the other, the second seeing the first's rounds and cycles.
  Statement member(*db, std::string("SELECT 1 FROM members WHERE nick = ?") + db->ForUpdate());
  member.Bind(1, nick);
  if (!member.Run()) return Refuse("no", "save-stats failed: store");
  // Zero when the member has no row for this game yet, so the first save is judged against zeros.
  int64_t oldKon = 0, oldSessions = 0, openCycles = 0, cycleKon = 0;
  {
    Statement q(*db,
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
  // Stored kon 40, sessions 2, cycle_kon 20: a save with sessions 3 and kon 45 completes a cycle
  // (45 ≥ 20+20), so open_cycles becomes 1 and cycle_kon 45. open_cycles is set, not added to, so
  // each game holds at most one open entry.
  if (*sessions == oldSessions + 1 && *kon >= cycleKon + kCycleRounds) {
    openCycles = 1;
    cycleKon = *kon;
  }
  Statement q(*db,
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

// Only members with at least one round count; equal ratings are ordered by nick. Each row is
// "$place nick city country1 country2 sex rating*".
Reply Club::Impl::TopRating(const std::string& game) {
  auto db = store->Acquire();
  Statement q(*db,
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
  auto db = store->Acquire();
  // The asking member stands first among those with an equal rating.
  Statement q(*db, "SELECT COUNT(*) FROM game_stats WHERE game = ? AND kon > 0 AND rating > ?");
  // Adding 1e-9 keeps a rating equal to the asked one from counting as above, so the asker ranks
  // first among equals: stored 5.0, 4.5, 4.5 and asked 4.5 give a count of 1, place 2.
  q.Bind(1, game).Bind(2, *rating + 1e-9);
  int64_t strictlyAbove = q.Step() ? q.Int(0) : 0;
  return Ok(Section("", strictlyAbove + 1), "place-by-rating");
}

// Three cases by target and sign. A credit to a nick not logged in here is a transfer from the
// sole member logged in here; a negative amount to a logged-in nick is the debit half of such a
// transfer; a positive one is a reward claim.
Reply Club::Impl::SaveBalance(const Form& form, const std::string& address) {
  const std::string* nick = form.Find("nick");
  const std::string* amountText = form.Find("R04");
  if (!nick || !amountText) return Refuse("no", "save-balance refused: no nick or amount");
  auto amount = ParseAmount(*amountText);
  if (!amount) return Refuse("no", "save-balance refused: amount is not a number of nine digits");
  if (*amount == 0) return Refuse("no", "save-balance refused: amount zero");
  auto db = store->Acquire();
  auto loggedIn = LoggedIn(*db, address);
  // No balance change is accepted from an address where no member proved a password within the
  // hour.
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
    const std::string& member = loggedIn.front();
    // A credit to another member is a transfer from the member of this address: both halves,
    // the ledger line and the debit the game sends next, in one transaction. The two members'
    // rows are locked first, always in the order of their nicks, so that transfers between the
    // same members in both directions, in two processes at once, wait for each other instead of
    // deadlocking; the sender's balance is read only once its row is held.
    Transaction tx(*db);
    if (!tx.ok()) return Refuse("no", "save-balance failed: store");
    Statement lock(*db, std::string("SELECT nick FROM members WHERE nick = ? OR nick = ? "
                                    "ORDER BY nick") +
                            db->ForUpdate());
    lock.Bind(1, member).Bind(2, *nick);
    if (!lock.Run()) return Refuse("no", "save-balance failed: store");
    // Checked after the locks, so the recipient cannot vanish between the check and the update.
    if (!MemberExists(*db, *nick)) return Refuse("no", "save-balance refused: no such member");
    auto senderBalance = Balance(*db, member);
    // Read under the row lock: a balance of 30 refuses a transfer of 31 and allows one of 30,
    // leaving 0.
    if (!senderBalance || *senderBalance < *amount) {
      return Refuse("no", "save-balance refused: sender's balance is short");
    }
    Statement take(*db, "UPDATE members SET balance = balance - ? WHERE nick = ?");
    take.Bind(1, *amount).Bind(2, member);
    Statement give(*db, "UPDATE members SET balance = balance + ? WHERE nick = ?");
    give.Bind(1, *amount).Bind(2, *nick);
    // Unanswered halves of transfers older than ten minutes go; at most 16 wait an address.
    Statement expire(*db, "DELETE FROM pending_debits WHERE address = ? AND at < ?");
    // Unanswered halves older than ten minutes for this address are deleted first, so only live
    // ones count toward the limit of 16.
    expire.Bind(1, address).Bind(2, now - kTransferWindow);
    Statement waiting(*db, "SELECT COUNT(*) FROM pending_debits WHERE address = ?");
    waiting.Bind(1, address);
    if (!take.Run() || take.Changes() != 1 || !give.Run() || give.Changes() != 1 ||
        !Ledger(*db, "transfer", member, *nick, *amount) || !expire.Run() || !waiting.Step()) {
      return Refuse("no", "save-balance failed: store");
    }
    // At 16 waiting halves the transfer still commits, but no half is stored, so the game's
    // matching debit will be refused.
    if (waiting.Int(0) < 16) {
      Statement half(*db,
                     "INSERT INTO pending_debits(address, nick, amount, at) VALUES(?, ?, ?, ?)");
      half.Bind(1, address).Bind(2, member).Bind(3, *amount).Bind(4, now);
      if (!half.Run()) return Refuse("no", "save-balance failed: store");
    }
    if (!tx.Commit()) return Refuse("no", "save-balance failed: store");
    return Ok("ok", "save-balance: transfer done");
  }
  const std::string* member = nick;  // one of the members logged in here
  if (*amount < 0) {
    // The debit half of a transfer already made: taken once (two processes answering the same
    // debit at once: the second finds the row gone).
    Statement half(*db,
                   "DELETE FROM pending_debits WHERE id = (SELECT id FROM pending_debits WHERE "
                   "address = ? AND nick = ? AND amount = ? AND at >= ? ORDER BY id LIMIT 1)");
    // The debit matches by its absolute amount; of the halves under ten minutes old, the one with
    // the lowest id is removed.
    half.Bind(1, address).Bind(2, *member).Bind(3, -*amount).Bind(4, now - kTransferWindow);
    if (!half.Run()) return Refuse("no", "save-balance failed: store");
    if (half.Changes() == 1) return Ok("ok", "save-balance: debit of a transfer already done");
    return Refuse("no", "save-balance refused: debit without a transfer");
  }
  // The reward of an account list place: taken and credited in one transaction, once.
  Transaction tx(*db);
  if (!tx.ok()) return Refuse("no", "save-balance failed: store");
  // Only a reward of exactly this amount, under an hour old, matches. pending_rewards keeps one
  // row per nick, so a newer place replaces an unclaimed older reward.
  Statement reward(*db, "DELETE FROM pending_rewards WHERE nick = ? AND amount = ? AND at >= ?");
  reward.Bind(1, *member).Bind(2, *amount).Bind(3, now - kHour);
  if (!reward.Run()) return Refuse("no", "save-balance failed: store");
  if (reward.Changes() != 1) {
    return Refuse("no", "save-balance refused: credit to oneself without a reward due");
  }
  Statement give(*db, "UPDATE members SET balance = balance + ? WHERE nick = ?");
  give.Bind(1, *amount).Bind(2, *member);
  if (!give.Run() || !Ledger(*db, "reward", "", *member, *amount) || !tx.Commit()) {
    return Refuse("no", "save-balance failed: store");
  }
  return Ok("ok", "save-balance: reward credited");
}

Reply Club::Impl::ReadInfo(const Form& form) {
  const std::string* nick = form.Find("nick");
  if (!nick) return Refuse("no", "read-info refused: no nick");
  auto db = store->Acquire();
  Statement q(*db, "SELECT info FROM members WHERE nick = ?");
  q.Bind(1, *nick);
  if (!q.Step()) return Refuse("no", "read-info: no such member");
  return Ok(Section("$", q.Text(0)), "read-info");
}

// All fourteen fields are checked and joined before the store is touched. Only a nick logged in
// from this address may save, and the whole text is replaced.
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
  auto db = store->Acquire();
  if (!IsLoggedIn(*db, address, *nick)) {
    return Refuse("no", "save-info refused: not the member who proved a password here");
  }
  Statement q(*db, "UPDATE members SET info = ? WHERE nick = ?");
  q.Bind(1, info).Bind(2, *nick);
  if (!q.Run()) return Refuse("no", "save-info failed: store");
  return Ok("ok", "save-info ok");
}

// ---------------------------------------------------------------------------------------------
// Records service

std::string Club::Impl::RecordRows(Statement& q) {
  // Each row is "$place rid score", seven text columns, then '*'; the first three columns are
  // numbers.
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

// A record's place in its list: entries with a higher score, or an equal score and a lower rid,
// stand ahead. Scores 90, 80, 80 with rids 1, 2, 3 put rid 3 in place 3.
constexpr const char* kPlaceOf =
    "(SELECT COUNT(*) FROM records o WHERE o.gid = r.gid AND (o.score > r.score OR "
    "(o.score = r.score AND o.rid < r.rid))) + 1";

Reply Club::Impl::Records(const Form& form, const std::string& address) {
  // "rgid" asks for the list's size and is served before any other records request.
  if (const std::string* rgid = form.Find("rgid")) {
    auto gid = ParseCount(*rgid);
    if (!gid) return Refuse("no", "record-count refused: bad list");
    auto db = store->Acquire();
    Statement q(*db, "SELECT COUNT(*) FROM records WHERE gid = ?");
    q.Bind(1, *gid);
    return Ok(Section("", q.Step() ? q.Int(0) : int64_t{0}), "record-count");
  }
  const std::string* gidText = form.Find("gid");
  auto gid = gidText ? ParseCount(*gidText) : std::nullopt;
  if (!gid) return BadRequest("records: unknown request refused");
  if (form.Has("score")) return SaveRecord(form, *gid, address);
  auto db = store->Acquire();
  // The places come from the whole list, not only the member's rows; a missing city matches only
  // an empty city.
  if (const std::string* nick = form.Find("nick")) {
    const std::string* city = form.Find("city");
    Statement q(*db, std::string("SELECT ") + kPlaceOf +
                         ", rid, score, nick, country, city, r07, r08, r09, r10 FROM "
                         "records r WHERE gid = ? AND nick = ? AND city = ? "
                         "ORDER BY score DESC, rid LIMIT 10");
    q.Bind(1, *gid).Bind(2, *nick).Bind(3, city ? std::string_view(*city) : "");
    return Ok(RecordRows(q), "find-records");
  }
  // Numbered in the same order as kPlaceOf, so these places agree with those of find-records.
  Statement q(*db,
              "SELECT ROW_NUMBER() OVER (ORDER BY score DESC, rid), rid, score, nick, country, "
              "city, r07, r08, r09, r10 FROM records WHERE gid = ? ORDER BY score DESC, rid "
              "LIMIT 10");
  q.Bind(1, *gid);
  return Ok(RecordRows(q), "read-records");
}

// Only three list ids are accepted; the account list takes account nicks, the other two world
// nicks.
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
  auto db = store->Acquire();
  Transaction tx(*db);
  if (!tx.ok()) return Refuse("no", "save-record failed: store");
  if (gid == kAccountList) {
    // The account list takes one entry per completed rated cycle of the member of this address.
    if (!IsLoggedIn(*db, address, nick)) {
      return Refuse("no", "save-record refused: account list entry not by its member");
    }
    // Uses up one open cycle: of the member's games with one, the first by name. Without any, the
    // entry is refused.
    Statement use(*db,
                  "UPDATE game_stats SET open_cycles = open_cycles - 1 WHERE nick = ? AND "
                  "open_cycles > 0 AND game = (SELECT game FROM game_stats WHERE nick = ? AND "
                  "open_cycles > 0 ORDER BY game LIMIT 1)");
    use.Bind(1, nick).Bind(2, nick);
    if (!use.Run() || use.Changes() != 1) {
      return Refuse("no", "save-record refused: no completed cycle waits for its entry");
    }
  }
  // The list's row is locked until the entry is committed: entries of one list take their
  // places one after another, each seeing every entry before it.
  Statement list(*db,
                 "INSERT INTO record_lists(gid, entries) VALUES(?, 1) ON CONFLICT(gid) DO UPDATE "
                 "SET entries = record_lists.entries + 1");
  // The upsert touches the list's row before the insert, which the comment above relies on to
  // order entries of one list.
  list.Bind(1, gid);
  if (!list.Run()) return Refuse("no", "save-record failed: store");
  Statement insert(*db,
                   "INSERT INTO records(gid, score, nick, country, city, r07, r08, r09, r10, at) "
                   "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING rid");
  insert.Bind(1, gid).Bind(2, *score).Bind(3, nick).Bind(4, *form.Find("country"));
  insert.Bind(5, *form.Find("city")).Bind(6, *form.Find("R7")).Bind(7, *form.Find("R8"));
  insert.Bind(8, *form.Find("R9")).Bind(9, r10).Bind(10, Now());
  if (!insert.Step()) return Refuse("no", "save-record failed: store");
  int64_t rid = insert.Int(0);
  if (!insert.Run()) return Refuse("no", "save-record failed: store");
  // Computed after the insert, in the same transaction, so the new entry's place counts every
  // entry committed before it.
  Statement place(*db, std::string("SELECT ") + kPlaceOf + " FROM records r WHERE rid = ?");
  place.Bind(1, rid);
  int64_t p = place.Step() ? place.Int(0) : -1;
  place.Run();
  // The reward of an account list place waits, in the same transaction, for the game to ask.
  int64_t reward = gid != kAccountList ? 0 : p == 1 ? 25 : (p >= 2 && p <= 10 ? 10 : 0);
  // Account list only: place 1 earns 25, places 2 to 10 earn 10, other places nothing.
  if (reward > 0) {
    Statement due(*db,
                  "INSERT INTO pending_rewards(nick, amount, at) VALUES(?, ?, ?) "
                  "ON CONFLICT(nick) DO UPDATE SET amount = excluded.amount, at = excluded.at");
    due.Bind(1, nick).Bind(2, reward).Bind(3, Now());
    if (!due.Run()) return Refuse("no", "save-record failed: store");
  }
  if (!tx.Commit()) return Refuse("no", "save-record failed: store");
  return Ok(Section("", p), "save-record ok");
}

// ---------------------------------------------------------------------------------------------
// Statistics service

Reply Club::Impl::Stats(const Form& form) {
  // A missing or unparsable gid is a 400, not a "$no#" refusal.
  const std::string* gidText = form.Find("gid");
  auto gid = gidText ? ParseCount(*gidText) : std::nullopt;
  if (!gid) return BadRequest("stats: unknown request refused");
  auto db = store->Acquire();
  // Creates the gid's row on its first write; the updates below assume it exists.
  auto ensure = [&] {
    Statement q(*db, "INSERT INTO stats(gid) VALUES(?) ON CONFLICT DO NOTHING");
    q.Bind(1, *gid);
    return q.Run();
  };
  // Accepts only 0 or 1, so each report adds at most one to stat1, stat2 or stat3.
  auto flag = [&](const char* name) -> std::optional<int64_t> {
    const std::string* text = form.Find(name);
    auto value = text ? ParseCount(*text) : std::nullopt;
    if (!value || *value > 1) return std::nullopt;
    return value;
  };
  if (form.Has("stat1")) {
    auto a = flag("stat1"), b = flag("stat2");
    if (!a || !b) return Refuse("$no#", "save-stats12 refused: counts are 0 or 1");
    Statement q(*db, "UPDATE stats SET stat1 = stat1 + ?, stat2 = stat2 + ? WHERE gid = ?");
    q.Bind(1, *a).Bind(2, *b).Bind(3, *gid);
    if (!ensure() || !q.Run()) return Refuse("$no#", "save-stats12 failed: store");
    return Ok("$ok#", "save-stats12 ok");
  }
  if (form.Has("stat3")) {
    auto a = flag("stat3");
    const std::string* who = form.Find("stat4");
    if (!a || !who || !IsWorldNick(*who)) return Refuse("$no#", "save-stats34 refused: bad field");
    Statement q(*db, "UPDATE stats SET stat3 = stat3 + ?, stat4 = ? WHERE gid = ?");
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
    // Each counter stops at fifteen digits.
    for (int i = 1; i <= 12; ++i) {
      // Each counter takes two parameters, one in the test and one in the sum. x1 at
      // 999999999999990 plus 20 stays at 999999999999999.
      std::string x = "x" + std::to_string(i);
      sql += x + " = CASE WHEN " + x + " + ? > 999999999999999 THEN 999999999999999 ELSE " + x +
             " + ? END" + (i < 12 ? ", " : " ");
    }
    sql += "WHERE gid = ?";
    Statement q(*db, sql);
    for (int i = 0; i < 12; ++i) {
      // Parameters 2i+1 and 2i+2 both carry counts[i]; twelve pairs fill 1 to 24, so gid is the
      // 25th.
      q.Bind(2 * i + 1, counts[static_cast<size_t>(i)]);
      q.Bind(2 * i + 2, counts[static_cast<size_t>(i)]);
    }
    q.Bind(25, *gid);
    if (!ensure() || !q.Run()) return Refuse("$no#", "report-game failed: store");
    return Ok("$ok#", "report-game ok");
  }
  Statement q(*db,
              "SELECT stat1, stat2, stat3, stat4, x1, x2, x3, x4, x5, x6, x7, x8, x9, x10, x11, "
              "x12, staty, statz FROM stats WHERE gid = ?");
  q.Bind(1, *gid);
  if (!q.Step()) return Ok("$0 0 0 # 0 0 0 0 0 0 0 0 0 0 0 0 0 #*", "read-stats (none yet)");
  std::string body = "$";
  // Columns 3 (stat4) and 17 (statz) are text, the rest numbers; blanks between, '*' after the
  // last.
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

// Without the two fixed markers, the fields are scanned in form order and the first recognised
// name decides.
Reply Club::Impl::Tour(const Form& form, const std::string& address) {
  if (form.Has("serverinforead")) {
    bool running = !options.tourHost.empty();
    return Ok(Section("$", std::string_view(running ? "Y" : "X"), options.tourWelcome),
              "tour-info");
  }
  if (form.Has("readtable410")) {
    std::lock_guard lock(tourMutex);
    std::string body;
    // Tables are reported from 10 down to 1.
    for (int table = 10; table >= 1; --table) body += TableRecord(table);
    return Ok(body, "tour-tables");
  }
  for (const auto& field : form.Fields()) {
    const std::string& name = field.name;
    // "client4onN" with N from 1 to 4 names the seat to change.
    if (StartsWith(name, "client4on") && name.size() == 10 && name[9] >= '1' && name[9] <= '4') {
      return SeatChange(form, name[9] - '0', address);
    }
    if (StartsWith(name, "readclient") && name.size() == 11 && name[10] >= '1' && name[10] <= '4') {
      const std::string* numText = form.Find("num");
      auto table = numText ? ParseCount(*numText) : std::nullopt;
      if (!table || *table < 1 || *table > 10) return Refuse("no", "tour-seat refused: bad table");
      std::lock_guard lock(tourMutex);
      const Seat& s = seats[static_cast<size_t>(*table - 1)][static_cast<size_t>(name[10] - '1')];
      return Ok(Section("$", s.nick, s.score, s.kon, s.rating, s.country, s.city, s.sex, s.ip),
                "tour-seat");
    }
    if (StartsWith(name, "readrating")) {
      const std::string* nick = form.Find("nick");
      if (!nick) return Refuse("no", "tour-standing refused: no nick");
      auto db = store->Acquire();
      Statement q(*db, "SELECT score, kon, rating FROM tour_players WHERE nick = ?");
      q.Bind(1, *nick);
      if (!q.Step()) return Ok("$0 0 0$", "tour-standing (none yet)");
      return Ok(Section("$", q.Int(0), q.Int(1), q.Int(2)), "tour-standing");
    }
    if ((StartsWith(name, "top10") || StartsWith(name, "place")) && name.size() > 5) {
      bool top = StartsWith(name, "top10");
      char kind = name[5];
      // The sixth character picks the column: 's' score, 'r' rating, 'k' kon. Only these three
      // literals ever reach the SQL text.
      const char* column = kind == 's'   ? "score"
                           : kind == 'r' ? "rating"
                           : kind == 'k' ? "kon"
                                         : nullptr;
      if (!column) return Refuse("no", "tour-top refused: bad kind");
      auto db = store->Acquire();
      if (top) {
        Statement q(*db, std::string("SELECT nick, city, country, sex, ") + column +
                             " FROM tour_players ORDER BY " + column + " DESC, nick LIMIT 10");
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
      // Place = players strictly above the given value + 1.
      Statement q(*db, std::string("SELECT COUNT(*) FROM tour_players WHERE ") + column + " > ?");
      q.Bind(1, *value);
      return Ok(Section("", (q.Step() ? q.Int(0) : int64_t{0}) + 1), "tour-place");
    }
  }
  return BadRequest("tour: unknown request refused");
}

// Mode ("can") 1 takes a seat, 0 clears one, 2 leaves one.
Reply Club::Impl::SeatChange(const Form& form, int seat, const std::string& address) {
  const std::string digit = std::to_string(seat);
  const std::string* numText = form.Find("num");
  const std::string* canText = form.Find("can");
  int64_t tableNumber = 0, modeNumber = -1;
  if (auto v = numText ? ParseCount(*numText) : std::nullopt) tableNumber = *v;
  if (auto v = canText ? ParseCount(*canText) : std::nullopt) modeNumber = *v;
  // Missing or unparsable num or can keep the out-of-range defaults 0 and −1 and are refused here.
  if (tableNumber < 1 || tableNumber > 10 || modeNumber < 0 || modeNumber > 2) {
    return Refuse("no", "seat-change refused: bad table or mode");
  }
  const int64_t* table = &tableNumber;
  const int64_t* mode = &modeNumber;
  // A store connection first, then the tables: always in this order.
  auto db = store->Acquire();
  // Held to the end, so seat checks and the change happen as one step for every request of this
  // process.
  std::lock_guard lock(tourMutex);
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
    if (!IsLoggedIn(*db, address, *nick)) {
      return Refuse("no", "seat-change refused: not the member who proved a password here");
    }
    if (target.nick != "X") return Refuse("is", "seat-change: seat taken");
    // Seats fill in order: seat 3 can be taken only while seat 2 is occupied.
    if (seat > 1 && row[static_cast<size_t>(seat - 2)].nick == "X") {
      return Refuse("no", "seat-change refused: the seat before is free");
    }
    // A member sits in at most one seat over all ten tables.
    for (const auto& r : seats) {
      for (const auto& s : r) {
        if (s.nick == *nick) return Refuse("no", "seat-change refused: member sits elsewhere");
      }
    }
    Seat taken;
    taken.nick = *nick;
    {
      Statement q(*db, "SELECT score, kon, rating FROM tour_players WHERE nick = ?");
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
    // Shown ip: the caller's address only when it looks like one, else "X"; takenFrom always keeps
    // it for ownership checks.
    taken.ip = IsAddress(address) ? address : "X";
    taken.takenFrom = address;
    target = taken;
    return Ok("ok", "seat-change: seat taken");
  }
  // Freeing a free seat succeeds without touching lastLeave.
  if (target.nick == "X") return Ok("ok", "seat-change: seat already free");
  bool own = target.takenFrom == address;
  bool clearingBehind = false;
  // Only when clearing (mode 0) may an address free a seat that is not its own: one above a seat
  // it holds at this table, or one above the seat it last left here within 60 s.
  if (*mode == 0) {
    for (int lower = 1; lower < seat; ++lower) {
      if (row[static_cast<size_t>(lower - 1)].takenFrom == address) clearingBehind = true;
    }
    const Leave& left = lastLeave[static_cast<size_t>(*table - 1)];
    // A left seat 1 at t=100; at t=150 it may clear seat 3, at t=161 not. Each clearing becomes
    // the new lastLeave, so seats 2, 3 and 4 can be cleared in turn.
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
  // Size and dimensions are checked before Authenticate, so a bad picture costs no hash; the
  // upsert keeps one photo per nick.
  if (jpeg.size() > kMaxPhotoBytes) return Refuse("no", "photo refused: too large");
  auto size = ReadJpegSize(jpeg);
  if (!size || size->width != 200 || size->height != 250) {
    return Refuse("no", "photo refused: not a 200x250 JPEG picture");
  }
  if (auto why = impl_->Authenticate(nick, password, address)) {
    return Refuse("no", "photo refused: " + *why);
  }
  auto db = impl_->store->Acquire();
  impl_->RememberLogin(*db, address, std::string(nick));
  Statement q(*db,
              "INSERT INTO photos(nick, jpeg, at) VALUES(?, ?, ?) ON CONFLICT(nick) DO UPDATE SET "
              "jpeg = excluded.jpeg, at = excluded.at");
  q.Bind(1, nick).BindBlob(2, jpeg).Bind(3, impl_->Now());
  if (!q.Run()) return Refuse("no", "photo failed: store");
  return Ok("ok", "photo stored");
}

// Nullopt when the nick has no photo.
std::optional<std::string> Club::Photo(std::string_view nick) {
  auto db = impl_->store->Acquire();
  Statement q(*db, "SELECT jpeg FROM photos WHERE nick = ?");
  q.Bind(1, nick);
  if (!q.Step()) return std::nullopt;
  return q.Blob(0);
}

// A top-up of 1 to 999999999. The update and its ledger line share one transaction; Changes()
// other than 1 means no such member.
bool Club::Credit(std::string_view nick, int64_t amount, std::string* error) {
  if (amount <= 0 || amount > 999999999) {
    if (error) *error = "the amount must be above zero and at most nine digits";
    return false;
  }
  auto db = impl_->store->Acquire();
  Transaction tx(*db);
  if (!tx.ok()) {
    if (error) *error = "cannot write the store";
    return false;
  }
  Statement q(*db, "UPDATE members SET balance = balance + ? WHERE nick = ?");
  q.Bind(1, amount).Bind(2, nick);
  if (!q.Run() || q.Changes() != 1) {
    if (error) *error = "no such member";
    return false;
  }
  if (!impl_->Ledger(*db, "top-up", "", nick, amount) || !tx.Commit()) {
    if (error) *error = "cannot write the store";
    return false;
  }
  return true;
}

// COALESCE gives 0 when there are no members.
int64_t Club::TotalBalance() {
  auto db = impl_->store->Acquire();
  Statement q(*db, "SELECT COALESCE(SUM(balance), 0) FROM members");
  return q.Step() ? q.Int(0) : 0;
}

}  // namespace meldora::server
