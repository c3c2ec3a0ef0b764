/*
 * Builds and runs one dialog that serves for buying a fish, selling one, or looking at a locked
 * species. SetShowFish stores the opener's choice in plain fields, and BeforeShow turns them into
 * visible rows, texts and masks, so it has to be called before the dialog is shown. BtnBuy
 * branches on the same fields and reaches DataGameFish directly for a purchase, or the UISeavale
 * screen found through SeavaleHost for a sale. Work that must wait for the dialog to be gone is
 * handed over as an after-close callback.
 */
#include "game/aquarium/UITipFishSelect.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "engine/core/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/aquarium/DataGameFish.h"
#include "game/aquarium/SeavaleHost.h"
#include "game/aquarium/UIFishItem.h"
#include "game/aquarium/UISeavale.h"
#include "game/foundation/GameAnalytics.h"
#include "game/framework/DialogHost.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"
#include "game/player/DataGameUser.h"
#include "game/player/DataStatistics.h"
#include "game/solitaire/Define.h"

namespace ui = engine::ui;

namespace {

constexpr float kPanelWidth = 600, kPanelHeight = 700;
constexpr float kPointerDelay = 0.3f;

// Hours without trailing zeros: 1, 1.5, 2, 2.5, 3.
std::string Hours(float hours) {
  // Counts in half hours, so the result is rounded to the nearest half: 1.5 gives 3 halves, then
  // "1" plus ".5", while 2 gives 4 halves and plain "2".
  const int halves = static_cast<int>(std::lround(hours * 2));
  return std::to_string(halves / 2) + (halves % 2 ? ".5" : "");
}

ui::NodeSpec Row(std::string name, const char* key, const char* fallback, std::string valueName, float y,
                 bool coinIcon) {
  // The pieces sit side by side around the row's centre: the name spans -230 to -10, the coin -10
  // to 30 and the value 30 to 230. The value starts empty and is filled in BeforeShow.
  ui::NodeSpec row = ui::Panel(std::move(name))
                         .Size(480, 60)
                         .Pos(0, y)
                         .Child(DialogParts::Label("Name", DialogParts::Term(key, fallback), 30)
                                    .Size(220, 56)
                                    .Pos(-120, 0)
                                    .Align(engine::TextAlign::MiddleLeft))
                         .Child(DialogParts::Label(std::move(valueName), "", 34).Size(200, 56).Pos(130, 0));
  if (coinIcon) row.Child(ui::Image("Coin").Sprite("UI/Icon/Coin").Size(40, 40).Pos(10, 0).RaycastTarget(false));
  return row;
}

// Starts inactive at the rest height; FloatNotice shows it, moves it and puts it back there.
ui::NodeSpec Notice(std::string name, const char* key, const char* fallback) {
  return DialogParts::Label(std::move(name), DialogParts::Term(key, fallback), 34)
      .Size(520, 56)
      .Pos(0, UITipFishSelect::NoticeRestY)
      .Tint(engine::Color::FromRgba(0xD2372DFF))
      .Active(false);
}

}  // namespace

// The coins come first, then the hours; the result is empty while there is no DataGameFish.
// UITipFishUnlock shows the same text.
std::string UITipFishSelect::DetailText(int level) {
  const DataGameFish* data = DataGameFish::Instance();
  if (!data) return "";
  return std::to_string(data->GetFishProduceCoin(level)) + " / " + Hours(data->GetFishProduceTime(level, false)) + " h";
}

void UITipFishSelect::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    std::vector<ui::NodeSpec> children;
    children.push_back(ui::Image("Fish").Size(260, 180).Pos(0, 150).PreserveAspect().RaycastTarget(false));
    children.push_back(Row("Value", "TIP_FISH_PRICE", "Price", "TextCost", 0, true));
    // Shares its place with the Value row, as LockDetail does with Detail below. BeforeShow turns
    // on just one of each pair, so both must be switched together.
    children.push_back(Row("LockValue", "STAT_GAMES_WON", "Games won", "TextFishUnlock", 0, false));
    children.push_back(Row("Detail", "TIP_FISH_PRODUCE", "Produces", "TextFishDetail", -80, false));
    children.push_back(Row("LockDetail", "TIP_FISH_PRODUCE", "Produces", "TextFishDetailLock", -80, false));
    children.push_back(Notice("TextNoCoin", "TIP_FISH_NO_COIN", "Not enough coins"));
    children.push_back(Notice("TextFullFish", "TIP_FISH_FULL", "The tank is full"));
    children.push_back(DialogParts::Button("BtnBuy", DialogParts::Green, "", 320).Pos(0, -230));
    // Stands beside the buy button: the button's right edge is at 160 and the pointer's left edge
    // at 185. It stays hidden until ShowPointer.
    children.push_back(ui::Image("NewPlayer")
                           .Sprite("UI/Theme/BtnNext")
                           .Size(90, 90)
                           .Rotation(180)
                           .Pos(230, -230)
                           .RaycastTarget(false)
                           .Active(false));
    return DialogParts::Frame("UITipFishSelect", kPanelWidth, kPanelHeight, " ", std::move(children))
        .Child(DialogParts::Backdrop("NewPlayerMask", 0.6f).Active(false))
        .Add<UITipFishSelect>()
        .Then([](engine::Node& root) {
          // The first visit's mask lies under the panel, where the ordinary one lies.
          if (engine::Node* mask = root.Find("NewPlayerMask")) mask->SetSiblingIndex(1);
          DialogParts::WireFrame(*root.GetComponent<UITipFishSelect>(), root);
        });
  });
}

