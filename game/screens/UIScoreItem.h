#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "game/framework/UIItem.h"
#include "game/solitaire/DataScoreSave.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

// One row of the score board: the rank on its badge, the score and the date of the win.
// Ranks 1, 2 and 3 have gold, silver and bronze rows, the others a plain one.
class UIScoreItem : public UIItem {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UIScoreItem";
  // What an empty row shows.
  static constexpr const char* NoScoreText = "-----";
  static constexpr const char* NoDateText = "---- / -- / --";

  engine::Ref<engine::Node> item;
  engine::Ref<engine::Node> bg;      // ranks 4 to 7
  engine::Ref<engine::Node> bgTop3;  // rank 3
  engine::Ref<engine::Node> bgTop2;  // rank 2
  engine::Ref<engine::Node> bgTop1;  // rank 1
  engine::Ref<engine::Text> mTextRank, mTextScore, mTextDate;
  std::optional<DataScoreSave> dataScore;  // the entry shown; none on an empty row

  // Registers "Prefabs/UIScoreItem".
  static void RegisterTemplate();
  // Makes a row under parent at local position zero and scale one; null when the template is
  // missing.
  static UIScoreItem* Create(engine::Node* parent);

  using UIItem::UpdateState;
  // Shows rank and entry (null: an empty row with placeholders).
  void UpdateState(int rank, const DataScoreSave* datascore);

 private:
  // Finds the row's parts in its template.
  void Wire();
};
