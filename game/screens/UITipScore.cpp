/*
 * Shows the best scores of both draw modes on two tab pages. Awake creates the rows of both pages
 * once; every showing then returns to the one-card page and starts a routine that writes the
 * stored scores into the existing rows, one row per frame. Both pages are filled whichever is
 * visible, so changing tabs only switches nodes on and off. Starting a refill first stops the one
 * before it, and filling_ is the handle that makes this possible.
 */
#include "game/screens/UITipScore.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Waits.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/player/DataStatistics.h"
#include "game/player/UITipStatistics.h"
#include "game/screens/UIControl.h"
#include "game/screens/UIScoreItem.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"

namespace ui = engine::ui;

namespace {

constexpr float kPanelWidth = 680, kPanelHeight = 1020;
// A tab at 345 with a height of 84 ends at 303, and a page at -48 with a height of 664 begins at
// 284, so the two do not overlap.
constexpr float kTabY = 345, kPageY = -48, kRowSpacing = 8;

// A tab: the unlit picture with the lit one ("On") over it while its page shows.
ui::NodeSpec Tab(const char* name, std::string label, float x) {
  // The lit picture and the caption ignore raycasts, so taps reach the tab's own image, which has
  // the UIButton.
  return ui::Image(name)
      .Sprite("UI/Score/TabOff")
      .Sliced({40, 40, 0, 0})
      .Size(290, 84)
      .Pos(x, kTabY)
      .Add<UIButton>()
      .Child(ui::Image("On").Sprite("UI/Score/TabOn").Sliced({40, 40, 0, 0}).Stretch().RaycastTarget(false))
      .Child(ui::Text("Text")
                 .Label(std::move(label))
                 .FontSize(34)
                 .Align(engine::TextAlign::MiddleCenter)
                 .Outline(DialogParts::kLabelOutline, 2)
                 .Size(250, 64)
                 .Pos(0, 2)
                 .RaycastTarget(false));
}

// A page: the column of seven rows, top to bottom.
ui::NodeSpec Page(const char* name, const char* rows, bool active) {
  // The height follows from the row count: 7 rows of 88 plus 6 gaps of 8 make 664. The 88 has to
  // agree with the height of a score row, and the gaps use the same constant as the layout group
  // below.
  return ui::Panel(name)
      .Size(600, UITipScore::RowCount * 88 + (UITipScore::RowCount - 1) * kRowSpacing)
      .Pos(0, kPageY)
      .Active(active)
      .Child(ui::Panel(rows).Stretch().Add<engine::VerticalLayoutGroup>(nullptr, [](engine::VerticalLayoutGroup& g) {
        g.SetSpacing(kRowSpacing);
        g.SetChildAlignment(engine::TextAlign::UpperCenter);
      }));
}

}  // namespace

void UITipScore::RegisterTemplate() {
  // The row template is registered along with the board because Awake creates rows from it.
  UIScoreItem::RegisterTemplate();
  ui::RegisterTemplate(TemplatePath, [] {
    return DialogParts::Frame(
               "UITipScore", kPanelWidth, kPanelHeight, DialogParts::Term("STAT_BEST_SCORES", "Best Scores"),
               {Tab("BtnOneCard", DialogParts::Term("STAT_DRAW_ONE", "1 Card"), -148),
                Tab("BtnThreeCard", DialogParts::Term("STAT_DRAW_THREE", "3 Cards"), 148),
                Page("Card1", "Parent1", true), Page("Card3", "Parent3", false),
                DialogParts::Button("BtnReset", DialogParts::Orange, DialogParts::Term("STAT_RESET", "Reset"), 300)
                    .Pos(0, -440)})
        .Add<UITipScore>();
  });
}

