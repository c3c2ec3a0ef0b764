/*
 * Runs the theme screen: it builds the choices, marks those in use, stores what the player taps
 * and applies it to the table. Awake creates the items and notes where the two card rows start.
 * BeforeShow remembers the designs in use, Select changes them while the screen is open, and
 * CloseSteps compares the two to decide what to report and apply. The host holds the choices, and
 * the routines fetch it again after each frame they wait, since it may have gone meanwhile.
 */
#include "game/themes/UITheme.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/core/Waits.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/GameAnalytics.h"
#include "game/foundation/GameEventNames.h"
#include "game/themes/UIThemeItem.h"

namespace {

// Aquarium backgrounds first, then the realistic aquarium, realistic and classic families.
constexpr std::array<int, UITheme::BgCount> kBgOrder = {0, 1, 2, 9, 10, 11, 3, 4, 5, 6, 7, 8};
// Entries are design indices in display order: design 5 stands fourth, ahead of 3 and 4.
constexpr std::array<int, UITheme::CardBackCount> kCardBackOrder = {0, 1, 2, 5, 3, 4, 6, 7, 8, 9, 10};
// Backgrounds 0 to 2 are the aquarium's: its fish swim behind the table with them.
constexpr int kAquariumBgs = 3;
// 9 / 16, the width to height ratio the layout is drawn for.
constexpr float kDesignAspect = 0.5625f;

// Indexed by ThemeKind's integer value, so the entries must keep the enum's order.
const char* const kItemTemplates[] = {"UIThemeCardFrontItem", "UIThemeCardBackItem", "UIThemeBgItem"};

}  // namespace

void UITheme::Awake() {
  AdaptiveScreen();
  CreateItems();
  // ScrollRow counts its steps from this x, so it is read before any scrolling; the template
  // places both rows at 70.
  if (engine::Node* row = cardFrontParent.Get()) cardFrontTarget_ = row->localPosition().x;
  if (engine::Node* row = cardBackParent.Get()) cardBackTarget_ = row->localPosition().x;
  // Built once during loading, then out of sight until the table jumps here.
  InitWidgets();
}

void UITheme::FitToScreen() {
  UIDialog::FitToScreen();
  engine::GridLayoutGroup* grid = bgGridLayout.Get();
  engine::UiSystem* ui = engine() ? engine::UiSystem::For(*engine()) : nullptr;
  if (!grid || !ui) return;
  // Kept from the first call only. Reading the grid again on a later call would multiply a spacing
  // that is already spread.
  if (!bgSpacing_) bgSpacing_ = grid->spacing();
  const float width = static_cast<float>(ui->scaler().pixelWidth());
  const float height = static_cast<float>(ui->scaler().pixelHeight());
  // How much wider than 9:16 the screen is: 1536 x 2048 gives 0.75 / 0.5625 = 1.33, so a
  // horizontal spacing of 10 becomes 2 * 1.33 * 10 = 26.7. At 9:16 or narrower the template's
  // spacing is put back.
  const float a = width / height / kDesignAspect;
  grid->SetSpacing(a > 1 ? engine::Vec2{2 * a * bgSpacing_->x, bgSpacing_->y} : *bgSpacing_);
}

void UITheme::CreateItems() {
  struct Row {
    ThemeKind kind;
    engine::Node* parent;
    int count;
  };
  const Row rows[] = {{ThemeKind::CardFront, cardFrontParent.Get(), CardFrontCount},
                      {ThemeKind::CardBack, cardBackParent.Get(), CardBackCount},
                      {ThemeKind::Background, cardBgParent.Get(), BgCount}};
  // Looked up at tap time, so a tap that finds the screen gone does nothing.
  engine::Ref<UITheme> self(this);
  for (const Row& row : rows) {
    if (!row.parent) {
      engine::Log::Error("UITheme: a row of the screen is missing; its designs cannot be chosen");
      continue;
    }
    std::vector<engine::Ref<UIThemeItem>>& list = Items(row.kind);
    for (int i = 0; i < row.count; ++i) {
      engine::Node* made = InstantiateTemplate(row.parent, kItemTemplates[static_cast<int>(row.kind)]);
      UIThemeItem* item = made ? made->GetComponent<UIThemeItem>() : nullptr;
      if (!item) continue;
      // Items are made in design order, and the index given here is what a tap later reports to
      // Select.
      item->SetIndex(i);
      item->callBack.Add([self, kind = row.kind](int index) {
        if (UITheme* screen = self.Get()) screen->Select(kind, index);
      });
      list.emplace_back(item);
    }
  }
  // Moving each item to the end in turn leaves the siblings in the order of indices. Only the
  // display changes; the lists keep their design order, which the lookup by index here relies on.
  auto order = [](std::vector<engine::Ref<UIThemeItem>>& list, const auto& indices) {
    for (int index : indices)
      if (index < static_cast<int>(list.size()) && list[index]) list[index]->node()->SetAsLastSibling();
  };
  order(bgItemList, kBgOrder);
  order(cardBackItemList, kCardBackOrder);
}

