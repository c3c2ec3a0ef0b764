#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TweenAnimation.h"
#include "engine/ui/UiBuilder.h"
#include "game/aquarium/FishTank.h"
#include "game/framework/UIDialog.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

class DataFishStateSave;
class FishBase;
class UIFishItem;

// The aquarium screen: the tank with the player's fish, the coin total, the fish count against
// the capacity, a drawer with the shop of the 13 species, and the buttons to collect every
// ready reward, open the upgrades, get coins for a video and read the guide. Built once during
// loading and kept; closed, it hands the table back and, over the aquarium's own backgrounds,
// stays up with only its fish, which swim behind the cards. The first visit is guided: the
// drawer button, then the first shop entry, are lifted above a mask until the free ClownFish
// dialog has been seen.
class UISeavale : public UIDialog, public FishTank {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UISeavale";
  // Where the drawer's three buttons rest with the drawer shut and open.
  static constexpr float ButtonsClosedY = 80, ButtonsOpenY = 380;
  static constexpr float DrawerSeconds = 0.3f;
  // The reminder's identifier in the notification service.
  static constexpr int NotificationId = 10;
  // Reminders allowed per day.
  static constexpr int MaxNotificationsPerDay = 5;

  engine::Ref<engine::Node> mNeedCloseObject;
  engine::Ref<engine::TweenAnimation> aniBottom;
  engine::Ref<engine::Node> bgParent, fishParent, fishRewardParent, fishBubbleParent, parent;
  engine::Ref<engine::Node> mBtnMask;  // the free area's tap, below the fish
  engine::Ref<engine::Text> textCoin, textFishCount;
  engine::Ref<engine::Node> mBtnToolBox, mBtnCollect, mBtnFish;
  engine::Ref<engine::Node> mNewPlayerMask, mNewPlayerArrow, mNewPlayerText;
  engine::Ref<engine::Node> mNewPlayerLift;  // above the mask: where lifted copies go
  engine::Ref<engine::Node> mParticleOut;
  std::vector<engine::Ref<UIFishItem>> fishItemList;  // level 1 first
  engine::Ref<engine::Node> mCopyObject;
  engine::Ref<engine::Node> bg;
  bool isBottomUp = false;
  bool isNewPlayer = false;
  bool isShowing = false;

  static void RegisterTemplate();

  void Show(bool playAnim) override;
  void Close(bool playAnim) override;
  void DoAfterClose() override;
  // Ignored during the first visit and while the screen is not open.
  void BackKey() override;

  // A fish bought: it joins the tank; its count and the coin total refreshed.
  void AddFish(const std::shared_ptr<DataFishStateSave>& fishstate);
  // Sells a fish of the tank (paid and removed at once); its count and the coins refreshed.
  void SellFish(const std::shared_ptr<DataFishStateSave>& fishstate);
  // The coin total and the count of fish against the capacity.
  void SetShowFishCount();
  void RefreshCoin() override;
  void ShowCollectBtn() override;
  // Hides the collect-all button once no fish has a reward left, and schedules the reminder.
  void CloseCollectBtn() override;
  // The fish's sell dialog: half its price, plus its reward when one is ready.
  void ShowTipFishSale(FishBase& fish) override;
  engine::Node* BubbleParent() const override { return fishBubbleParent.Get(); }
  engine::Node* RewardParent() const override { return fishRewardParent.Get(); }
  // The table background changed: with one of the aquarium's own the fish swim behind the
  // cards, with any other they are put away.
  void SetFishBehindTable(bool active);
  // Schedules the reminder for the longest period among the fish (at most five a day).
  void SetNotification();
  // The first visit has ended: the guide is marked as seen and the free offer gone.
  void CloseNewPlayer();
  // The first visit's lifted shop entry was tapped.
  void NewPlayerShowFishSelect();
  void SelectFishItem(UIFishItem& item);
  // A term in the player's language (the key itself without a host).
  static std::string Term(const std::string& key);
  // The level's name in the player's language; empty outside 1 to 13.
  static std::string GetFishNameByLevel(int level);

  void BtnUpDown();
  void BtnMask();
  void BtnToolBox();
  void BtnGetCoins();
  void BtnCollectAllFishReward();
  void BtnShowGuide();

  // Whether a fish of the tank has a reward waiting.
  bool AnyFishReady() const;

 protected:
  void Awake() override;
  void BeforeShow() override;
  void AfterShow() override;

 private:
  engine::Routine RefreshItems();
  // One frame after creation: the fish wait at the table's edges, taps and rewards off.
  engine::Routine ToTable();
  FishBase* MakeFish(const std::shared_ptr<DataFishStateSave>& fishstate);
  // Whether the fish stay behind the table while the screen is closed.
  static bool FishBehindTable();
  engine::Routine LiftFirstEntry();
  // Puts a copy of a piece above the mask at the original's place.
  void Lift(const engine::ui::NodeSpec& copy, engine::Node* original);
  void DropLifted();
  // Shows the arrow at a place of the screen, pointing from the anchor (0..1 of the screen).
  void PointAt(float anchorX, float anchorY, float x, float y);
  void MoveButtons(float y);
};
