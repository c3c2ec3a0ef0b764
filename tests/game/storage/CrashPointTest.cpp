// Every scenario runs once to the end, then once per write point with the process ended just
// before that point; after each end the game starts again on what was left. What survives must
// be a state the player could have seen: records that read, the old or the new saved game, a
// win recorded wholly or not at all, no coins lost, nothing counted twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/SqlitePreferenceStore.h"
#include "game/aquarium/DataGameFish.h"
#include "game/aquarium/DataGameFishSave.h"
#include "game/foundation/RecordJson.h"
#include "game/player/DataGameUserSave.h"
#include "game/player/DataSettingSave.h"
#include "game/player/DataStatisticsSave.h"
#include "game/screens/UIGame.h"
#include "game/solitaire/DataGamePlayingSave.h"
#include "game/solitaire/DataScoreSave.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "game/solitaire/UICard.h"
#include "game/solitaire/UIDeckSlot.h"
#include "tests/engine/services/TempDir.h"
#include "tests/game/storage/CrashRun.h"
#include "tests/support/game/GameBoot.h"

namespace crashpoint {
namespace {

constexpr int kKingOfDiamonds = 51;
constexpr int kCoinsBefore = 120;
constexpr int kClownFishPrice = 200;

// --- the records a scenario starts from ---

// A deal in progress: tableau pile k holds k cards, the top one face up; the rest in the stock.
DataGamePlayingSave GameInProgress() {
  DataGamePlayingSave save;
  save.savedCardListUC.assign(13, {});
  save.savedCardFlip.assign(7, {});
  int code = 0;
  for (int pile = 0; pile < 7; ++pile) {
    for (int i = 0; i <= pile; ++i) {
      save.savedCardListUC[2 + pile].push_back(code++);
      save.savedCardFlip[pile].push_back(i == pile);
    }
  }
  while (code < 52) save.savedCardListUC[0].push_back(code++);
  save.otherStatus = {12, 95, 400};
  save.LastChapter = 1;
  save.LastLevel = 3;
  return save;
}

// Every card on its foundation but the king of diamonds, face up on the first tableau pile.
DataGamePlayingSave OneKingFromTheEnd() {
  DataGamePlayingSave save;
  save.savedCardListUC.assign(13, {});
  save.savedCardFlip.assign(7, {});
  save.savedCardListUC[2] = {kKingOfDiamonds};
  save.savedCardFlip[0] = {true};
  for (int code = 0; code < 52; ++code)
    if (code != kKingOfDiamonds) save.savedCardListUC[9 + code / 13].push_back(code);
  save.otherStatus = {40, 95, 700};
  save.LastChapter = 1;
  save.LastLevel = 3;
  return save;
}

// A player of some standing, on the harness's day (no new-day gifts in the way).
void ReturningPlayer(engine::PreferenceStore& store) {
  DataGameUserSave user;
  user.day = 15;
  user.month = 6;
  user.dayTime = 2;
  user.coin = kCoinsBefore;
  user.canRecord = true;
  store.SetString("DataGameUserSave", RecordJson::ToText(user));
  DataStatisticsSave statistics;
  statistics.playtimes = statistics.Allplaytimes = statistics.Mode1playtimes = 10;
  statistics.wintimes = statistics.Allwintimes = statistics.Mode1wintimes = 4;
  store.SetString("DataStatistics", RecordJson::ToText(statistics));
  store.SetString("DataScoreSaveOne", RecordJson::ToText(std::vector<DataScoreSave>{{2024, 6, 1, 900}}));
}

// A player who has had the aquarium's first visit and can pay for a fish.
void AquariumVisitor(engine::PreferenceStore& store) {
  ReturningPlayer(store);
  DataGameUserSave user = RecordJson::FromText<DataGameUserSave>(store.GetString("DataGameUserSave").value_or(""));
  user.coin = kClownFishPrice + 50;
  store.SetString("DataGameUserSave", RecordJson::ToText(user));
  DataGameFishSave tank;
  tank.hadShowedGuide = true;
  store.SetString("DataGameFishSave", RecordJson::ToText(tank));
}

// --- what the player does ---

void TapCard(game_testing::GameBoot& boot, int code) {
  UIGame* game = boot.game();
  for (UICard* card : game->GetRule()->allCards) {
    if (card->uc != code) continue;
    // Card positions are local to the table; the strip near the top edge is the card's own.
    const engine::Vec3 p = card->GetPosition();
    const engine::Vec3 world = game->tableParent->TransformPoint({p.x, p.y + UICard::Height / 2 - 8, 0});
    const engine::Vec2 pixel = boot.driver.ui().scaler().CanvasToPixel({world.x, world.y});
    boot.driver.Down(pixel);
    boot.driver.Up(pixel);
  }
}

// --- what must hold ---

// The parts of the records that a scenario changes together.
std::string SavedGame(const Records& records) {
  auto it = records.find("DataGamePlayingSave");
  if (it == records.end()) return "none";
  const DataGamePlayingSave save = RecordJson::FromText<DataGamePlayingSave>(it->second);
  return RecordJson::ToText(save.savedCardListUC) + RecordJson::ToText(save.savedCardFlip) +
         RecordJson::ToText(save.otherStatus) + (save.isDraw3Card ? " three " : " one ") +
         std::to_string(static_cast<int>(save.gameMode));
}

DataStatisticsSave Statistics(const Records& records) {
  auto it = records.find("DataStatistics");
  return it == records.end() ? DataStatisticsSave{} : RecordJson::FromText<DataStatisticsSave>(it->second);
}

int Coins(const Records& records) {
  auto it = records.find("DataGameUserSave");
  return it == records.end() ? 0 : RecordJson::FromText<DataGameUserSave>(it->second).coin;
}

size_t FishCount(const Records& records) {
  auto it = records.find("DataGameFishSave");
  return it == records.end() ? 0 : RecordJson::FromText<DataGameFishSave>(it->second).ownFishList.size();
}

// A purchase's records: the coins paid and the fish they bought.
std::string CoinsAndTank(const Records& records) {
  return std::to_string(Coins(records)) + " coins, " + std::to_string(FishCount(records)) + " fish";
}

std::string Text(const Records& records, const std::string& key) {
  auto it = records.find(key);
  return it == records.end() ? "" : it->second;
}

// A win's records: the counts, the best lists, the coins and the saved game it clears.
std::string WinRecords(const Records& records) {
  const DataStatisticsSave s = Statistics(records);
  return std::to_string(s.wintimes) + "/" + std::to_string(s.Mode1wintimes) + "/" + std::to_string(s.playtimes) + " " +
         Text(records, "DataScoreSaveOne") + " " + std::to_string(Coins(records)) + " " + SavedGame(records);
}

using Part = std::function<std::string(const Records&)>;

struct Scenario {
  const char* name;
  std::function<void(engine::PreferenceStore&)> prepare;
  std::function<void(game_testing::GameBoot&)> play;
  // Each part is, after any crash, as it was before or as the uncrashed run left it.
  std::vector<Part> wholeParts;
};

void ExpectEveryRecordReads(const Records& records) {
  for (const auto& [key, text] : records) {
    SCOPED_TRACE(key);
    EXPECT_EQ(key.find(".corrupt"), std::string::npos) << "a record was found damaged: " << text;
    try {
      if (key == "DataGamePlayingSave") RecordJson::FromText<DataGamePlayingSave>(text);
      if (key == "DataGameUserSave") RecordJson::FromText<DataGameUserSave>(text);
      if (key == "DataStatistics") RecordJson::FromText<DataStatisticsSave>(text);
      if (key == "DataScoreSaveOne" || key == "DataScoreSaveThree")
        RecordJson::FromText<std::vector<DataScoreSave>>(text);
      if (key == "DataSettingSave") RecordJson::FromText<DataSettingSave>(text);
      if (key == "DataGameFishSave") RecordJson::FromText<DataGameFishSave>(text);
    } catch (const std::exception& error) {
      ADD_FAILURE() << "does not read: " << error.what();
    }
  }
}

void ExpectCountedOnce(const Records& before, const Records& after, const Records& crashed) {
  const DataStatisticsSave b = Statistics(before), a = Statistics(after), c = Statistics(crashed);
  const std::pair<const char*, int DataStatisticsSave::*> counters[] = {
      {"playtimes", &DataStatisticsSave::playtimes},           {"wintimes", &DataStatisticsSave::wintimes},
      {"Allplaytimes", &DataStatisticsSave::Allplaytimes},     {"Allwintimes", &DataStatisticsSave::Allwintimes},
      {"Mode1playtimes", &DataStatisticsSave::Mode1playtimes}, {"Mode1wintimes", &DataStatisticsSave::Mode1wintimes},
      {"dailyTimes", &DataStatisticsSave::dailyTimes}};
  for (const auto& [name, field] : counters) {
    EXPECT_GE(c.*field, b.*field) << name;
    EXPECT_LE(c.*field, a.*field) << name;
  }
  // Coins only go down by what the fish in the tank cost (every scenario buys ClownFish).
  const int bought = static_cast<int>(FishCount(crashed)) - static_cast<int>(FishCount(before));
  EXPECT_GE(Coins(crashed) + kClownFishPrice * std::max(bought, 0), Coins(before)) << "coins went down";
}

void ExpectBeforeOrAfter(const Scenario& scenario, const Records& before, const Records& after,
                         const Records& crashed) {
  for (const Part& part : scenario.wholeParts) {
    const std::string got = part(crashed);
    EXPECT_TRUE(got == part(before) || got == part(after))
        << "half done: " << got << "\n  before: " << part(before) << "\n  after: " << part(after);
  }
}

// The records are exactly as the last commit that returned left them or, when the end came
// inside a commit, as that commit leaves them: nothing committed is lost, nothing half
// committed shows. `states` holds the records' digest before the run and after each commit.
void ExpectACommittedState(const std::vector<std::string>& states, const RunResult& crashed, const Records& got) {
  const size_t done = crashed.committed.size();
  ASSERT_LT(done, states.size()) << "the run committed more than the uncrashed one";
  ASSERT_TRUE(std::equal(crashed.committed.begin(), crashed.committed.end(), states.begin() + 1))
      << "the run did not repeat the uncrashed one";
  const std::string digest = Digest(got);
  EXPECT_TRUE(digest == states[done] || (done + 1 < states.size() && digest == states[done + 1]))
      << "the records are not those of commit " << done << " or " << done + 1;
}

const Scenario kScenarios[] = {
    {"FirstStart", [](engine::PreferenceStore&) {}, [](game_testing::GameBoot&) {}, {SavedGame}},
    {"Deal",
     ReturningPlayer,
     [](game_testing::GameBoot& boot) {
       boot.game()->StartGame();
       boot.harness.RunSeconds(1);
     },
     {SavedGame}},
    {"PauseWithAGameInProgress",
     [](engine::PreferenceStore& store) {
       ReturningPlayer(store);
       store.SetString("DataGamePlayingSave", RecordJson::ToText(GameInProgress()));
     },
     [](game_testing::GameBoot& boot) {
       boot.game()->StartGame();  // a new deal over the restored one, then a move and a pause
       boot.harness.RunSeconds(3);
       TapCard(boot, boot.game()->GetRule()->deckSlot->cardList.back()->uc);
       boot.harness.RunSeconds(1);
       boot.harness.SetApplicationPaused(true);
       boot.harness.RunFrame();
     },
     {SavedGame}},
    {"Win",
     [](engine::PreferenceStore& store) {
       ReturningPlayer(store);
       store.SetString("DataGamePlayingSave", RecordJson::ToText(OneKingFromTheEnd()));
     },
     [](game_testing::GameBoot& boot) {
       TapCard(boot, kKingOfDiamonds);
       boot.harness.RunUntil([&boot] { return boot.game()->isWin; }, 120);
       boot.harness.RunSeconds(3);  // the hand-off to the win dialog
     },
     {WinRecords}},
    {"FishPurchase",
     AquariumVisitor,
     [](game_testing::GameBoot& boot) {
       boot.harness.RunFrame();
       DataGameFish::Instance()->BuyFish(1);
       boot.harness.RunFrame();
     },
     {CoinsAndTank}},
};

class CrashPoints : public ::testing::TestWithParam<Scenario> {};

TEST_P(CrashPoints, EveryPointLeavesAStateThePlayerCouldHaveSeen) {
  const Scenario& scenario = GetParam();
  TempDir dir;
  const std::string start = dir.File("start.db"), work = dir.File("work.db");
  {
    engine::SqlitePreferenceStore store(start);
    scenario.prepare(store);
  }
  const Records before = Snapshot(start);

  CopyDatabase(start, work);
  const RunResult whole = RunGame(work, {}, scenario.play);
  ASSERT_TRUE(whole.finished) << "the uncrashed run did not finish";
  EXPECT_EQ(whole.errors, std::vector<std::string>{});
  const Records after = Snapshot(work);
  ExpectEveryRecordReads(after);
  std::vector<std::string> states = {Digest(before)};
  states.insert(states.end(), whole.committed.begin(), whole.committed.end());

  for (int kind = 0; kind < CrashPoint::KindCount; ++kind) {
    // One power cut more than there are syncs: after the run's last one.
    const int points = whole.passed[kind] + (kind == CrashPoint::PowerCut ? 1 : 0);
    for (int n = 1; n <= points; ++n) {
      const CrashPoint at{static_cast<CrashPoint::Kind>(kind), n};
      SCOPED_TRACE(std::string("before ") + CrashPoint::Name(at.kind) + " " + std::to_string(n));
      CopyDatabase(start, work);
      const RunResult run = RunGame(work, at, scenario.play);
      ASSERT_TRUE(run.crashed) << "the run did not end at the point";
      const Records crashed = Snapshot(work);
      ExpectACommittedState(states, run, crashed);
      ExpectEveryRecordReads(crashed);
      ExpectCountedOnce(before, after, crashed);
      ExpectBeforeOrAfter(scenario, before, after, crashed);
      // Started again on what was left, the game reads every record and damages none.
      const RunResult restart = RunGame(work, {}, [](game_testing::GameBoot&) {});
      ASSERT_TRUE(restart.finished) << "the restart did not reach the table";
      EXPECT_EQ(restart.errors, std::vector<std::string>{});
      const Records restarted = Snapshot(work);
      ExpectEveryRecordReads(restarted);
      ExpectCountedOnce(before, after, restarted);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, CrashPoints, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace crashpoint