// Looks the pieces up by the names given in RegisterTemplate, so a rename there has to be repeated
// here. A piece that isn't found leaves its reference empty, and later code tests each one before
// use.
void UITipFishSelect::Awake() {
  engine::Node* root = node();
  engine::Node* panel = DialogParts::PanelOf(*root);
  auto find = [panel](const std::string& path) { return panel ? panel->FindPath(path) : nullptr; };
  auto text = [&](const std::string& path) {
    engine::Node* found = find(path);
    return found ? found->GetComponent<engine::Text>() : nullptr;
  };
  if (engine::Node* fish = find("Fish")) mFish = fish->GetComponent<engine::Image>();
  mValue = find("Value");
  mLockValue = find("LockValue");
  mDetail = find("Detail");
  mLockDetail = find("LockDetail");
  mTextNoCoin = find("TextNoCoin");
  mTextFullFish = find("TextFullFish");
  mNewPlayer = find("NewPlayer");
  mMask = root->Find("Mask");
  mNewPlayerMask = root->Find("NewPlayerMask");
  textTitle = text("Title/Text");
  textCost = text("Value/TextCost");
  textFishUnlock = text("LockValue/TextFishUnlock");
  textFishDetail = text("Detail/TextFishDetail");
  textFishDetailLock = text("LockDetail/TextFishDetailLock");
  textBtnBuy = text("BtnBuy/Text");
  engine::Ref<UITipFishSelect> self(this);
  engine::Node* buy = find("BtnBuy");
  SetBtnOnClick(buy ? buy->GetComponent<UIButton>() : nullptr, [self] {
    // The handler holds a Ref, so a tap after the dialog is gone does nothing. The closing test
    // keeps a second tap during the close from buying or selling again.
    if (UITipFishSelect* tip = self.Get(); tip && !tip->IsClosing()) tip->BtnBuy();
  });
  UIFloatDialog::Awake();
}

void UITipFishSelect::SetShowFish(int fishlevel, bool islock, bool issale, int costnum,
                                  std::shared_ptr<DataFishStateSave> fishstate) {
  fishLevel = fishlevel;
  isLock = islock;
  isSale = issale;
  costNum = costnum;
  fishState = std::move(fishstate);
}

void UITipFishSelect::BeforeShow() {
  if (engine::Text* title = textTitle.Get()) title->SetText(UISeavale::GetFishNameByLevel(fishLevel));
  if (engine::Image* fish = mFish.Get()) UIFishItem::ShowPicture(*fish, fishLevel, isLock);
  for (const auto& [part, shown] : {std::pair{mValue, !isLock}, std::pair{mDetail, !isLock},
                                    std::pair{mLockValue, isLock}, std::pair{mLockDetail, isLock}})
    if (engine::Node* p = part.Get()) p->SetActive(shown);
  const std::string detail = DetailText(fishLevel);
  if (isLock) {
    const DataStatistics* statistics = DataStatistics::Instance();
    const DataGameFish* data = DataGameFish::Instance();
    if (engine::Text* t = textFishDetailLock.Get()) t->SetText(detail);
    // Shows wins against wins needed: 12 won of 30 reads "12/30". Either number falls back to 0
    // when its data object is absent.
    if (engine::Text* t = textFishUnlock.Get())
      t->SetText(std::to_string(statistics ? statistics->WinTimes() : 0) + "/" +
                 std::to_string(data ? data->GetFishUnlockLevel(fishLevel) : 0));
    if (engine::Text* t = textBtnBuy.Get()) t->SetText(UISeavale::Term("TIP_FISH_DETAIL_PLAY"));
  } else {
    if (engine::Text* t = textCost.Get()) t->SetText(std::to_string(costNum));
    if (engine::Text* t = textFishDetail.Get()) t->SetText(detail);
    if (engine::Text* t = textBtnBuy.Get())
      t->SetText(UISeavale::Term(isSale ? "TIP_FISH_DETAIL_SALE" : "TIP_FISH_DETAIL_BUY"));
  }
  // The two masks are swapped, not stacked, so the screen isn't darkened twice.
  if (FirstVisit()) {
    if (engine::Node* mask = mMask.Get()) mask->SetActive(false);
    if (engine::Node* mask = mNewPlayerMask.Get()) mask->SetActive(true);
  }
}

