/*
 * Builds the dialog for picking the interface language and turns a switch that goes on into the
 * stored setting. RegisterTemplate lays out one row for each language code; Awake later finds each
 * row's switch by a node name made from the same code, joins the switches into a ToggleGroup and
 * connects switch i to kHandlers[i]. Each handler hands its own language value to Choose, which
 * stores it, plays the click and asks the host to refresh the texts. The language arrays, the
 * handler table and the Language values share one order, so a language must keep one place
 * throughout.
 */
#include "game/player/UITipLanguage.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/DialogHost.h"
#include "game/framework/DialogParts.h"
#include "game/framework/TermText.h"
#include "game/player/DataSetting.h"
#include "game/player/Language.h"

namespace ui = engine::ui;

namespace {

constexpr float kPanelWidth = 620, kPanelHeight = 1060;
// The rows' centres run down from 380 in steps of 72: language 0 stands at 380 and language 11 at
// 380 - 792 = -412, still inside a panel whose half height is 530.
constexpr float kRowWidth = 520, kFirstRowY = 380, kRowStep = 72;
constexpr float kFlagWidth = 66, kFlagHeight = 44;
constexpr float kNameX = kFlagWidth + 20, kNameWidth = 300;

// Language value -> handler, in the order of the values.
constexpr void (UITipLanguage::*kHandlers[12])(bool) = {
    &UITipLanguage::ClickToggleEngilsh,    &UITipLanguage::ClickToggleChinses, &UITipLanguage::ClickToggleChinses2,
    &UITipLanguage::ClickToggleFrench,     &UITipLanguage::ClickToggleGerman,  &UITipLanguage::ClickToggleKorean,
    &UITipLanguage::ClickTogglePortuguese, &UITipLanguage::ClickToggleRussian, &UITipLanguage::ClickToggleSpanish,
    &UITipLanguage::ClickToggleJapanese,   &UITipLanguage::ClickToggleArabic,  &UITipLanguage::ClickToggleIndonesian,
};

// A value outside the known languages is written as its number, which keeps it from being used as
// an index into kLanguageNames.
std::string NameOf(int language) {
  return IsKnownLanguage(language) ? std::string(kLanguageNames[language]) : std::to_string(language);
}

// A row: the flag, the language's own name in its own script, and its switch.
ui::NodeSpec LanguageRow(int language) {
  // The code names the row node and picks the flag sprite. Awake looks for Row_ plus this code, so
  // a change to the node name has to be made in both places.
  const std::string code(kLanguageCodes[language]);
  return ui::Panel("Row_" + code)
      .Size(kRowWidth, kRowStep - 6)
      .Pos(0, kFirstRowY - kRowStep * static_cast<float>(language))
      .Child(ui::Image("Flag")
                 .Sprite("UI/Flag/" + code)
                 .Size(kFlagWidth, kFlagHeight)
                 .Anchor(0, 0.5f)
                 .Pivot(0, 0.5f)
                 .RaycastTarget(false))
      .Child(DialogParts::Label("Name", std::string(kLanguageNativeNames[language]), 32)
                 .Align(engine::TextAlign::MiddleLeft)
                 .Anchor(0, 0.5f)
                 .Pivot(0, 0.5f)
                 .Pos(kNameX, 0)
                 .Size(kNameWidth, kRowStep - 10)
                 .Then([code](engine::Node& name) {
                   // Each name is shaped and drawn in its own script, whatever the interface shows.
                   auto* text = name.GetComponent<engine::Text>();
                   if (!text) return;
                   // The script is set before the width is read, because the measured width
                   // depends on how the name is shaped.
                   text->SetLanguage(code);
                   // The box hugs the name: a right-to-left name starts at the right of its box,
                   // and every name is to begin next to its flag.
                   const float width = text->preferredWidth();
                   // A name 120 wide gets a box of 122 by 62, and the left pivot keeps its left
                   // edge at x = 86. A width of zero, or one of 300 and more, leaves the full box.
                   if (width > 0 && width < kNameWidth)
                     engine::RectTransform::Of(&name)->SetSize({width + 2, kRowStep - 10});
                 }))
      .Child(DialogParts::Switch("Toggle").Anchor(1, 0.5f).Pivot(1, 0.5f));
}

}  // namespace

