#pragma once

#include "engine/ads/AdNetworkClient.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Button;
class Text;
class TestAdNetwork;

// A shown test ad on screen: counts down, then pays (rewarded formats) or lets itself be closed
// (the others); the close button tells the network, which reports the events.
class TestAdView : public Component {
 public:
  TestAdNetwork* network = nullptr;  // outlives its views: it takes them away when it goes
  AdHandle handle = 0;
  bool rewarded = false;
  float seconds = 0;
  Text* countdown = nullptr;
  Text* sound = nullptr;
  Button* close = nullptr;

  // The close button was pressed.
  void Close();
  // The back key while the ad shows: closes it when its close button is offered, else nothing,
  // and never reaches the game below.
  void BackKey();
  // Shows the network's sound state again.
  void RefreshSound();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Routine CountDown();
  void ShowRemaining(int remaining);

  int backKeyToken_ = 0;
};

}  // namespace engine
