#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "game/framework/UIFloatDialog.h"

namespace engine {
class Node;
class Routine;
}  // namespace engine
class UIScoreItem;

// The score board: the seven best scores of each draw mode on two tab pages.
class UITipScore : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipScore";
  static constexpr int RowCount = 7;

  engine::Ref<engine::Node> parent1, parent3;  // row containers: one-card, three-card draw
  engine::Ref<engine::Node> mCard1, mCard3;    // the two tab pages
  std::vector<engine::Ref<UIScoreItem>> scoreItemOneList, scoreItemThreeList;

  // Registers "Prefabs/UITipScore" and its row "Prefabs/UIScoreItem".
  static void RegisterTemplate();

  // Tabs: the one-card page, the three-card page.
  void BtnOneCard();
  void BtnThreeCard();
  // Opens the confirmation that clears both best lists.
  void ResetData();
  // Re-fills the rows from the stored lists, one row per frame.
  void UpdateItemState();

 protected:
  // Wires the close buttons and the tabs and creates the fourteen rows.
  void Awake() override;
  // The one-card page, with fresh rows.
  void BeforeShow() override;

 private:
  // Shows one page and lights its tab.
  void ShowPage(bool drawOne);
  engine::Routine FillRows();

  engine::Ref<engine::Node> tabOneOn_, tabThreeOn_;
  engine::RoutineHandle filling_;
};
