// The aquarium screen in the real game scene: the guided first visit, the shop's purchases and
// their refusals, locked species, the upgrade rows, the guide's pages and the win dialog's
// roads into the aquarium.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Text.h"
#include "game/aquarium/DataGameFish.h"
#include "game/aquarium/UISeavale.h"
#include "game/aquarium/UITipFishSelect.h"
#include "game/aquarium/UITipSeavaleGuide.h"
#include "game/aquarium/UITipUpgrade.h"
#include "game/foundation/RecordJson.h"
#include "game/player/DataGameUser.h"
#include "game/player/DataGameUserSave.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "tests/support/game/GameBoot.h"
#include "tests/support/game/GameEvents.h"

namespace {

using game_testing::GameBoot;

constexpr const char* kScreen = "Canvas/UISeavale";
constexpr const char* kLift = "Canvas/UISeavale/NeedClose/NewPlayer/NewPlayerLift";
constexpr const char* kMask = "Canvas/UISeavale/NeedClose/NewPlayer/NewPlayerMask";
constexpr const char* kFishSelect = "CanvasFloat/UITipFishSelect";

// A player on the table with some coins and, unless firstVisit, the guided visit behind them.
struct Aquarium {
  // A non-empty tank text is stored as it stands, and firstVisit then plays no part. With no text,
  // firstVisit leaves the aquarium record absent, and otherwise a record holding just the guide
  // flag is stored.
  explicit Aquarium(int coins, bool firstVisit = false, const std::string& tank = "") {
    DataGameUserSave user;
    user.day = 15;
    user.month = 6;
    user.coin = coins;
    user.canRecord = true;
    // The records go into the preferences before the boot, so that the game loads them as if an
    // earlier session had left them.
    boot.harness.prefs().SetString("DataGameUserSave", RecordJson::ToText(user));
    if (!tank.empty()) {
      boot.harness.prefs().SetString("DataGameFishSave", tank);
    } else if (!firstVisit) {
      boot.harness.prefs().SetString("DataGameFishSave", "{\"hadShowedGuide\":true}");
    }
    // A fatal assertion cannot be used in a constructor, so a failed boot is recorded here and the
    // test body still runs.
    EXPECT_TRUE(boot.BootToTable());
    boot.harness.RunSeconds(2);
  }
  // A failed ASSERT_TRUE leaves just this helper, not the calling test, so one missed tap can be
  // followed by further failures. Tap below behaves the same way.
  void Open() {
    ASSERT_TRUE(boot.driver.Tap("Canvas/UIGame/Bottom/Content/BtnSeavale"));
    boot.harness.RunSeconds(1.5f);
  }
  // True only if the node and its parents are active. A path that leads nowhere also gives false,
  // so a check that something is hidden passes for a missing node too.
  bool Shown(const std::string& path) const {
    const engine::Node* node = boot.harness.Find(path);
    return node && node->activeInHierarchy();
  }
  // A missing node and a node without a Text both give "(none)", so a wrong path fails as a
  // readable text mismatch instead of a null access.
  std::string TextOf(const std::string& path) const {
    const engine::Node* node = boot.harness.Find(path);
    const engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "(none)";
  }
  int Coins() const { return DataGameUser::Instance()->GetDataGameUser().coin; }
  // Reads the singleton anew at each call, so a check after a tap sees the record as that tap left
  // it.
  const DataGameFishSave& Tank() const { return DataGameFish::Instance()->GetDataGameFishSave(); }
  UISeavale* Screen() const { return boot.control()->uiSeavale.Get(); }
  // settle is the game time in seconds run after the tap. Tests shorten it to catch something
  // passing, such as a floating warning, and lengthen it when whole screens change.
  void Tap(const std::string& path, float settle = 1) {
    ASSERT_TRUE(boot.driver.Tap(path)) << path;
    boot.harness.RunSeconds(settle);
  }

