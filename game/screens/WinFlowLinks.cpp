#include "game/screens/WinFlowLinks.h"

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
      if (UIGame* game = UIGame::gInstance.Get()) game->ShowDaily();
    };
  if (!gameLinks.openWinFlow)
    gameLinks.openWinFlow = [] {
      if (UIControl* control = UIControl::gUIControl.Get()) control->ShowTipWin(true);
    };
}
