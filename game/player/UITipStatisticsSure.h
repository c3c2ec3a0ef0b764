#pragma once

#include "engine/core/Ref.h"
#include "game/framework/UIFloatDialog.h"

namespace engine {
class Text;
}

// The reset confirmation, of the statistics or of the best-score board. Its close buttons
// (the corner cross and "Cancel") leave everything as it was.
class UITipStatisticsSure : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipStatisticsSure";

  // true: the statistics reset; false: the best-score lists.
  bool isStatistics = true;
  engine::Ref<engine::Text> mTextMessage;

  // Registers "Prefabs/UITipStatisticsSure".
  static void RegisterTemplate();

  // Chooses what the confirmation resets and words its question; set before Show.
  void SetIsStatistics(bool statistics);
  // Resets what was chosen, re-fills the dialog that shows it, closes with animation.
  void BtnReset();

 protected:
  void Awake() override;
  // Words the question again, in case isStatistics was set directly.
  void BeforeShow() override;
};
