/*
 * Builds the daily login dialog and hands out the day's coins. RegisterTemplate describes the node
 * tree, and Awake later finds the day marks, gift and stamp in it by name, so the names in both
 * places must agree. BeforeShow reads the login day into mDate, on which the later steps depend:
 * AfterShow pays the coins, and the stamp animation reveals and scales the mark on that day's
 * cell. Days count from 1 while the arrays count from 0, and a day outside the cycle gets neither
 * gift nor stamp.
 */
#include "game/player/UITipDailyLogin.h"

#include <string>

#include "engine/localization/Placeholders.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TweenAnimation.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/player/DataGameUser.h"
#include "game/framework/DialogHost.h"
#include "game/framework/DialogParts.h"

namespace ui = engine::ui;

namespace {

// Entry 0 belongs to day 1. The cell labels and the payout both read this table, so the amount
// shown and the amount given cannot drift apart.
constexpr int kGiftCoins[UITipDailyLogin::CycleDays] = {30, 60, 90, 120, 150, 200, 250};
constexpr float kPanelWidth = 660, kPanelHeight = 860;
// The step exceeds the cell width by 10, which is the gap between neighbours in a row.
constexpr float kCellWidth = 140, kCellHeight = 170, kCellStep = 150;
constexpr float kFirstRowY = 215, kSecondRowY = 30;
// The stamp on today's cell lands from this scale.
constexpr float kStampFrom = 1.8f, kStampSeconds = 0.35f;

std::string DayLabel(int day) {
  return engine::FillPlaceholders(DialogParts::Term("TIP_DAILY_LOGIN_DAY", "Day {0}"), {std::to_string(day)});
}

ui::NodeSpec DayCell(int day) {
  const bool last = day == UITipDailyLogin::CycleDays;
  const int index = day - 1;
  // Four cells fill the first row at x -225, -75, 75 and 225; the other three sit centred below at
  // -150, 0 and 150. The offsets are fixed for seven days, so a different cycle length needs a new
  // layout.
  const float x = index < 4 ? (index - 1.5f) * kCellStep : (index - 5) * kCellStep;
  const float y = index < 4 ? kFirstRowY : kSecondRowY;
  // The "Got" and "Gotting" marks start inactive. BeforeShow turns on the first for past days, and
  // the stamp turns on the second for today.
  return ui::Image("Day" + std::to_string(day))
      .Sprite(last ? "UI/Login/DayCell7" : "UI/Login/DayCell")
      .Size(kCellWidth, kCellHeight)
      .Pos(x, y)
      .RaycastTarget(false)
      .Child(ui::Text("Text")
                 .Label(DayLabel(day))
                 .FontSize(24)
                 .Align(engine::TextAlign::MiddleCenter)
                 .Outline(DialogParts::kLabelOutline, 2)
                 .Size(kCellWidth - 12, 34)
                 .Pos(0, 62)
                 .RaycastTarget(false))
      .Child(
          ui::Image("Icon").Sprite(last ? "UI/Login/Gift" : "UI/Win/Coin").Size(64, 64).Pos(0, 4).RaycastTarget(false))
      .Child(DialogParts::Label("Amount", "x" + std::to_string(kGiftCoins[index]), 28)
                 .Size(kCellWidth - 12, 36)
                 .Pos(0, -58))
      .Child(ui::Image("Got").Sprite("UI/Login/Collected").Size(96, 96).Pos(0, 4).RaycastTarget(false).Active(false))
      .Child(ui::Image("Gotting")
                 .Sprite("UI/Login/Collecting")
                 .Size(100, 100)
                 .Pos(0, 4)
                 .RaycastTarget(false)
                 .Active(false));
}

}  // namespace

// Returns 0 for a day outside the cycle, which AfterShow takes as no gift.
int UITipDailyLogin::GiftCoins(int day) { return day >= 1 && day <= CycleDays ? kGiftCoins[day - 1] : 0; }

void UITipDailyLogin::RegisterTemplate() {
  // The translated texts are looked up when the builder runs, not when it is registered.
  ui::RegisterTemplate(TemplatePath, [] {
    std::vector<ui::NodeSpec> children;
    ui::NodeSpec days = ui::Panel("Days").Stretch();
    for (int day = 1; day <= CycleDays; ++day) days.Child(DayCell(day));
    children.push_back(std::move(days));
    // Stays hidden until AfterShow, which also fills in the empty number label.
    children.push_back(ui::Image("Gift")
                           .Sprite("UI/Login/Gift")
                           .Size(140, 140)
                           .Pos(0, -160)
                           .RaycastTarget(false)
                           .Active(false)
                           .Child(DialogParts::Label("TextGiftNum", "", 44).Size(240, 54).Pos(0, -105)));
    children.push_back(
        DialogParts::Button("BtnOk", DialogParts::Green, DialogParts::Term("TIP_WIN_BUTTON_DONE", "Done"), 300)
            .Pos(0, -355));
    // The stamp on today's cell; the dialog plays it after the panel has popped in.
    children.push_back(
        ui::Panel("Stamp").Size(0, 0).Add<engine::TweenAnimation>(nullptr, [](engine::TweenAnimation& a) {
          // Animates a bare number from 1.8 down to 1, because the day is unknown while the tree
          // is built. The setter installed in Awake passes the value on to the right cell's mark.
          a.kind = engine::TweenAnimation::Kind::Float;
          a.fromValue = kStampFrom;
          a.toValue = 1;
          a.duration = kStampSeconds;
          a.ease = engine::Ease::OutBack;
          a.autoPlay = false;
        }));
    return DialogParts::Frame("UITipDailyLogin", kPanelWidth, kPanelHeight,
                              DialogParts::Term("TIP_DAILY_LOGIN_TITLE", "Daily Gift"), std::move(children))
        .Add<UITipDailyLogin>()
        .Then([](engine::Node& root) {
          // Runs after the component has been added, so the lookup can be dereferenced. BtnOk
          // joins mCloseBtn by name; if the button is renamed in the tree, the link is silently
          // dropped.
          auto& view = *root.GetComponent<UITipDailyLogin>();
          DialogParts::WireFrame(view, root);
          if (engine::Node* panel = DialogParts::PanelOf(root))
            if (engine::Node* ok = panel->Find("BtnOk")) view.mCloseBtn.emplace_back(ok->GetComponent<UIButton>());
        });
  });
}

