#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/aquarium/DataGameFishSave.h"
#include "game/foundation/Singleton.h"

// The aquarium's data: the fixed catalogue of the 13 species, the tank's record and the rules
// that change it. Coins go through the player profile (DataGameUser); a step that moves coins
// and fish together (buying, selling, collecting, upgrading) is written in one batch, so a
// crash keeps both as they were or both as they became. Production time comes from the clock
// service: a clock set back restarts the running period instead of paying again, and a clock
// set far forward makes each fish ready once.
class DataGameFish : public Singleton<DataGameFish> {
 public:
  static constexpr const char* DataGameFishSaveName = "DataGameFishSave";
  static constexpr int FishLevelCount = 13;
  static constexpr int MaxFishCountLimit = 20;
  // Both rate tracks move in steps of 0.05 up to (or down to) 0.5.
  static constexpr float RateStep = 0.05f;
  static constexpr float RateLimit = 0.5f;
  // The progress a fish shows at the start of its period.
  static constexpr float MinProgress = 0.05f;
  // A rare bonus is one magic wand on top of the fish's coins.
  static constexpr int RareBonusWands = 1;

  using FishState = std::shared_ptr<DataFishStateSave>;

  enum class UpgradeTrack { rareAppear, fishCoin, maxFish };
  enum class UpgradeResult { upgraded, atLimit, noCoin };
  enum class BuyResult { bought, locked, noCoin, fullTank };

  // A fish's production clock as of now.
  struct Production {
    bool ready = false;
    float progress = MinProgress;                         // MinProgress to 1
    int rewardType = DataFishStateSave::RewardUndecided;  // decided once ready
  };
  // What a collection or a sale paid.
  struct Payout {
    int coins = 0;
    bool rare = false;  // a rare bonus came with it
  };

  // The catalogue, indexed by level - 1, built at creation.
  std::vector<int> fishCostNumList;
  std::vector<int> fishProduceCoinList;
  std::vector<int> fishUnlockLevelList;    // won games
  std::vector<float> fishProduceTimeList;  // hours

  // The species' class and template name ("ClownFish"), its name key ("FISH_CLOWNFISH"); empty
  // outside 1 to 13.
  static std::string FishClassName(int level);
  static std::string FishNameKey(int level);

  // Loads the record, or creates and saves a new tank; builds the catalogue.
  void InitData();
  // Writes the whole record.
  void Save();
  const DataGameFishSave& GetDataGameFishSave() const { return data; }

  // Catalogue entries of a level 1 to 13 (0 and a log line outside).
  int GetFishCostNum(int level) const;
  int GetFishProduceCoin(int level) const;
  int GetFishUnlockLevel(int level) const;
  const std::vector<int>& GetFishUnlockLevelList() const { return fishUnlockLevelList; }
  // The nominal period in hours, or in seconds when issecond.
  float GetFishProduceTime(int level, bool issecond) const;
  // Half the price: what a sale pays besides a ready reward.
  int GetFishSaleNum(int level) const { return GetFishCostNum(level) / 2; }
  // What the shop asks: the price, or nothing for the first visit's ClownFish.
  int GetShopPrice(int level) const;
  // The period in whole seconds with the production upgrade applied.
  int GetFishProducePeriod(int level) const;

  // Upgrade tracks: the level shown, whether the track is at its limit, the next step's price.
  int GetUpgradeLevel(UpgradeTrack track) const;
  bool IsUpgradeAtLimit(UpgradeTrack track) const;
  int GetUpgradePrice(UpgradeTrack track) const;
  // One step of each track; false (and nothing saved) at the limit.
  bool UpgradeMaxFishCount();
  bool UpgradeFishCoinRate();
  bool UpgradeRareAppearRate();
  // Pays for one step of a track and takes it, in one write.
  UpgradeResult BuyUpgrade(UpgradeTrack track);

  // Appends a fish of that level bought now; none (nothing saved) when the tank is full.
  FishState AddFish(int fishLevel);
  // Removes the entry (the same object) and saves; false when it is not in the tank.
  bool RemoveFish(const DataFishStateSave* fishstate);
  // Starts the entry's next period now; nothing for an entry not in the tank.
  void CollectFishReward(const DataFishStateSave* fishstate);
  // Stores the entry's reward type; nothing for an entry not in the tank.
  void SetRewardType(const DataFishStateSave* fishstate, int rewardtype);

  // Buys a fish of that level at the shop's price: coins and tank in one write. The new
  // entry goes to *bought. The free first fish also ends the first visit's offer.
  BuyResult BuyFish(int fishLevel, FishState* bought = nullptr);
  // The entry's production clock now; once ready its reward type is decided and stored. A
  // clock set back before the period's start restarts the period from now.
  Production CheckFishReward(const DataFishStateSave* fishstate);
  // Pays a ready reward (coins, and a wand for a rare bonus) and starts the next period, in
  // one write; nothing paid when the entry is not in the tank or not ready.
  Payout CollectReward(const DataFishStateSave* fishstate);
  // Sells the entry: half its price plus a ready reward, paid and removed in one write; none
  // when it is not in the tank.
  std::optional<Payout> SellFish(const DataFishStateSave* fishstate);

  void SetHadShowedGuide();
  // Raises the highest buyable level (1 to 13); a lower level is refused, so no species
  // bought once is locked again.
  void SetUnlockFishLevel(int fishlevel);
  // Raises the unlocked level to what the won games have reached (start-up repair).
  void FixUnlockFishLevel(int winTimes);
  // The level a win count has just unlocked (its threshold above 0), or 0.
  int LevelUnlockedAtWins(int winTimes) const;
  bool IsFishUnlocked(int level) const { return level >= 1 && level <= data.unlockFishLevel; }

  // A new day: every fish whose period began on an earlier day is ready; five reminders are
  // allowed again.
  void ResetAllFishRewardTime();
  // Remembers the scheduled reminder and counts it.
  void SetNotificaitionIndex(int index);

 protected:
  void Awake() override { InitData(); }

 private:
  // The tank's entry that is this object, or null.
  DataFishStateSave* Find(const DataFishStateSave* fishstate);
  // The pay of a ready reward of that entry (its type decided now when it was not yet).
  Payout RewardOf(DataFishStateSave& fish);
  // Starts the entry's period now.
  static void Restart(DataFishStateSave& fish);

  DataGameFishSave data;
};
