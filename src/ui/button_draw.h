#pragma once
// Drawing the owner-drawn button into a canvas of the button's size: caps and middle of the
// picture set chosen by the height and the look, recoloured into the scheme; the glyph; the
// caption; and the focus mark. The control (ui/button.h) calls these on every paint; they are
// separate so that the looks can be checked on plain bitmaps.
#include <functional>
#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/fonts.h"
#include "ui/button_schemes.h"

namespace meldora {

enum class GlyphLayout { Left, Right, Top, Bottom };

// Which pictures a height takes and how wide its caps are drawn.
struct ButtonMetrics {
  int preset = 0;      // 1, 2, 3 at the exact heights 30, 45, 60; else 0
  int setHeight = 29;  // the picture set: 29 (up to 30), 44 (31..45), 59 (above 45)
  int capWidth = 8;    // c: the caps' own width, 8, 13 or 17
  int drawnCap = 8;    // q: the cap width scaled to the height (c at the exact heights)
};
ButtonMetrics MetricsFor(int height);

// The resource name of a picture of the set: part 'L', 'R' or '2' ("R44_L", "Q29_2").
std::string ButtonPictureName(int setHeight, bool newLook, char part);

// Everything the drawing reads from the button.
struct ButtonLook {
  TColorSB scheme = TColorSB::DRed;
  int light = 0;         // KLightSB
  bool newLook = false;  // Nata
  bool smooth = true;
  bool kontur = true;
  bool lightFont = false;
  bool grayDis = false;
  std::string_view caption;
  FontSpec font;
  Pixel fontColour = Rgb(255, 255, 255);
  Pixel colorMouse = Rgb(255, 255, 0);
  const Bitmap* glyph = nullptr;  // none when null or empty
  GlyphLayout layout = GlyphLayout::Left;
  int margin = -1;
};

// The state of one drawing.
struct ButtonPaintState {
  bool pressed = false;  // selected: held down with the mouse over it
  bool disabled = false;
  bool focused = false;     // the focus flag of the drawing request
  bool isFocused = false;   // the button's own record of being the window's active button
  bool mouseInPos = false;  // the mouse is over it
};

// A picture of the set by name, or null when it cannot be had (nothing of it is drawn then).
using ButtonPictureSource = std::function<const Bitmap*(std::string_view name)>;

// The picture, glyph and caption: the canvas keeps what it shows where the pictures leave it
// (their transparent corners, the last row and column, and the first ones when pressed).
void DrawButtonFace(Bitmap& canvas, const ButtonLook& look, const ButtonPaintState& state,
                    const ButtonPictureSource& pictures);
// The focus mark: a rounded outline in the old look, two dots in the new; only when both
// focus flags and Kontur are set.
void DrawButtonFocus(Bitmap& canvas, const ButtonLook& look, const ButtonPaintState& state);

}  // namespace meldora
