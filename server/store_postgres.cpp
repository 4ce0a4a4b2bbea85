// The store on PostgreSQL through libpq. Values travel as text, except texts and blobs, which
// are sent as raw bytes (the columns are BYTEA, so code page 1251 is stored as it comes) and
// come back in hex.
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "store.h"

namespace meldora::server {
namespace {

// Column type that Bytes uses to tell hex-encoded BYTEA values from other text.
constexpr unsigned kByteaType = 17;  // BYTEAOID
// Any number for the lock that keeps two processes from changing the layout at once.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(74203301)";

// "?" placeholders become "$1", "$2", ... (never inside a quoted literal).
std::string Numbered(const std::string& sql) {
  // Numbers placeholders from 1 in the order they appear, and a quote toggles the quoted state, so
  // "a = ? AND b = '?'" becomes "a = $1 AND b = '?'".
  std::string out;
  out.reserve(sql.size() + 16);
  int next = 0;
  bool quoted = false;
  for (char c : sql) {
    if (c == '\'') quoted = !quoted;
    if (c == '?' && !quoted) {
      out += '$';
      out += std::to_string(++next);
    } else {
      out += c;
    }
  }
  return out;
}

// Value of one hex digit in either case; any other character counts as 0.
int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// A deadlock or a serialisation failure: the transaction may simply be run again.
void NoteState(const PGresult* result) {
  // SQLSTATE 40001 is a serialization failure and 40P01 a deadlock; only these two mark the
  // request as one that may run again.
  const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  if (state && (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0)) {
    Store::NoteCollision();
  }
}

class PostgresCursor : public Cursor {
 public:
  // Takes ownership of the result and frees it in the destructor; a null result counts as a fatal
  // error.
  explicit PostgresCursor(PGresult* result) : result_(result) {
    auto status = result_ ? PQresultStatus(result_) : PGRES_FATAL_ERROR;
    ok_ = status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
    if (!ok_) NoteState(result_);
    if (ok_) {
      rows_ = PQntuples(result_);
      // PQcmdTuples is empty for commands that report no row count, which atoll turns into 0.
      changes_ = std::atoll(PQcmdTuples(result_));
    }
  }
  ~PostgresCursor() override { PQclear(result_); }

  bool ok() const override { return ok_; }
  // The cursor starts before the first row (-1), so the first Next moves to row 0.
  bool Next() override { return ok_ && ++row_ < rows_; }
  int64_t Int(int column) const override {
    return std::strtoll(PQgetvalue(result_, row_, column), nullptr, 10);
  }
  double Real(int column) const override {
    return std::strtod(PQgetvalue(result_, row_, column), nullptr);
  }
  std::string Bytes(int column) const override {
    const char* text = PQgetvalue(result_, row_, column);
    size_t size = static_cast<size_t>(PQgetlength(result_, row_, column));
    if (PQftype(result_, column) != kByteaType) return std::string(text, size);
    std::string out;
    // A BYTEA value arrives as "\x" followed by two hex digits per byte, so 2n digits yield n
    // bytes; a value without that prefix yields an empty string.
    if (size >= 2 && text[0] == '\\' && text[1] == 'x') {
      out.reserve((size - 2) / 2);
      for (size_t i = 2; i + 1 < size; i += 2) {
        out += static_cast<char>(Hex(text[i]) * 16 + Hex(text[i + 1]));
      }
    }
    return out;
  }
  int64_t Changes() const override { return changes_; }

 private:
  PGresult* result_;
  bool ok_ = false;
  int rows_ = 0;
  int row_ = -1;
  int64_t changes_ = 0;
};

class PostgresConnection : public Connection {
 public:
  explicit PostgresConnection(PGconn* conn) : conn_(conn) {}
  ~PostgresConnection() override { PQfinish(conn_); }

  Dialect dialect() const override { return Dialect::Postgres; }

