// Pictures of the options window (every tab, in English, German and Russian) and of the speed
// window in the three grey designs, written when MELDORA_SCREENSHOTS names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "options_fixture.h"
#include "phrases/phrases.h"
#include "platform/file_io.h"
#include "platform/pictures.h"
#include "ui/options/form_speed.h"

namespace meldora {
namespace {

using testing::HeadlessSession;

void Save(const Bitmap& picture, const std::filesystem::path& path) {
  Bitmap copy = picture;
  // Alpha is dropped on a copy, so the picture is saved opaque and the caller's bitmap is
  // untouched.
  copy.SetHasAlpha(false);
  auto png = EncodePng(copy);
  ASSERT_TRUE(png.Ok());
  ASSERT_EQ(WriteFileAtomically(path, png.Value()), WriteStatus::Ok);
}

TEST(Screenshots, OptionsAndSpeedWindows) {
  const char* dir = std::getenv("MELDORA_SCREENSHOTS");
  if (!dir) GTEST_SKIP() << "set MELDORA_SCREENSHOTS to a folder to write the pictures";
  const std::filesystem::path out = std::filesystem::absolute(dir);
  std::filesystem::create_directories(out);
  TempFolder folder;
  WriteGraphicsLibrary();
  HeadlessSession s;
  LanguageGuard restoreLanguage;
  const char* pageNames[] = {"general", "multimedia", "cards",     "decks", "bg",
                             "fonts",   "design",     "savegames", "dll"};
  for (int language : {kLanguageEnglish, kLanguageGerman, kLanguageRussian}) {
    SetLanguage(language);
    Options options;
    // Both the phrase language and the options' language are set, so the form and its settings
    // agree.
    options.Language = language;
    RecordingHost host(options);
    TFormOptions form(options, host);
    form.Prepare();
    form.Show();
    // English files have no suffix; the others end in the language code.
    const std::string suffix =
        language == kLanguageEnglish ? "" : "-" + std::string(Languages()[language].code);
    // pageNames is indexed by page number, in page order.
    for (int p = 0; p < form.Pages.PageCount(); ++p) {
      ShowPage(s, form, static_cast<OptionsPage>(p));
      s.Process();
      Save(s.Window(form), out / ("options-" + std::string(pageNames[p]) + suffix + ".png"));
    }
    form.HideWindow();
  }
  // The design shots are taken in language 0.
  SetLanguage(0);
  for (AuxDesignItem design : {AuxDesignItem::GrayConcise, AuxDesignItem::GrayAristocratic,
                               AuxDesignItem::GrayRedRibbons}) {
    Options options;
    SetAuxDesign(options, design);
    RecordingHost host(options);
    {
      TFormOptions form(options, host);
      form.Prepare();
      form.Show();
      ShowPage(s, form, OptionsPage::General);
      s.Process();
      Save(s.Window(form), out / ("options-design" + std::to_string(options.AuxGrey) + ".png"));
      form.HideWindow();
    }
    TFormSpeed speed(options, host);
    speed.Show();
    s.Process();
    Save(s.Window(speed), out / ("speed-gray" + std::to_string(options.AuxGrey) + ".png"));
    speed.HideWindow();
  }
  // Default options, so these shots differ from the English default only in language.
  for (int language : {kLanguageGerman, kLanguageRussian}) {
    SetLanguage(language);
    Options options;
    RecordingHost host(options);
    TFormSpeed speed(options, host);
    speed.Show();
    s.Process();
    Save(s.Window(speed), out / ("speed-" + std::string(Languages()[language].code) + ".png"));
    speed.HideWindow();
  }
  SetLanguage(0);
}

}  // namespace
}  // namespace meldora
