/*
 * Plain computations behind the size, font and design settings of the options window. They cover
 * the size list for a screen, where the main window's client area goes, the font face and scale of
 * a slot, the font list, the back-modification choice and the design checks. Nothing here touches
 * a window; callers apply the results, for example through ApplyPlacement.
 */
#include "ui/options/window_apply.h"

#include <algorithm>
#include <cctype>

#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"

namespace meldora {

std::vector<int> SizeListFor(const Rect& screen) {
  return AvailableWindowSizes(screen.w, screen.h);
}

namespace {

// Moves a span [pos, pos + len) into [lo, hi) as little as possible; a span longer than the
// room starts at lo.
int KeepInside(int pos, int len, int lo, int hi) {
  // pos 900, len 300 in [0, 1000) gives 700; with len 1200 it would give -200, which max lifts to
  // 0.
  if (pos + len > hi) pos = hi - len;
  return std::max(pos, lo);
}

}  // namespace

WindowPlacement PlaceMainWindow(int windowSize, const Rect& workArea, const FrameInsets& frame,
                                Point currentClient) {
  WindowPlacement p;
  if (windowSize == 2) {
    // The full screen takes the work area less the frame, at least 1 pixel each way. A 1920 x 1040
    // area with frame 8/31/8/8 gives a 1904 x 1001 client at (x + 8, y + 31).
    const int w = std::max(1, workArea.w - frame.Left - frame.Right);
    const int h = std::max(1, workArea.h - frame.Top - frame.Bottom);
    p.Preset = PresetFor(2, w, h);
    p.Client = {workArea.x + frame.Left, workArea.y + frame.Top, w, h};
    return p;
  }
  // Fixed sizes use the preset size. The outer rectangle, client plus frame, is kept inside the
  // work area, then the frame is added back to find the client position.
  p.Preset = PresetFor(windowSize, 0, 0);
  const int outerW = p.Preset.Width + frame.Left + frame.Right;
  const int outerH = p.Preset.Height + frame.Top + frame.Bottom;
  const int outerX = KeepInside(currentClient.x - frame.Left, outerW, workArea.x, workArea.Right());
  const int outerY = KeepInside(currentClient.y - frame.Top, outerH, workArea.y, workArea.Bottom());
  p.Client = {outerX + frame.Left, outerY + frame.Top, p.Preset.Width, p.Preset.Height};
  return p;
}

// Any slot other than 1..3, including 0 and negatives, means the large font. The reference lets
// callers edit the option directly.
std::string& FontFace(Options& o, int slot) {
  switch (slot) {
    case 1:
      return o.FontSmall;
    case 2:
      return o.FontSpecial1;
    case 3:
      return o.FontSpecial2;
    default:
      return o.FontLarge;
  }
}

int& FontScale(Options& o, int slot) {
  switch (slot) {
    case 1:
      return o.ScaleSmall;
    case 2:
      return o.ScaleSpecial1;
    case 3:
      return o.ScaleSpecial2;
    default:
      return o.ScaleLarge;
  }
}

void RestoreDefaultFonts(Options& o) {
  ResetFontNames(o);
  for (int s = 0; s < kFontSlots; ++s) FontScale(o, s) = 100;
}

std::vector<std::string> FontFaceList(std::vector<std::string> installed) {
  for (const char* name :
       {kDefaultFontLarge, kDefaultFontSmall, kDefaultFontSpecial1, kDefaultFontSpecial2})
    installed.emplace_back(name);
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  // A stable, case-blind sort puts equal names side by side in their input order, and unique keeps
  // the first of each. An installed spelling therefore wins over a default name appended after it.
  std::stable_sort(installed.begin(), installed.end(),
                   [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
  installed.erase(
      std::unique(installed.begin(), installed.end(),
                  [&](const std::string& a, const std::string& b) { return lower(a) == lower(b); }),
      installed.end());
  return installed;
}

BackModification BackModificationFor(int cardBacks, bool backFixed) {
  BackModification m;
  // Backs 8..11 disable items 0 and 1 and select 2; other families keep the default enabled set.
  if (cardBacks >= 8 && cardBacks <= 11) {
    m.Enabled[0] = m.Enabled[1] = false;
    m.Enabled[2] = true;
    m.ItemIndex = 2;
  } else {
    m.ItemIndex = backFixed ? 1 : 0;
  }
  return m;
}

bool BackgroundListsEnabled(const Options& o) {
  return !(o.MainMenuDesign == 1 && o.TableDesign == 1);
}

bool DesignsNeedGraphicsLibrary(const Options& o) {
  // Only the grey variants 1 and 3 count among the auxiliary designs; variant 2 needs no library.
  return o.MainMenuDesign == 1 || o.TableDesign == 1 || o.AuxPurple || o.AuxGrey == 1 ||
         o.AuxGrey == 3;
}

void ResetDesigns(Options& o) {
  o.MainMenuDesign = 0;
  o.TableDesign = 0;
  SetAuxDesign(o, AuxDesignItem::GrayAristocratic);
}

std::string SpeedCaption(int flightSpeed) {
  return std::string(Phrase(kPhraseSpeed)) + "=" + std::to_string(flightSpeed);
}

}  // namespace meldora
