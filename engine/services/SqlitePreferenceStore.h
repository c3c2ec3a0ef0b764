#pragma once

#include <memory>
#include <string>

#include "engine/services/MemoryPreferenceStore.h"
#include "engine/services/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The desktop preference store: one SQLite file, one durable transaction per write or per
// batch, so a value is on disk when the setter (or the batch's commit) returns and a crash
// leaves either the old or the new values, never part of a batch.
//
// A file that cannot be read (not a database, damaged pages) is renamed aside with the time in
// its name and a new one begun; a file that cannot be written is read into memory, so the
// progress shows while this run's changes stay in memory. Either is told to the problem
// listener, as is a full device. When no file can be used at all the store keeps working in
// memory (and says so in the log).
class SqlitePreferenceStore : public PreferenceStore {
 public:
  // The database file name inside the data directory.
  static constexpr const char* kFileName = "solitaire.db";

  // How long a write waits for another connection's lock before it gives up (and logs).
  static constexpr int kDefaultBusyTimeoutMs = 2000;

  // Opens (creating when needed) the database at the path.
  explicit SqlitePreferenceStore(const std::string& path, int busyTimeoutMs = kDefaultBusyTimeoutMs);
  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  // Opens the store file inside the resolved data directory (see DataDirectory::Resolve).
  static std::unique_ptr<SqlitePreferenceStore> OpenInDataDirectory(std::string_view commandLineDirectory = {});

  std::optional<int> GetInt(std::string_view key) const override;
  std::optional<std::string> GetString(std::string_view key) const override;
  bool HasKey(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  // Every write and every batch is durable when it returns; nothing waits for a flush.
  void Flush() override {}

  // Whether the database is in use (false: the in-memory fallback is serving).
  bool IsPersistent() const { return db_ != nullptr; }
  const std::string& Path() const { return path_; }

 protected:
  void BeginTransaction() override;
  bool CommitTransaction() override;
  void RollbackTransaction() override;

 private:
  struct Row {
    int kind = 0;
    int intValue = 0;
    std::string textValue;
  };

  enum class OpenResult { Open, Damaged, CannotWrite, Full, Failed };

  OpenResult Open();
  // What a failed open's SQLite code means for the file at path_.
  OpenResult Classify(int code) const;
  // Reads every page once; SQLITE_CORRUPT when a page is damaged.
  int QuickCheck();
  // Renames the unreadable file (and its log) aside; false when it stays where it is.
  bool SetAside();
  // Copies every stored value into the in-memory store; false when the file cannot be read.
  bool LoadReadOnly();
  void Close();
  // Runs a statement; logs and returns the SQLite code on failure.
  int Exec(const char* sql);
  sqlite3_stmt* Prepare(const char* sql);
  // Reads the row of a key; false when absent or on error.
  bool Read(std::string_view key, Row& row) const;
  // Runs a prepared write statement and resets it; logs a failure with the key.
  void RunWrite(sqlite3_stmt* statement, std::string_view key, const char* what);
  // A write or a commit failed with this code: a full or read-only device is told to the listener.
  void NoteWriteFailure(int code);
  void LogError(const std::string& what) const;

  std::string path_;
  int busyTimeoutMs_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsertInt_ = nullptr;
  sqlite3_stmt* upsertText_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  MemoryPreferenceStore fallback_;
  bool inTransaction_ = false;  // the outermost batch's BEGIN succeeded
};

}  // namespace engine
