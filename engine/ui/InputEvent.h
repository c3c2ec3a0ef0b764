#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// Keys the game reacts to; backends map their key codes onto these.
enum class Key {
  Unknown,
  Escape,
  Back,  // Android back
  Return,
  Space,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
};

// Modifier bits of a key event (left and right keys alike).
enum KeyModifier : uint8_t { ModNone = 0, ModCtrl = 1, ModShift = 2, ModAlt = 4 };

// A key with the exact modifiers that must be held.
struct KeyChord {
  Key key = Key::Unknown;
  uint8_t modifiers = ModNone;
  bool operator==(const KeyChord&) const = default;
};

// Backend-neutral input: mouse buttons and touches both become pointer events.
struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp };
  Type type = Type::PointerDown;
  int pointerId = 0;
  Vec2 position;  // window pixels, top-left origin
  Key key = Key::Unknown;
  uint8_t modifiers = ModNone;
  bool repeat = false;  // a key held down and auto-repeated

  static InputEvent Down(Vec2 position, int pointerId = 0) { return {Type::PointerDown, pointerId, position}; }
  static InputEvent Move(Vec2 position, int pointerId = 0) { return {Type::PointerMove, pointerId, position}; }
  static InputEvent Up(Vec2 position, int pointerId = 0) { return {Type::PointerUp, pointerId, position}; }
  static InputEvent KeyPress(Key key, uint8_t modifiers = ModNone, bool repeat = false) {
    InputEvent e;
    e.type = Type::KeyDown;
    e.key = key;
    e.modifiers = modifiers;
    e.repeat = repeat;
    return e;
  }
};

}  // namespace engine
