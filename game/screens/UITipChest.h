#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TweenAnimation.h"
#include "game/framework/UIFloatDialog.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

// The month's reward chest: three closed chests; the one picked opens on a random number of
// magic wands and coins, which the player takes, or takes twice over after a rewarded video.
// The prize is paid exactly once: the dialog has no close button and ignores the back key, so
// it only goes away through a take, and a video that reports twice or ends after the dialog has
// gone pays nothing more and nothing less.
class UITipChest : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipChest";
  static constexpr int ChestCount = 3;
  // The prize: wands in [MinProp, MaxProp], coins CoinStep times a number in [MinCoinSteps, MaxCoinSteps].
  static constexpr int MinProp = 1, MaxProp = 2;
  static constexpr int CoinStep = 10, MinCoinSteps = 4, MaxCoinSteps = 6;
  // How far the side chests travel to the middle.
  static constexpr float ChestShift = 219;

  engine::Ref<engine::Node> mText;                           // the prompt while no chest is picked
  std::array<engine::Ref<engine::Node>, ChestCount> mChest;  // left, middle, right
  engine::Ref<engine::Node> mChestOpen;                      // the revealed prize and the take buttons
  engine::Ref<engine::Text> textPropNum, textCoinNum;
  engine::Ref<engine::Node> mButtonNormal, mButtonDouble, mTextOr;
  engine::Ref<engine::Node> mVideoOpen, mVideoUnavailable;  // overlays: a video plays / none is available
  std::vector<engine::Ref<engine::TweenAnimation>> anisVideoOpen, anisVideoUnavailable;
  int propNum = 0;
  int coinNum = 0;
  bool isGameReward = false;
  // Run once when the prize has been paid (the daily screen marks the month's reward taken).
  std::function<void()> onRewardTaken;

  // Registers "Prefabs/UITipChest".
  static void RegisterTemplate();

  // Stores the opener's flag; it changes nothing in this dialog.
  void SetRewardType(bool isgame) { isGameReward = isgame; }
  // Pick the left, middle or right chest.
  void BtnChest1() { PickChest(0); }
  void BtnChest2() { PickChest(1); }
  void BtnChest3() { PickChest(2); }
  // Draws the prize, switches the chests off and, with no video ready, leaves the single take alone.
  void SetGift();
  // Adds num magic wands to the player.
  static void AddProp(int num);
  // Takes the prize and closes.
  void BtnGet();
  // Takes twice the prize after a rewarded video; with none ready, says so and stays.
  void BtnGetDouble();
  void ShowVideoOpen();
  void CloseVideoOpen();
  void ShowVideoUnavailable();
  void CloseVideoUnavailable();
  void BtnCloseVideoOpen() { CloseVideoOpen(); }
  void BtnCloseVideoUnavailable() { CloseVideoUnavailable(); }

  // Whether a chest has been picked, and whether the prize has been paid.
  bool IsPicked() const { return picked_; }
  bool IsPaid() const { return *paid_; }

  // Only a take closes the chest.
  void BackKey() override {}

 protected:
  void Awake() override;

 private:
  void PickChest(int index);
  // The chest's opening after it has grown: the sound, the open look away, the prize shown.
  void RevealPrize(int index);
  // Pays times the prize once; false when it was paid already.
  static bool Pay(const std::shared_ptr<bool>& paid, int props, int coins, const std::function<void()>& taken);
  // Plays the overlay's animations backwards and hides it once they are done.
  void CloseOverlay(bool videoOpen);
  static engine::Routine HideOverlayLater(engine::Ref<UITipChest> self, bool videoOpen);
  static void PlayOverlay(engine::Node* overlay, const std::vector<engine::Ref<engine::TweenAnimation>>& anims,
                          bool show);

  bool picked_ = false;
  bool videoUnderway_ = false;
  // Shared with a video under way, which may report after the dialog has gone.
  std::shared_ptr<bool> paid_ = std::make_shared<bool>(false);
};
