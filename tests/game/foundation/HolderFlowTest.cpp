// The pattern every data holder follows, run in the headless harness: a singleton that loads
// its record when created, rebuilds defaults for a missing or damaged one, and writes the whole
// record after each change; and scenes that start clean one after the other.
#include <gtest/gtest.h>

#include "game/foundation/GameSaveData.h"
#include "game/foundation/Messenger.h"
#include "game/foundation/QBLog.h"
#include "game/foundation/RecordStore.h"
#include "game/foundation/Singleton.h"
#include "tests/support/Harness.h"

namespace {

using engine::LogChannel;
using engine::testing::Harness;

struct WalletSave {
  int coins = 100;
  std::vector<int> history;
  QB_FIELDS(coins, history)
};

class DataWallet : public Singleton<DataWallet> {
 public:
  static constexpr const char* kKey = "DataWalletSave";
  WalletSave record;

  void AddCoins(int amount) {
    record.coins += amount;
    record.history.push_back(amount);
    GameSaveData::Save(kKey, record);
    Messenger::Broadcast<int>("COINS_CHANGED", record.coins);
  }

 protected:
  void Awake() override { record = RecordStore::LoadOrDefault<WalletSave>(kKey); }
};

TEST(HolderFlow, LoadsOnFirstUseAndWritesEachChange) {
  Harness harness;
  harness.prefs().SetString(DataWallet::kKey, R"({"coins":40,"history":[40],"unknown":true})");
  int lastSeen = -1;
  Messenger::AddListener<int>("COINS_CHANGED", [&](int coins) { lastSeen = coins; });
  DataWallet* wallet = DataWallet::Instance();
  ASSERT_NE(wallet, nullptr);
  EXPECT_EQ(wallet->record.coins, 40);
  wallet->AddCoins(10);
  EXPECT_EQ(lastSeen, 50);
  EXPECT_EQ(harness.prefs().GetString(DataWallet::kKey), R"({"coins":50,"history":[40,10]})");
}

TEST(HolderFlow, DamagedRecordIsRebuiltAndReplacedOnTheNextWrite) {
  Harness harness;
  harness.prefs().SetString(DataWallet::kKey, R"({"coins":40,"hist)");
  DataWallet* wallet = DataWallet::Instance();
  ASSERT_NE(wallet, nullptr);
  EXPECT_EQ(wallet->record.coins, 100);
  EXPECT_EQ(harness.log().Count(LogChannel::Error), 1u);
  EXPECT_TRUE(harness.log().Contains(LogChannel::Error, "'DataWalletSave'"));
  wallet->AddCoins(1);
  EXPECT_EQ(harness.prefs().GetString(DataWallet::kKey), R"({"coins":101,"history":[1]})");
  EXPECT_EQ(harness.prefs().GetString("DataWalletSave.corrupt"), R"({"coins":40,"hist)");
}

TEST(HolderFlow, EachSceneStartsWithoutSingletonsOrListeners) {
  int calls = 0;
  {
    Harness first;
    Messenger::AddListener<int>("COINS_CHANGED", [&](int) { ++calls; });
    DataWallet::Instance()->AddCoins(5);
    EXPECT_EQ(calls, 1);
  }
  Harness second;
  DataWallet* wallet = DataWallet::Instance();
  ASSERT_NE(wallet, nullptr);
  EXPECT_EQ(second.Find("(singleton) DataWallet"), wallet->node());
  EXPECT_EQ(wallet->record.coins, 100);  // the second harness has its own empty store
  wallet->AddCoins(5);
  EXPECT_EQ(calls, 1);  // the first scene's listener went with it
}

TEST(HolderFlow, FrameworkLinesCarryTheHarnessTime) {
  Harness::Options options;
  options.now = engine::DateTime{2024, 1, 31, 13, 5, 9, 0};
  Harness harness(options);
  QBLog::Debug("abc");
  EXPECT_TRUE(harness.log().Contains(LogChannel::Info, "2024-01-31 13:05:09 [QB] abc"));
  harness.clock().Advance(3600);
  QBLog::IntegrationLog("later");
  EXPECT_TRUE(harness.log().Contains(LogChannel::Info, "2024-01-31 14:05:09 [QB.Integration] later"));
}

}  // namespace
