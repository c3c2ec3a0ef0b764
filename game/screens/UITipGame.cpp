/*
 * Builds the game menu, sets it up for the table's state each time it is shown, and turns every
 * choice into work that runs after the menu has closed. The template gives its nodes names that
 * Awake looks up with the same strings, so layout and lookup have to change together. Show decides
 * between the live and the gray replay button. Each button handler stores afterCloseCallback first
 * and calls Close second, and the stored callbacks capture nothing: they ask UIControl or
 * UIGame::links again when they run, so they do not depend on this menu still existing.
 */
#include "game/screens/UITipGame.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/ui/UiBuilder.h"
#include "game/foundation/GameAnalytics.h"
#include "game/screens/GameStatistics.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/framework/DialogParts.h"
#include "game/framework/QBView.h"
#include "game/framework/UIButton.h"
#include "game/solitaire/Define.h"

namespace ui = engine::ui;

namespace {

// A wide menu button: picture, icon and label.
ui::NodeSpec MenuButton(const std::string& name, const std::string& sprite, const std::string& icon,
                        const std::string& label, float y) {
  // The icon and the label opt out of raycasts, so a tap on either of them lands on the button
  // picture that carries the UIButton.
  return ui::Image(name)
      .Sprite(sprite)
      .Sliced({30, 30, 30, 30})
      .Size(440, 110)
      .Pos(0, y)
      .Add<UIButton>()
      .Child(ui::Image("Icon").Sprite(icon).Size(64, 64).Pos(-160, 0).RaycastTarget(false))
      .Child(ui::Text("Label").Size(300, 70).Pos(30, 0).Label(label).FontSize(36).RaycastTarget(false));
}

}  // namespace

// The rows stand 130 apart (180, 50, -80, -210); with buttons 110 high that leaves 20 between
// neighbours. BtnReplay and BtnReplayGray share the row at 50, so only one of them may be active
// at a time: the gray one starts inactive and Show switches the pair.
void UITipGame::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    return ui::Panel("UITipGame")
        .Stretch()
        .Child(ui::Image("Shade").Stretch().Tint(engine::Color{0, 0, 0, 0.55f}))
        .Child(
            ui::Image("Panel")
                .Sprite("UI/Dialog/Panel")
                .Sliced({48, 48, 48, 48})
                .Size(580, 720)
                .Pos(0, 0)
                .Add<engine::TweenAnimation>(nullptr,
                                             [](engine::TweenAnimation& a) {
                                               // The panel grows from 0.6 to full size in 0.2
                                               // seconds, and OutBack carries it a little past 1
                                               // before it settles. With autoPlay off it waits to
                                               // be started; Awake puts it into anims for that.
                                               a.kind = engine::TweenAnimation::Kind::Scale;
                                               a.from = {0.6f, 0.6f, 1};
                                               a.to = {1, 1, 1};
                                               a.duration = 0.2f;
                                               a.ease = engine::Ease::OutBack;
                                               a.autoPlay = false;
                                             })
                .Child(ui::Image("Ribbon")
                           .Sprite("UI/Dialog/TitleRibbon")
                           .Size(520, 110)
                           .Pos(0, 340)
                           .Child(ui::Text("Title")
                                      .Size(400, 70)
                                      .Pos(0, 6)
                                      .Label(DialogParts::Term("CLASSIC", "Classic"))
                                      .FontSize(40)))
                .Child(MenuButton("BtnPlay", "UI/Dialog/BtnGreen", "UI/Icon/Play",
                                  DialogParts::Term("TIP_WIN_BUTTON_PLAY", "New Game"), 180)
                           .Add<engine::TweenAnimation>(nullptr,
                                                        [](engine::TweenAnimation& a) {
                                                          // A punch of 0.08 on x and y over 0.6 seconds. It
                                                          // does not start by itself either: Show starts it,
                                                          // and only when no game is being played.
                                                          a.kind = engine::TweenAnimation::Kind::PunchScale;
                                                          a.to = {0.08f, 0.08f, 0};
                                                          a.duration = 0.6f;
                                                          a.loops = -1;
                                                          a.autoPlay = false;
                                                        }))
                .Child(MenuButton("BtnReplay", "UI/Dialog/BtnBlue", "UI/Icon/Replay",
                                  DialogParts::Term("REPLAY", "Replay"), 50))
                .Child(MenuButton("BtnReplayGray", "UI/Dialog/BtnGray", "UI/Icon/Replay",
                                  DialogParts::Term("REPLAY", "Replay"), 50)
                           .Active(false))
                .Child(MenuButton("BtnDaily", "UI/Dialog/BtnOrange", "UI/Icon/Daily",
                                  DialogParts::Term("DAILY", "Daily Challenge"), -80)
                           .Child(ui::Image("DailyTip")
                                      .Sprite("UI/Icon/Badge")
                                      .Size(40, 40)
                                      .Pos(200, 40)
                                      .RaycastTarget(false)
                                      .Active(false)))
                .Child(MenuButton("BtnStatistics", "UI/Dialog/BtnBlue", "UI/Icon/Statistics",
                                  DialogParts::Term("STATISTICS", "Statistics"), -210))
                .Child(ui::Image("BtnClose").Sprite("UI/Dialog/BtnClose").Size(80, 80).Pos(260, 330).Add<UIButton>()))
        .Add<UITipGame>();
  });
}

