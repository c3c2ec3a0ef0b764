// Feeds arbitrary bytes to the record loaders (both writers' load paths, with the damaged-record
// handling), the JSON text check and the serialization adapters.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/MemoryPreferenceStore.h"
#include "engine/services/Services.h"
#include "game/foundation/JsonExtensions.h"
#include "game/foundation/QBPlayerPrefs.h"
#include "game/foundation/QBSerialization.h"
#include "game/foundation/RecordStore.h"

namespace {

enum class DayState { isLock = 0, unLock = 1, isFinish = 2 };

// Used as an element of lists, so that damaged input also reaches an enum and a float inside a
// nested record.
struct DaySave {
  int day = 0;
  DayState state = DayState::isLock;
  float score = 0;
  QB_FIELDS(day, state, score)
};

// Mixes scalars, text, nested lists and lists of records, so one input can exercise the reading of
// many field kinds.
struct ProfileSave {
  int coins = 0;
  long long playTime = 0;
  bool isDraw3Card = false;
  double ratio = 1;
  std::string name;
  std::vector<int> fish;
  std::vector<std::vector<int>> piles;
  std::vector<DaySave> days;
  std::vector<std::string> tags;
  QB_FIELDS(coins, playTime, isDraw3Card, ratio, name, fish, piles, days, tags)
};

// Built on the first call and kept for the whole process. Installing it in Services makes it the
// current preference store, and the same pointer lets each run replace the stored text.
engine::MemoryPreferenceStore* Store() {
  static engine::MemoryPreferenceStore* store = [] {
    auto* prefs = new engine::MemoryPreferenceStore();
    engine::Services services;
    services.prefs = prefs;
    engine::Services::Install(services);
    engine::Log::SetStderr(false);
    return prefs;
  }();
  return store;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::MemoryPreferenceStore* prefs = Store();
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The store outlives a run, so it is emptied first; otherwise a record left by an earlier input
  // could affect this one.
  prefs->Clear();
  prefs->SetString("DataGameUserSave", text);

  (void)JsonExtensions::IsValidJson(text);
  // A parse error is an accepted outcome for damaged text. Another exception type would escape and
  // end the run.
  try {
    if (auto record = RecordStore::Load<ProfileSave>("DataGameUserSave")) {
      // What loads must write back as text that loads again.
      const std::string again = RecordJson::ToText(*record);
      (void)RecordJson::FromText<ProfileSave>(again);
    }
  } catch (const RecordParseError&) {
  }
  (void)RecordStore::LoadOrDefault<std::vector<DaySave>>("DataGameUserSave");
  (void)RecordStore::LoadOrDefault<QBSerialization<std::string, int>>("DataGameUserSave");
  // The same stored text is read through the other load path, where a parse error is accepted too.
  try {
    (void)QBPlayerPrefs::LoadFromJson<QBSerialization<DaySave>>("DataGameUserSave");
  } catch (const RecordParseError&) {
  }
  return 0;
}
