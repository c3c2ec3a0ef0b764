/*
 * Builds the win dialog and runs it from show to close. Awake finds the template's nodes by path,
 * BeforeShow fills in the results of the current game and prepares the fish progress, and
 * AfterShow starts the count-up that finally reveals the play button. Two routines run side by
 * side: BarRoutine moves the fish bar and may announce a new fish, while CountUp runs the three
 * counters in turn. What follows the dialog is decided by the button pressed, which stores
 * afterCloseCallback and then calls Close. Steps that belong to other screens go through the
 * static links, each tested before it is called.
 */
#include "game/screens/UITipWin.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/UIGiftIcon.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/localization/Placeholders.h"
#include "game/solitaire/DataMoveHistory.h"
#include "game/player/DataGameUser.h"
#include "game/player/DataSetting.h"
#include "game/screens/DailyLinks.h"
#include "game/screens/GameStatistics.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIGame.h"
#include "game/screens/UIIncText.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"

namespace ui = engine::ui;

namespace {

// Sets the number of pictures built, the number Awake looks up and the length of the shipped
// threshold list, so a new level also needs its sprite.
constexpr int kFishLevels = 13;
// With the fish block; without it the dialog shrinks to kBgWithoutFish at kBgPosWithoutFish.
constexpr float kPanelWidth = 600, kPanelHeight = 900;
constexpr engine::Vec2 kBgWithoutFish{600, 689};
constexpr engine::Vec2 kBgPosWithoutFish{0, 25};
constexpr engine::Vec2 kButtonsPosWithoutFish{0, 85};
// kCoinFromTop and kButtonsY are measured from the panel's top and bottom edges, so those parts
// follow the edges when the panel shrinks.
constexpr float kBoxY = 110, kFishY = -140, kButtonsY = 110, kCoinFromTop = 130;
constexpr float kRowStep = 90, kRowHalfWidth = 220;
// With the par line the counters sit closer and higher, and the line takes the box's foot.
constexpr float kParRowStep = 75, kParRowsTop = 105, kParY = -112, kParHeight = 40;
constexpr float kLabelHeight = 90;
// The names share one width, at most what leaves a five-digit value its room; a longer
// translation shrinks to fit.
constexpr float kLabelMaxWidth = 220;

// Sprite names carry two digits, so level 7 gives UI/Win/Fish07 and level 12 gives UI/Win/Fish12.
// The node names in FishBlock are not padded.
std::string FishSprite(int level) {
  return std::string("UI/Win/Fish") + (level < 10 ? "0" : "") + std::to_string(level);
}

// One result row: the label from the left edge of the box, the counting value at its right.
ui::NodeSpec ResultRow(const std::string& name, const char* term, const char* fallback, const char* icon, float y) {
  // Node names are derived from the name argument: "Score" gives Score/TextScore and
  // Score/TextScoreName, the paths Awake looks up, and the row name itself is what ShowPar uses to
  // move the row.
  return ui::Panel(name)
      .Size(2 * kRowHalfWidth, kLabelHeight)
      .Pos(0, y)
      .Child(ui::Image("Icon").Sprite(icon).Size(52, 52).Anchor(0, 0.5f).Pos(26, 0).RaycastTarget(false))
      .Child(DialogParts::Label("Text" + name + "Name", DialogParts::Term(term, fallback), 36)
                 .Align(engine::TextAlign::MiddleLeft)
                 .Anchor(0, 0.5f)
                 .Pivot(0, 0.5f)
                 .Size(200, kLabelHeight)
                 .Pos(66, 0))
      .Child(ui::Panel("Text" + name)
                 .Add<UIIncText>()
                 .FontSize(46)
                 .Tint(DialogParts::kInk)
                 .Align(engine::TextAlign::MiddleRight)
                 .RaycastTarget(false)
                 .Anchor(1, 0.5f)
                 .Pivot(1, 0.5f)
                 .Size(190, kLabelHeight)
                 .Pos(-10, 0));
}

// The fish pictures lie on top of each other at the same spot and all start hidden;
// CheckAndUnlockFish turns on the one the player is working towards.
ui::NodeSpec FishBlock() {
  ui::NodeSpec fishs = ui::Panel("Fishs").Size(120, 90).Pos(-195, 0);
  for (int level = 1; level <= kFishLevels; ++level)
    fishs.Child(ui::Image("Fish" + std::to_string(level))
                    .Sprite(FishSprite(level))
                    .Size(120, 90)
                    .PreserveAspect()
                    .RaycastTarget(false)
                    .Active(false));
  return ui::Image("Fish")
      .Sprite("UI/Win/FishBlock")
      .Sliced({40, 40, 40, 40})
      .Size(540, 150)
      .Pos(0, kFishY)
      .RaycastTarget(false)
      .Child(std::move(fishs))
      .Child(DialogParts::Label("TextNextFish", DialogParts::Term("TIP_WIN_NEXT_FISH", "Next fish"), 28)
                 .Size(330, 40)
                 .Pos(65, 38))
      .Child(DialogParts::ProgressBar("Bar", 330).Pos(65, -14))
      .Child(ui::Text("TextBar")
                 .Label("0 / 20")
                 .FontSize(28)
                 .Align(engine::TextAlign::MiddleCenter)
                 .Outline(DialogParts::kLabelOutline, 2)
                 .Size(330, 40)
                 .Pos(65, -14)
                 .RaycastTarget(false));
}

// Gives null when the panel, the node or the component is missing, so a changed template leaves an
// empty reference instead of crashing here. Users of these references therefore test them first.
template <class T>
T* At(engine::Node* panel, const std::string& path) {
  engine::Node* node = panel ? panel->FindPath(path) : nullptr;
  return node ? node->GetComponent<T>() : nullptr;
}

// Without a UIControl the deal counts as a normal one.
bool IsDaily() {
  const UIControl* control = UIControl::gUIControl.Get();
  return control && control->gameMode == Define::GameMode::daily;
}

// Zero can mean no wins or no statistics, which is why BeforeShow tests GameStatistics itself
// before it trusts the number.
int WinTimes() {
  const GameStatistics* statistics = GameStatistics::Get();
  return statistics ? statistics->WinTimes() : 0;
}

}  // namespace

