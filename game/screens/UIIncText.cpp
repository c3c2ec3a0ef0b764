/*
 * Counts a text up to its target in fixed steps, scaling the target by the elapsed share of the
 * duration.
 */
#include "game/screens/UIIncText.h"

#include <cstdio>

#include "engine/core/Engine.h"

void UIIncText::StartCount(float seconds) {
  // The ticker is kept, so a repeated count needs ResetValue first.
  duration = seconds;
  start = true;
}

void UIIncText::ResetValue() {
  ticker = 0;
  start = false;
  currentValue = 0;
  SetText("0");
}

void UIIncText::FixedUpdate() {
  if (!start) return;
  const engine::Engine* owner = engine();
  ticker += owner ? owner->time().fixedDeltaTime : 0.02f;
  if (ticker >= duration) {
    ticker = duration;
    start = false;
  }
  // A zero duration shows the target at once instead of dividing by zero.
  const float share = duration > 0 ? ticker / duration : 1.0f;
  // Truncates: target 125 at share 0.5 gives 62, shown as 01:02 in time mode.
  currentValue = static_cast<int>(share * static_cast<float>(targetValue));
  ShowValue();
}

void UIIncText::ShowValue() {
  if (textType == Types::numeric) {
    SetText(std::to_string(currentValue));
    return;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", currentValue / 60, currentValue % 60);
  SetText(text);
}
