// Key: a keyboard key. The values are SDL's keycodes (letters and digits are
// their lower-case ASCII characters), so the window's events map over without
// a table and game code never includes SDL. KeyFromName/KeyName convert to
// the names input scripts use ("c", "space", "escape", "left").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hf {

enum class Key : int32_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Num0 = '0',
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  A = 'a',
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
  Delete = 127,
  // SDL's scancode-derived keycodes: scancode | (1 << 30).
  F1 = 58 | (1 << 30),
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
  Right = 79 | (1 << 30),
  Left = 80 | (1 << 30),
  Down = 81 | (1 << 30),
  Up = 82 | (1 << 30),
  LeftCtrl = 224 | (1 << 30),
  LeftShift = 225 | (1 << 30),
  LeftAlt = 226 | (1 << 30),
  RightCtrl = 228 | (1 << 30),
  RightShift = 229 | (1 << 30),
  RightAlt = 230 | (1 << 30),
  Backquote = '`',
};

/// The key a script names: a single letter or digit, or one of space, return,
/// escape, tab, backspace, delete, left, right, up, down, f1..f12, shift, ctrl,
/// alt, backquote (case-insensitive). Key::None when unknown.
Key KeyFromName(std::string_view name);
/// The script name of a key ("c", "space"); "none" for keys without one.
std::string KeyName(Key key);

}  // namespace hf