// The node names given here are a contract with Awake, which finds the parts by path; rename a
// node in both places or its reference stays empty.
void UITipWin::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    std::vector<ui::NodeSpec> children;
    children.push_back(ui::Image("Coin")
                           .Sprite("UI/Win/CoinPill")
                           .Sliced({32, 32, 0, 0})
                           .Size(240, 64)
                           .Anchor(0.5f, 1)
                           .Pos(0, -kCoinFromTop)
                           .RaycastTarget(false)
                           .Child(ui::Image("Icon").Sprite("UI/Win/Coin").Size(60, 60).Pos(-86, 0).RaycastTarget(false))
                           .Child(ui::Text("TextCoin")
                                      .Label("0")
                                      .FontSize(36)
                                      .Align(engine::TextAlign::MiddleCenter)
                                      .Outline(DialogParts::kLabelOutline, 2)
                                      .Size(150, 56)
                                      .Pos(24, 0)
                                      .RaycastTarget(false)));
    children.push_back(
        ui::Image("Box")
            .Sprite("UI/Win/ResultBox")
            .Sliced({40, 40, 40, 40})
            .Size(520, 300)
            .Pos(0, kBoxY)
            .RaycastTarget(false)
            .Child(ResultRow("Score", "SCORE", "Score", "UI/Icon/Score", kRowStep))
            .Child(ResultRow("Time", "TIME", "Time", "UI/Icon/Clock", 0))
            .Child(ResultRow("Moves", "MOVES", "Moves", "UI/Icon/Moves", -kRowStep))
            .Child(
                DialogParts::Label("TextPar", "", 28).Size(2 * kRowHalfWidth, kParHeight).Pos(0, kParY).Active(false)));
    children.push_back(FishBlock());
    // The house-campaign icon beside the coins, hidden until a campaign can show.
    children.push_back(UIGiftIcon::Describe("GiftIcon", -225, kPanelHeight / 2 - kCoinFromTop));
    // BtnPlay starts hidden. CountUp shows it as its last step, and BtnClose reads its active
    // state to decide whether closing is allowed yet.
    children.push_back(
        ui::Panel("Buttons")
            .Size(520, 100)
            .Anchor(0.5f, 0)
            .Pos(0, kButtonsY)
            .Child(DialogParts::Button("BtnPlay", DialogParts::Green,
                                       DialogParts::Term("TIP_WIN_BUTTON_PLAY", "New Game"), 340)
                       .Active(false))
            // Sharing is not offered on this platform; the button stays hidden.
            .Child(DialogParts::Button("BtnShare", DialogParts::Blue, "", 96).Pos(220, 0).Active(false)));
    return DialogParts::Frame("UITipWin", kPanelWidth, kPanelHeight, DialogParts::Term("TIP_WIN_TITLE", "You Win!"),
                              std::move(children))
        .Add<UITipWin>()
        .Then([](engine::Node& root) {
          // Only the entry animation: the close button is wired to BtnClose, which waits for
          // the play button, instead of the framework's plain close.
          DialogParts::WireFrame(static_cast<UIDialog&>(*root.GetComponent<UITipWin>()), root);
        });
  });
}

