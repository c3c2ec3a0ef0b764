/*
 * Puts a layer between SQLite and the system's VFS that can refuse writes or end the process at a
 * chosen point. Open pairs each SQLite file with a real one, and most calls are simply forwarded.
 * Write and Sync first pass through a shared counter, where a crash or power cut may strike. Each
 * write also records what it replaced, and a sync drops those records, so a power cut can roll
 * files back to their last sync. All state is global to the process.
 */
#include "tests/support/storage/FaultVfs.h"

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <vector>

namespace {

std::atomic<FaultVfs::Mode> gMode{FaultVfs::Mode::Pass};
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gVfs;

// What a write replaced, so that a power cut can take it back.
struct Undo {
  sqlite3_int64 offset;
  std::string before;        // the bytes the write covered that existed
  sqlite3_int64 sizeBefore;  // the file's size before it
};

// Our file: the system's file lives right behind it.
struct File {
  // Must stay the first member: SQLite only knows the sqlite3_file pointer, and the casts between
  // the two types rely on equal addresses.
  sqlite3_file base;
  sqlite3_file* real;
  // Held by pointer because SQLite supplies raw memory for File and runs no constructor; Open
  // creates it and Close deletes it.
  std::vector<Undo>* unsynced;  // writes since the last sync, oldest first
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

// The chosen point: the nth operation (every write and sync) or the nth sync for a power cut.
int gOperations = 0;
int gSyncs = 0;
// Both points are absolute counter values, and zero means none is set.
int gCrashAtOperation = 0;
int gPowerCutAtSync = 0;
std::set<File*> gOpen;

// Takes back every write since each open file's last sync, newest first.
void LoseUnsynced() {
  for (File* file : gOpen) {
    // The order matters when writes overlap: the oldest record holds the synced bytes, so it has
    // to be written back last.
    for (auto undo = file->unsynced->rbegin(); undo != file->unsynced->rend(); ++undo) {
      sqlite3_file* real = file->real;
      if (!undo->before.empty())
        real->pMethods->xWrite(real, undo->before.data(), static_cast<int>(undo->before.size()), undo->offset);
      sqlite3_int64 size = 0;
      // A write that extended the file is undone by cutting it back to the earlier size.
      if (real->pMethods->xFileSize(real, &size) == SQLITE_OK && size > undo->sizeBefore)
        real->pMethods->xTruncate(real, undo->sizeBefore);
    }
    file->unsynced->clear();
  }
}

// Runs before the real operation, so the chosen write or sync never reaches the file. If both
// points fall on the same sync, the plain crash wins and unsynced writes stay in place.
void PassOperation(bool sync) {
  ++gOperations;
  if (sync) ++gSyncs;
  // _exit skips destructors and exit handlers, so SQLite gets no chance to close or tidy its
  // files.
  if (gCrashAtOperation != 0 && gOperations == gCrashAtOperation) _exit(FaultVfs::kCrashExitStatus);
  if (sync && gPowerCutAtSync != 0 && gSyncs == gPowerCutAtSync) {
    LoseUnsynced();
    _exit(FaultVfs::kCrashExitStatus);
  }
}

void Remember(File* file, sqlite3_int64 offset, int amount) {
  sqlite3_file* real = file->real;
  Undo undo{offset, {}, 0};
  if (real->pMethods->xFileSize(real, &undo.sizeBefore) != SQLITE_OK) return;
  // Only bytes that already exist can be saved. Writing 50 bytes at offset 80 of a 100-byte file
  // covers 20 old bytes; at offset 120 it covers none, and undoing it is only a truncation.
  const sqlite3_int64 covered = std::min<sqlite3_int64>(amount, std::max<sqlite3_int64>(0, undo.sizeBefore - offset));
  if (covered > 0) {
    undo.before.resize(static_cast<size_t>(covered));
    real->pMethods->xRead(real, undo.before.data(), static_cast<int>(covered), offset);
  }
  file->unsynced->push_back(std::move(undo));
}

int Close(sqlite3_file* f) {
  auto* file = reinterpret_cast<File*>(f);
  // A closed file leaves the set along with its records, so a later power cut no longer touches
  // its writes.
  gOpen.erase(file);
  delete file->unsynced;
  return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), out, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  // Refused writes return before the counter, so they don't count as operations.
  if (gMode == FaultVfs::Mode::Full) return SQLITE_FULL;
  if (gMode == FaultVfs::Mode::ReadOnly) return SQLITE_READONLY;
  PassOperation(false);
  // The old bytes must be read before the real write overwrites them.
  Remember(reinterpret_cast<File*>(f), offset, amount);
  return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) {
  // Comes before the records are cleared, since a power cut at this sync still needs them.
  PassOperation(true);
  reinterpret_cast<File*>(f)->unsynced->clear();
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

// Version 2: no memory-mapped reads, so that every write goes through Write.
const sqlite3_io_methods kMethods = {2,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* ours = reinterpret_cast<File*>(file);
  // SQLite calls xClose only when pMethods is set, so it stays null until the real file is known
  // to need closing.
  ours->base.pMethods = nullptr;
  // The real file's storage starts right after File, in the extra room that szOsFile reserves.
  ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
  if (gMode == FaultVfs::Mode::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
    // Only the database itself can be opened here, and only for reading.
    if (!(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
    // Without these flags the database opens read-only, and it must already exist.
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  const int rc = gReal->xOpen(gReal, name, ours->real, flags, outFlags);
  // The real pMethods decides, not rc: a failed open that still set it needs a close, which then
  // goes through Close.
  if (ours->real->pMethods) {
    ours->base.pMethods = &kMethods;
    ours->unsynced = new std::vector<Undo>();
    gOpen.insert(ours);
  }
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  // Deleting would change the directory, so it is refused in read-only mode; in the other modes it
  // is forwarded.
  if (gMode == FaultVfs::Mode::ReadOnly) return SQLITE_IOERR_DELETE;
  return gReal->xDelete(gReal, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return gReal->xAccess(gReal, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return gReal->xFullPathname(gReal, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return gReal->xDlOpen(gReal, name); }
void DlError(sqlite3_vfs*, int size, char* out) { gReal->xDlError(gReal, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return gReal->xDlSym(gReal, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { gReal->xDlClose(gReal, handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return gReal->xRandomness(gReal, size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return gReal->xSleep(gReal, microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return gReal->xCurrentTime(gReal, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return gReal->xGetLastError(gReal, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return gReal->xCurrentTimeInt64(gReal, out); }

}  // namespace

FaultVfs::FaultVfs() {
  gReal = sqlite3_vfs_find(nullptr);
  // The file size asked of SQLite is ours plus the real one's, so that a single allocation holds
  // both.
  gVfs = sqlite3_vfs{2,
                     static_cast<int>(sizeof(File)) + gReal->szOsFile,
                     gReal->mxPathname,
                     nullptr,
                     "fault",
                     nullptr,
                     Open,
                     Delete,
                     Access,
                     FullPathname,
                     DlOpen,
                     DlError,
                     DlSym,
                     DlClose,
                     Randomness,
                     Sleep,
                     CurrentTime,
                     GetLastError,
                     CurrentTimeInt64,
                     nullptr,
                     nullptr,
                     nullptr};
  gMode = Mode::Pass;
  // The 1 makes this the default VFS, so databases opened without naming one go through it.
  sqlite3_vfs_register(&gVfs, 1);
}

FaultVfs::~FaultVfs() {
  sqlite3_vfs_unregister(&gVfs);
  // Registering the real VFS again makes it the default once more. The counters are not reset and
  // carry on into the next instance.
  sqlite3_vfs_register(gReal, 1);
  gMode = Mode::Pass;
  gCrashAtOperation = gPowerCutAtSync = 0;
}

void FaultVfs::SetMode(Mode mode) { gMode = mode; }

// Counts from now: with 7 operations done, n = 3 ends the process just before the tenth. Zero or
// less cancels the point.
void FaultVfs::CrashBeforeOperation(int n) { gCrashAtOperation = n > 0 ? gOperations + n : 0; }

// Same relative counting as for operations, but only syncs advance it.
void FaultVfs::PowerCutBeforeSync(int n) { gPowerCutAtSync = n > 0 ? gSyncs + n : 0; }

void FaultVfs::PowerCutNow() {
  LoseUnsynced();
  _exit(kCrashExitStatus);
}

int FaultVfs::Operations() const { return gOperations; }

int FaultVfs::Syncs() const { return gSyncs; }
