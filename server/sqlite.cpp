/*
 * Wraps one SQLite connection, its prepared statements and its transactions in objects that
 * release their handles when destroyed. A Statement is prepared in its constructor, takes
 * parameters through chained Bind calls, and is then either stepped row by row or run to its end.
 * Any failed bind or step sets a flag that makes later steps return false. Transaction begins on a
 * Database in its constructor and rolls back in its destructor unless Commit succeeded.
 */
#include "sqlite.h"

namespace meldora::server {

Statement::Statement(sqlite3* db, std::string_view sql) {
  // On a failed prepare the handle stays null, so ok() is false and every later Bind, Step and Run
  // does nothing.
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
      SQLITE_OK) {
    stmt_ = nullptr;
  }
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

Statement& Statement::Bind(int index, int64_t value) {
  if (stmt_ && sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) failed_ = true;
  return *this;
}

Statement& Statement::Bind(int index, double value) {
  if (stmt_ && sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) failed_ = true;
  return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may go away before the
  // statement steps.
  if (stmt_ && sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                                 SQLITE_TRANSIENT) != SQLITE_OK) {
    failed_ = true;
  }
  return *this;
}

Statement& Statement::BindBlob(int index, std::string_view value) {
  if (stmt_ && sqlite3_bind_blob(stmt_, index, value.data(), static_cast<int>(value.size()),
                                 SQLITE_TRANSIENT) != SQLITE_OK) {
    failed_ = true;
  }
  return *this;
}

bool Statement::Step() {
  if (!stmt_ || failed_) return false;
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  // SQLITE_DONE only ends the rows; any other code marks the statement failed, so Run and later
  // Steps refuse it.
  if (rc != SQLITE_DONE) failed_ = true;
  return false;
}

bool Statement::Run() {
  if (!stmt_ || failed_) return false;
  int rc;
  while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) failed_ = true;
  return !failed_;
}

int64_t Statement::Int(int column) const {
  return sqlite3_column_int64(stmt_, column);
}
double Statement::Real(int column) const {
  return sqlite3_column_double(stmt_, column);
}

std::string Statement::Text(int column) const {
  const auto* text = sqlite3_column_text(stmt_, column);
  int size = sqlite3_column_bytes(stmt_, column);
  // A NULL column gives no pointer and becomes an empty string.
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : "";
}

std::string Statement::Blob(int column) const {
  const void* data = sqlite3_column_blob(stmt_, column);
  int size = sqlite3_column_bytes(stmt_, column);
  return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : "";
}

Database::~Database() {
  sqlite3_close_v2(db_);
}

bool Database::Open(const std::string& path, std::string* error) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    if (error) *error = db_ ? sqlite3_errmsg(db_) : "cannot open the database";
    return false;
  }
  // Waits up to 2000 ms for a lock held by another connection before a call reports busy.
  sqlite3_busy_timeout(db_, 2000);
  return true;
}

bool Database::Exec(const char* sql) {
  return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

Transaction::Transaction(Database& db) : db_(db) {
  db_.Exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (!done_) db_.Exec("ROLLBACK");
}

bool Transaction::Commit() {
  done_ = db_.Exec("COMMIT");
  return done_;
}

}  // namespace meldora::server
