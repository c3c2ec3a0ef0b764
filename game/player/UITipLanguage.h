#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "game/framework/UIFloatDialog.h"

namespace engine {
class Toggle;
}

// The language dialog: one switch per interface language, exactly one of them on. A choice
// takes effect at once in every view; the dialog stays open.
class UITipLanguage : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipLanguage";

  // Element i is the switch of Language value i; any may be missing from the template.
  std::array<engine::Ref<engine::Toggle>, 12> toggleLanguage;
  // False until the switches are set up, so setting them makes no click.
  bool canSound = false;

  // Registers "Prefabs/UITipLanguage".
  static void RegisterTemplate();

  // One handler per switch: when it turns on, the language becomes the player's.
  void ClickToggleEngilsh(bool isOn);
  void ClickToggleChinses(bool isOn);
  void ClickToggleChinses2(bool isOn);
  void ClickToggleFrench(bool isOn);
  void ClickToggleGerman(bool isOn);
  void ClickToggleKorean(bool isOn);
  void ClickTogglePortuguese(bool isOn);
  void ClickToggleRussian(bool isOn);
  void ClickToggleSpanish(bool isOn);
  void ClickToggleJapanese(bool isOn);
  void ClickToggleArabic(bool isOn);
  void ClickToggleIndonesian(bool isOn);

 protected:
  void Awake() override;

 private:
  // Stores the language, then the refresh: click, every view re-texted, the log line.
  void Choose(bool isOn, int language);
};
