#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/Callback.h"
#include "game/framework/UIFloatDialog.h"

namespace engine {
class Toggle;
}

// The five-star rate prompt after a win. Any star rates the game (five also open the store
// page); closing it without a star just moves on. The win dialog opens once it has closed.
class UITipRate : public UIFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/UITipRate";
  static constexpr int kStarCount = 5;

  std::vector<engine::Ref<engine::Toggle>> mStars;  // stars 1 to 5, from the template
  bool init = false;                                // the stars are wired
  Callback<> onClickCallback;                       // run by the close button after the close starts

  // Registers "Prefabs/UITipRate".
  static void RegisterTemplate();

  // Stores the close button's extra step.
  void SetClickCallback(Callback<> cb);
  // The close button: closes with animation (the win dialog follows), then runs onClickCallback.
  void CloseDialog();
  // Clears the stars and sets the after-close step to the win dialog, then shows.
  void Show(bool playAnim) override;
  // A star switched on: rate with it after the close and close; switching off is ignored.
  void OnStar(int star, bool isOn);

 protected:
  // Wires the stars and the close button.
  void Awake() override;

 private:
  // Connects each star to OnStar when exactly five are there; sets init.
  void InitStars();
  // Lights stars 1 to count without notifying.
  void LightStars(int count);
};
