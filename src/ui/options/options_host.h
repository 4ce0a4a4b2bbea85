#pragma once
// What the options window and the speed window need from the main window.
//
// The options window edits the one Options struct of the main window directly, control by
// control; there is no cancel. After it has changed a value it calls the one effect below that
// the change needs, so the main window shows the new value at once. The options window looks
// after itself (its own captions, buttons, header and preview); everything outside it is the
// main window's job, described at each call.
//
// Opening it from the menu's "Options" button:
//   TFormOptions options(options_, *this);   // *this implements OptionsHost
//   options.ShowModal(&mainForm);            // returns when "Ok", Escape or the close box ends it
// The tab shown last is remembered in a process-wide value, so a new TFormOptions opens on it.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/bitmap.h"

namespace meldora {

class OptionsHost {
 public:
  virtual ~OptionsHost() = default;

  // Language changed (Options::Language; SetLanguage has already been called): re-label every
  // caption of the main window, its buttons, the pop-up menu and the dialog words, reload the
  // language pictures of the menu and repaint it.
  virtual void ApplyLanguage() = 0;

  // WindowSize changed (GifSave already switched off outside size 1):
  //   WindowPlacement p = PlaceMainWindow(options.WindowSize, DisplayWorkArea(&main),
  //                                       WindowFrame(main), main.ScreenPosition());
  //   ApplyPlacement(main, p);   TableScale::FromPreset(p.Preset) for ScaleX, ScaleY, CardScale
  // then reload the card images for the new card scale (CardImages::SetCardScale, LoadFaces;
  // a family that cannot be loaded falls back to 0 in the options), reload the background at
  // the client size, run ApplyFonts and lay out and repaint the menu. Everything sized for the
  // old window is released.
  virtual void ApplyWindowSize() = 0;

  // A font face or scale changed, or "Default" was pressed: set the fonts of the main
  // window's buttons and panels and of the waiting window from ApplyFonts (ui/table_fonts.h).
  virtual void ApplyFonts() = 0;

  // MusicOn changed: start the background song (looped) or stop it.
  virtual void MusicChanged() = 0;
  // GifAnimation changed: start or stop the animated pictures; stopped ones show one frame.
  virtual void GifAnimationChanged() = 0;
  // RedCursor changed; UseOwnCursors has already been switched. Controls that set their
  // cursor shape by hand refresh it.
  virtual void CursorsChanged() = 0;
  // NewButtons changed: SetNata on every TQovCardsButton of the main and waiting windows and
  // repaint them.
  virtual void ButtonsChanged() = 0;
  // Multiplayer changed: show the club list of the network club file ("Tavlo4.net") when on,
  // of "Tavlo4.clb" when off.
  virtual void ClubFileChanged() = 0;

  // CardFaces / CardBacks changed: reload the card image cache. False when the family's
  // library is missing: the notice has been shown and the option has been set back to 0
  // (the cache's own fallback).
  virtual bool CardFacesChanged() = 0;
  virtual bool CardBacksChanged() = 0;
  // Background or BackgroundColour changed while MainMenuDesign is 0: reload the background
  // and repaint. False when its library is missing: the notice has been shown and the options
  // hold background 2, colour 0.
  virtual bool BackgroundChanged() = 0;
  // MainMenuDesign or TableDesign changed: reload the menu background and repaint the menu.
  virtual void DesignsChanged() = 0;

  // Fetches the resource library `file` from the download server into the player's download
  // folder (DownloadLibraryInto of app/library_download.h), calling progress with the bytes
  // done and expected; true when the library is in place. The window blocks meanwhile, with
  // the wait cursor and the windows repainted.
  virtual bool DownloadLibrary(
      const std::string& file,
      const std::function<void(std::int64_t done, std::int64_t total)>& progress) = 0;

  // The "Attention" notice with one line (for "Can`t find the file ...").
  virtual void ShowNotice(const std::string& line) = 0;

  // The screen's full size (decides the sizes the size list offers) and its work area (what
  // the full-screen size fills), in screen pixels: DisplayBounds(&mainForm) and
  // DisplayWorkArea(&mainForm) of screen_area.h.
  virtual Rect ScreenSize() = 0;
  virtual Rect ScreenWorkArea() = 0;
};

}  // namespace meldora