// Show is virtual, so this call reaches the override below, and the buttons and the badge match
// the table before the base class shows the menu.
UITipGame* UITipGame::Open(engine::Node* parent) {
  UITipGame* tip = UIDialog::Create<UITipGame>(parent, "UITipGame");
  if (tip) tip->Show(true);
  return tip;
}

// Finds the named nodes under Panel and connects the buttons. Without a Panel it logs and returns
// before any wiring, and the base Awake is not reached either. Single nodes that are missing are
// tolerated: their references stay empty and Show skips them.
void UITipGame::Awake() {
  engine::Node* panel = node()->Find("Panel");
  if (!panel) {
    engine::Log::Error("UITipGame: the menu has no Panel");
    return;
  }
  if (auto* anim = panel->GetComponent<engine::TweenAnimation>())
    anims.push_back(engine::Ref<engine::TweenAnimation>(anim));
  if (engine::Node* close = panel->Find("BtnClose"))
    mCloseBtn.push_back(engine::Ref<UIButton>(close->GetComponent<UIButton>()));
  mReplayBtn = panel->Find("BtnReplay");
  mReplayGrayBtn = panel->Find("BtnReplayGray");
  // The badge is a child of the daily button, not of the panel, so it needs a path.
  mDailyTip = panel->FindPath("BtnDaily/DailyTip");
  if (engine::Node* play = panel->Find("BtnPlay")) animPlayButton = play->GetComponent<engine::TweenAnimation>();
  // The click handlers hold a checked reference instead of this, so a click that comes after the
  // menu is gone finds nothing and does nothing.
  engine::Ref<UITipGame> self(this);
  // Connects one named button to one handler. Taps are ignored once the menu is closing, so a
  // second tap during the close cannot replace the callback that the first one stored or count a
  // loss twice. BtnReplayGray is not wired here, which leaves it without an action.
  auto wire = [&](const char* name, void (UITipGame::*action)()) {
    engine::Node* button = panel->Find(name);
    SetBtnOnClick(button ? button->GetComponent<UIButton>() : nullptr, [self, action] {
      if (UITipGame* tip = self.Get(); tip && !tip->IsClosing()) (tip->*action)();
    });
  };
  wire("BtnPlay", &UITipGame::BtnPlay);
  wire("BtnReplay", &UITipGame::BtnReplay);
  wire("BtnDaily", &UITipGame::BtnDaily);
  wire("BtnStatistics", &UITipGame::BtnStatistics);
  // Runs last, when anims and mCloseBtn already hold the panel's tween and close button.
  UIFloatDialog::Awake();
}

