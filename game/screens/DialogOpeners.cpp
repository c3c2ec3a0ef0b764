// The root controller's openers of the dialogs that live below the screens (the player's and
// the ad layer's): those folders never see the root controller, only DialogHost.
#include "game/ads/UITipRate.h"
#include "game/aquarium/UITipFishSelect.h"
#include "game/aquarium/UITipFishUnlock.h"
#include "game/aquarium/UITipSeavaleConfirm.h"
#include "game/aquarium/UITipSeavaleGuide.h"
#include "game/aquarium/UITipUpgrade.h"
#include "game/player/DataSetting.h"
#include "game/daily/UITipDailyGuide.h"
#include "game/player/UITipDailyLogin.h"
#include "game/player/UITipLanguage.h"
#include "game/player/UITipOption.h"
#include "game/player/UITipStatistics.h"
#include "game/player/UITipStatisticsSure.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGameLinks.h"
#include "game/screens/UIGame.h"
#include "game/screens/UITipScore.h"

// The openers share one shape: OpenDialog gets the member belonging to the dialog and whether to
// animate. A dialog that needs data gets a third argument, a step that receives the dialog and
// sets it up.
void UIControl::ShowTipDailyLogin(bool playAni) { OpenDialog(uiTipDailyLogin, playAni); }

void UIControl::ShowTipDailyGuide(bool playAni) { OpenDialog(uiTipDailyGuide, playAni); }

void UIControl::ShowTipRate(bool playAni) { OpenDialog(uiTipRate, playAni); }

void UIControl::ShowTipStatistics(bool playAni) { OpenDialog(uiTipStatistics, playAni); }

void UIControl::ShowTipOption(bool playAni) { OpenDialog(uiTipOption, playAni); }

void UIControl::ShowTipLanguage(bool playAni) { OpenDialog(uiTipLanguage, playAni); }

void UIControl::ShowTipStatisticsSure(bool isStatistics, bool playAni) {
  // The choice is captured by value and handed over through SetIsStatistics, which also words the
  // question.
  OpenDialog(uiTipStatisticsSure, playAni,
             [isStatistics](UITipStatisticsSure& sure) { sure.SetIsStatistics(isStatistics); });
}

// UITipStatisticsSure::BtnReset calls this through DialogHost once the data is cleared. Only the
// dialog showing that data is re-filled; if its reference is empty, there is nothing to bring up
// to date.
void UIControl::RefreshAfterResetData(bool isStatistics) {
  if (isStatistics) {
    if (UITipStatistics* tip = uiTipStatistics.Get()) tip->SetText();
  } else if (UITipScore* board = uiTipScore.Get()) {
    board->UpdateItemState();
  }
}

void UIControl::ShowTipFishSelect(int fishlevel, bool islock, bool issale, int costnum,
                                  std::shared_ptr<DataFishStateSave> fishstate, bool playAni) {
  // The step captures by reference and moves fishstate out, so it has to run before this method
  // returns and no more than once.
  OpenDialog(uiTipFishSelect, playAni,
             [&](UITipFishSelect& tip) { tip.SetShowFish(fishlevel, islock, issale, costnum, std::move(fishstate)); });
}

void UIControl::ShowTipUpgrade(bool playAni) { OpenDialog(uiTipUpgrade, playAni); }

void UIControl::ShowTipFishUnlock(int fishlevel, bool playAni) {
  OpenDialog(uiTipFishUnlock, playAni, [fishlevel](UITipFishUnlock& tip) { tip.SetFishLevel(fishlevel); });
}

void UIControl::ShowTipSeavaleGuide(bool playAni) { OpenDialog(uiTipSeavaleGuide, playAni); }

void UIControl::ShowTipSeavaleConfirm(bool playAni) { OpenDialog(uiTipSeavaleConfirm, playAni); }

void UIControl::JumpToSeavale() {
  // LinkScreenJumps fills this link while the scene is built; until then the call does nothing.
  if (UIGame::links.jumpSeavale) UIGame::links.jumpSeavale();
}

int UIControl::TableBgIndex() const {
  const DataSetting* setting = DataSetting::Instance();
  // Index 0 stands in while there is no settings holder.
  return setting ? setting->GetBgIndex() : 0;
}