  GameBoot boot;
};

TEST(SeavaleFlow, FirstVisitGuidesToTheFreeClownFish) {
  // With an empty purse the purchase below can succeed only if the fish really costs nothing.
  Aquarium aquarium(0, /*firstVisit=*/true);
  aquarium.Open();
  UISeavale* screen = aquarium.Screen();
  ASSERT_TRUE(screen->isShowing);
  EXPECT_TRUE(screen->isNewPlayer);
  EXPECT_TRUE(aquarium.Shown(kMask));
  EXPECT_FALSE(aquarium.Shown("Canvas/UISeavale/NeedClose/Buttons/BtnFish")) << "the drawer button is lifted";
  // Nothing but the lifted button answers: not the back key, not the shop behind the mask.
  aquarium.boot.driver.Back();
  aquarium.boot.harness.RunSeconds(1);
  EXPECT_TRUE(screen->isShowing);

  // During the guided visit the drawer button and the first fish are tapped under the lift node,
  // in front of the mask, and not at their usual paths in the screen.
  aquarium.Tap(std::string(kLift) + "/BtnFish");
  EXPECT_TRUE(screen->isBottomUp);
  EXPECT_EQ(aquarium.TextOf(std::string(kLift) + "/UIFishItem/TextCost"), "0");
  aquarium.Tap(std::string(kLift) + "/UIFishItem");
  ASSERT_TRUE(aquarium.Shown(kFishSelect));
  EXPECT_EQ(aquarium.TextOf(std::string(kFishSelect) + "/Panel/Value/TextCost"), "0");
  // The dialog also has two masks, and the guided visit swaps the ordinary one for its own.
  EXPECT_TRUE(aquarium.Shown(std::string(kFishSelect) + "/NewPlayerMask"));
  EXPECT_FALSE(aquarium.Shown(std::string(kFishSelect) + "/Mask"));
  EXPECT_TRUE(aquarium.Shown(std::string(kFishSelect) + "/Panel/NewPlayer")) << "the pointer, 0.3 s after showing";

  aquarium.Tap(std::string(kFishSelect) + "/Panel/BtnBuy");
  EXPECT_FALSE(aquarium.Shown(kFishSelect));
  // Fatal, because the next line reads the first element of the list.
  ASSERT_EQ(aquarium.Tank().ownFishList.size(), 1u);
  EXPECT_EQ(aquarium.Tank().ownFishList[0]->fishLevel, 1);
  EXPECT_TRUE(aquarium.Tank().hadShowedGuide);
  EXPECT_EQ(aquarium.Coins(), 0);
  EXPECT_FALSE(screen->isNewPlayer);
  EXPECT_FALSE(aquarium.Shown(kMask));
  // The price of 0 belonged to the guided visit alone: once it is over, the same species costs 200
  // in the ordinary drawer.
  EXPECT_EQ(aquarium.TextOf("Canvas/UISeavale/NeedClose/Bottom/Drawer/Parent/Fish1/TextCost"), "200");
  // One fish owned out of the five that a fresh record allows.
  EXPECT_EQ(aquarium.TextOf("Canvas/UISeavale/NeedClose/Top/Count/TextFishCount"), "1/5");
  // The purchase scheduled the first reminder of the day.
  EXPECT_EQ(aquarium.Tank().notificaitionTimes, 1);
  EXPECT_TRUE(aquarium.boot.harness.log().Contains("SetNotification Hours 1"));
  // Goes through the reported events one by one, because other events may be there; only a
  // purchase event would be wrong.
  for (const auto& [name, value] : game_testing::GameEvents(aquarium.boot.harness.gameAnalytics()))
    EXPECT_NE(name, "BuyFishName") << "the free fish is not a purchase: " << value;
}

TEST(SeavaleFlow, ABoughtFishIsReportedAndItsCoinReminderIsScheduledUnderItsIdentifier) {
  // The guide is already behind this player, so the fish is bought at its ordinary price and must
  // be reported, unlike the free one.
  Aquarium aquarium(1000);
  aquarium.Open();
  aquarium.Tap("Canvas/UISeavale/NeedClose/Buttons/BtnFish");
  aquarium.Tap("Canvas/UISeavale/NeedClose/Bottom/Drawer/Parent/Fish1");
  aquarium.Tap(std::string(kFishSelect) + "/Panel/BtnBuy");
  ASSERT_EQ(aquarium.Tank().ownFishList.size(), 1u);
  // The whole list is compared, so order and count matter as well: first the button that opened
  // the aquarium, then a single purchase.
  EXPECT_EQ(game_testing::GameEvents(aquarium.boot.harness.gameAnalytics()),
            (std::vector<std::pair<std::string, std::string>>{{"UIGameButton", "Seavale"}, {"BuyFishName", "Fish 1"}}));
  const std::vector<engine::LocalNotification> scheduled = aquarium.boot.harness.notifications().Scheduled();
  // The reminder is looked up by its identifier, since the game may have other notifications
  // scheduled at the same time.
  const auto reminder = std::find_if(scheduled.begin(), scheduled.end(), [](const engine::LocalNotification& n) {
    return n.id == UISeavale::NotificationId;
  });
  ASSERT_NE(reminder, scheduled.end());
  EXPECT_EQ(reminder->text, "You get coins to collect in Seavale");
  EXPECT_EQ(reminder->fireAt, aquarium.boot.harness.clock().Now().UnixSeconds() + 3600) << "a clown fish: one hour";
}

// Shut, no edge of the drawer's panel shows along the bottom of the window.
TEST(SeavaleFlow, ShutDrawerIsWhollyBelowTheWindow) {
  Aquarium aquarium(500);
  aquarium.Open();
  constexpr const char* kPanel = "Canvas/UISeavale/NeedClose/Bottom/Drawer/Bg";
  auto bounds = [&] {
    // The layout is brought up to date before each measurement; otherwise the bounds could still
    // be those from before the drawer moved.
    aquarium.boot.driver.ui().UpdateLayout();
    return aquarium.boot.driver.ui().PixelBoundsOf(aquarium.boot.harness.Find(kPanel)).value();
  };
  const float windowHeight = 1280;
  // Pixel y grows downwards, so a top edge at 1280 or more lies under the last visible row of the
  // window.
  EXPECT_GE(bounds().y, windowHeight) << "shut";
  aquarium.Tap("Canvas/UISeavale/NeedClose/Buttons/BtnFish");
  ASSERT_TRUE(aquarium.Screen()->isBottomUp);
  // Open, its top edge is on the window, its sides and foot past the window's edges.
  const engine::PixelRect open = bounds();
  EXPECT_GT(open.y, 0);
  EXPECT_LT(open.y, windowHeight);
  // Sides and foot must reach past the window, so that the panel's own border stays out of sight
  // while the drawer is open.
  EXPECT_GE(open.y + open.h, windowHeight);
  EXPECT_LT(open.x, 0);
  EXPECT_GT(open.x + open.w, 720);
}

TEST(SeavaleFlow, TheTankGlassLiesOverTheBackgroundAndBehindTheFish) {
  Aquarium aquarium(500, false, R"({"hadShowedGuide":true,"ownFishList":[{"fishLevel":1,"recordTime":0}]})");
  // Gives the positions of the glass and the fish body in the list of draw commands. Later
  // commands paint over earlier ones, so a smaller index lies further back; -1 means that the
  // sprite was not drawn, and the last match counts if there are several.
  auto order = [&] {
    int glass = -1, fish = -1, i = 0;
    for (const engine::DrawCommand& c : aquarium.boot.driver.Draw().commands) {
      if (c.kind == engine::DrawCommand::Kind::Sprite && c.sprite.sprite == "UI/Seavale/Tank") glass = i;
      if (c.kind == engine::DrawCommand::Kind::Sprite && c.sprite.sprite == "Fish/ClownFish/Body") fish = i;
      ++i;
    }
    return std::pair{glass, fish};
  };
  aquarium.Open();
  const auto [glass, fish] = order();
  // Both must be drawn before their order means anything: a missing glass at -1 would pass the
  // comparison below.
  ASSERT_GE(glass, 0);
  ASSERT_GE(fish, 0);
  EXPECT_LT(glass, fish) << "the glass's edges would cut the fish";
  // Back at the table the glass goes with the screen.
  aquarium.boot.driver.Back();
  aquarium.boot.harness.RunSeconds(2);
  EXPECT_EQ(order().first, -1);
}

TEST(SeavaleFlow, ClosingTheFreeOfferEndsTheFirstVisitWithoutAFish) {
  // The 500 coins would pay for a fish, so an unchanged balance at the end shows that closing the
  // offer bought nothing.
  Aquarium aquarium(500, /*firstVisit=*/true);
  aquarium.Open();
  aquarium.Tap(std::string(kLift) + "/BtnFish");
  aquarium.Tap(std::string(kLift) + "/UIFishItem");
  aquarium.Tap(std::string(kFishSelect) + "/Panel/BtnClose");
  // Declining ends the guided visit just as buying does: the flag is set and the mask goes, but no
  // fish is added.
  EXPECT_TRUE(aquarium.Tank().hadShowedGuide);
  EXPECT_TRUE(aquarium.Tank().ownFishList.empty());
  EXPECT_FALSE(aquarium.Shown(kMask));
  EXPECT_EQ(aquarium.Coins(), 500);
  // The dialog is gone from the control altogether, not merely hidden.
  EXPECT_EQ(aquarium.boot.control()->uiTipFishSelect.Get(), nullptr);
  // The shop answers now, at its price.
  aquarium.Tap("Canvas/UISeavale/NeedClose/Bottom/Drawer/Parent/Fish1");
  EXPECT_EQ(aquarium.TextOf(std::string(kFishSelect) + "/Panel/Value/TextCost"), "200");
}

TEST(SeavaleFlow, ShopRefusesWhatTheBalanceOrTheTankCannotTake) {
  struct Case {
    const char* name;
    int coins;
    const char* tank;
    const char* notice;  // the warning that floats up
    bool upgradeAfter;   // the upgrade dialog follows
  };
  // Five fish and no maxFishCount, so the default limit of five applies and the tank is exactly
  // full.
  const std::string full =
      "{\"hadShowedGuide\":true,\"ownFishList\":[{\"fishLevel\":1},{\"fishLevel\":1},{\"fishLevel\":1},"
      "{\"fishLevel\":1},{\"fishLevel\":1}]}";
  // Each case fails for one reason only. 199 coins are one short of the price of 200 with an empty
  // tank; 5000 coins are plenty, so only the missing space can refuse the fish.
  for (const Case& c : {Case{"too few coins", 199, "", "TextNoCoin", false},
                        Case{"a full tank", 5000, full.c_str(), "TextFullFish", true}}) {
    SCOPED_TRACE(c.name);
    Aquarium aquarium(c.coins, false, c.tank);
    aquarium.Open();
    // Taken from the record rather than written out, because the two cases start with 0 and 5
    // fish.
    const size_t before = aquarium.Tank().ownFishList.size();
    aquarium.Tap("Canvas/UISeavale/NeedClose/Buttons/BtnFish");
    aquarium.Tap("Canvas/UISeavale/NeedClose/Bottom/Drawer/Parent/Fish1");
    // Half a second is short enough to find the warning still floating.
    aquarium.Tap(std::string(kFishSelect) + "/Panel/BtnBuy", 0.5f);
    EXPECT_TRUE(aquarium.Shown(std::string(kFishSelect) + "/Panel/" + c.notice));
    // After the further wait the warning has run its course, and in the full tank the upgrade
    // dialog has had time to follow.
    aquarium.boot.harness.RunSeconds(2.5f);
    EXPECT_EQ(aquarium.Tank().ownFishList.size(), before);
    EXPECT_EQ(aquarium.Coins(), c.coins);
    // Together with the next line this allows just one of the two dialogs: with too few coins the
    // selection stays open, with a full tank the upgrade dialog takes its place.
    EXPECT_EQ(aquarium.Shown(kFishSelect), !c.upgradeAfter);
    EXPECT_EQ(aquarium.Shown("CanvasFloat/UITipUpgrade"), c.upgradeAfter);
  }
}

TEST(SeavaleFlow, LockedSpeciesShowsTheWinsItNeedsAndSendsThePlayerToPlay) {
  // 5000 coins and an empty tank rule out the other refusals, leaving the lock as the only
  // obstacle.
  Aquarium aquarium(5000);
  aquarium.Open();
  aquarium.Tap("Canvas/UISeavale/NeedClose/Buttons/BtnFish");
  // The fourth entry, the Catfish, needs 60 wins.
  aquarium.Tap("Canvas/UISeavale/NeedClose/Bottom/Drawer/Parent/Fish4");
  // Wins so far over wins needed; a new player has none.
  EXPECT_EQ(aquarium.TextOf(std::string(kFishSelect) + "/Panel/LockValue/TextFishUnlock"), "0/60");
  EXPECT_EQ(aquarium.TextOf(std::string(kFishSelect) + "/Panel/LockDetail/TextFishDetailLock"), "25 / 1.5 h");
  EXPECT_EQ(aquarium.TextOf(std::string(kFishSelect) + "/Panel/BtnBuy/Text"), "Play to unlock");
  // On a locked species the buy button closes the aquarium and brings the table back, which takes
  // longer than the usual second.
  aquarium.Tap(std::string(kFishSelect) + "/Panel/BtnBuy", 2);
  EXPECT_FALSE(aquarium.Screen()->isShowing);
  EXPECT_TRUE(aquarium.boot.game()->node()->activeSelf());
  EXPECT_TRUE(aquarium.Tank().ownFishList.empty());
}

TEST(SeavaleFlow, UpgradeRowsShowTheirStepsPricesAndLimits) {
  // Each value stands one step before its limit, so a single tap per row reaches it: 19 to 20
  // fish, 45% up to 50%, and 55% down to 50%. The time row improves by falling.
  Aquarium aquarium(100000, false,
                    "{\"hadShowedGuide\":true,\"maxFishCount\":19,\"reduceFishCoinRate\":0.55,"
                    "\"rareAppearRate\":0.45}");
  aquarium.Open();
  aquarium.Tap("Canvas/UISeavale/NeedClose/Buttons/BtnToolBox");
  const std::string rows = "CanvasFloat/UITipUpgrade/Panel/";
  EXPECT_EQ(aquarium.TextOf(rows + "Fish/Change"), "<color=#002F9EFF>19 -></color> 20");
  EXPECT_EQ(aquarium.TextOf(rows + "Fish/Btn/Text"), "3610");
  EXPECT_EQ(aquarium.TextOf(rows + "Skill/Change"), "<color=#002F9EFF>45% -></color> 50%");
  EXPECT_EQ(aquarium.TextOf(rows + "Time/Change"), "<color=#002F9EFF>55% -></color> 50%");
  for (const char* row : {"Fish", "Skill", "Time"}) aquarium.Tap(rows + row + "/Btn", 0.3f);
  // The balance is left at 92470, which also proves the price of 1960 for the skill and time rows,
  // whose button texts are not read beforehand.
  EXPECT_EQ(aquarium.Coins(), 100000 - 3610 - 1960 - 1960);
  // At the limit the arrow and the next value disappear and the button shows "Max" in place of a
  // price.
  EXPECT_EQ(aquarium.TextOf(rows + "Fish/Change"), "<color=#002F9EFF>20</color>");
  EXPECT_EQ(aquarium.TextOf(rows + "Skill/Change"), "<color=#002F9EFF>50%</color>");
  EXPECT_EQ(aquarium.TextOf(rows + "Time/Change"), "<color=#002F9EFF>50%</color>");
  for (const char* row : {"Fish", "Skill", "Time"}) EXPECT_EQ(aquarium.TextOf(rows + row + "/Btn/Text"), "Max");
  // The fish event carries 19, the count before the step and not the 20 it leads to. The events
  // follow the order of the taps.
  EXPECT_EQ(game_testing::GameEvents(aquarium.boot.harness.gameAnalytics()),
            (std::vector<std::pair<std::string, std::string>>{{"UIGameButton", "Seavale"},
                                                              {"UpgradeToolBox", "MaxFish19"},
                                                              {"UpgradeToolBox", "RareAppear9"},
                                                              {"UpgradeToolBox", "FishCoin9"}}));
  // At the limit the refresh keeps the level before the step; a further tap reports nothing.
  aquarium.Tap(rows + "Fish/Btn", 0.3f);
  EXPECT_EQ(game_testing::GameEvents(aquarium.boot.harness.gameAnalytics()).size(), 4u);
  // The screen behind the dialog must follow the upgrades too, in both its fish limit and its coin
  // display.
  EXPECT_EQ(aquarium.TextOf("Canvas/UISeavale/NeedClose/Top/Count/TextFishCount"), "0/20");
  EXPECT_EQ(aquarium.TextOf("Canvas/UISeavale/NeedClose/Top/Coin/TextCoin"), std::to_string(aquarium.Coins()));
}

TEST(SeavaleFlow, GuidePagesTurnByButtonsMarksAndLongEnoughSwipes) {
  Aquarium aquarium(0);
  aquarium.Open();
  aquarium.Tap("Canvas/UISeavale/NeedClose/Top/BtnShowGuide");
  UITipSeavaleGuide* guide = aquarium.boot.control()->uiTipSeavaleGuide.Get();
  ASSERT_NE(guide, nullptr);
  // Pages count from 1, and the first has no way back, so its previous button is hidden.
  EXPECT_EQ(guide->pageNum, 1);
  const std::string panel = "CanvasFloat/UITipSeavaleGuide/Panel/";
  EXPECT_FALSE(aquarium.Shown(panel + "BtnPrevious"));
  struct Step {
    const char* what;
    float swipe;  // pixels leftwards; 0: tap `tap` instead
    const char* tap;
    int page;
  };
  // The steps build on one another: each starts on the page where the one before it ended. A swipe
  // of 90 pixels is too short and one of 120 turns the page, so the threshold lies between them.
  // The entry with neither swipe nor tap only checks page four again.
  const Step steps[] = {
      {"short swipe", 90, "", 1},    {"swipe", 120, "", 2},         {"next", 0, "BtnNext", 3},
      {"next", 0, "BtnNext", 4},     {"next at the end", 0, "", 4}, {"swipe back", -120, "", 3},
      {"mark one", 0, "Toggle1", 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.swipe != 0) {
      // The swipe starts in the middle of the page now shown, whose node name changes with
      // pageNum.
      const engine::Vec2 at = aquarium.boot.driver.CenterOf(panel + "Page" + std::to_string(guide->pageNum));
      aquarium.boot.driver.Down(at);
      // A positive swipe ends further left and turns forwards; -120 ends 120 pixels to the right
      // and turns back.
      aquarium.boot.driver.Up({at.x - s.swipe, at.y});
    } else if (*s.tap != 0) {
      ASSERT_TRUE(aquarium.boot.driver.Tap(panel + s.tap));
    }
    aquarium.boot.harness.RunSeconds(0.2f);
    EXPECT_EQ(guide->pageNum, s.page);
    // Exactly one page may be visible; the loop also catches an old page that was not hidden.
    for (int page = 1; page <= UITipSeavaleGuide::PageCount; ++page)
      EXPECT_EQ(aquarium.Shown(panel + "Page" + std::to_string(page)), page == s.page);
    EXPECT_EQ(aquarium.Shown(panel + "BtnPrevious"), s.page > 1);
    EXPECT_EQ(aquarium.Shown(panel + "BtnNext"), s.page < UITipSeavaleGuide::PageCount);
  }
}

TEST(SeavaleFlow, CollectingTheLastRewardHidesCollectAllAndSchedulesTheFifthReminderAtMost) {
  // A Catfish (1.5 h, reminded after 2 h) made ready by the new day, and four reminders sent.
  Aquarium aquarium(0, false,
                    "{\"hadShowedGuide\":true,\"unlockFishLevel\":4,\"notificaitionIndex\":10,"
                    "\"notificaitionTimes\":4,\"ownFishList\":[{\"fishLevel\":4,\"recordTime\":86400}]}");
  aquarium.Open();
  const std::string collect = "Canvas/UISeavale/NeedClose/Buttons/BtnCollect";
  EXPECT_TRUE(aquarium.Shown(collect));
  aquarium.Tap(collect);
  EXPECT_FALSE(aquarium.Shown(collect));
  // The 25 coins are the Catfish's yield for one period, the same figure that its shop entry
  // shows.
  EXPECT_EQ(aquarium.Coins(), 25);
  EXPECT_TRUE(aquarium.boot.harness.log().Contains("SetNotification Hours 2"));
  EXPECT_EQ(aquarium.Tank().notificaitionTimes, 5);
  // The index stored as 10 has been replaced by the screen's own identifier.
  EXPECT_EQ(aquarium.Tank().notificaitionIndex, UISeavale::NotificationId);
  // The sixth of the day is not sent.
  aquarium.boot.harness.log().Clear();
  // Called directly, since there is no reward left whose collection would schedule a reminder.
  aquarium.Screen()->SetNotification();
  EXPECT_FALSE(aquarium.boot.harness.log().Contains("SetNotification Hours"));
  EXPECT_EQ(aquarium.Tank().notificaitionTimes, 5);
}

TEST(SeavaleFlow, CoinButtonOpensTheVideoOfferAndPaysNothingByItself) {
  Aquarium aquarium(40);
  aquarium.Open();
  aquarium.Tap("Canvas/UISeavale/NeedClose/Top/BtnGetCoins");
  EXPECT_TRUE(aquarium.Shown("CanvasFloat/UITipVideoAddCoins"));
  // Opening the offer must leave the balance alone.
  EXPECT_EQ(aquarium.Coins(), 40);
}

TEST(SeavaleFlow, InvitationMarksTheAquariumVisitedAndGoesThere) {
  Aquarium aquarium(0);
  // The control shows the invitation directly, so no game has to be won first.
  aquarium.boot.control()->ShowTipSeavaleConfirm(true);
  aquarium.boot.harness.RunSeconds(1);
  // The flag is set by showing the invitation, before the player has tapped anything in it.
  EXPECT_TRUE(DataGameUser::Instance()->GetDataGameUser().isUnlockSeavale);
  aquarium.Tap("CanvasFloat/UITipSeavaleConfirm/Panel/BtnGo", 2);
  EXPECT_TRUE(aquarium.Screen()->isShowing);
  // Closing it hands the table back.
  aquarium.Tap("Canvas/UISeavale/NeedClose/Top/BtnBack", 2);
  EXPECT_TRUE(aquarium.boot.game()->node()->activeSelf());
}

TEST(SeavaleFlow, UnlockAnnouncementUnlocksItsSpecies) {
  Aquarium aquarium(0);
  aquarium.boot.control()->ShowTipFishUnlock(2, true);
  aquarium.boot.harness.RunSeconds(1);
  // Showing the announcement is enough to raise the unlocked level; nothing in the dialog is
  // tapped.
  EXPECT_EQ(aquarium.Tank().unlockFishLevel, 2);
  EXPECT_EQ(aquarium.TextOf("CanvasFloat/UITipFishUnlock/Panel/TextFishName"), "Tuna");
  EXPECT_EQ(aquarium.TextOf("CanvasFloat/UITipFishUnlock/Panel/Cost/TextCost"), "300");
  // Coins per period and the length of the period: 15 coins each hour.
  EXPECT_EQ(aquarium.TextOf("CanvasFloat/UITipFishUnlock/Panel/TextFishDetail"), "15 / 1 h");
}

}  // namespace
