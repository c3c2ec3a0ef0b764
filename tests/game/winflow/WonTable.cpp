/*
 * Stages a table that one tap can win, then reports what the win opened. The constructor links
 * recorders into the win dialog, stores a generated saved game in the preferences and boots the
 * real scene. Win taps the remaining king and runs frames, and WaitForDialog then looks for the
 * dialog node. The statistics object and the links are global to the game, so they are attached
 * and detached around the life of boot.
 */
#include "tests/game/winflow/WonTable.h"

#include <gtest/gtest.h>

#include "game/screens/UIGame.h"
#include "game/screens/UITipWin.h"
#include "game/solitaire/DataSolitaireRule.h"
#include "game/solitaire/UICard.h"

namespace winflow_test {

namespace {

// Card codes are suit * 13 + rank, both from zero, so the last card is 3 * 13 + 12 = 51.
constexpr int kKingOfDiamonds = 51;

}  // namespace

std::string WonTable::SavedGameOneKingLeft(bool daily, int moves, int seconds, int score) {
  std::string foundations;
  for (int suit = 0; suit < 4; ++suit) {
    std::string pile;
    for (int rank = 0; rank < 13; ++rank) {
      const int code = suit * 13 + rank;
      if (code == kKingOfDiamonds) continue;
      pile += (pile.empty() ? "" : ",") + std::to_string(code);
    }
    // The leading comma continues the nine piles written before it, making thirteen lists in all.
    // The fourth list holds only 39 to 50.
    foundations += ",[" + pile + "]";
  }
  return "{\"savedCardListUC\":[[],[],[" + std::to_string(kKingOfDiamonds) + "],[],[],[],[],[],[]" + foundations +
         "],\"savedCardFlip\":[[true],[],[],[],[],[],[]],\"otherStatus\":[" + std::to_string(moves) + "," +
         std::to_string(seconds) + "," + std::to_string(score) +
         "],\"isDraw3Card\":false,\"gameMode\":" + (daily ? "1" : "0") +
         ",\"LastChapter\":1,\"LastLevel\":3,\"LastBeginLine\":0}";
}

WonTable::WonTable(const Options& options) {
  statistics.winTimes = options.winsBefore;
  UITipWin::links = {};
  UITipWin::links.openFishUnlock = [this](int level) { opened.push_back("FishUnlock " + std::to_string(level)); };
  UITipWin::links.openSeavaleConfirm = [this] { opened.push_back("SeavaleConfirm"); };
  UITipWin::links.showDaily = [this] { opened.push_back("Daily"); };
  boot = std::make_unique<game_testing::GameBoot>();
  // The save must be in the preferences before BootToTable, as the loading sequence is what
  // restores it.
  boot->harness.prefs().SetString("DataGamePlayingSave",
                                  SavedGameOneKingLeft(options.daily, options.moves, options.seconds, options.score));
  if (options.beforeBoot) options.beforeBoot(*boot);
  GameStatistics::Set(&statistics);
  EXPECT_TRUE(boot->BootToTable());
  boot->harness.RunSeconds(1);  // the saved game is dealt back onto the table
}

WonTable::~WonTable() {
  // The scene goes first, while the statistics it may still call are attached and alive.
  boot.reset();
  GameStatistics::Set(nullptr);
  UITipWin::links = {};
}

bool WonTable::Win() {
  UIGame* game = boot->game();
  if (!game || !game->isPlayingGame) return false;
  UICard* king = nullptr;
  for (UICard* card : game->GetRule()->allCards)
    if (card->uc == kKingOfDiamonds) king = card;
  if (!king) return false;
  // Card positions are local to the table; the strip near the top edge is the card's own.
  const engine::Vec3 p = king->GetPosition();
  // The tap point goes from table space to world space and then to the screen pixels the driver
  // expects.
  const engine::Vec3 world = game->tableParent->TransformPoint({p.x, p.y + UICard::Height / 2 - 8, 0});
  const engine::Vec2 pixel = boot->driver.ui().scaler().CanvasToPixel({world.x, world.y});
  boot->driver.Down(pixel);
  boot->driver.Up(pixel);
  return boot->harness.RunUntil([game] { return game->isWin; }, 120);
}

UITipWin* WonTable::Dialog() const {
  engine::Node* node = boot->harness.Find("CanvasFloat/UITipWin");
  return node ? node->GetComponent<UITipWin>() : nullptr;
}

UITipWin* WonTable::WaitForDialog(int maxFrames) {
  boot->harness.RunUntil([this] { return Dialog() != nullptr; }, maxFrames);
  return Dialog();
}

std::string WonTable::PanelPath(const std::string& child) { return "CanvasFloat/UITipWin/Panel/" + child; }

}  // namespace winflow_test
