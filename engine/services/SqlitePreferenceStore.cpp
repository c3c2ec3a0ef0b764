#include "engine/services/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <ctime>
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
  const OpenResult result = Open();
  if (result == OpenResult::Open) return;
  Close();
  switch (result) {
    case OpenResult::Damaged:
      ReportProblem(StorageProblem::Unreadable);
      if (SetAside() && Open() == OpenResult::Open) return;
      break;
    case OpenResult::CannotWrite:
      // Show what is stored and keep this run's changes in memory.
      ReportProblem(StorageProblem::ReadOnly);
      if (LoadReadOnly()) return;
      break;
    case OpenResult::Full:
      ReportProblem(StorageProblem::Full);
      break;
    default:
      ReportProblem(StorageProblem::ReadOnly);  // nothing can be kept here
      break;
  }
  Close();
  fallback_.Clear();
  Log::Error("[PreferenceStore] cannot open '" + path_ + "'; preferences are kept in memory and will be lost on exit");
}

SqlitePreferenceStore::~SqlitePreferenceStore() { Close(); }

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenInDataDirectory(
    std::string_view commandLineDirectory) {
  const std::string directory = DataDirectory::Resolve(commandLineDirectory);
  DataDirectory::Ensure(directory);  // a failure shows up as an open failure just below
  return std::make_unique<SqlitePreferenceStore>((std::filesystem::path(directory) / kFileName).string());
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open() {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (const int rc = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr); rc != SQLITE_OK) {
    LogError("open");
    return Classify(rc);
  }
  sqlite3_busy_timeout(db_, busyTimeoutMs_);
  // A file that we may read but not write opens read-only without an error.
  if (sqlite3_db_readonly(db_, "main") == 1) return OpenResult::CannotWrite;
  // WAL: a commit appends to the log and syncs it once (DELETE mode syncs the journal, the
  // database and the folder), frames carry checksums so a torn tail is discarded on recovery,
  // and another connection to the same file (notifications) can read while we write.
  // synchronous=FULL makes each commit reach the disk before sqlite3_step returns.
  // The first statement also detects a file that is not a database at all.
  for (const char* setup : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema})
    if (const int rc = Exec(setup); rc != SQLITE_OK) return Classify(rc);
  // A file whose header is fine may still hold damaged pages; reading every page once costs
  // little at this size and spares the player records that fail one by one later.
  if (const int rc = QuickCheck(); rc != SQLITE_OK) return Classify(rc);
  select_ = Prepare("SELECT kind, int_value, text_value FROM prefs WHERE key = ?1");
  upsertInt_ = Prepare(
      "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, 0, ?2, NULL)"
      " ON CONFLICT(key) DO UPDATE SET kind = 0, int_value = excluded.int_value, text_value = NULL");
  upsertText_ = Prepare(
      "INSERT INTO prefs (key, kind, int_value, text_value) VALUES (?1, 1, NULL, ?2)"
      " ON CONFLICT(key) DO UPDATE SET kind = 1, int_value = NULL, text_value = excluded.text_value");
  delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
  return select_ && upsertInt_ && upsertText_ && delete_ ? OpenResult::Open : OpenResult::Failed;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Classify(int code) const {
  std::error_code ec;
  const bool exists = std::filesystem::exists(path_, ec);
  switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return exists ? OpenResult::Damaged : OpenResult::Failed;
    case SQLITE_FULL:
      return OpenResult::Full;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_IOERR:
      return exists ? OpenResult::CannotWrite : OpenResult::Failed;
    default:
      return OpenResult::Failed;
  }
}

int SqlitePreferenceStore::QuickCheck() {
  std::string verdict;
  const int rc = sqlite3_exec(
      db_, "PRAGMA quick_check(1)",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) = values[0] ? values[0] : "";
        return 0;
      },
      &verdict, nullptr);
  if (rc != SQLITE_OK) {
    LogError("check");
    return rc;
  }
  if (verdict == "ok") return SQLITE_OK;
  Log::Error("[PreferenceStore] '" + path_ + "' is damaged: " + verdict);
  return SQLITE_CORRUPT;
}

bool SqlitePreferenceStore::SetAside() {
  // Kept next to the new file, named by the time it was found, never deleted by the game.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string aside = path_ + ".unreadable-" + stamp;
  std::error_code ec;
  std::filesystem::rename(path_, aside, ec);
  if (ec) {
    Log::Error("[PreferenceStore] '" + path_ + "' cannot be read and cannot be set aside: " + ec.message());
    return false;
  }
  // Its log belongs to it: replayed into a new file it would bring the damage along.
  for (const char* suffix : {"-wal", "-shm"}) {
    if (std::filesystem::exists(path_ + suffix, ec)) std::filesystem::rename(path_ + suffix, aside + suffix, ec);
  }
  Log::Error("[PreferenceStore] '" + path_ + "' cannot be read; it is kept as '" + aside + "' and a new one is begun");
  return true;
}

bool SqlitePreferenceStore::LoadReadOnly() {
  // immutable: nothing can change the file while we run, so no lock and no -shm file is needed,
  // which a folder we may not write in could not hold.
  std::string uri = "file:";
  for (char c : path_) {
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789abcdef";
      uri += {'%', kHex[(c >> 4) & 0xf], kHex[c & 0xf]};
    } else {
      uri += c;
    }
  }
  uri += "?immutable=1";
  sqlite3* db = nullptr;
  sqlite3_stmt* all = nullptr;
  bool read =
      sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT key, kind, int_value, text_value FROM prefs", -1, &all, nullptr) == SQLITE_OK;
  int rc = SQLITE_DONE;
  while (read && (rc = sqlite3_step(all)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
    if (!key) continue;
    if (sqlite3_column_int(all, 1) == kKindInt) {
      fallback_.SetInt(key, sqlite3_column_int(all, 2));
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all, 3));
      fallback_.SetString(key, std::string_view(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(all, 3))));
    }
  }
  read = read && rc == SQLITE_DONE;
  if (read) {
    Log::Error("[PreferenceStore] '" + path_ +
               "' cannot be written; its values are read, and changes are lost on exit");
  } else {
    Log::Error("[PreferenceStore] '" + path_ + "' cannot be read either: " + sqlite3_errmsg(db));
  }
  sqlite3_finalize(all);
  sqlite3_close_v2(db);
  return read;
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
  // nothing, synced on commit. Inside one, a batch whose BEGIN or an earlier write failed must
  // not let its writes commit one by one.
  if (InBatch() && !inTransaction_) {
    sqlite3_clear_bindings(statement);
    return SpoilBatch();
  }
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) LogError(std::string(what) + " of '" + std::string(key) + "'");
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE) return;
  NoteWriteFailure(rc);
  if (!InBatch()) return;
  // Some failures (a full disk) end the transaction on the spot; the batch is over either way.
  if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  inTransaction_ = false;
  SpoilBatch();
}

void SqlitePreferenceStore::NoteWriteFailure(int code) {
  switch (code & 0xff) {
    case SQLITE_FULL:
      return ReportProblem(StorageProblem::Full);
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
      return ReportProblem(StorageProblem::ReadOnly);
    default:
      return;  // a lock held too long or a passing error: logged, and the next write may pass
  }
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
