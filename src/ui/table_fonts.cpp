/*
 * Turns the options' per-role font percentages into pixel heights, and builds the main window's
 * fonts from them. SpeechFontHeight and ApplyFonts both size through FontSize. ApplyFonts also
 * applies the card scale, with a 0.9 factor for every window size but the smallest.
 */
#include "ui/table_fonts.h"

namespace meldora {

int FontSize(int size, std::string_view role, const Options& o) {
  int percent = 0;
  if (role == "decor")
    percent = o.ScaleLarge;
  else if (role == "serif")
    percent = o.ScaleSmall;
  else if (role == "fixed")
    percent = o.ScaleSpecial1;
  else if (role == "conew")
    percent = o.ScaleSpecial2;
  else
    return 0;
  // Half-even rounding: size 20 at 110% gives 22, while size 15 at 110% gives 16.5 and so 16.
  return RoundHalfEven(size * percent / 100.0);
}

void TextCentred(std::string_view text, int x1, int x2, Bitmap& canvas, int y, const FontSpec& font,
                 Pixel colour) {
  const int width = TextWidth(font, text);
  // The offset is truncated, and it goes negative for text wider than x2 - x1, so such text starts
  // left of x1.
  DrawText(canvas, x1 + (x2 - x1 - width) / 2, y, font, text, colour);
}

int SpeechFontHeight(std::string_view text, const Options& o, const TableScale& s) {
  FontSpec font{o.FontSmall, FontSize(s.ScaleLen(18), "serif", o), false};
  if (TextWidth(font, text) > s.ScaleLen(150)) {
    font.height = FontSize(s.ScaleLen(16), "serif", o);
    if (TextWidth(font, text) > s.ScaleLen(150)) font.height = FontSize(s.ScaleLen(14), "serif", o);
  }
  return font.height;
}

MainWindowFonts ApplyFonts(const Options& o, const TableScale& s) {
  MainWindowFonts f;
  const double k = s.WindowSize == 1 ? 1.0 : 0.9;
  // Example: at 100% with card scale 1.2 at a large size, 20 × 1.2 × 0.9 = 21.6, which rounds to
  // 22.
  f.Buttons = {o.FontLarge, RoundHalfEven(FontSize(20, "decor", o) * s.CardScale * k), true};
  if (s.WindowSize == 1)
    f.Club = {o.FontSpecial1, FontSize(11, "fixed", o), false};
  else
    f.Club = {o.FontSpecial2, FontSize(RoundHalfEven(s.CardScale * 16), "conew", o), true};
  // The cut of a long name grows with the font, so every size shows what the small one shows.
  f.ClubCut = s.WindowSize == 1 ? 360 : RoundHalfEven(360 * s.CardScale);
  f.WaitButtons = {o.FontLarge, FontSize(20, "decor", o), true};
  f.WaitLabels = {o.FontLarge, FontSize(16, "serif", o), false};
  return f;
}

}  // namespace meldora