void UITipLanguage::RegisterTemplate() {
  ui::RegisterTemplate(TemplatePath, [] {
    std::vector<ui::NodeSpec> children;
    for (int language = 0; language < static_cast<int>(kLanguageCodes.size()); ++language)
      children.push_back(LanguageRow(language));
    return DialogParts::Frame("UITipLanguage", kPanelWidth, kPanelHeight, DialogParts::Term("LANGUAGE", "Language"),
                              std::move(children))
        .Add<engine::ToggleGroup>()
        .Add<UITipLanguage>()
        .Then([](engine::Node& root) {
          DialogParts::WireFrame(*root.GetComponent<UITipLanguage>(), root);
          // The title follows the language chosen here.
          if (engine::Node* title = root.FindPath("Panel/Title/Text")) TermText::Attach(*title, "LANGUAGE", "Language");
        });
  });
}

void UITipLanguage::Awake() {
  const DataSetting* setting = DataSetting::Instance();
  const int stored = setting ? setting->GetLanguage() : 0;
  // A stored value that names no language reads as English, so English is the switch shown on.
  const int shown = setting ? setting->GetLanguageIndex() : 0;
  engine::Log::Info("DataSetting.Instance.GetLanguage ()  " + NameOf(stored));
  engine::Node* panel = DialogParts::PanelOf(*node());
  // The switches are one exclusive group that cannot be emptied: the player always has a language.
  auto* group = node()->GetComponent<engine::ToggleGroup>();
  if (group) group->SetAllowSwitchOff(false);
  engine::Ref<UITipLanguage> self(this);
  for (int i = 0; i < static_cast<int>(toggleLanguage.size()); ++i) {
    // A missing row or switch leaves a null entry and the loop goes on, so the other languages
    // stay usable.
    engine::Node* row = panel ? panel->FindPath("Row_" + std::string(kLanguageCodes[i]) + "/Toggle") : nullptr;
    engine::Toggle* toggle = row ? row->GetComponent<engine::Toggle>() : nullptr;
    toggleLanguage[i] = toggle;
    if (!toggle) continue;
    toggle->onValueChanged.Add([self, handler = kHandlers[i]](bool isOn) {
      if (UITipLanguage* tip = self.Get()) (tip->*handler)(isOn);
    });
    // The handler is already attached, so a change raised here reaches Choose and stores the shown
    // language again; canSound is still false and mutes the click. The switch joins the group
    // afterwards, so its starting value is set outside the group's rule.
    toggle->SetIsOn(i == shown);
    if (group) toggle->SetGroup(group);
  }
  canSound = true;
  UIFloatDialog::Awake();
}

void UITipLanguage::Choose(bool isOn, int language) {
  // Moving from one language to another turns one switch off and another on; the off call is
  // dropped, so the choice is handled once.
  if (!isOn) return;
  DataSetting* setting = DataSetting::Instance();
  // The setting is written before the refresh so that the views re-text in the new language.
  if (setting) setting->SetLanguage(language);
  DialogHost* host = DialogHost::Current();
  if (host && canSound && setting && setting->GetGameSound()) host->PlayEffect("se_btnclick");
  if (host) host->RefreshLanguage();
  engine::Log::Info("DataSetting.Instance.GetLanguage ()  " + NameOf(language));
}

void UITipLanguage::ClickToggleEngilsh(bool isOn) { Choose(isOn, static_cast<int>(Language::Engilsh)); }
void UITipLanguage::ClickToggleChinses(bool isOn) { Choose(isOn, static_cast<int>(Language::SimplifiedChinese)); }
void UITipLanguage::ClickToggleChinses2(bool isOn) { Choose(isOn, static_cast<int>(Language::TraditionalChinese)); }
void UITipLanguage::ClickToggleFrench(bool isOn) { Choose(isOn, static_cast<int>(Language::French)); }
void UITipLanguage::ClickToggleGerman(bool isOn) { Choose(isOn, static_cast<int>(Language::German)); }
void UITipLanguage::ClickToggleKorean(bool isOn) { Choose(isOn, static_cast<int>(Language::Korean)); }
void UITipLanguage::ClickTogglePortuguese(bool isOn) { Choose(isOn, static_cast<int>(Language::Portuguese)); }
void UITipLanguage::ClickToggleRussian(bool isOn) { Choose(isOn, static_cast<int>(Language::Russian)); }
void UITipLanguage::ClickToggleSpanish(bool isOn) { Choose(isOn, static_cast<int>(Language::Spanish)); }
void UITipLanguage::ClickToggleJapanese(bool isOn) { Choose(isOn, static_cast<int>(Language::Japanese)); }
void UITipLanguage::ClickToggleArabic(bool isOn) { Choose(isOn, static_cast<int>(Language::Arabic)); }
void UITipLanguage::ClickToggleIndonesian(bool isOn) { Choose(isOn, static_cast<int>(Language::Indonesian)); }
