// Loads arbitrary stored records through the real data holders of the booted game, then plays
// the steps that read and write them: a deal, a win with its dialogs, a new day, the next deal
// and the aquarium's purchase, rewards, upgrade and sale. Numbers no game writes, damaged texts
// and deep nesting must end as a clean load or a record kept aside, never as a crash, a leak or
// undefined arithmetic.
//
// Input: record texts separated by the byte 0x1e (record separator), given to the keys of
// kKeys in order; keys without a text stay absent, so a short input is a first start.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/FakeHttpLoader.h"
#include "engine/services/HttpRemoteSettings.h"
#include "engine/services/Services.h"
#include "game/aquarium/DataGameFish.h"
#include "game/player/DataGameUser.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "game/solitaire/UICard.h"
#include "game/solitaire/UIWinSlot.h"
#include "tests/support/game/GameBoot.h"

namespace {

constexpr char kSeparator = '\x1e';
constexpr const char* kRemoteUrl = "https://config.invalid/settings.json";
constexpr const char* kKeys[] = {
    "DataGameUserSave",    "DataFBShareSave",    "DataStatistics",
    "DataScoreSaveOne",    "DataScoreSaveThree", "DataSettingSave",
    "DataGamePlayingSave", "RateCtrlSaveDate",   engine::HttpRemoteSettings::kCacheKey,
    "DataGameFishSave",
};
constexpr size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

std::vector<std::string_view> Split(std::string_view input) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < kKeyCount) {
    const size_t cut = input.find(kSeparator);
    if (cut == std::string_view::npos) break;
    parts.push_back(input.substr(0, cut));
    input.remove_prefix(cut + 1);
  }
  parts.push_back(input);
  return parts;
}

// Every card on its foundation, as at the end of a won deal.
void FillFoundations(DataSolitaireRule& rule) {
  rule.Clear();
  for (int rank = 1; rank <= 13; ++rank) {
    for (UICard* card : rule.allCards) {
      if (card->rank != rank || card->suit < 1 || card->suit > static_cast<int>(rule.winSlot.size())) continue;
      card->Flip(true, false);
      rule.winSlot[card->suit - 1]->AddCards({card});
    }
  }
  for (UIWinSlot* slot : rule.winSlot) slot->SetRefresh();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetStderr(false);
    return true;
  }();
  (void)quiet;
  const std::vector<std::string_view> records = Split({reinterpret_cast<const char*>(data), size});

  engine::MainThreadQueue::Clear();
  game_testing::GameBoot boot;
  engine::MemoryPreferenceStore& prefs = boot.harness.prefs();
  for (size_t i = 0; i < records.size(); ++i)
    if (!records[i].empty()) prefs.SetString(kKeys[i], records[i]);

  // The remote settings read their cache on a thread of their own and fetch through a loader
  // that never answers, as a start without network does.
  engine::FakeHttpLoader loader;
  engine::HttpRemoteSettings::Options noRefresh;
  noRefresh.refreshSeconds = 0;
  engine::HttpRemoteSettings remote(kRemoteUrl, &prefs, &loader, noRefresh);
  engine::Services services = engine::Services::Current();
  services.remoteSettings = &remote;
  engine::Services::Install(services);

  if (!boot.BootToTable()) return 0;
  UIGame* game = boot.game();
  if (!game || !game->solitaireRule) return 0;
  boot.harness.RunUntil([&] { return loader.OpenCount() > 0; }, 60);

  // A deal (the saved game, when one was restored, is left for a fresh one), then a win.
  game->StartGame();
  boot.harness.RunSeconds(1);
  FillFoundations(*game->solitaireRule);
  game->isPlayingGame = true;
  game->CheckAndShowWin();
  boot.harness.RunSeconds(3);  // the rate prompt or the win dialog opens after 2.8 s

  // A new day, with its earnings report, and the next deal.
  boot.harness.SetNow({2024, 6, 16, 9, 0, 0, 0});
  if (UIControl* control = boot.control()) control->CheckNewDay();
  if (DataGameUser* user = DataGameUser::Instance()) {
    user->RecordLastDayCoin([](const std::string&, const std::string&) {});
    user->SetCoin(-50);
  }
  game->StartGame();
  boot.harness.RunSeconds(1);

  // The tank: a purchase, every fish's clock and reward, an upgrade and a sale.
  if (DataGameFish* fish = DataGameFish::Instance()) {
    fish->BuyFish(1);
    const std::vector<DataGameFish::FishState> owned = fish->GetDataGameFishSave().ownFishList;
    for (const DataGameFish::FishState& one : owned) {
      fish->CheckFishReward(one.get());
      fish->CollectReward(one.get());
    }
    fish->BuyUpgrade(DataGameFish::UpgradeTrack::fishCoin);
    if (!owned.empty()) fish->SellFish(owned.front().get());
  }
  return 0;
}
