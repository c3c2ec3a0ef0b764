#pragma once

// A SQLite file layer over the system's that behaves like a medium gone bad: in ReadOnly mode
// nothing can be created or written (a read-only folder or card), in Full mode every write
// fails as on a full disk. It can also end the process at a chosen file write or sync, as a
// crash or a power cut there would. It is the default layer while it exists; one at a time.
class FaultVfs {
 public:
  enum class Mode { Pass, ReadOnly, Full };

  // The exit status of a process ended by the layer.
  static constexpr int kCrashExitStatus = 87;

  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  void SetMode(Mode mode);

  // Ends the process just before the nth write or sync from now on (1 is the next; 0 never).
  // Writes that reached a file before stay there, as after a crash of the program.
  void CrashBeforeOperation(int n);
  // Ends the process just before the nth sync from now on, having first undone every write
  // since each open file's last sync, as a power cut leaves the disk.
  void PowerCutBeforeSync(int n);
  // Ends the process now as a power cut would (the end of a run, after its last sync).
  [[noreturn]] void PowerCutNow();
  // Writes and syncs, and syncs alone, passed so far.
  int Operations() const;
  int Syncs() const;
};