// The list must be in ascending order, since CheckAndUnlockFish takes the first threshold that is
// not below the win count. An empty linked list is treated like a missing link, apart from the
// warning.
std::vector<int> UITipWin::FishUnlockLevelList() {
  if (links.fishUnlockLevelList) {
    std::vector<int> list = links.fishUnlockLevelList();
    if (!list.empty()) return list;
    engine::Log::Warning("UITipWin: the aquarium has no unlock thresholds; using the shipped ones");
  }
  std::vector<int> list;
  // Level 1 needs 0 wins, level 2 needs 20, and level 13 needs 20 * 12 = 240.
  for (int level = 1; level <= kFishLevels; ++level) list.push_back(WinsPerFish * (level - 1));
  return list;
}

void UITipWin::Awake() {
  engine::Node* panel = DialogParts::PanelOf(*node());
  if (!panel) engine::Log::Error("UITipWin: the dialog has no Panel");
  textScore = At<UIIncText>(panel, "Box/Score/TextScore");
  textTime = At<UIIncText>(panel, "Box/Time/TextTime");
  textMoves = At<UIIncText>(panel, "Box/Moves/TextMoves");
  textScoreName = At<engine::Text>(panel, "Box/Score/TextScoreName");
  textTimeName = At<engine::Text>(panel, "Box/Time/TextTimeName");
  textMovesName = At<engine::Text>(panel, "Box/Moves/TextMovesName");
  textPoneBtn = At<engine::Text>(panel, "Buttons/BtnPlay/Text");
  textCoin = At<engine::Text>(panel, "Coin/TextCoin");
  transformBox = panel ? panel->Find("Box") : nullptr;
  transformBg = panel;
  mFish = panel ? panel->Find("Fish") : nullptr;
  // A missing picture still adds an empty entry, so that index i always stands for level i + 1.
  for (int level = 1; level <= kFishLevels; ++level)
    mFishs.emplace_back(panel ? panel->FindPath("Fish/Fishs/Fish" + std::to_string(level)) : nullptr);
  imgBar = At<engine::Image>(panel, "Fish/Bar/Fill");
  textBar = At<engine::Text>(panel, "Fish/TextBar");
  mBtnShare = panel ? panel->FindPath("Buttons/BtnShare") : nullptr;
  mBtnPlay = panel ? panel->FindPath("Buttons/BtnPlay") : nullptr;
  textPar = At<engine::Text>(panel, "Box/TextPar");

  // The click handlers hold a Ref rather than a bare pointer and test it on each click. The
  // IsClosing test keeps a second tap during the close from running an action again.
  engine::Ref<UITipWin> self(this);
  auto wire = [&](engine::Node* button, void (UITipWin::*action)()) {
    SetBtnOnClick(button ? button->GetComponent<UIButton>() : nullptr, [self, action] {
      if (UITipWin* tip = self.Get(); tip && !tip->IsClosing()) (tip->*action)();
    });
  };
  wire(mBtnPlay.Get(), &UITipWin::BtnPlay);
  wire(mBtnShare.Get(), &UITipWin::BtnShare);
  wire(panel ? panel->Find("BtnClose") : nullptr, &UITipWin::BtnClose);
  UIFloatDialog::Awake();
}