std::vector<engine::Ref<UIThemeItem>>& UITheme::Items(ThemeKind kind) {
  switch (kind) {
    case ThemeKind::CardFront:
      return cardFrontItemList;
    case ThemeKind::CardBack:
      return cardBackItemList;
    case ThemeKind::Background:
      break;
  }
  return bgItemList;
}

void UITheme::RefreshTexts() {
  ThemeHost* current = host.Get();
  if (!current) return;
  const std::pair<engine::Text*, const char*> texts[] = {{textTitle.Get(), "THEMES"},
                                                         {textCardFront.Get(), "THEME_CARD_FRONT"},
                                                         {textCardBack.Get(), "THEME_CARD_BACK"},
                                                         {textBg.Get(), "THEME_BACKGROUND"}};
  for (const auto& [text, key] : texts) {
    // An empty term, or the key itself coming back, counts as no translation, and the text keeps
    // what it had, at first the template's label.
    const std::string term = current->TextByKey(key);
    if (text && !term.empty() && term != key) text->SetText(term);
  }
}

void UITheme::BeforeShow() {
  ThemeHost* current = host.Get();
  if (!current) {
    engine::Log::Warning("UITheme: no host; the screen shows no choice in use");
    return;
  }
  // The fish leave the table while the screen is open; CloseSteps brings them back if an aquarium
  // background is in use.
  current->SetFishBehindTable(false);
  RefreshTexts();
  // CloseSteps measures changes against these three, so they are taken before the player can
  // choose anything.
  lastCardFrontIndex = current->UseIndex(ThemeKind::CardFront);
  lastCardBackIndex = current->UseIndex(ThemeKind::CardBack);
  lastBgIndex = current->UseIndex(ThemeKind::Background);
  StartRoutine(RefreshItems());
}

engine::Routine UITheme::RefreshItems() {
  // One item of each row per frame, so opening the screen never stalls a frame.
  const ThemeKind kinds[] = {ThemeKind::CardFront, ThemeKind::CardBack, ThemeKind::Background};
  // BgCount is the longest row: with 6 fronts, 11 backs and 12 backgrounds the seventh frame has
  // no front left and the twelfth only a background.
  for (size_t i = 0; i < static_cast<size_t>(BgCount); ++i) {
    ThemeHost* current = host.Get();
    if (!current) co_return;
    for (ThemeKind kind : kinds) {
      const std::vector<engine::Ref<UIThemeItem>>& list = Items(kind);
      UIThemeItem* item = i < list.size() ? list[i].Get() : nullptr;
      if (!item) continue;
      // The choice is read afresh for each item, so a tap made while the refresh is still running
      // keeps its mark.
      item->SetUse(item->index == current->UseIndex(kind));
      item->SetLock(!current->IsUnlocked(kind, item->index));
    }
    co_await engine::NextFrame{};
  }
}

void UITheme::SelectCardFront(int index) { Select(ThemeKind::CardFront, index); }
void UITheme::SelectCardBack(int index) { Select(ThemeKind::CardBack, index); }
void UITheme::SelectBg(int index) { Select(ThemeKind::Background, index); }

void UITheme::Select(ThemeKind kind, int index) {
  ThemeHost* current = host.Get();
  if (!current) return;
  // Every design is the player's from the start: the lock mark is not consulted.
  current->SetUseIndex(kind, index);
  // Goes through the whole row, which clears the old mark in the same pass that sets the new one.
  for (const engine::Ref<UIThemeItem>& item : Items(kind))
    if (item) item->SetUse(item->index == index);
  // Card fronts and backs stop here; CloseSteps puts them on the table.
  if (kind != ThemeKind::Background) return;
  current->ApplyToTable(ThemeKind::Background);
  current->SetSeavaleObjectActive(false);
}

