/*
 * Builds and runs a confirmation that wipes either the statistics or the best scores, picked by
 * isStatistics. The template names the nodes and Awake finds them again by those names, so a
 * rename has to be made in both places. An opener calls SetIsStatistics, which sets the flag and
 * words the question; BtnReset later reads the same flag to pick the data to clear. After that the
 * host refreshes the dialog that shows the data, and this one closes.
 */
#include "game/player/UITipStatisticsSure.h"

#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/player/DataStatistics.h"
#include "game/player/UITipStatistics.h"
#include "game/framework/DialogHost.h"
#include "game/framework/DialogParts.h"
#include "game/framework/UIButton.h"

namespace ui = engine::ui;

void UITipStatisticsSure::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    return DialogParts::Frame(
               "UITipStatisticsSure", 600, 540, DialogParts::Term("STAT_RESET", "Reset"),
               {ui::Image("Icon").Sprite("UI/Statistics/Warning").Size(96, 96).Pos(0, 130).RaycastTarget(false),
                DialogParts::Label("Message", "", 32).Wrap().Size(500, 150).Pos(0, -10),
                DialogParts::Button("BtnCancel", DialogParts::Blue, DialogParts::Term("STAT_CANCEL", "Cancel"), 240)
                    .Pos(-135, -175),
                DialogParts::Button("BtnReset", DialogParts::Orange, DialogParts::Term("STAT_RESET", "Reset"), 240)
                    .Pos(135, -175)})
        .Add<UITipStatisticsSure>()
        .Then([](engine::Node& root) {
          auto* dialog = root.GetComponent<UITipStatisticsSure>();
          DialogParts::WireFrame(*dialog, root);
          // Cancel is a second close button: it closes without resetting anything.
          if (engine::Node* cancel = root.FindPath("Panel/BtnCancel"))
            dialog->mCloseBtn.emplace_back(cancel->GetComponent<UIButton>());
        });
  });
}

void UITipStatisticsSure::Awake() {
  engine::Node* panel = DialogParts::PanelOf(*node());
  if (!panel) engine::Log::Error("UITipStatisticsSure: the dialog has no Panel");
  if (engine::Node* message = panel ? panel->Find("Message") : nullptr)
    mTextMessage = message->GetComponent<engine::Text>();
  if (panel)
    for (const char* button : {"BtnCancel/Text", "BtnReset/Text"})
      UITipStatistics::FitLabel(panel->FindPath(button), 200);
  engine::Ref<UITipStatisticsSure> self(this);
  engine::Node* reset = panel ? panel->Find("BtnReset") : nullptr;
  SetBtnOnClick(reset ? reset->GetComponent<UIButton>() : nullptr, [self] {
    // The handler holds a Ref and looks the dialog up at each click, so it does nothing once the
    // dialog is gone. While the dialog is closing, IsClosing turns a second tap away, which would
    // otherwise reset and refresh again.
    if (UITipStatisticsSure* tip = self.Get(); tip && !tip->IsClosing()) tip->BtnReset();
  });
  UIFloatDialog::Awake();
}

void UITipStatisticsSure::SetIsStatistics(bool statistics) {
  isStatistics = statistics;
  BeforeShow();
}

void UITipStatisticsSure::BeforeShow() {
  if (engine::Text* message = mTextMessage.Get())
    message->SetText(
        isStatistics ? DialogParts::Term("STAT_RESET_STATISTICS_ASK", "Reset all statistics? This cannot be undone.")
                     : DialogParts::Term("STAT_RESET_SCORES_ASK", "Clear all best scores? This cannot be undone."));
}

void UITipStatisticsSure::BtnReset() {
  if (DataStatistics* statistics = DataStatistics::Instance()) {
    if (isStatistics)
      statistics->ResetData();
    else
      statistics->ResetDataScoreSave();
  }
  // The refresh follows the wipe because it reads the figures anew; done earlier it would show the
  // old ones. Without a statistics holder nothing is cleared, yet the refresh and the close still
  // run.
  if (DialogHost* host = DialogHost::Current()) host->RefreshAfterResetData(isStatistics);
  Close(true);
}