  std::unique_ptr<Cursor> Execute(const std::string& sql,
                                  const std::vector<Param>& params) override {
    // The vectors are sized once, before any c_str() is taken, so the pointers handed to libpq
    // stay valid until PQexecParams returns.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size());
    std::vector<int> lengths(params.size()), formats(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
      const Param& p = params[i];
      switch (p.kind) {
        case Param::Kind::Null:
          // A null value pointer sends SQL NULL.
          values[i] = nullptr;
          break;
        case Param::Kind::Int:
          texts[i] = std::to_string(p.number);
          values[i] = texts[i].c_str();
          break;
        case Param::Kind::Real: {
          char buffer[40];
          // 17 significant digits are enough for the text to read back as the same double.
          std::snprintf(buffer, sizeof buffer, "%.17g", p.real);
          texts[i] = buffer;
          values[i] = texts[i].c_str();
          break;
        }
        case Param::Kind::Text:
        case Param::Kind::Blob:
          // Length and format are read only for these entries; numbers go as text with format 0,
          // and their length is ignored.
          values[i] = p.bytes.data();
          lengths[i] = static_cast<int>(p.bytes.size());
          formats[i] = 1;  // raw bytes for a BYTEA column
          break;
      }
    }
    // No parameter types are given, so the server infers them from the statement; the last
    // argument asks for text results.
    PGresult* result = PQexecParams(conn_, Numbered(sql).c_str(), static_cast<int>(params.size()),
                                    nullptr, values.data(), lengths.data(), formats.data(), 0);
    return std::make_unique<PostgresCursor>(result);
  }

  bool Exec(const std::string& sql) override {
    PGresult* result = PQexec(conn_, sql.c_str());
    auto status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!ok) NoteState(result);
    // A COMMIT of a transaction that failed earlier answers "ROLLBACK": nothing was kept.
    if (ok && sql == "COMMIT" && std::strcmp(PQcmdStatus(result), "COMMIT") != 0) ok = false;
    PQclear(result);
    return ok;
  }

  std::string LastError() const override {
    std::string text = PQerrorMessage(conn_);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
  }
  bool Begin() override { return Exec("BEGIN ISOLATION LEVEL READ COMMITTED"); }
  const char* ForUpdate() const override { return " FOR UPDATE"; }

  int64_t SchemaVersion() override {
    // Creates the version table on first use, so a fresh database reads as version 0 through
    // COALESCE; -1 means the query failed.
    if (!Exec("CREATE TABLE IF NOT EXISTS meldora_schema(version BIGINT NOT NULL)")) return -1;
    PostgresCursor q(PQexec(conn_, "SELECT COALESCE(MAX(version), 0) FROM meldora_schema"));
    return q.Next() ? q.Int(0) : -1;
  }
  // Deletes, then inserts, so the table keeps one row; inside a transaction the two steps land
  // together.
  bool SetSchemaVersion(int64_t version) override {
    return Exec("DELETE FROM meldora_schema") &&
           Exec("INSERT INTO meldora_schema(version) VALUES(" + std::to_string(version) + ")");
  }
  // The advisory lock is held until the surrounding transaction ends, so a second process's
  // LockSchema waits until then.
  bool LockSchema() override { return Exec(kSchemaLock); }
  bool Healthy() const override { return PQstatus(conn_) == CONNECTION_OK; }

 private:
  PGconn* conn_;
};

void Quiet(void*, const PGresult*) {}  // notices ("already exists, skipping") are not news

}  // namespace

std::unique_ptr<Connection> OpenPostgres(const std::string& address, std::string* error) {
  PGconn* conn = PQconnectdb(address.c_str());
  if (!conn || PQstatus(conn) != CONNECTION_OK) {
    if (error) {
      std::string why = conn ? PQerrorMessage(conn) : "out of memory";
      while (!why.empty() && why.back() == '\n') why.pop_back();
      *error = "cannot reach the PostgreSQL database: " + why;
    }
    // Frees the failed connection object before returning null.
    PQfinish(conn);
    return nullptr;
  }
  // Replaces libpq's default receiver, which prints each notice.
  PQsetNoticeReceiver(conn, Quiet, nullptr);
  auto connection = std::make_unique<PostgresConnection>(conn);
  // Bytes decodes only the hex form, so the session must use hex output. On failure the returned
  // null destroys the connection, closing it.
  if (!connection->Exec("SET bytea_output = 'hex'")) {
    if (error) *error = "cannot set up the PostgreSQL session: " + connection->LastError();
    return nullptr;
  }
  return connection;
}

}  // namespace meldora::server
