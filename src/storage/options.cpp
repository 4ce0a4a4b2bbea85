/*
 * Keeps related option fields consistent: the design-list item maps to and from the purple flag
 * and grey variant, and the window size governs picture saving.
 */
#include "storage/options.h"

namespace meldora {

AuxDesignItem GetAuxDesign(const Options& o) {
  if (o.AuxPurple) return AuxDesignItem::Purple;
  // Purple wins over any grey variant; grey 2 and any out-of-range grey value both map to the
  // aristocratic item.
  switch (o.AuxGrey) {
    case 1:
      return AuxDesignItem::GrayConcise;
    case 3:
      return AuxDesignItem::GrayRedRibbons;
    default:
      return AuxDesignItem::GrayAristocratic;
  }
}

void SetAuxDesign(Options& o, AuxDesignItem item) {
  switch (item) {
    case AuxDesignItem::GrayAristocratic:
      o.AuxPurple = false;
      o.AuxGrey = 2;
      break;
    case AuxDesignItem::GrayConcise:
      o.AuxPurple = false;
      o.AuxGrey = 1;
      break;
    case AuxDesignItem::GrayRedRibbons:
      o.AuxPurple = false;
      o.AuxGrey = 3;
      break;
    case AuxDesignItem::Purple:
      o.AuxPurple = true;
      break;  // the grey variant keeps its value
  }
}

void SetWindowSize(Options& o, int windowSize) {
  o.WindowSize = windowSize;
  // Any preset other than 1 switches saving as pictures off; choosing 1 leaves GifSave as it was.
  if (windowSize != 1) o.GifSave = false;
}

void ResetFontNames(Options& o) {
  o.FontLarge = kDefaultFontLarge;
  o.FontSmall = kDefaultFontSmall;
  o.FontSpecial1 = kDefaultFontSpecial1;
  o.FontSpecial2 = kDefaultFontSpecial2;
}

}  // namespace meldora
