#pragma once
// What changing the window size, the fonts and the designs in the options window means, as
// plain values: the sizes a screen offers, where the main window goes and how it scales, which
// font the font controls edit, what the back-modification choice allows, and which designs
// need the interface graphics library.
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "storage/options.h"
#include "storage/window_sizes.h"

namespace meldora {

// The window sizes the size list offers on a screen of this size, in list order (1, 2, then
// 3, 4, 5 where they fit).
std::vector<int> SizeListFor(const Rect& screen);

// The window decoration around a client area (title bar and borders), in pixels.
struct FrameInsets {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Where the main window's client area goes and how it scales.
struct WindowPlacement {
  Rect Client;          // in screen coordinates
  WindowPreset Preset;  // size, scale factors; FillsWorkArea for the full screen
};

// The full screen (size 2) fills the work area: the client area is the work area less the
// decorations, the window factors are its width / 760 and height / 500, and the card scale is
// the smaller of the two, so every element grows by the smaller factor around a centre that
// moves with the window factors. The fixed sizes keep the client position when the window
// still fits in the work area there; otherwise it is moved in as little as possible (to the
// work area's top-left corner when it is larger than the work area).
WindowPlacement PlaceMainWindow(int windowSize, const Rect& workArea, const FrameInsets& frame,
                                Point currentClient);

// The four fonts the font list chooses between: 0 large, 1 small, 2 special 1, 3 special 2.
inline constexpr int kFontSlots = 4;
std::string& FontFace(Options& o, int slot);
int& FontScale(Options& o, int slot);
// "Default": the four default faces at 100 %.
void RestoreDefaultFonts(Options& o);

// The faces the font list offers: the installed families and the four default names, each
// once, sorted without regard to case.
std::vector<std::string> FontFaceList(std::vector<std::string> installed);

// The "Modification" choice of the backs: items 0 "To change decks", 1 "Always one",
// 2 "Random". Families 8..11 pick a random picture, so only "Random" is enabled; every other
// family offers the first two.
struct BackModification {
  bool Enabled[3] = {true, true, false};
  int ItemIndex = 0;
};
BackModification BackModificationFor(int cardBacks, bool backFixed);

// The background lists are disabled while the menu and the table both use the purple design.
bool BackgroundListsEnabled(const Options& o);
// Whether the chosen designs draw pictures of the interface graphics library: any purple
// design, and the concise and ribbon variants of the auxiliary windows.
bool DesignsNeedGraphicsLibrary(const Options& o);
// Every design back at its first choice (menu and table "Customizable", windows "Gray
// aristocratic").
void ResetDesigns(Options& o);

// The caption of the options window's speed button: "Speed" + "=" + FlightSpeed.
std::string SpeedCaption(int flightSpeed);

}  // namespace meldora