// Finds the pages and the tab lights by the names used in the template, connects the buttons and
// creates the rows. Without a Panel it stops before all of this, which leaves the row lists empty,
// and FillRows then has nothing to write.
void UITipScore::Awake() {
  engine::Node* panel = DialogParts::PanelOf(*node());
  if (!panel) {
    engine::Log::Error("UITipScore: the board has no Panel");
    return;
  }
  // The board wires its own close button here (the template has no Then step for it).
  DialogParts::WireFrame(*this, *node());
  mCard1 = panel->Find("Card1");
  mCard3 = panel->Find("Card3");
  parent1 = panel->FindPath("Card1/Parent1");
  parent3 = panel->FindPath("Card3/Parent3");
  tabOneOn_ = panel->FindPath("BtnOneCard/On");
  tabThreeOn_ = panel->FindPath("BtnThreeCard/On");

  // 250 is the width given to the caption in Tab, so a long translation is fitted to the space it
  // has.
  for (const char* tab : {"BtnOneCard/Text", "BtnThreeCard/Text"}) UITipStatistics::FitLabel(panel->FindPath(tab), 250);
  UITipStatistics::FitLabel(panel->FindPath("BtnReset/Text"), 260);

  engine::Ref<UITipScore> self(this);
  // A missing button gives a null UIButton, and taps are dropped once the board is closing or
  // gone.
  auto wire = [&](const char* name, void (UITipScore::*action)()) {
    engine::Node* button = panel->Find(name);
    SetBtnOnClick(button ? button->GetComponent<UIButton>() : nullptr, [self, action] {
      if (UITipScore* board = self.Get(); board && !board->IsClosing()) (board->*action)();
    });
  };
  wire("BtnOneCard", &UITipScore::BtnOneCard);
  wire("BtnThreeCard", &UITipScore::BtnThreeCard);
  wire("BtnReset", &UITipScore::ResetData);
  WireCloseButtons();

  // Each row starts as an empty one of its rank, so the pop-in never shows a row without its
  // badge while the rows fill one per frame.
  for (int i = 0; i < RowCount; ++i) {
    for (auto [parent, list] :
         {std::pair{parent1.Get(), &scoreItemOneList}, std::pair{parent3.Get(), &scoreItemThreeList}}) {
      if (UIScoreItem* row = UIScoreItem::Create(parent)) {
        // Ranks count from 1, so the rows get 1 to 7; the null score marks a row as empty.
        row->UpdateState(i + 1, nullptr);
        list->emplace_back(row);
      }
    }
  }
}

// The board opens on the one-card page whichever tab was shown last. The refill covers both pages,
// so scores won since the last showing appear on either one.
void UITipScore::BeforeShow() {
  ShowPage(true);
  UpdateItemState();
}

// Both pages and both tab lights follow the one flag, so a single page shows at a time and its tab
// is the one that is lit.
void UITipScore::ShowPage(bool drawOne) {
  if (engine::Node* page = mCard1.Get()) page->SetActive(drawOne);
  if (engine::Node* page = mCard3.Get()) page->SetActive(!drawOne);
  if (engine::Node* lit = tabOneOn_.Get()) lit->SetActive(drawOne);
  if (engine::Node* lit = tabThreeOn_.Get()) lit->SetActive(!drawOne);
}

void UITipScore::BtnOneCard() { ShowPage(true); }

void UITipScore::BtnThreeCard() { ShowPage(false); }

// Clears nothing itself; it only asks UIControl for the confirmation dialog.
void UITipScore::ResetData() {
  if (UIControl* control = UIControl::gUIControl.Get()) control->ShowTipStatisticsSure(false, true);
}

void UITipScore::UpdateItemState() {
  // A refill that is still running would write the old lists over the new ones.
  filling_.Stop();
  filling_ = StartRoutine(FillRows());
}

// A coroutine that writes all one-card rows first and then the three-card rows. With fourteen rows
// it is spread over about fourteen frames. Without a statistics object both lists are empty and
// all rows are written as empty ones.
engine::Routine UITipScore::FillRows() {
  const DataStatistics* statistics = DataStatistics::Instance();
  // Copies: a reset or a win while the rows fill must not pull the lists from under us.
  const std::vector<DataScoreSave> one = statistics ? statistics->GetDataScoreOneSave() : std::vector<DataScoreSave>{};
  const std::vector<DataScoreSave> three =
      statistics ? statistics->GetDataScoreThreeSave() : std::vector<DataScoreSave>{};
  engine::Log::Info("onecount " + std::to_string(one.size()));
  for (const auto* page : {&one, &three}) {
    // Comparing the address tells which of the two lists is being written, and so which rows
    // belong to it.
    const auto& rows = page == &one ? scoreItemOneList : scoreItemThreeList;
    for (size_t r = 0; r < rows.size(); ++r) {
      // With three stored scores, rows 1 to 3 get them and rows 4 to 7 get null, which also wipes
      // what an earlier fill left there. Scores beyond the last row are not read. The reference is
      // checked each time because a row may have gone between two frames.
      if (UIScoreItem* row = rows[r].Get())
        row->UpdateState(static_cast<int>(r) + 1, r < page->size() ? &(*page)[r] : nullptr);
      co_await engine::NextFrame{};
    }
  }
}

void UIControl::ShowTipScore(bool playAni) { OpenDialog(uiTipScore, playAni); }
