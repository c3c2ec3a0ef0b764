#pragma once

#include "game/framework/QBFloatDialog.h"

// The plain quit prompt on the back key: "Exit" leaves the game, "Cancel" (and the back key
// again) goes back to the table.
class QBQuitWindow : public QBFloatDialog {
 public:
  static constexpr const char* TemplatePath = "Prefabs/QBQuitWindow";

  // Registers "Prefabs/QBQuitWindow".
  static void RegisterTemplate();

  // Closes, then sends the app to the background (on a desktop: closes the window).
  void Exit();
  // Closes.
  void Cancel();

 protected:
  void Awake() override;
};