// Prepares everything the player sees first. Each source may be absent: without a profile the
// coins read 0, and without a game screen the three counters get 0 as their target.
void UITipWin::BeforeShow() {
  const DataGameUser* user = DataGameUser::Instance();
  if (engine::Text* text = textCoin.Get()) text->SetText(std::to_string(user ? user->GetDataGameUser().coin : 0));

  const UIGame* game = UIControl::GameScreen();
  struct Counter {
    UIIncText* text;
    UIIncText::Types type;
    int target;
  };
  for (const Counter& c : {Counter{textScore.Get(), UIIncText::Types::numeric, game ? game->scoreNum : 0},
                           Counter{textMoves.Get(), UIIncText::Types::numeric, game ? game->moveNum : 0},
                           Counter{textTime.Get(), UIIncText::Types::time, game ? game->timeNum : 0}}) {
    if (!c.text) continue;
    // This only sets the counters up; they start to run when CountUp calls StartCount on them.
    c.text->ResetValue();
    c.text->textType = c.type;
    c.text->targetValue = c.target;
  }

  const DataSetting* setting = DataSetting::Instance();
  // The label tells what the button leads to: back to the calendar after a daily deal, otherwise a
  // new deal. Without DataSetting the raw key is shown.
  const std::string key = IsDaily() ? "TIP_WIN_BUTTON_DONE" : "TIP_WIN_BUTTON_PLAY";
  if (engine::Text* text = textPoneBtn.Get()) text->SetText(setting ? setting->GetTextByKey(key) : key);

  ShowPar();
  UIControl::PlayAudio("se_win");

  if (!GameStatistics::Get()) {
    // Without the win count the bar would claim progress it cannot know.
    engine::Log::Warning("UITipWin: no statistics linked; the fish progress is left out");
    LayOutWithoutFish();
    return;
  }
  // CountUp reads fishShown_ later to choose how long to wait before the play button appears.
  fishShown_ = CheckAndUnlockFish(WinTimes());
  if (!fishShown_) LayOutWithoutFish();
}

// Shows the bar as it stood before this win and leaves the last step to BarRoutine. With 45 wins
// and the shipped list, the first threshold not below 45 is 60 at i = 3, the offset is 20 - 60 =
// -40, so a = 5 and b = 20. The bar starts at "4 / 20" and the picture for level 4 is turned on.
bool UITipWin::CheckAndUnlockFish(int winTimes) {
  const std::vector<int> thresholds = FishUnlockLevelList();
  // Using >= keeps the win that reaches a threshold on that fish's bar: win 20 runs from 19 to 20
  // instead of starting the next fish.
  const auto found = std::find_if(thresholds.begin(), thresholds.end(), [&](int t) { return t >= winTimes; });
  // Past the last threshold, for example at 241 wins with the shipped list, there is no fish left
  // to work towards.
  if (found == thresholds.end()) return false;
  const int i = static_cast<int>(found - thresholds.begin());
  // Shifts the total so that counting restarts for each fish. It takes threshold i to be
  // WinsPerFish * i, as in the shipped list.
  const int offset = WinsPerFish - WinsPerFish * i;
  const int a = winTimes + offset;
  const int b = *found + offset;
  if (engine::Text* text = textBar.Get()) text->SetText(std::to_string(a - 1) + " / " + std::to_string(b));
  if (engine::Image* bar = imgBar.Get()) bar->SetFillAmount(static_cast<float>(a - 1) / static_cast<float>(b));
  // A linked list may hold more thresholds than there are pictures; the bar then runs without one.
  if (i < static_cast<int>(mFishs.size()))
    if (engine::Node* fish = mFishs[i].Get()) fish->SetActive(true);
  if (engine::Node* block = mFish.Get()) block->SetActive(true);
  StartRoutine(BarRoutine(a, b, i));
  return true;
}

