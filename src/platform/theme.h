#pragma once
// The plain colours the program's own controls are painted in.
#include "platform/bitmap.h"

namespace meldora::theme {

inline constexpr Pixel kWindow = Rgb(192, 192, 192);  // silver, the windows' colour
inline constexpr Pixel kFace = Rgb(212, 208, 200);    // button and panel face
inline constexpr Pixel kLight = Rgb(255, 255, 255);   // raised edge
inline constexpr Pixel kShadow = Rgb(128, 128, 128);  // sunken edge
inline constexpr Pixel kDark = Rgb(64, 64, 64);       // outer shadow, frames
inline constexpr Pixel kText = Rgb(0, 0, 0);
inline constexpr Pixel kDisabledText = Rgb(128, 128, 128);
inline constexpr Pixel kField = Rgb(255, 255, 255);  // edit and list background
inline constexpr Pixel kHighlight = Rgb(0, 0, 128);  // selected item (navy)
inline constexpr Pixel kHighlightText = Rgb(255, 255, 255);
inline constexpr Pixel kButton = Rgb(152, 36, 36);  // the program's red buttons
inline constexpr Pixel kButtonLight = Rgb(200, 80, 80);
inline constexpr Pixel kButtonDark = Rgb(96, 16, 16);
inline constexpr Pixel kButtonText = Rgb(255, 255, 255);
inline constexpr Pixel kButtonHover = Rgb(255, 255, 0);  // caption while the mouse is over it
inline constexpr Pixel kFocus = Rgb(255, 200, 200);
inline constexpr Pixel kHint = Rgb(255, 255, 225);  // default hint background
inline constexpr Pixel kMaroon = Rgb(128, 0, 0);

}  // namespace meldora::theme
