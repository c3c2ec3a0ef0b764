// The player profile as the real scene links it: what a new player sees on the
// table, and what the table's steps do to the stored profile.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Text.h"
#include "game/player/DataGameUser.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "game/solitaire/UIWinSlot.h"
#include "tests/support/game/GameBoot.h"
#include "tests/support/game/GameEvents.h"

namespace {

using game_testing::GameBoot;

constexpr const char* kWandButton = "Canvas/UIGame/Bottom/Content/BtnMagicWand";
constexpr const char* kWandBadge =
    "Canvas/UIGame/Bottom/Content/BtnMagicWand/"
    "MagicWandTipNormal/TextMagicWand";

std::string BadgeText(GameBoot& boot) {
  engine::Node* badge = boot.harness.Find(kWandBadge);
  engine::Text* text = badge ? badge->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "<no badge>";
}

// A game in progress, as the table stores it when the app goes away: the ace of
// spades lies face down under the second tableau pile, where only the wand can
// fetch it.
std::string SavedGameWithHiddenAce() {
  std::vector<int> deck;
  for (int code = 1; code < 52; ++code) deck.push_back(code);
  deck.insert(deck.begin() + 1, 0);
  std::string piles, flips;
  size_t next = 0;
  for (int pile = 1; pile <= 7; ++pile) {
    std::string cards, up;
    for (int i = 0; i < pile; ++i) {
      cards += (i ? "," : "") + std::to_string(deck[next++]);
      up += std::string(i ? "," : "") + (i == pile - 1 ? "true" : "false");
    }
    piles += ",[" + cards + "]";
    flips += std::string(pile > 1 ? "," : "") + "[" + up + "]";
  }
  std::string stock;
  for (; next < deck.size(); ++next) stock += (stock.empty() ? "" : ",") + std::to_string(deck[next]);
  return "{\"savedCardListUC\":[[" + stock + "],[]" + piles + ",[],[],[],[]],\"savedCardFlip\":[" + flips +
         "],\"otherStatus\":[0,0,0],\"isDraw3Card\":false,\"gameMode\":0,"
         "\"LastChapter\":0,\"LastLevel\":0,"
         "\"LastBeginLine\":0}";
}

TEST(ProfileFlow, NewPlayerHasThreeWandsAndUsingOneTakesOne) {
  GameBoot boot;
  boot.harness.prefs().SetString("DataGamePlayingSave", SavedGameWithHiddenAce());
  ASSERT_TRUE(boot.BootToTable());
  boot.harness.RunSeconds(2);  // the saved game is back on the table
  UIGame* game = boot.game();
  ASSERT_NE(game, nullptr);
  ASSERT_TRUE(game->isPlayingGame);
  EXPECT_TRUE(boot.control()->isNewDay) << "a new profile's first launch is a new day";
  const DataGameUserSave& save = DataGameUser::Instance()->GetDataGameUser();
  EXPECT_EQ(save.dayTime, 1);
  EXPECT_EQ(save.day, 15);
  EXPECT_EQ(save.month, 6);
  EXPECT_EQ(BadgeText(boot), "3");

  ASSERT_NE(game->solitaireRule, nullptr);
  ASSERT_NE(game->solitaireRule->GetMagicWandCard(), nullptr);
  ASSERT_TRUE(boot.driver.Tap(kWandButton));
  EXPECT_EQ(BadgeText(boot), "2");
  EXPECT_EQ(save.magicWandNum, 2);
  const std::string stored = boot.harness.prefs().GetString("DataGameUserSave").value_or("");
  EXPECT_NE(stored.find("\"magicWandNum\":2"), std::string::npos) << stored;
  boot.harness.RunSeconds(3);  // the wand's flight and the card's landing
  EXPECT_EQ(BadgeText(boot), "2");
  EXPECT_EQ(save.magicWandNum, 2);
  size_t onFoundations = 0;
  for (const UIWinSlot* slot : game->solitaireRule->winSlot) onFoundations += slot->cardList.size();
  EXPECT_EQ(onFoundations, 1u) << "the wand has played one card";
}

TEST(ProfileFlow, SecondNewDayReportsTheEarningsOfTheDayBefore) {
  std::string record;
  {
    // The day before: the first new day only arms the report; a win's coins are
    // earned then.
    GameBoot boot;
    ASSERT_TRUE(boot.BootToTable());
    boot.harness.RunSeconds(1);
    EXPECT_TRUE(DataGameUser::Instance()->GetDataGameUser().canRecord);
    UIGame::links.setCoin(10);
    UIGame::links.setCoin(60);
    record = boot.harness.prefs().GetString("DataGameUserSave").value_or("");
    for (const auto& event : game_testing::GameEvents(boot.harness.gameAnalytics()))
      EXPECT_NE(event.first, "LastDayEarnCoin");
  }

  GameBoot::Options options;
  options.now = {2024, 6, 16, 9, 0, 0, 0};
  GameBoot boot(options);
  boot.harness.prefs().SetString("DataGameUserSave", record);
  ASSERT_TRUE(boot.BootToTable());
  boot.harness.RunSeconds(1);
  std::vector<std::string> reports;
  for (const auto& [name, value] : game_testing::GameEvents(boot.harness.gameAnalytics()))
    if (name == "LastDayEarnCoin") reports.push_back(value);
  EXPECT_EQ(reports, (std::vector<std::string>{"55 to 105 coins"}));
  const DataGameUserSave& save = DataGameUser::Instance()->GetDataGameUser();
  EXPECT_EQ(save.coin, 70);
  EXPECT_EQ(save.oneDayCoin, 0);
  EXPECT_EQ(save.dayTime, 2);
}

}  // namespace
