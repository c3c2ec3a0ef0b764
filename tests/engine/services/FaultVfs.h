#pragma once

// A SQLite file layer over the system's that behaves like a medium gone bad: in ReadOnly mode
// nothing can be created or written (a read-only folder or card), in Full mode every write
// fails as on a full disk. It is the default layer while it exists; one at a time.
class FaultVfs {
 public:
  enum class Mode { Pass, ReadOnly, Full };

  FaultVfs();
  ~FaultVfs();
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  void SetMode(Mode mode);
};