void UITipFishSelect::AfterShow() {
  if (FirstVisit()) StartRoutine(ShowPointer());
}

engine::Routine UITipFishSelect::ShowPointer() {
  co_await engine::WaitSeconds{kPointerDelay};
  if (engine::Node* pointer = mNewPlayer.Get()) {
    pointer->SetActive(true);
    // Swings between -230 and -206, half a second each way, without end.
    engine::Tween::LocalMoveY(pointer, pointer->localPosition().y + 24, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
  }
}

void UITipFishSelect::AfterClose() {
  if (engine::Node* pointer = mNewPlayer.Get()) pointer->SetActive(false);
  if (engine::Node* mask = mNewPlayerMask.Get()) mask->SetActive(false);
  SeavaleHost* host = SeavaleHost::Current();
  UISeavale* screen = host ? host->SeavaleScreen() : nullptr;
  // Depends on the screen's own flag, not on a purchase, so the guided visit also ends when the
  // dialog is dismissed without buying.
  if (screen && screen->isNewPlayer) screen->CloseNewPlayer();
}

// Handles the lock first, then the sale, and buys only when neither flag is set. Taps are ignored
// while a warning floats, so a second one can't start on the same notice.
void UITipFishSelect::BtnBuy() {
  if (busy_) return;
  SeavaleHost* host = SeavaleHost::Current();
  UISeavale* screen = host ? host->SeavaleScreen() : nullptr;
  DataGameFish* data = DataGameFish::Instance();
  if (!data) return;
  if (isLock) {
    // Off to the table to win the games the species needs.
    SetAfterCloseCallback(Callback<>([host] {
      if (UISeavale* open = host ? host->SeavaleScreen() : nullptr; open && open->isShowing) open->Close(true);
    }));
    // The callback is set before closing, because it runs once this dialog has closed. It asks for
    // the screen again at that point and closes it only if it is still showing.
    Close(true);
    return;
  }
  if (isSale) {
    if (screen) screen->SellFish(fishState);
    Close(true);
    return;
  }
  DataGameFish::FishState bought;
  // The data object decides whether the purchase goes through, from the level alone; costNum isn't
  // passed to it. On the two refusals with a warning the dialog stays open while the text floats.
  switch (data->BuyFish(fishLevel, &bought)) {
    case DataGameFish::BuyResult::noCoin:
      StartRoutine(FloatNotice(mTextNoCoin, NoCoinSeconds, false));
      return;
    case DataGameFish::BuyResult::fullTank:
      StartRoutine(FloatNotice(mTextFullFish, FullTankSeconds, true));
      return;
    // Reached when the opener passed the species as unlocked but the data object refuses it.
    case DataGameFish::BuyResult::locked:
      engine::Log::Warning("UITipFishSelect: level " + std::to_string(fishLevel) + " is not unlocked");
      Close(true);
      return;
    case DataGameFish::BuyResult::bought:
      break;
  }
  if (screen) {
    // The fish joins the tank before the reminder is scheduled, since the reminder depends on the
    // periods of the fish in it.
    screen->AddFish(bought);
    screen->SetNotification();
  }
  // A fish offered at price 0 isn't reported as a purchase.
  if (costNum != 0) GameAnalytics::Send(Define::UMENG_BUY_FISH, "Fish " + std::to_string(fishLevel));
  Close(true);
}

// Raises the notice from -17 to 87 over the given seconds, then hides it at rest, ready for the
// next time. With closeToUpgrade the dialog then closes and the upgrade dialog opens after it. A
// missing notice ends the routine before busy_ is set, so the button can't stay blocked.
engine::Routine UITipFishSelect::FloatNotice(engine::Ref<engine::Node> notice, float seconds, bool closeToUpgrade) {
  engine::Node* shown = notice.Get();
  if (!shown) co_return;
  busy_ = true;
  shown->SetActive(true);
  engine::Tween::LocalMoveY(shown, NoticeTopY, seconds).SetEase(engine::Ease::InOutSine);
  co_await engine::WaitSeconds{seconds};
  busy_ = false;
  // Fetched again after the wait, because the node may have been destroyed meanwhile.
  if (engine::Node* rest = notice.Get()) {
    rest->SetLocalPosition({0, NoticeRestY, -200});
    rest->SetActive(false);
  }
  if (!closeToUpgrade) co_return;
  SetAfterCloseCallback(Callback<>([] {
    if (SeavaleHost* host = SeavaleHost::Current()) host->ShowTipUpgrade(true);
  }));
  Close(true);
}
