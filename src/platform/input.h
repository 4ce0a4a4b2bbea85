#pragma once
// Mouse buttons, modifier state and key codes as the controls' handlers receive them.
// Key codes are SDL key codes (SDLK_RETURN, SDLK_a, ...); 0 means "no key" (a handler that
// sets the key to 0 swallows it).
#include <cstdint>

namespace meldora {

enum class MouseButton { Left, Right, Middle };

// Modifier keys and mouse buttons held, and whether the press is the second of a double click.
enum ShiftFlag : unsigned {
  kShift = 1,
  kAlt = 2,
  kCtrl = 4,
  kLeftButton = 8,
  kRightButton = 16,
  kMiddleButton = 32,
  kDoubleClick = 64,
};
using ShiftState = unsigned;

using KeyCode = std::int32_t;

// Characters that reach OnKeyPress besides typed text (the keys that edit or end an entry).
inline constexpr char kCharBackspace[] = "\b";
inline constexpr char kCharEnter[] = "\r";
inline constexpr char kCharEscape[] = "\x1b";

}  // namespace meldora
