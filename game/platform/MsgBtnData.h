#pragma once

#include <string>

#include "engine/core/Color.h"
#include "game/foundation/Callback.h"

// One button of the common message dialog.
struct MsgBtnData {
  static constexpr int kDefaultTextSize = 35;

  int id = 0;
  std::string text;
  engine::Color textColor = engine::Color::White();
  engine::Color bgColor = engine::Color::Black();
  int textSize = kDefaultTextSize;
  Callback<> callback;  // may be empty

  // Runs the callback when there is one.
  void SefeCallback() const {
    if (callback) callback();
  }
};
