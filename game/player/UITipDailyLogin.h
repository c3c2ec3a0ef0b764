#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/UIFloatDialog.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

// The daily login gift: the seven days of the login cycle, the earlier ones marked collected,
// today's stamped as it is collected, and the coins of today's step paid on every show.
class UITipDailyLogin : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipDailyLogin";
  static constexpr int CycleDays = 7;

  std::vector<engine::Ref<engine::Node>> mGot;      // day i + 1 shown as collected
  std::vector<engine::Ref<engine::Node>> mGotting;  // day i + 1 shown as being collected
  engine::Ref<engine::Node> mGift;
  engine::Ref<engine::Text> textGiftNum;
  int mDate = 0;  // the cycle day shown (the profile's login-day counter)

  // Registers "Prefabs/UITipDailyLogin".
  static void RegisterTemplate();
  // Coins for a cycle day (1 to 7); 0 for any other day.
  static int GiftCoins(int day);

  // From the dialog's animation: stamps today's day as being collected.
  void Checking();
  // From the dialog's animation: the gift sound.
  void PlaySound();

 protected:
  void Awake() override;
  // Marks the earlier days of the cycle as collected.
  void BeforeShow() override;
  // Pays today's coins and shows the gift.
  void AfterShow() override;
  // No per-frame step: the back key leaves the gift up.
  void Update() override {}
};
