#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/framework/UIDialog.h"

// A permanent screen that so far holds only its title and a back button (the aquarium and
// daily screens until their content lands). The back button and the back key close it,
// which hands the table back to the screen it was reached from.
class UIBackScreen : public UIDialog {
 public:
  engine::Ref<engine::Text> textTitle;

  // Registers the template "Prefabs/<name>" carrying a T: a full-screen view with the title
  // "Title" (the term titleKey, fallback without a term table) and the button "BtnBack".
  template <class T>
  static void RegisterTemplate(const std::string& name, const char* titleKey, const char* fallback) {
    engine::ui::RegisterTemplate("Prefabs/" + name, [name, titleKey, fallback] {
      engine::ui::NodeSpec spec = Describe(name, titleKey, fallback);
      spec.Add<T>();
      return spec;
    });
  }

 protected:
  // Wires the back button and hides the screen until it is shown.
  void Awake() override;

 private:
  static engine::ui::NodeSpec Describe(const std::string& name, const char* titleKey, const char* fallback);
};