// Closes the gap the fish block would leave: the button row and the box move, the panel gets
// shorter, and the block is hidden. The row is reached as the parent of BtnPlay.
void UITipWin::LayOutWithoutFish() {
  if (engine::Node* play = mBtnPlay.Get())
    if (auto* rect = engine::RectTransform::Of(play->parent())) rect->SetAnchoredPosition(kButtonsPosWithoutFish);
  if (engine::Node* box = transformBox.Get()) box->SetLocalPosition({0, 0, 0});
  if (auto* rect = engine::RectTransform::Of(transformBg.Get())) {
    rect->SetAnchoredPosition(kBgPosWithoutFish);
    rect->SetSize(kBgWithoutFish);
  }
  if (engine::Node* block = mFish.Get()) block->SetActive(false);
}

// Only a daily deal can have a par, so in a normal game the line is hidden and the rows take their
// usual places.
void UITipWin::ShowPar() {
  engine::Text* line = textPar.Get();
  if (!line) return;
  const UIGame* game = UIControl::GameScreen();
  const std::optional<int> par = game && IsDaily() ? game->DailyPar() : std::nullopt;
  line->node()->SetActive(par.has_value());
  const DataMoveHistory* history = DataMoveHistory::Instance();
  // CardMoves is only compared with par when the history reaches back to the deal.
  if (par && history && game->historyFromDeal) {
    const int played = history->CardMoves();
    engine::Log::Info("UITipWin: daily par " + std::to_string(*par) + ", " + std::to_string(played) +
                      " card moves played");
    line->SetText(engine::FillPlaceholders(DialogParts::Term("TIP_WIN_PAR", "{0} card moves, par {1}"),
                                           {std::to_string(played), std::to_string(*par)}));
  } else if (par) {
    // A game resumed from a save: the moves before it are not known, and a count of only the
    // later ones would look like a win far under par.
    engine::Log::Info("UITipWin: daily par " + std::to_string(*par) + ", card moves unknown (resumed game)");
    line->SetText(DailyParLabel(*par));
  }
  // The dialog is kept between wins: the rows go back to their own places after a daily deal.
  const float top = par ? kParRowsTop : kRowStep, step = par ? kParRowStep : kRowStep;
  engine::Node* box = transformBox.Get();
  // From the box's centre the rows sit at 90, 0 and -90, or at 105, 30 and -45 with a par. The
  // lowest row, 90 high, then ends at -90, just above the par line's top edge at -112 + 20 = -92.
  const char* const rows[] = {"Score", "Time", "Moves"};
  for (int i = 0; i < 3; ++i)
    if (auto* rect = engine::RectTransform::Of(box ? box->Find(rows[i]) : nullptr))
      rect->SetAnchoredPosition({0, top - step * static_cast<float>(i)});
}

// Plays the step from a - 1 to a that this win earned, then announces a fish if the total has just
// reached a threshold. The references are asked again after every wait, as the nodes may be gone
// by then.
engine::Routine UITipWin::BarRoutine(int a, int b, int i) {
  co_await engine::WaitSeconds{1.8f};
  // Ten steps of a tenth of a win, about 0.3 seconds in all. With a = 5 and b = 20 the fill goes
  // from 4.1 / 20 = 0.205 to 5 / 20 = 0.25.
  for (int k = 1; k <= 10; ++k) {
    if (engine::Image* bar = imgBar.Get())
      bar->SetFillAmount((static_cast<float>(k) * 0.1f + static_cast<float>(a - 1)) / static_cast<float>(b));
    co_await engine::WaitSeconds{0.03f};
  }
  if (engine::Text* text = textBar.Get()) text->SetText(std::to_string(a) + " / " + std::to_string(b));
  // Undoes the offset from CheckAndUnlockFish to get the total back: 5 + 20 * 3 - 20 = 45.
  const int wins = a + WinsPerFish * i - WinsPerFish;
  const std::vector<int> thresholds = FishUnlockLevelList();
  const auto hit = std::find(thresholds.begin(), thresholds.end(), wins);
  // Only an exact match unlocks, so each threshold is announced by the win that reaches it. The
  // zero test is needed because the shipped list begins with 0, and a total of 0 would otherwise
  // announce level 1.
  if (wins <= 0 || hit == thresholds.end()) co_return;
  // Levels count from 1: 20 wins match index 1, which is level 2.
  const int level = static_cast<int>(hit - thresholds.begin()) + 1;
  engine::Log::Info("unlock fishlevel " + std::to_string(level));
  if (links.openFishUnlock) links.openFishUnlock(level);
}

