// The store on SQLite: one file in the data folder (or memory), one connection per process.
#include <sqlite3.h>

#include "store.h"

namespace meldora::server {
namespace {

class SqliteCursor : public Cursor {
 public:
  // Prepares and binds in the constructor. Parameters bind to 1-based positions in vector order,
  // and the first failed prepare or bind marks the cursor failed, so Next returns false at once.
  SqliteCursor(sqlite3* db, const std::string& sql, const std::vector<Param>& params) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK) {
      stmt_ = nullptr;
      failed_ = true;
      return;
    }
    for (size_t i = 0; i < params.size() && !failed_; ++i) {
      const Param& p = params[i];
      int index = static_cast<int>(i) + 1;
      int rc = SQLITE_OK;
      switch (p.kind) {
        case Param::Kind::Null:
          rc = sqlite3_bind_null(stmt_, index);
          break;
        case Param::Kind::Int:
          rc = sqlite3_bind_int64(stmt_, index, p.number);
          break;
        case Param::Kind::Real:
          rc = sqlite3_bind_double(stmt_, index, p.real);
          break;
        case Param::Kind::Text:
          // SQLITE_TRANSIENT copies the bytes, so the Param vector need not outlive the cursor.
          rc = sqlite3_bind_text(stmt_, index, p.bytes.data(), static_cast<int>(p.bytes.size()),
                                 SQLITE_TRANSIENT);
          break;
        case Param::Kind::Blob:
          rc = sqlite3_bind_blob(stmt_, index, p.bytes.data(), static_cast<int>(p.bytes.size()),
                                 SQLITE_TRANSIENT);
          break;
      }
      if (rc != SQLITE_OK) failed_ = true;
    }
  }
  ~SqliteCursor() override { sqlite3_finalize(stmt_); }

  bool ok() const override { return !failed_; }

  bool Next() override {
    // done_ stops any step after the statement has finished, so Next keeps returning false at the
    // end.
    if (failed_ || done_) return false;
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    done_ = true;
    if (rc == SQLITE_DONE) {
      // The change count is read as soon as the statement finishes, since SQLite reports it per
      // connection and a later statement would replace it.
      changes_ = sqlite3_changes64(db_);
    } else {
      failed_ = true;
      // Only busy and locked results count as a collision; other errors just fail the cursor.
      if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) Store::NoteCollision();
    }
    return false;
  }

  int64_t Int(int column) const override { return sqlite3_column_int64(stmt_, column); }
  double Real(int column) const override { return sqlite3_column_double(stmt_, column); }
  std::string Bytes(int column) const override {
    // Text columns are read through the blob call too, giving the stored bytes; a NULL or empty
    // value gives an empty string.
    const void* data = sqlite3_column_blob(stmt_, column);
    int size = sqlite3_column_bytes(stmt_, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : "";
  }
  int64_t Changes() const override { return changes_; }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  bool failed_ = false;
  bool done_ = false;
  int64_t changes_ = 0;
};

class SqliteConnection : public Connection {
 public:
  explicit SqliteConnection(sqlite3* db) : db_(db) {}
  ~SqliteConnection() override { sqlite3_close_v2(db_); }

  Dialect dialect() const override { return Dialect::Sqlite; }
  std::unique_ptr<Cursor> Execute(const std::string& sql,
                                  const std::vector<Param>& params) override {
    return std::make_unique<SqliteCursor>(db_, sql, params);
  }
  bool Exec(const std::string& sql) override {
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    // Reports busy or locked the same way a cursor does, so a failed BEGIN IMMEDIATE also marks
    // the request for another try.
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) Store::NoteCollision();
    return rc == SQLITE_OK;
  }
  std::string LastError() const override { return sqlite3_errmsg(db_); }
  bool Begin() override { return Exec("BEGIN IMMEDIATE"); }
  const char* ForUpdate() const override { return ""; }
  int64_t SchemaVersion() override {
    SqliteCursor q(db_, "PRAGMA user_version", {});
    return q.Next() ? q.Int(0) : -1;
  }
  bool SetSchemaVersion(int64_t version) override {
    return Exec("PRAGMA user_version = " + std::to_string(version));
  }
  bool LockSchema() override { return true; }  // BEGIN IMMEDIATE holds the file
  bool Healthy() const override { return true; }

 private:
  sqlite3* db_;
};

}  // namespace

std::unique_ptr<Connection> OpenSqlite(const std::string& path, std::string* error) {
  sqlite3* db = nullptr;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  // An empty path opens a database in memory, which lives only as long as this connection.
  std::string file = path.empty() ? ":memory:" : path;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    if (error) *error = db ? sqlite3_errmsg(db) : "cannot open the database";
    // SQLite may hand back a handle even when opening fails, so it is closed here, after its
    // message has been read.
    sqlite3_close_v2(db);
    return nullptr;
  }
  // A call that meets another connection's lock retries for up to 2000 ms before failing as busy.
  sqlite3_busy_timeout(db, 2000);
  auto connection = std::make_unique<SqliteConnection>(db);
  int64_t version = connection->SchemaVersion();
  // A newer layout is left exactly as it is (Migrate refuses it); otherwise the file works in
  // write-ahead mode.
  if (version >= 0 && version <= kSchemaVersion) {
    connection->Exec("PRAGMA journal_mode = WAL");
    connection->Exec("PRAGMA synchronous = NORMAL");
  }
  // Foreign key checks are set on every open, whatever the layout version, because SQLite keeps
  // that setting per connection.
  connection->Exec("PRAGMA foreign_keys = ON");
  return connection;
}

}  // namespace meldora::server
