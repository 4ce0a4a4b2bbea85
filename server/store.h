// The club's store: one interface over two databases. SQLite keeps a club on one machine (a file
// in the data folder, or memory for tests); PostgreSQL, reached through libpq, lets several
// server processes on several machines serve one club. SQL is written once, with "?"
// placeholders bound in order; the layout and its migrations are shared (store.cpp), with the
// few type names that differ filled in per database.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace meldora::server {

enum class Dialect { Sqlite, Postgres };

// One bound value of a statement.
struct Param {
  enum class Kind { Null, Int, Real, Text, Blob } kind = Kind::Null;
  int64_t number = 0;
  double real = 0;
  std::string bytes;
};

// The rows of one executed statement.
class Cursor {
 public:
  virtual ~Cursor() = default;
  // True when the statement ran (so far) without an error.
  virtual bool ok() const = 0;
  // Moves to the next row: true while there is one.
  virtual bool Next() = 0;
  virtual int64_t Int(int column) const = 0;
  virtual double Real(int column) const = 0;
  // Text and blob columns come back as the bytes stored.
  virtual std::string Bytes(int column) const = 0;
  // Rows changed by an INSERT, UPDATE or DELETE that has run to its end.
  virtual int64_t Changes() const = 0;
};

// One open connection to the database. Used by one thread at a time (a Store lends it out).
class Connection {
 public:
  virtual ~Connection() = default;
  virtual Dialect dialect() const = 0;
  virtual std::unique_ptr<Cursor> Execute(const std::string& sql,
                                          const std::vector<Param>& params) = 0;
  // Runs statements without parameters (the layout, transaction control).
  virtual bool Exec(const std::string& sql) = 0;
  virtual std::string LastError() const = 0;
  // A transaction that may write: SQLite takes the write lock at once, PostgreSQL locks rows as
  // statements reach them (READ COMMITTED).
  virtual bool Begin() = 0;
  // " FOR UPDATE" where the database locks the rows a SELECT reads; empty for SQLite, whose
  // writing transaction already holds the whole store.
  virtual const char* ForUpdate() const = 0;
  // The layout version stored in the database (0 for an empty one), and its change.
  virtual int64_t SchemaVersion() = 0;
  virtual bool SetSchemaVersion(int64_t version) = 0;
  // Inside a transaction: keeps a second process from changing the layout at the same time.
  virtual bool LockSchema() = 0;
  // False once the link to the database is lost; the store then opens a new connection.
  virtual bool Healthy() const = 0;
};

// One statement with its parameters: bind, then Step through the rows or Run it to its end.
class Statement {
 public:
  Statement(Connection& connection, std::string sql);
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, int64_t value);
  Statement& Bind(int index, double value);
  Statement& Bind(int index, std::string_view value);
  Statement& BindBlob(int index, std::string_view value);
  // Executes on the first call; true while a row is available.
  bool Step();
  // Runs to completion; true when it finished without an error.
  bool Run();
  int64_t Int(int column) const { return cursor_->Int(column); }
  double Real(int column) const { return cursor_->Real(column); }
  std::string Text(int column) const { return cursor_->Bytes(column); }
  std::string Blob(int column) const { return cursor_->Bytes(column); }
  int64_t Changes() const { return cursor_ ? cursor_->Changes() : 0; }

 private:
  Param& At(int index);
  Connection& connection_;
  std::string sql_;
  std::vector<Param> params_;
  std::unique_ptr<Cursor> cursor_;
};

// Opens a writing transaction and rolls it back unless Commit() was called.
class Transaction {
 public:
  explicit Transaction(Connection& connection);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  // False when the transaction could not begin: nothing may be written then.
  bool ok() const { return begun_; }
  bool Commit();

 private:
  Connection& connection_;
  bool begun_ = false;
  bool done_ = false;
};

// The connections of one server process: SQLite has one (its writers take turns anyway),
// PostgreSQL a small pool that grows up to `maxConnections` as requests arrive at once.
class Store {
 public:
  // `where`: a "postgresql://" or "postgres://" address (libpq's connection URI), otherwise the
  // path of an SQLite file; empty keeps an SQLite store in memory. Brings the layout up to date.
  static std::unique_ptr<Store> Open(const std::string& where, int maxConnections,
                                     std::string* error);
  ~Store();
  Dialect dialect() const { return dialect_; }

  // A connection lent to this thread until the lease ends.
  class Lease {
   public:
    Lease(Store& store, std::unique_ptr<Connection> connection);
    Lease(Lease&& other) noexcept;
    ~Lease();
    Connection& operator*() { return *connection_; }
    Connection* operator->() { return connection_.get(); }

   private:
    Store* store_;
    std::unique_ptr<Connection> connection_;
  };
  Lease Acquire();

  // A statement of the last request that failed because it collided with another transaction
  // (a deadlock, a serialisation failure, a busy SQLite file): the request may be run again.
  // Per thread; cleared by ClearCollision().
  static bool Collided();
  static void ClearCollision();
  static void NoteCollision();

 private:
  Store() = default;
  std::unique_ptr<Connection> Connect(std::string* error);
  void Return(std::unique_ptr<Connection> connection);

  Dialect dialect_ = Dialect::Sqlite;
  std::string where_;
  int maxConnections_ = 1;
  int open_ = 0;  // connections existing, lent out or idle
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<Connection>> idle_;
};

// The newest store layout this server knows.
inline constexpr int kSchemaVersion = 2;

// True for a PostgreSQL connection address.
bool IsPostgresAddress(std::string_view where);

// The database connections (store_sqlite.cpp, store_postgres.cpp).
std::unique_ptr<Connection> OpenSqlite(const std::string& path, std::string* error);
std::unique_ptr<Connection> OpenPostgres(const std::string& address, std::string* error);

}  // namespace meldora::server