// The widest of the three names sets the width for all of them, up to the limit, so the names keep
// one common size of box in every language.
void UITipWin::AfterShow() {
  float width = 0;
  for (const auto& label : {textScoreName, textMovesName, textTimeName})
    if (const engine::Text* text = label.Get()) width = std::max(width, text->preferredWidth());
  width = std::min(width, kLabelMaxWidth);
  for (const auto& label : {textScoreName, textMovesName, textTimeName})
    if (auto* rect = engine::RectTransform::Of(label ? label->node() : nullptr)) rect->SetSize({width, kLabelHeight});
  StartRoutine(CountUp());
  if (links.showGiftIcon) links.showGiftIcon();
}

engine::Routine UITipWin::CountUp() {
  auto start = [](const engine::Ref<UIIncText>& counter) {
    if (UIIncText* text = counter.Get()) text->StartCount(0.8f);
  };
  co_await engine::WaitSeconds{0.5f};
  start(textScore);
  co_await engine::WaitSeconds{0.8f};
  co_await engine::WaitSeconds{0.2f};
  start(textTime);
  co_await engine::WaitSeconds{0.8f};
  co_await engine::WaitSeconds{0.2f};
  start(textMoves);
  co_await engine::WaitSeconds{0.8f};
  co_await engine::WaitSeconds{fishShown_ ? 1.0f : 0.4f};
  if (engine::Node* play = mBtnPlay.Get()) play->SetActive(true);
}

// Both buttons reach this only after a normal deal; the daily branches open the calendar instead.
void UITipWin::AfterNormalClose() {
  if (UIGame* game = UIControl::GameScreen()) game->SetBottomUp();
  // A missing isUnlockSeavale link counts as not unlocked, so the invitation after the first win
  // then depends on openSeavaleConfirm alone.
  const bool unlocked = links.isUnlockSeavale && links.isUnlockSeavale();
  if (WinTimes() == 1 && !unlocked && links.openSeavaleConfirm) links.openSeavaleConfirm();
}

// The callback has to be stored before Close, which comes last in both branches. A daily deal is
// ended here, while a normal one is followed by StartGame once the dialog has closed.
void UITipWin::BtnPlay() {
  UIGame* game = UIControl::GameScreen();
  if (IsDaily()) {
    if (game) game->SetGameEnd();
    afterCloseCallback = Callback<>([] {
      if (links.showDaily) links.showDaily();
    });
  } else {
    if (UIGame::links.smartInterstitial) UIGame::links.smartInterstitial(game ? game->PlayTimes() : 0);
    // The game screen is looked up again inside the callback, since the pointer taken at the click
    // may be out of date by then. The new deal starts before the bottom bar and the invitation are
    // handled.
    afterCloseCallback = Callback<>([] {
      if (UIGame* table = UIControl::GameScreen()) table->StartGame();
      AfterNormalClose();
    });
  }
  Close(true);
}

// Unlike BtnPlay, this ends the deal in both modes and starts no new one after a normal deal.
void UITipWin::BtnClose() {
  const engine::Node* play = mBtnPlay.Get();
  // A missing play button also blocks closing here, just like a hidden one.
  if (!play || !play->activeSelf()) return;
  if (UIGame* game = UIControl::GameScreen()) game->SetGameEnd();
  if (IsDaily()) {
    afterCloseCallback = Callback<>([] {
      if (links.showDaily) links.showDaily();
    });
  } else {
    afterCloseCallback = Callback<>([] { AfterNormalClose(); });
  }
  Close(true);
}

void UITipWin::BtnShare() {}

void UITipWin::BackKey() {}

void UIControl::ShowTipWin(bool playAni) { OpenDialog(uiTipWin, playAni); }
