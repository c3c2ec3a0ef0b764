/*
 * Builds one row of a score list and fills it with a rank, a score and a date. RegisterTemplate
 * has to run before Create, which makes a row from the template; the template's last step calls
 * Wire, which looks up the parts by node name and keeps references. UpdateState then writes
 * through those references and can be called again for another record. The node names in the
 * template and in Wire have to match.
 */
#include "game/screens/UIScoreItem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/DialogParts.h"

namespace ui = engine::ui;

namespace {

// Design size of a row; the widths and offsets of the labels below are chosen to fit into the 600.
constexpr float kRowWidth = 600, kRowHeight = 88;

// A row background with its rank badge on the left.
ui::NodeSpec Background(const char* name, const char* sprite, const char* badge, bool active) {
  // The four backgrounds fill the same area, so only one may be active. The badge covers 20 to 92
  // from the left edge, and the rank text is centred on the same point at 56.
  return ui::Image(name)
      .Sprite(sprite)
      .Sliced({32, 32, 0, 0})
      .Stretch()
      .RaycastTarget(false)
      .Active(active)
      .Child(ui::Image("Badge").Sprite(badge).Size(72, 72).Anchor(0, 0.5f).Pos(56, 0).RaycastTarget(false));
}

}  // namespace

void UIScoreItem::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    // The score runs from 120 to 330, and the date, set from the right edge, from 332 to 572. They
    // are only 2 units apart, so widening either makes them overlap.
    return ui::Panel("UIScoreItem")
        .Size(kRowWidth, kRowHeight)
        .Child(ui::Panel("Item")
                   .Stretch()
                   .Child(Background("Bg", "UI/Score/RowPlain", "UI/Score/BadgePlain", true))
                   .Child(Background("BgTop3", "UI/Score/RowBronze", "UI/Score/MedalBronze", false))
                   .Child(Background("BgTop2", "UI/Score/RowSilver", "UI/Score/MedalSilver", false))
                   .Child(Background("BgTop1", "UI/Score/RowGold", "UI/Score/MedalGold", false))
                   .Child(ui::Text("Rank")
                              .FontSize(34)
                              .Tint(engine::Color::White())
                              .Outline(DialogParts::kLabelOutline, 2)
                              .Align(engine::TextAlign::MiddleCenter)
                              .Size(64, 56)
                              .Anchor(0, 0.5f)
                              .Pos(56, 0)
                              .RaycastTarget(false))
                   .Child(DialogParts::Label("Score", NoScoreText, 40)
                              .Align(engine::TextAlign::MiddleLeft)
                              .Size(210, 60)
                              .Anchor(0, 0.5f)
                              .Pivot(0, 0.5f)
                              .Pos(120, 0))
                   .Child(DialogParts::Label("Date", NoDateText, 30)
                              .Align(engine::TextAlign::MiddleRight)
                              .Size(240, 60)
                              .Anchor(1, 0.5f)
                              .Pivot(1, 0.5f)
                              .Pos(-28, 0)))
        .Add<UIScoreItem>()
        // Wired as it is built, not on Awake: the three-card page's rows are made under a
        // hidden page and would not awake before the board fills them.
        .Then([](engine::Node& root) { root.GetComponent<UIScoreItem>()->Wire(); });
  });
}

UIScoreItem* UIScoreItem::Create(engine::Node* parent) {
  engine::Node* made = engine::Resources::Instantiate(TemplatePath, parent);
  // A node made without the row component is destroyed again, so a failed call leaves nothing
  // under the parent. Callers have to expect null.
  UIScoreItem* row = made ? made->GetComponent<UIScoreItem>() : nullptr;
  if (!row) {
    engine::Log::Error("UIScoreItem.Create: no row template at " + std::string(TemplatePath));
    if (made) made->Destroy();
    return nullptr;
  }
  made->SetLocalPosition({0, 0, 0});
  made->SetLocalScale({1, 1, 1});
  return row;
}

// If "Item" is missing, all references stay unset; UpdateState checks each one and then simply
// shows nothing. A single missing label is likewise skipped, without a log entry.
void UIScoreItem::Wire() {
  engine::Node* content = node()->Find("Item");
  if (!content) {
    engine::Log::Error("UIScoreItem: the row has no Item");
    return;
  }
  item = content;
  mContent = content;
  bg = content->Find("Bg");
  bgTop3 = content->Find("BgTop3");
  bgTop2 = content->Find("BgTop2");
  bgTop1 = content->Find("BgTop1");
  auto text = [content](const char* name) -> engine::Text* {
    engine::Node* n = content->Find(name);
    return n ? n->GetComponent<engine::Text>() : nullptr;
  };
  mTextRank = text("Rank");
  mTextScore = text("Score");
  mTextDate = text("Date");
}

// Exactly one background is shown for any rank: 1 to 3 have their own, while 0, negative ranks and
// 4 upwards get the plain one. The rank number is written even when there is no record.
void UIScoreItem::UpdateState(int rank, const DataScoreSave* datascore) {
  auto show = [](const engine::Ref<engine::Node>& n, bool on) {
    if (engine::Node* node = n.Get()) node->SetActive(on);
  };
  show(bgTop1, rank == 1);
  show(bgTop2, rank == 2);
  show(bgTop3, rank == 3);
  show(bg, rank < 1 || rank > 3);
  if (engine::Text* t = mTextRank.Get()) t->SetText(std::to_string(rank));
  // The row keeps its own copy, so it does not depend on the caller's record afterwards. A null
  // record clears the one from an earlier call.
  dataScore = datascore ? std::optional<DataScoreSave>(*datascore) : std::nullopt;
  const std::string score = datascore ? std::to_string(datascore->score) : NoScoreText;
  // Month and day are not padded: the seventh of March ends in /3/7.
  const std::string date = datascore ? std::to_string(datascore->year) + "/" + std::to_string(datascore->month) + "/" +
                                           std::to_string(datascore->day)
                                     : NoDateText;
  if (engine::Text* t = mTextScore.Get()) t->SetText(score);
  if (engine::Text* t = mTextDate.Get()) t->SetText(date);
}
