// The consent components the framework carries: the privacy record and its dialog, the age
// gate. Nothing in the game opens them; opened, they store what the player chose.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/UIButton.h"
#include "game/platform/AgeGateController.h"
#include "game/platform/DataGDPRConfirm.h"
#include "game/platform/QBAgeGate.h"
#include "game/platform/UIGDPRConfirmDialog.h"
#include "game/screens/UIControl.h"
#include "tests/support/game/GameBoot.h"

namespace {

using game_testing::GameBoot;

// Boots the game to its table, then opens the consent components by hand and compares the stored
// preferences after each step. The privacy record comes into being with its defaults on first use;
// showing the dialog clears one flag and the player's answer sets the other. The age gate holds
// back its callback until an age is chosen and confirmed.
TEST(Consent, ThePrivacyRecordIsMadeOnceAndTheDialogStoresTheAnswer) {
  GameBoot boot;
  ASSERT_TRUE(boot.BootToTable());
  EXPECT_FALSE(boot.harness.prefs().GetString("GDPRConfirm").has_value()) << "never asked by the game";
  DataGDPRConfirm* data = DataGDPRConfirm::Instance();
  EXPECT_TRUE(data->GetGDPRFirstShow());
  EXPECT_TRUE(data->GetGDPRAgreeState());
  EXPECT_EQ(boot.harness.prefs().GetString("GDPRConfirm").value_or(""), R"({"firstShow":true,"agree":true})");

  auto* dialog = QBFloatDialog::Create<UIGDPRConfirmDialog>(boot.control()->canvasAd.Get());
  ASSERT_NE(dialog, nullptr);
  dialog->Show(true);
  boot.harness.RunFrames(3);
  // Being shown is enough to clear this flag; the player has not answered yet.
  EXPECT_FALSE(data->GetGDPRFirstShow());
  ASSERT_TRUE(boot.driver.Tap("CanvasAd/UIGDPRConfirmDialog/Panel/BtnDisagree"));
  EXPECT_EQ(boot.harness.prefs().GetString("GDPRConfirm").value_or(""), R"({"firstShow":false,"agree":false})");
}

TEST(Consent, TheAgeGateNeedsAnAgeAndStoresIt) {
  GameBoot boot;
  ASSERT_TRUE(boot.BootToTable());
  int confirmed = 0;
  QBAgeGate::ShowAgeGate(boot.control()->canvasAd.Get(), "", [&] { ++confirmed; });
  boot.harness.RunFrames(2);
  engine::Node* node = boot.harness.Find("CanvasAd/QBAgeGate");
  ASSERT_NE(node, nullptr);
  QBAgeGate* gate = node->GetComponent<QBAgeGate>();
  EXPECT_FALSE(gate->uiConfirmBtn->interactable());
  // Called directly because the button is disabled: the gate has to check for an age itself and
  // not rely on the button's state.
  gate->Confirm();  // no age yet: a shake, nothing stored
  EXPECT_TRUE(gate->uiShakeAni->IsPlaying());
  EXPECT_EQ(confirmed, 0);

  // On a scale of 100 this position is 25.7, and the expected 25 shows that the fraction is cut
  // off, not rounded up to 26.
  gate->uiSlider->SetValue(0.257f);
  EXPECT_EQ(gate->age, 25);
  EXPECT_EQ(gate->uiAgeText->text(), "25");
  EXPECT_TRUE(gate->uiConfirmBtn->interactable());
  ASSERT_TRUE(boot.driver.Tap("CanvasAd/QBAgeGate/Panel/BtnConfirm"));
  boot.harness.RunFrame();
  EXPECT_EQ(confirmed, 1);
  EXPECT_EQ(AgeGateController::Instance()->GetUserAge(), 25);
  EXPECT_EQ(boot.harness.prefs().GetInt("Prefs_AgeGate_Age").value_or(0), 25);
  EXPECT_FALSE(AgeGateController::Instance()->IsADForChild()) << "25 is not below 18";

  // Once an age is known the gate is passed at once.
  QBAgeGate::ShowAgeGate(boot.control()->canvasAd.Get(), "", [&] { ++confirmed; });
  // No frame runs between the call and this check, so with a known age the callback runs inside
  // ShowAgeGate itself and no panel is created.
  EXPECT_EQ(confirmed, 2);
  EXPECT_EQ(boot.harness.Find("CanvasAd/QBAgeGate"), nullptr);
}

}  // namespace