// The menu keeps the plain view's fitting, not the float dialog's.
void UITipGame::AdaptiveScreen() { QBView::AdaptiveScreen(); }  // NOLINT(bugprone-parent-virtual-call)

// Reads the table's state afresh on each call and finishes with the base Show, so the menu comes
// up with its buttons already right. Without a game screen it behaves as if no game were being
// played.
void UITipGame::Show(bool playAnim) {
  const UIGame* game = UIControl::GameScreen();
  const bool playing = game && game->isPlayingGame;
  const auto& links = UIGame::links;
  // The badge is lit only when the hook is set and reports today's daily as unfinished; with no
  // hook it stays dark.
  if (engine::Node* tip = mDailyTip.Get()) tip->SetActive(links.isTodayDailyFinished && !links.isTodayDailyFinished());
  if (engine::Node* button = mReplayBtn.Get()) button->SetActive(playing);
  if (engine::Node* button = mReplayGrayBtn.Get()) button->SetActive(!playing);
  // With no game running, New Game is the choice to point at, so its button pulses; during a game
  // it is not started.
  if (engine::TweenAnimation* anim = animPlayButton.Get(); anim && !playing) anim->PlayForward();
  UIFloatDialog::Show(playAnim);
}

// The loss is booked at the tap, while the old deal is still on the table; the new deal waits in
// the callback until the menu has closed.
void UITipGame::BtnPlay() {
  GiveUpDeal();
  afterCloseCallback = Callback<>([] { DealNormal(); });
  Close(true);
}

// The loss is counted only when a game is really running, so leaving a table with no game in
// progress costs nothing. The ad hook is called in both cases, with a play count of 0 when there
// is no game screen.
void UITipGame::GiveUpDeal() {
  UIGame* game = UIControl::GameScreen();
  GameStatistics* statistics = GameStatistics::Get();
  if (game && game->isPlayingGame && statistics) statistics->LoseBattle(game->isDraw3Card);
  if (UIGame::links.smartInterstitial) UIGame::links.smartInterstitial(game ? game->PlayTimes() : 0);
}

// The mode is switched before StartGame, so it is already normal when the deal begins. Being
// static, this needs no menu and can run after the menu is gone.
void UITipGame::DealNormal() {
  if (UIControl* control = UIControl::gUIControl.Get()) control->gameMode = Define::GameMode::normal;
  if (UIGame* table = UIControl::GameScreen()) table->StartGame();
}

// Unlike BtnPlay, this does not go through GiveUpDeal, so no loss is booked and no ad hook is
// called here.
void UITipGame::BtnReplay() {
  const UIGame* game = UIControl::GameScreen();
  const int played = game ? game->PlayTimes() : 0;
  // A null name means that this play count has no record of its own, and nothing is sent.
  if (const char* name = Define::FirstGamesRecord(played)) GameAnalytics::Send(name, "lose");
  afterCloseCallback = Callback<>([] {
    if (UIGame* table = UIControl::GameScreen()) table->ReplayGame();
  });
  Close(true);
}

// The click is reported at the tap, but the game screen is looked up only when the callback runs,
// after the close.
void UITipGame::BtnDaily() {
  GameAnalytics::Send(Define::UMENG_CLICK_MENU_BUTTON, "Daily");
  afterCloseCallback = Callback<>([] {
    if (UIGame* table = UIControl::GameScreen()) table->ShowDaily();
  });
  Close(true);
}

void UITipGame::BtnStatistics() {
  GameAnalytics::Send(Define::UMENG_CLICK_MENU_BUTTON, "Statistics");
  afterCloseCallback = Callback<>([] {
    // The hook is tested when the callback runs; if it is not set, the menu has simply closed.
    if (UIGame::links.openStatistics) UIGame::links.openStatistics();
  });
  Close(true);
}
