#pragma once
// The dress of the auxiliary windows: three grey designs that differ in their header (the
// library's header picture, the program's own cap with the title written on it, or the
// program's ribbon with the library's title picture over it) and the purple design painted
// from the interface graphics library. Without that library every window falls back to the
// grey cap design, whose pictures are all the program's own.
//
// A window applies its design each time it is shown:
//   DesignChoice d = ChooseDesign(kMyHeader, env);     // resolves fallbacks, loads pictures
//   ... size the window and place its controls for d.variant ...
//   DressWindow(form, parts, kMyHeader, d, env);      // colours, fonts, buttons, header
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bitmap.h"
#include "platform/controls/image.h"
#include "platform/controls/label.h"
#include "platform/controls/panel.h"
#include "platform/fonts.h"
#include "platform/form.h"
#include "storage/options.h"
#include "ui/button.h"
#include "ui/program_pictures.h"

namespace meldora {

inline constexpr Pixel kDesignYellow = Rgb(255, 255, 0);
inline constexpr Pixel kPurpleText = Rgb(200, 175, 50);

// What the windows need from the program around them. Empty hooks take the defaults: sounds
// through PlaySoundCue (honouring SoundOn), messages and notices in message boxes.
struct WindowEnv {
  explicit WindowEnv(Options& o, std::function<void(std::string_view)> soundHook = {},
                     std::function<void(const std::string&)> messageHook = {},
                     std::function<void(const std::string&, const std::string&)> noticeHook = {})
      : options(o),
        sound(std::move(soundHook)),
        message(std::move(messageHook)),
        notice(std::move(noticeHook)) {}

  Options& options;
  std::function<void(std::string_view cue)> sound;
  // A message of the window ("Incorrect name!", "Error of disk writing!", ...).
  std::function<void(const std::string& text)> message;
  // The "Attention" notice.
  std::function<void(const std::string& line1, const std::string& line2)> notice;

  void PlaySound(std::string_view cue) const;
  void ShowMessage(Form* owner, const std::string& text) const;
  void ShowNotice(Form* owner, const std::string& line1, const std::string& line2) const;
};

// One window's pictures and title in each design.
struct HeaderLook {
  int capWidth = 300;      // "GCap" + width
  int titleRow = -1;       // phrase row of the cap title, in capitals
  std::string fixedTitle;  // or a fixed title
  int titleSize = 40;
  int titleY = 10;
  std::string concise;           // library header picture
  bool conciseLanguage = false;  // its name takes the language code
  int conciseX = 0;
  std::string ribbon;  // "GLenta..." of the program
  int ribbonX = 0, ribbonY = 0;
  std::optional<Size> ribbonSize;  // drawn resized
  std::string ribbonTitle;         // library title picture over the ribbon
  bool ribbonTitleLanguage = false;
  int ribbonTitleX = 0, ribbonTitleY = 0;
  std::optional<Size> ribbonTitleSize;
  std::string purpleBackground;  // library JPEG; the title layer is the PNG of the same name + L
};

// The design a window is shown in, after the fallbacks.
struct DesignChoice {
  bool purple = false;
  int variant = 2;       // grey variant 1..3 (kept when purple)
  Bitmap headerPicture;  // variant 1: the library header; variant 3: the title picture
  Bitmap purpleBackground, purpleTitle;
  int HeaderHeight() const;
};

// The parts every designed window has.
struct DesignParts {
  Image* header = nullptr;  // Image0
  Panel* bevel = nullptr;   // Panel1
  Image* icon = nullptr;    // Image1
  std::vector<TQovCardsButton*> buttons;
  std::vector<Label*> labels;
  Pixel greyCaption = Rgb(255, 255, 255);  // button captions in the grey designs
  bool keepLabelFonts = false;             // windows with more text size their labels themselves
};

// Resolves the design of the options: a purple or grey-1/3 window whose library pictures are
// missing falls back to grey 2, clearing the purple flag and choosing grey 2 in the options,
// and shows the notice naming the library.
DesignChoice ChooseDesign(const HeaderLook& look, WindowEnv& env);

// Colours, fonts, cursors and button dress of the design, and the header drawn into Image0
// (which keeps its left, top and width; its height becomes the header's).
void DressWindow(Form& form, DesignParts& parts, const HeaderLook& look, const DesignChoice& choice,
                 const WindowEnv& env);

// Writes text first in the colour with every channel halved (rounded), one pixel right and
// down, then in the colour itself. align 'l' starts at x1, 'c' centres between x1 and x2,
// 'r' ends at x2.
void TextWithShadow(std::string_view text, int x1, int x2, char align, Pixel colour, Bitmap& canvas,
                    int y, const FontSpec& font);
Pixel ShadowColour(Pixel colour);

// Draws the PNG `name` of the graphics library at (x, y). A missing library or picture clears
// the purple flag, chooses grey 2 and shows the notice; false then.
bool DrawLibraryPicture(std::string_view name, Bitmap& canvas, int x, int y, WindowEnv& env);

// The animated icon of the purple design: advances counter (1..frames, wrapping to 1) and
// draws frame `counter` of the strip of 48 x 48 frames over the piece of background at (x, y).
void DrawIconFrame(Bitmap& canvas, int x, int y, const Bitmap& strip, const Bitmap& background,
                   int frames, int& counter);

// A label's font; the label takes the size of its text in it.
void SetLabelFont(Label& label, const FontSpec& font);

// Font helpers of the designs.
FontSpec DesignLabelFont(const Options& o, int size = 20);
FontSpec DesignButtonFont(const Options& o, int size = 20);

}  // namespace meldora