void UITheme::BtnCardFrontPreview() { ScrollRow(cardFrontParent.Get(), cardFrontTarget_, +1, CardFrontEndLimit); }
void UITheme::BtnCardFrontNext() { ScrollRow(cardFrontParent.Get(), cardFrontTarget_, -1, CardFrontEndLimit); }
void UITheme::BtnCardBackPreview() { ScrollRow(cardBackParent.Get(), cardBackTarget_, +1, CardBackEndLimit); }
void UITheme::BtnCardBackNext() { ScrollRow(cardBackParent.Get(), cardBackTarget_, -1, CardBackEndLimit); }

// The target moves in steps of 70 and the limits lie between stops. From 70 the fronts go to 0,
// -70 and -140; -70 is not yet below -101, so one more step is allowed, and -140 ends it. The
// backs end the same way at -700. Backwards, 0 still steps to 70, which is above 1 and ends it.
void UITheme::ScrollRow(engine::Node* row, float& target, float direction, float endLimit) {
  if (!row) return;
  // Judged by where the row is heading, so quick taps step along the same stops.
  if (direction > 0 ? target > RowStartLimit : target < endLimit) return;
  target += direction * RowStep;
  // Ends the scroll under way, so that only one tween at a time drives the row's x.
  engine::Tween::KillTarget(row, false);
  engine::Tween::LocalMoveX(row, target, RowScrollSeconds).SetEase(engine::Ease::OutQuad);
}

// Three designs to a family, numbered from 1: index 3 gives "Realistic bg 1" and index 11
// "Realistic fish bg 3".
std::string UITheme::BgFamilyText(int index) {
  if (index < 3) return "fish bg " + std::to_string(index + 1);
  if (index < 6) return "Realistic bg " + std::to_string(index - 2);
  if (index < 9) return "classic bg " + std::to_string(index - 5);
  return "Realistic fish bg " + std::to_string(index - 8);
}

void UITheme::DoAfterClose() { StartRoutine(CloseSteps()); }

engine::Routine UITheme::CloseSteps() {
  // One kind per frame: re-skinning 52 cards twice in one frame would stall it.
  co_await engine::NextFrame{};
  ThemeHost* current = host.Get();
  // Only the net change counts: trying another front and going back to the first reports and
  // applies nothing.
  if (current && current->UseIndex(ThemeKind::CardFront) != lastCardFrontIndex) {
    // Reported from 1, so design index 1 is sent as "2".
    GameAnalytics::Send(GameEventNames::UMENG_USE_CARD_FRONT,
                        std::to_string(current->UseIndex(ThemeKind::CardFront) + 1));
    current->ApplyToTable(ThemeKind::CardFront);
  }
  co_await engine::NextFrame{};
  current = host.Get();
  if (current && current->UseIndex(ThemeKind::CardBack) != lastCardBackIndex) {
    GameAnalytics::Send(GameEventNames::UMENG_USE_CARD_BACK,
                        std::to_string(current->UseIndex(ThemeKind::CardBack) + 1));
    current->ApplyToTable(ThemeKind::CardBack);
  }
  co_await engine::NextFrame{};
  current = host.Get();
  // Without a host this equals lastBgIndex, so nothing is reported. A changed background needs no
  // applying here because Select has already done it.
  const int bg = current ? current->UseIndex(ThemeKind::Background) : lastBgIndex;
  if (bg != lastBgIndex) {
    const std::string family = BgFamilyText(bg);
    engine::Log::Info("SentUmengBgLog " + family);
    GameAnalytics::Send(GameEventNames::UMENG_USE_BG, family);
  }
  // The son dialog takes precedence; the parent is shown only when there is no son.
  if (QBView* son = sonDialog.Get()) {
    son->Show(true);
  } else if (QBView* parent = parentDialog.Get()) {
    parent->Show(true);
  }
  if (current && bg >= 0 && bg < kAquariumBgs) current->SetFishBehindTable(true);
  // Comes last, so the screen's node stays active until every step has run.
  node()->SetActive(false);
}
