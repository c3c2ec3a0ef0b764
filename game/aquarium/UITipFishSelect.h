#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/framework/UIFloatDialog.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

class DataFishStateSave;

// The fish dialog of the aquarium: a species to buy, one of the player's fish to sell, or a
// locked species with the wins it still needs (its button sends the player to the table). At
// price 0 it is the first visit's free ClownFish, shown with its own pointer.
class UITipFishSelect : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipFishSelect";
  // The warnings float from their rest place up to this height.
  static constexpr float NoticeRestY = -17, NoticeTopY = 87;
  static constexpr float NoCoinSeconds = 0.8f, FullTankSeconds = 2;

  engine::Ref<engine::Image> mFish;
  engine::Ref<engine::Node> mValue, mLockValue, mDetail, mLockDetail;
  engine::Ref<engine::Node> mTextNoCoin, mTextFullFish;
  engine::Ref<engine::Node> mMask, mNewPlayerMask, mNewPlayer;
  engine::Ref<engine::Text> textTitle, textCost, textFishDetail, textFishDetailLock, textFishUnlock, textBtnBuy;
  int fishLevel = 1;
  bool isLock = false;
  bool isSale = false;
  int costNum = 0;
  std::shared_ptr<DataFishStateSave> fishState;  // the fish on sale

  static void RegisterTemplate();

  // The opener's arguments, before the dialog is shown.
  void SetShowFish(int fishlevel, bool islock, bool issale, int costnum, std::shared_ptr<DataFishStateSave> fishstate);
  void BtnBuy();
  // "10 / 1.5 h": the coins and hours of a level's period, without the upgrade.
  static std::string DetailText(int level);

 protected:
  void Awake() override;
  void BeforeShow() override;
  void AfterShow() override;
  void AfterClose() override;

 private:
  engine::Routine ShowPointer();
  // Floats a warning up and back to rest; then runs after (may be empty).
  engine::Routine FloatNotice(engine::Ref<engine::Node> notice, float seconds, bool closeToUpgrade);
  bool FirstVisit() const { return costNum == 0 && !isSale && !isLock; }

  bool busy_ = false;  // a warning is floating
};
