/*
 * Registers a SQLite VFS named "fault" as the default and passes its calls on to the VFS that was
 * the default before, failing some of them by the current mode. Open puts a small wrapper in front
 * of the real file, and the file methods find the real file through that wrapper. The mode, the
 * real VFS and the registered table are globals shared by all the callbacks. A connection picks
 * its VFS when it opens, so a database is affected only if it is opened while this layer is the
 * default, or by its name.
 */
#include "tests/engine/services/FaultVfs.h"

#include <sqlite3.h>

#include <atomic>

namespace {

// Read again at each call, so a change of mode reaches files that are already open. Atomic because
// SQLite may call in from a thread other than the one that sets the mode.
std::atomic<FaultVfs::Mode> gMode{FaultVfs::Mode::Pass};
sqlite3_vfs* gReal = nullptr;
// SQLite links this struct into its own list instead of copying it, so it needs static storage.
sqlite3_vfs gVfs;

// Our file: the system's file lives right behind it.
struct File {
  // Must stay the first member: SQLite hands back a pointer to it, which Real casts to File, and
  // SQLite itself reads pMethods from the start of the buffer.
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), out, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  // Fails before anything reaches the real file, so no write is left half done. In Full mode
  // Truncate, Sync and Delete still go through.
  if (gMode == FaultVfs::Mode::Full) return SQLITE_FULL;
  // Catches files that were opened for writing before the mode changed; later opens are handled in
  // Open.
  if (gMode == FaultVfs::Mode::ReadOnly) return SQLITE_READONLY;
  return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// The four shared-memory methods came with version 2 and are what WAL mode runs on. The real
// file's method table must have them too.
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
  // SQLite calls xClose after a failed open if pMethods is set, so it has to be null before the
  // early return below.
  ours->base.pMethods = nullptr;
  // SQLite allocates szOsFile bytes for a file, which the constructor sets to both sizes together.
  // With 8-byte pointers File takes 16 bytes, so the real file starts at offset 16.
  ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
  if (gMode == FaultVfs::Mode::ReadOnly && (flags & SQLITE_OPEN_READWRITE)) {
    // Only the database itself can be opened here, and only for reading.
    if (!(flags & SQLITE_OPEN_MAIN_DB)) return SQLITE_CANTOPEN;
    // READWRITE | CREATE | MAIN_DB becomes READONLY | MAIN_DB. Without CREATE a database that does
    // not exist fails to open instead of being made.
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  const int rc = gReal->xOpen(gReal, name, ours->real, flags, outFlags);
  // The real open may leave pMethods set even when it fails, meaning it still wants a close.
  // Following its pointer rather than rc passes that on.
  if (ours->real->pMethods) ours->base.pMethods = &kMethods;
  return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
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
  // Has to come before the registration below, after which the default would be this layer itself.
  gReal = sqlite3_vfs_find(nullptr);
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
  // Set before registering, so the first file opened never sees a mode left from elsewhere.
  gMode = Mode::Pass;
  sqlite3_vfs_register(&gVfs, 1);
}

FaultVfs::~FaultVfs() {
  sqlite3_vfs_unregister(&gVfs);
  // Registering a VFS again with 1 only makes it the default once more.
  sqlite3_vfs_register(gReal, 1);
  gMode = Mode::Pass;
}

void FaultVfs::SetMode(Mode mode) { gMode = mode; }
