/*
 * Chooses and loads the table background, and reports fallbacks. LoadBackgroundPicture tries the
 * purple picture from the graphics library first, then a numbered background from the backgrounds
 * library or the built-in one from the program module, then a green fill. It brings the result to
 * the preset size and records missing libraries and fallbacks in LoadedBackground.
 * ApplyBackgroundFallback then writes those fallbacks into the options, so they match the picture
 * shown.
 */
#include "ui/table_background.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "platform/graphics.h"
#include "platform/log.h"
#include "ui/card_families.h"

namespace meldora {

bool IsBuiltInBackground(int background, int colour) {
  return background == 2 && colour == 0;
}

std::string BackgroundPictureName(int background, int colour, int windowSize) {
  static constexpr const char* kColours[7] = {"Gr", "Re", "Or", "Ye", "B1", "B2", "Fi"};
  std::string name = "FonG";
  // Background 5 with colour 1 gives "Fon05Re", and "Fon05ReB" at window sizes other than 1; the
  // built-in one is "FonG" or "FonGB".
  if (!IsBuiltInBackground(background, colour)) {
    char stem[8];
    std::snprintf(stem, sizeof stem, "Fon%02d",
                  std::clamp(background, kBackgroundRange.Min, kBackgroundRange.Max));
    name = std::string(stem) +
           kColours[std::clamp(colour, kBackgroundColourRange.Min, kBackgroundColourRange.Max)];
  }
  if (windowSize != 1) name += "B";
  return name;
}

LoadedBackground LoadBackgroundPicture(const Options& options, bool purple,
                                       const WindowPreset& preset,
                                       const ResourceModule& programModule) {
  LoadedBackground out;
  const int w = preset.Width, h = preset.Height;
  Bitmap picture;
  if (purple) {
    if (auto library = FindLibrary(kLibraryGraphics)) {
      // A graphics library that is present but lacks "BGLilu" leaves the picture empty without a
      // fallback flag, so the ordinary background below is used.
      if (auto jpeg = library->LoadPicture(ResourceKind::Jpeg, "BGLilu"))
        picture = std::move(jpeg.Value());
    } else {
      out.Missing.push_back(kLibraryGraphics);
      out.PurpleFellBack = true;
    }
  }
  if (picture.Empty()) {
    int background = options.Background, colour = options.BackgroundColour;
    std::optional<ResourceModule> library;
    // Only backgrounds other than the built-in one need the library. When it is missing, the
    // built-in one is loaded from the program module instead.
    if (!IsBuiltInBackground(background, colour)) {
      library = FindLibrary(kLibraryBackgrounds);
      if (!library) {
        out.Missing.push_back(kLibraryBackgrounds);
        out.BackgroundFellBack = true;
        background = 2;
        colour = 0;
      }
    }
    const std::string name = BackgroundPictureName(background, colour, preset.WindowSize);
    const ResourceModule& module = library ? *library : programModule;
    if (auto jpeg = module.LoadPicture(ResourceKind::Jpeg, name))
      picture = std::move(jpeg.Value());
    else
      LogProblem("background " + name + ": " + jpeg.Error());
  }
  // When even that load fails, a green fill of the preset size stands in.
  if (picture.Empty()) picture = Bitmap(w, h, Rgb(0, 128, 0));
  if (picture.Width() != w || picture.Height() != h) {
    // At size 1 only the purple picture is resized; an ordinary picture of another size goes to
    // the top-left over green.
    if (preset.WindowSize != 1 || purple) {
      const std::string error = ResizePicture(picture, ColourFormatOf(picture), w, h);
      if (!error.empty()) LogProblem("background: " + error);
    }
    // A picture still of another size is placed at the top-left corner over green.
    if (picture.Width() != w || picture.Height() != h) {
      Bitmap fitted(w, h, Rgb(0, 128, 0));
      Blit(fitted, 0, 0, picture);
      picture = std::move(fitted);
    }
  }
  picture.SetHasAlpha(false);
  out.Picture = std::move(picture);
  return out;
}

// The purple fallback resets all three designs to their first choices; the background fallback
// sets the built-in background 2 with colour 0.
void ApplyBackgroundFallback(const LoadedBackground& loaded, Options& options) {
  if (loaded.PurpleFellBack) {
    options.MainMenuDesign = 0;
    options.TableDesign = 0;
    SetAuxDesign(options, AuxDesignItem::GrayAristocratic);
  }
  if (loaded.BackgroundFellBack) {
    options.Background = 2;
    options.BackgroundColour = 0;
  }
}

}  // namespace meldora
