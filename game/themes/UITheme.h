#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/UIDialog.h"
#include "game/themes/ThemeHost.h"

class UIThemeItem;

// The theme screen: a row of card fronts, a row of card backs and a grid of table
// backgrounds. A tap stores the choice; the background changes at once, the dealt cards take
// their new fronts and backs as the screen closes.
class UITheme : public UIDialog {
 public:
  static constexpr int CardFrontCount = 6, CardBackCount = 11, BgCount = 12;
  // How far one tap on a row's arrow scrolls it, and where each row's scrolling stops.
  static constexpr float RowStep = 70;
  static constexpr float RowStartLimit = 1, CardFrontEndLimit = -101, CardBackEndLimit = -651;
  static constexpr float RowScrollSeconds = 20.0f / 60.0f;

  engine::Ref<ThemeHost> host;  // set by the scene before the screen first wakes
  engine::Ref<engine::Node> cardFrontParent, cardBackParent, cardBgParent;
  engine::Ref<engine::GridLayoutGroup> bgGridLayout;
  engine::Ref<engine::Text> textTitle, textCardFront, textCardBack, textBg;
  std::vector<engine::Ref<UIThemeItem>> cardFrontItemList, cardBackItemList, bgItemList;
  int lastCardFrontIndex = 0, lastCardBackIndex = 0, lastBgIndex = 0;

  // Each stores the design and moves the in-use mark to it; a background also goes on the
  // table at once.
  void SelectCardFront(int index);
  void SelectCardBack(int index);
  void SelectBg(int index);
  // The arrows of the front and back rows.
  void BtnCardFrontPreview();
  void BtnCardFrontNext();
  void BtnCardBackPreview();
  void BtnCardBackNext();

  // Fills the texts, remembers the designs in use and refreshes the marks.
  void BeforeShow() override;
  // Reports and applies what changed, one kind per frame, then hands the table back.
  void DoAfterClose() override;
  // The analytics text of a background: its family and its number in the family.
  static std::string BgFamilyText(int index);

  // The title and row labels in the current language (also after a change of language).
  void RefreshTexts();
  // The safe area and, on screens wider than 9:16, the background grid's spread.
  void FitToScreen() override;

 protected:
  void Awake() override;

 private:
  void CreateItems();
  void Select(ThemeKind kind, int index);
  // Scrolls a row one step towards target (+1 back, -1 on), unless it is at that end already.
  void ScrollRow(engine::Node* row, float& target, float direction, float endLimit);
  std::vector<engine::Ref<UIThemeItem>>& Items(ThemeKind kind);
  engine::Routine RefreshItems();
  engine::Routine CloseSteps();

  // Where each row is heading (its x once a scroll under way ends).
  float cardFrontTarget_ = 0, cardBackTarget_ = 0;
  // The background grid's spacing as the template made it; every spread starts from it.
  std::optional<engine::Vec2> bgSpacing_;
};
