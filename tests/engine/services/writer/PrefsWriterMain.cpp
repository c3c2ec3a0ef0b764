// Writes durability records to a preference store until killed. After both writes of step n
// have returned it prints "n" on stdout, so the test knows which steps must have survived.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/SqlitePreferenceStore.h"
#include "tests/engine/services/writer/DurabilityRecord.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_writer <database file>\n");
    return 2;
  }
  engine::SqlitePreferenceStore store(argv[1]);
  if (!store.IsPersistent()) return 3;
  int64_t step = store.GetInt("counter").value_or(-1) + 1;
  if (auto text = store.GetString("record")) step = std::max(step, DurabilityRecordStep(*text) + 1);
  for (;; ++step) {
    store.SetString("record", DurabilityRecord(step));
    store.SetInt("counter", static_cast<int>(step));
    const std::string line = std::to_string(step) + "\n";
    if (write(STDOUT_FILENO, line.data(), line.size()) < 0) return 4;
  }
}
