// One record write and one record read through GameSaveData on the real SQLite store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/services/SqlitePreferenceStore.h"
#include "game/foundation/GameSaveData.h"
#include "game/foundation/SingletonRegistry.h"

namespace {

// About the size of the profile record: fifteen fields, one of them a list.
struct TypicalSave {
  int coins = 1250;
  int wands = 3;
  int loginDays = 12;
  int lastDay = 23;
  int lastMonth = 12;
  int gamesPlayed = 140;
  int gamesWon = 61;
  bool isDraw3Card = false;
  bool isLeftHand = false;
  bool soundOn = true;
  float musicVolume = 0.8f;
  float effectVolume = 0.95f;
  std::string language = "en";
  std::string themeName = "CardFront_05";
  std::vector<int> fishLevels = {1, 3, 2, 5, 4, 1, 1, 2, 3, 1, 2, 2};
  // Names all fifteen fields declared above; keep the two in step when the record changes.
  QB_FIELDS(coins, wands, loginDays, lastDay, lastMonth, gamesPlayed, gamesWon, isDraw3Card, isLeftHand, soundOn,
            musicVolume, effectVolume, language, themeName, fishLevels)
};

// Gives a benchmark its own database file and engine, installed as the current ones for the
// object's lifetime. The constructor keeps whatever was installed before, and the destructor puts
// it back. It must therefore be created before GameSaveData::Instance() is called and outlive
// every use of the result.
class SqliteScene {
 public:
  SqliteScene() {
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string, and
    // afterwards it holds the name of the new directory.
    std::string pattern = (std::filesystem::temp_directory_path() / "solitaire-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data()) ? pattern : std::string(".");
    engine::Log::SetStderr(false);
    SingletonRegistry::ResetAll();  // each benchmark gets its own scene and its own GameSaveData
    store_ = std::make_unique<engine::SqlitePreferenceStore>((std::filesystem::path(dir_) / "bench.db").string());
    engine::Services services;
    // A plain pointer: store_ keeps ownership and must stay alive while these services are
    // installed.
    services.prefs = store_.get();
    previousServices_ = engine::Services::Install(services);
    previousEngine_ = engine::Engine::SetCurrent(&scene_);
  }
  ~SqliteScene() {
    engine::Engine::SetCurrent(previousEngine_);
    // The singletons go while this scene's services are still installed and the store still
    // exists, so none of them is left over for the next benchmark.
    SingletonRegistry::ResetAll();
    engine::Services::Install(previousServices_);
    // The store goes after the services that point to it are replaced, and before the directory
    // holding its file is removed.
    store_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

 private:
  std::string dir_;
  engine::Engine scene_;
  std::unique_ptr<engine::SqlitePreferenceStore> store_;
  engine::Services previousServices_;
  engine::Engine* previousEngine_ = nullptr;
};

void BM_GameSaveDataSave(benchmark::State& state) {
  SqliteScene scene;
  GameSaveData* save = GameSaveData::Instance();
  if (!save) return state.SkipWithError("no GameSaveData");
  TypicalSave record;
  for (auto _ : state) {
    // Changes the record on each pass, 1251 on the first, so no two saves in a row write the same
    // content.
    ++record.coins;
    save->Save("DataGameUserSave", record);
  }
}
BENCHMARK(BM_GameSaveDataSave)->Unit(benchmark::kMicrosecond);

void BM_GameSaveDataLoad(benchmark::State& state) {
  SqliteScene scene;
  GameSaveData* save = GameSaveData::Instance();
  if (!save) return state.SkipWithError("no GameSaveData");
  // Stores a record first, under the same key and type the loop loads, so that the loop reads real
  // data and the write stays untimed.
  save->Save("DataGameUserSave", TypicalSave{});
  for (auto _ : state) {
    auto record = save->Load<TypicalSave>("DataGameUserSave");
    benchmark::DoNotOptimize(record);
  }
}
BENCHMARK(BM_GameSaveDataLoad)->Unit(benchmark::kMicrosecond);

// The two halves of the above without the database, to show where the time goes.
void BM_RecordToText(benchmark::State& state) {
  TypicalSave record;
  for (auto _ : state) {
    ++record.coins;
    benchmark::DoNotOptimize(RecordJson::ToText(record));
  }
}
BENCHMARK(BM_RecordToText)->Unit(benchmark::kMicrosecond);

void BM_RecordFromText(benchmark::State& state) {
  // Made once outside the loop, so only the parsing is timed.
  const std::string text = RecordJson::ToText(TypicalSave{});
  for (auto _ : state) benchmark::DoNotOptimize(RecordJson::FromText<TypicalSave>(text));
}
BENCHMARK(BM_RecordFromText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
