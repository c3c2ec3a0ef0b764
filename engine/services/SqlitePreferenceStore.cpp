#include "engine/services/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/services/DataDirectory.h"

namespace engine {

namespace {

constexpr int kKindInt = 0;
constexpr int kKindText = 1;

// A zero-length view may carry a null pointer, which SQLite would bind as NULL instead of "".
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// The value column kinds are stored explicitly so that "7" as a string and 7 as an integer stay
// distinct, as the interface requires.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT)";

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(const std::string& path, int busyTimeoutMs)
    : path_(path), busyTimeoutMs_(busyTimeoutMs) {
  if (!Open()) {
    Close();
    Log::Error("[PreferenceStore] cannot open '" + path_ +
               "'; preferences are kept in memory and will be lost on exit");
  }
}

SqlitePreferenceStore::~SqlitePreferenceStore() { Close(); }

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenInDataDirectory(
    std::string_view commandLineDirectory) {
  const std::string directory = DataDirectory::Resolve(commandLineDirectory);
  DataDirectory::Ensure(directory);  // a failure shows up as an open failure just below
  return std::make_unique<SqlitePreferenceStore>((std::filesystem::path(directory) / kFileName).string());
}

bool SqlitePreferenceStore::Open() {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    LogError("open");
    return false;
  }
  sqlite3_busy_timeout(db_, busyTimeoutMs_);
  // WAL: a commit appends to the log and syncs it once (DELETE mode syncs the journal, the
  // database and the folder), frames carry checksums so a torn tail is discarded on recovery,
  // and another connection to the same file (notifications) can read while we write.
  // synchronous=FULL makes each commit reach the disk before sqlite3_step returns.
  // The first statement also detects a file that is not a database at all.
  for (const char* setup : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema})
    if (Exec(setup) != SQLITE_OK) return false;
  select_ = Prepare("SELECT kind, int_value, text_value FROM prefs WHERE key = ?1");
  upsertInt_ = Prepare(
      "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, 0, ?2, NULL)"
      " ON CONFLICT(key) DO UPDATE SET kind = 0, int_value = excluded.int_value, text_value = NULL");
  upsertText_ = Prepare(
      "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, 1, NULL, ?2)"
      " ON CONFLICT(key) DO UPDATE SET kind = 1, int_value = NULL, text_value = excluded.text_value");
  delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
  return select_ && upsertInt_ && upsertText_ && delete_;
}

void SqlitePreferenceStore::Close() {
  for (sqlite3_stmt** statement : {&select_, &upsertInt_, &upsertText_, &delete_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  if (db_) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

int SqlitePreferenceStore::Exec(const char* sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    Log::Error("[PreferenceStore] '" + std::string(sql) + "' failed on '" + path_ +
               "': " + (message ? message : "unknown error"));
    sqlite3_free(message);
  }
  return rc;
}

sqlite3_stmt* SqlitePreferenceStore::Prepare(const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
    LogError("prepare");
    return nullptr;
  }
  return statement;
}

void SqlitePreferenceStore::LogError(const std::string& what) const {
  const char* message = db_ ? sqlite3_errmsg(db_) : "out of memory";
  Log::Error("[PreferenceStore] " + what + " failed on '" + path_ + "': " + message);
}

bool SqlitePreferenceStore::Read(std::string_view key, Row& row) const {
  BindText(select_, 1, key);
  const int rc = sqlite3_step(select_);
  bool found = false;
  if (rc == SQLITE_ROW) {
    row.kind = sqlite3_column_int(select_, 0);
    row.intValue = sqlite3_column_int(select_, 1);
    const unsigned char* text = sqlite3_column_text(select_, 2);
    const int size = sqlite3_column_bytes(select_, 2);
    row.textValue.assign(text ? reinterpret_cast<const char*>(text) : "", text ? static_cast<size_t>(size) : 0);
    found = true;
  } else if (rc != SQLITE_DONE) {
    LogError("read of '" + std::string(key) + "'");
  }
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  return found;
}

void SqlitePreferenceStore::RunWrite(sqlite3_stmt* statement, std::string_view key, const char* what) {
  // Outside a batch a single statement in autocommit mode is its own transaction: all or
  // nothing, synced on commit. Inside one, a batch whose BEGIN failed must not let its writes
  // commit one by one.
  if (InBatch() && !inTransaction_) {
    sqlite3_clear_bindings(statement);
    return SpoilBatch();
  }
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) {
    LogError(std::string(what) + " of '" + std::string(key) + "'");
    NoteWriteFailure(rc);
    SpoilBatch();
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

void SqlitePreferenceStore::NoteWriteFailure(int code) {
  if ((code & 0xff) == SQLITE_FULL) ReportProblem(StorageProblem::Full);
}

void SqlitePreferenceStore::BeginTransaction() {
  if (!db_) return fallback_.BeginBatch();
  // IMMEDIATE takes the write lock now (waiting up to the busy timeout), so the commit cannot
  // fail for another connection's sake halfway through.
  inTransaction_ = Exec("BEGIN IMMEDIATE") == SQLITE_OK;
}

bool SqlitePreferenceStore::CommitTransaction() {
  if (!db_) return fallback_.CommitBatch();
  if (!inTransaction_) return false;
  inTransaction_ = false;
  const int rc = Exec("COMMIT");
  if (rc == SQLITE_OK) return true;
  NoteWriteFailure(rc);
  if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  return false;
}

void SqlitePreferenceStore::RollbackTransaction() {
  if (!db_) return fallback_.RollbackBatch();
  // A failed write may already have ended the transaction (a full disk does).
  if (inTransaction_ && !sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  inTransaction_ = false;
}

std::optional<int> SqlitePreferenceStore::GetInt(std::string_view key) const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!db_) return fallback_.GetInt(key);
  Row row;
  if (!Read(key, row) || row.kind != kKindInt) return std::nullopt;
  return row.intValue;
}

std::optional<std::string> SqlitePreferenceStore::GetString(std::string_view key) const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!db_) return fallback_.GetString(key);
  Row row;
  if (!Read(key, row) || row.kind != kKindText) return std::nullopt;
  return std::move(row.textValue);
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!db_) return fallback_.HasKey(key);
  Row row;
  return Read(key, row);
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!db_) return fallback_.SetInt(key, value);
  BindText(upsertInt_, 1, key);
  sqlite3_bind_int(upsertInt_, 2, value);
  RunWrite(upsertInt_, key, "write");
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!db_) return fallback_.SetString(key, value);
  BindText(upsertText_, 1, key);
  BindText(upsertText_, 2, value);
  RunWrite(upsertText_, key, "write");
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!db_) return fallback_.DeleteKey(key);
  BindText(delete_, 1, key);
  RunWrite(delete_, key, "delete");
}

}  // namespace engine
