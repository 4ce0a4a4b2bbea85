#pragma once
// The header of an auxiliary window in the three grey designs: the concise header (the
// library's picture with the title in it), the aristocratic header (the program's cap picture
// with the title written on it with a shadow) and the ribbon header (the program's ribbon with
// the library's title picture over it).
#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/fonts.h"
#include "platform/resources.h"
#include "storage/options.h"

namespace meldora {

// Writes text first in the colour with every channel halved (rounded), one pixel right and
// down, then in the colour itself; align 'l' starts at x1, 'c' centres between x1 and x2
// (x1 + truncated((x2 - x1 - width) / 2)), 'r' ends at x2.
void TextWithShadow(std::string_view text, int x1, int x2, char align, Pixel colour, Bitmap& canvas,
                    int y, const FontSpec& font);

// A title in capitals: Latin, Latin-1, Latin Extended-A, Greek and Cyrillic letters are
// raised; every other character stays as it is.
std::string UpperCaseTitle(std::string_view utf8);

struct AuxHeader {
  std::string Concise;          // the concise header picture of the library
  bool ConciseLanguage = true;  // the language code is appended
  int ConciseX = 0;
  int CapWidth = 300;  // the program's cap "GCap" + width
  int TitleRow = 0;    // the title phrase, written in capitals
  int TitleSize = 40;
  int TitleY = 10;
  std::string Ribbon;  // the program's ribbon picture
  Point RibbonAt;
  std::string RibbonTitle;  // the library's title picture over the ribbon
  bool RibbonTitleLanguage = true;
  Point RibbonTitleAt;
};

// The header picture of grey variant 1, 2 or 3, `width` x `height`, transparent where nothing
// is drawn. Library pictures come from `library`; false when one of them is missing (the
// caller then falls back to the aristocratic header).
bool DrawAuxHeader(Bitmap& header, int grey, const AuxHeader& spec, const Options& options,
                   const ResourceModule* library);

}  // namespace meldora

namespace meldora {

// The text broken into lines at blanks ("\n" between them) so that each line fits `width`
// where it can; a single word wider than that stays whole on its line.
std::string WrapToWidth(std::string_view text, const FontSpec& font, int width);
// The largest font height from `height` down to `minHeight` at which the wrapped text fits in
// width x maxHeight (minHeight when none does).
int FittingHeight(std::string_view text, FontSpec font, int width, int maxHeight, int minHeight);

}  // namespace meldora
