#include "game/screens/WinFlowLinks.h"

#include "engine/core/Log.h"
#include "game/ads/RateController.h"
#include "game/player/DataGameUser.h"
#include "game/player/UITipDailyLogin.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/screens/UIGameLinks.h"
#include "game/screens/UITipWin.h"

void LinkWinFlow(UIGameLinks& gameLinks, WinFlowLinks& winLinks) {
  UITipWin::RegisterTemplate();
  UITipDailyLogin::RegisterTemplate();

  // The profile is looked up on every call: it is created on first use.
  if (!winLinks.isUnlockSeavale)
    winLinks.isUnlockSeavale = [] {
      const DataGameUser* user = DataGameUser::Instance();
      return user && user->GetDataGameUser().isUnlockSeavale;
    };
  if (!winLinks.showDaily)
    winLinks.showDaily = [] {
      if (UIGame* game = UIControl::GameScreen()) game->ShowDaily();
    };
  if (!gameLinks.openWinFlow)
    gameLinks.openWinFlow = [] {
      UIControl* control = UIControl::gUIControl.Get();
      if (!control) return;
      RateController* rate = RateController::Instance();
      // The rate prompt opens the win dialog when it closes. Should it fail to open, the win
      // dialog comes at once: the player never misses the deal's results.
      if (rate && rate->IsShowRate()) {
        control->ShowTipRate(true);
        if (control->uiTipRate.Get()) return;
        engine::Log::Warning("LinkWinFlow: the rate prompt did not open; showing the win dialog");
      }
      control->ShowTipWin(true);
    };
}
