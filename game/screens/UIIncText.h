#pragma once

#include "engine/ui/Text.h"

// A text that counts up from 0 to a target value over a duration (the win dialog's score and
// time), as a number or as minutes and seconds.
class UIIncText : public engine::Text {
 public:
  enum class Types { numeric = 0, time = 1 };

  int targetValue = 0;
  Types textType = Types::numeric;
  float ticker = 0;
  float duration = 0;
  bool start = false;
  int currentValue = 0;

  // Starts counting to targetValue over the given seconds.
  void StartCount(float duration);
  // Back to 0, not counting, showing "0".
  void ResetValue();

 protected:
  void Awake() override { ResetValue(); }
  // One counting step per fixed step while counting.
  void FixedUpdate() override;

 private:
  void ShowValue();
};
