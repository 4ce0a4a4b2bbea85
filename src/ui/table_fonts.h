#pragma once
// Font sizing by role, the centred text of the table elements, and the fonts of the main
// window's buttons and panels.
#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/fonts.h"
#include "storage/options.h"
#include "ui/table_scale.h"

namespace meldora {

// round(size x scale / 100) with the percentage of the role's font option: "decor"
// (FontLarge), "serif" (FontSmall), "fixed" (FontSpecial1), "conew" (FontSpecial2). An unknown
// role gives 0.
int FontSize(int size, std::string_view role, const Options& options);

// Writes text at x = x1 + truncated((x2 - x1 - text width) / 2), y.
void TextCentred(std::string_view text, int x1, int x2, Bitmap& canvas, int y, const FontSpec& font,
                 Pixel colour);

// The height of a speech panel's text: FontSize(ScaleLen(18), "serif"); a text wider than
// ScaleLen(150) is tried at 16, then at 14 (what still does not fit is clipped at the edges).
int SpeechFontHeight(std::string_view text, const Options& options, const TableScale& scale);

// The fonts ApplyFonts gives the main window's controls and the waiting window.
struct MainWindowFonts {
  FontSpec Buttons;      // Button6, 9, 10, 11, "Mode", "History", and the table's 7 and 8
  FontSpec Club;         // club buttons 1..5 and club panels 1..4 (fixed pitch)
  int ClubCut = 360;     // the club list's width limit, scaled as the club font is
  FontSpec WaitButtons;  // the waiting window's buttons
  FontSpec WaitLabels;   // the waiting window's labels
};
MainWindowFonts ApplyFonts(const Options& options, const TableScale& scale);

}  // namespace meldora