void UITipDailyLogin::Awake() {
  engine::Node* panel = DialogParts::PanelOf(*node());
  if (!panel) engine::Log::Error("UITipDailyLogin: the dialog has no Panel");
  for (int day = 1; day <= CycleDays; ++day) {
    // Both lists get one entry per day even when a node or the whole panel is missing. That keeps
    // mDate - 1 a valid index for each day of the cycle, and users only need to test the entry for
    // null.
    const std::string cell = "Days/Day" + std::to_string(day) + "/";
    mGot.emplace_back(panel ? panel->FindPath(cell + "Got") : nullptr);
    mGotting.emplace_back(panel ? panel->FindPath(cell + "Gotting") : nullptr);
  }
  mGift = panel ? panel->Find("Gift") : nullptr;
  engine::Node* giftNum = panel ? panel->FindPath("Gift/TextGiftNum") : nullptr;
  textGiftNum = giftNum ? giftNum->GetComponent<engine::Text>() : nullptr;

  // The stamp animation calls Checking as it begins and PlaySound as it lands; played
  // backwards on the close it only shrinks the stamp again.
  engine::Node* stamp = panel ? panel->Find("Stamp") : nullptr;
  if (auto* anim = stamp ? stamp->GetComponent<engine::TweenAnimation>() : nullptr) {
    engine::Ref<UITipDailyLogin> self(this);
    // Runs for each animated value. The first one finds the mark inactive and shows it through
    // Checking; later ones only change its scale. While the dialog is closing, an inactive mark is
    // left hidden.
    anim->floatSetter = [self](float scale) {
      UITipDailyLogin* tip = self.Get();
      if (!tip || tip->mDate < 1 || tip->mDate > CycleDays) return;
      engine::Node* mark = tip->mGotting[tip->mDate - 1].Get();
      if (!mark) return;
      if (!mark->activeSelf() && !tip->IsClosing()) tip->Checking();
      mark->SetLocalScale({scale, scale, 1});
    };
    // The closing test keeps the gift sound from playing again when the animation completes
    // backwards.
    anim->onComplete.Add([self] {
      if (UITipDailyLogin* tip = self.Get(); tip && !tip->IsClosing()) tip->PlaySound();
    });
    anims.emplace_back(anim);
  }
  // Called last, so the base class starts with the node references and the animation list already
  // filled.
  UIFloatDialog::Awake();
}

void UITipDailyLogin::BeforeShow() {
  const DataGameUser* user = DataGameUser::Instance();
  // Without user data the day is 0, which marks no cell and leads to no gift.
  mDate = user ? user->GetDataGameUser().dayTime : 0;
  // Marks the days before today: on day 3 the cells of days 1 and 2 are on, and today's is left to
  // the stamp. Setting the others to false clears marks from an earlier showing.
  for (int i = 0; i < CycleDays; ++i)
    if (engine::Node* got = mGot[i].Get()) got->SetActive(i < mDate - 1);
}

void UITipDailyLogin::AfterShow() {
  // The amount comes from the day read in BeforeShow, so the coins paid match the cell being
  // stamped.
  const int coins = GiftCoins(mDate);
  if (coins > 0) {
    if (engine::Text* text = textGiftNum.Get()) text->SetText("x" + std::to_string(coins));
    if (DataGameUser* user = DataGameUser::Instance()) user->SetCoin(coins);
  } else {
    engine::Log::Warning("UITipDailyLogin: login day " + std::to_string(mDate) + " is outside the cycle; no gift");
  }
  if (engine::Node* gift = mGift.Get()) gift->SetActive(true);
}

void UITipDailyLogin::Checking() {
  // Repeats the range test made by the animation setter, so a call from elsewhere cannot index
  // outside mGotting.
  if (mDate < 1 || mDate > CycleDays) return;
  if (engine::Node* mark = mGotting[mDate - 1].Get()) mark->SetActive(true);
}

void UITipDailyLogin::PlaySound() {
  // Without a current host the sound is skipped; the coins do not depend on it.
  if (DialogHost* host = DialogHost::Current()) host->PlayEffect("ui_getgift");
}
