/*
 * Chooses and applies one of the window designs: a concise picture header (variant 1), a drawn cap
 * with a title (variant 2), a ribbon (variant 3), or a full purple background. ChooseDesign reads
 * the options and loads the pictures from the graphics library. Any missing picture switches the
 * options to the cap design for good and shows a notice. DressWindow then hides or shows the
 * header parts, styles buttons and labels, and installs the paint handler or draws the header.
 * WindowEnv routes sound and messages to injected hooks when they are set, and to the platform
 * otherwise.
 */
#include "ui/windows/window_design.h"

#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/controls/dialogs.h"
#include "platform/graphics.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "ui/card_families.h"
#include "ui/table_fonts.h"
#include "ui/windows/text_case.h"

namespace meldora {
namespace {

constexpr int kConciseHeight = 50;
constexpr int kCapHeight = 64;

// The language code is appended when asked, so one picture name has a version per interface
// language.
std::string WithLanguage(const std::string& name, bool language) {
  return language ? name + std::string(LanguageCode()) : name;
}

std::optional<Bitmap> LibraryPicture(ResourceKind kind, const std::string& name) {
  auto library = FindLibrary(kLibraryGraphics);
  if (!library) return std::nullopt;
  auto picture = library->LoadPicture(kind, name);
  if (!picture) return std::nullopt;
  return std::move(picture.Value());
}

// Writes the options, so every later window skips the purple and picture designs without looking
// for the library again.
void FallBackToCaps(WindowEnv& env) {
  env.options.AuxPurple = false;
  env.options.AuxGrey = 2;
  env.ShowNotice(nullptr, std::string(Phrase(kPhraseCantFindFile)) + " " + kLibraryGraphics, "");
}

Bitmap Resized(const Bitmap& picture, const std::optional<Size>& size) {
  // With no size, or the same size, the picture is returned as it is.
  if (!size || (size->w == picture.Width() && size->h == picture.Height())) return picture;
  Bitmap out(size->w, size->h, 0);
  // Alpha is on while stretching, so the transparent parts carry over, and the source's flag is
  // restored afterwards.
  out.SetHasAlpha(true);
  StretchBlit(out, out.Bounds(), picture, picture.Bounds());
  out.SetHasAlpha(picture.HasAlpha());
  return out;
}

std::string CapTitle(const HeaderLook& look) {
  // A phrase row of 0 or more wins over fixedTitle and is shown in capitals.
  if (look.titleRow >= 0) return UpperCaseText(Phrase(look.titleRow));
  return look.fixedTitle;
}

}  // namespace

void WindowEnv::PlaySound(std::string_view cue) const {
  if (sound)
    sound(cue);
  else
    PlaySoundCue(cue, false, options.SoundOn);
}

void WindowEnv::ShowMessage(Form* owner, const std::string& text) const {
  if (message)
    message(text);
  else
    MessageBox(owner, text, MessageKind::Warning);
}

void WindowEnv::ShowNotice(Form* owner, const std::string& line1, const std::string& line2) const {
  if (notice)
    notice(line1, line2);
  else
    MessageBox(owner, line2.empty() ? line1 : line1 + "\n" + line2, MessageKind::Information,
               MessageButtons::Ok, std::string(Phrase(kPhraseAttention)));
}

Pixel ShadowColour(Pixel colour) {
  // Halves each channel and rounds up, so 255 becomes 128, 1 stays 1 and 0 stays 0.
  auto half = [](int c) { return static_cast<std::uint8_t>((c + 1) / 2); };
  return Rgb(half(RedOf(colour)), half(GreenOf(colour)), half(BlueOf(colour)));
}

void TextWithShadow(std::string_view text, int x1, int x2, char align, Pixel colour, Bitmap& canvas,
                    int y, const FontSpec& font) {
  int x = x1;
  // 'c' centres the text between x1 and x2, 'r' ends it at x2, and any other value starts it at
  // x1.
  if (align == 'c')
    x = x1 + (x2 - x1 - TextWidth(font, text)) / 2;
  else if (align == 'r')
    x = x2 - TextWidth(font, text);
  // The shadow is drawn first, one pixel down and right, so the text covers all of it except its
  // lower-right edge.
  DrawText(canvas, x + 1, y + 1, font, text, ShadowColour(colour));
  DrawText(canvas, x, y, font, text, colour);
}

bool DrawLibraryPicture(std::string_view name, Bitmap& canvas, int x, int y, WindowEnv& env) {
  auto picture = LibraryPicture(ResourceKind::RawData, std::string(name));
  // A missing picture also switches the options to the cap design, as in ChooseDesign.
  if (!picture) {
    FallBackToCaps(env);
    return false;
  }
  BlitAlpha(canvas, x, y, *picture);
  return true;
}

void DrawIconFrame(Bitmap& canvas, int x, int y, const Bitmap& strip, const Bitmap& background,
                   int frames, int& counter) {
  // Advances the frame counter from 1 to frames and then wraps. A counter out of range, or a frame
  // count below 1, restarts at 1. For example, with 4 frames, 2 becomes 3 and 4 becomes 1.
  counter = (frames < 1 || counter < 1 || counter >= frames) ? 1 : counter + 1;
  Bitmap icon(48, 48, 0);
  // The icon starts from the background under it, so the frame's transparent pixels show the
  // window behind.
  Blit(icon, 0, 0, background, Rect{x, y, 48, 48});
  // Frames sit side by side, 48 pixels wide, so shifting the strip left by 48 × (counter-1) brings
  // that frame into view.
  BlitAlpha(icon, -48 * (counter - 1), 0, strip);
  Blit(canvas, x, y, icon);
}

int DesignChoice::HeaderHeight() const {
  if (purple) return 0;
  // A concise header without a loaded picture falls back to 50. Every other non-purple variant
  // counts as 64.
  if (variant == 1) return headerPicture.Height() > 0 ? headerPicture.Height() : kConciseHeight;
  return kCapHeight;
}

DesignChoice ChooseDesign(const HeaderLook& look, WindowEnv& env) {
  DesignChoice d;
  const Options& o = env.options;
  // Only 1..3 are valid variants; any other stored value means the cap design.
  d.variant = (o.AuxGrey >= 1 && o.AuxGrey <= 3) ? o.AuxGrey : 2;
  if (o.AuxPurple) {
    // The purple design needs its background. Its title picture is optional and is left empty when
    // missing.
    auto background = LibraryPicture(ResourceKind::Jpeg, look.purpleBackground);
    if (background) {
      d.purple = true;
      d.purpleBackground = std::move(*background);
      auto title = LibraryPicture(ResourceKind::RawData,
                                  look.purpleBackground + std::string(LanguageCode()));
      if (title) d.purpleTitle = std::move(*title);
      return d;
    }
    FallBackToCaps(env);
    d.variant = 2;
    return d;
  }
  if (d.variant == 1 || d.variant == 3) {
    const std::string name = d.variant == 1
                                 ? WithLanguage(look.concise, look.conciseLanguage)
                                 : WithLanguage(look.ribbonTitle, look.ribbonTitleLanguage);
    // An empty picture name is treated like a missing picture, which triggers the same fallback.
    auto picture = name.empty() ? std::nullopt : LibraryPicture(ResourceKind::RawData, name);
    if (!picture) {
      FallBackToCaps(env);
      d.variant = 2;
      return d;
    }
    d.headerPicture =
        d.variant == 3 ? Resized(*picture, look.ribbonTitleSize) : std::move(*picture);
  }
  return d;
}

void SetLabelFont(Label& label, const FontSpec& font) {
  label.SetFont(font);
  if (label.AutoSize) label.FitToText();
}

FontSpec DesignLabelFont(const Options& o, int size) {
  return {o.FontLarge, FontSize(size, "serif", o), false};
}

FontSpec DesignButtonFont(const Options& o, int size) {
  return {o.FontLarge, FontSize(size, "decor", o), true};
}

namespace {

void DrawHeader(Image& header, const HeaderLook& look, const DesignChoice& d, const Options& o) {
  int height = kCapHeight;
  const Bitmap* ribbon = nullptr;
  // The ribbon header is as tall as its set size or its picture, 90 without either, plus its
  // vertical offset.
  if (d.variant == 1) height = d.HeaderHeight();
  if (d.variant == 3) {
    ribbon = ProgramPicture(look.ribbon);
    height = look.ribbonSize ? look.ribbonSize->h : (ribbon ? ribbon->Height() : 90);
    height += look.ribbonY;
  }
  header.SetSize(header.Width(), height);
  header.Clear();
  Bitmap& canvas = header.Canvas();
  if (d.variant == 1) {
    BlitAlpha(canvas, look.conciseX, 0, d.headerPicture);
  } else if (d.variant == 3) {
    if (ribbon) BlitAlpha(canvas, look.ribbonX, look.ribbonY, Resized(*ribbon, look.ribbonSize));
    BlitAlpha(canvas, look.ribbonTitleX, look.ribbonTitleY, d.headerPicture);
  } else {
    // The cap picture is picked by the header width. For example, a capWidth of 300 loads
    // "GCap300".
    if (const Bitmap* cap = ProgramPicture("GCap" + std::to_string(look.capWidth)))
      BlitAlpha(canvas, 0, 0, *cap);
    const FontSpec font{o.FontSmall, FontSize(look.titleSize, "serif", o), true};
    TextWithShadow(CapTitle(look), 0, canvas.Width(), 'c', kDesignYellow, canvas, look.titleY,
                   font);
  }
  header.Invalidate();
}

}  // namespace

void DressWindow(Form& form, DesignParts& parts, const HeaderLook& look, const DesignChoice& d,
                 const WindowEnv& env) {
  const Options& o = env.options;
  const bool purple = d.purple;
  // The purple design paints a black form under its background picture; the other designs use the
  // face colour.
  form.SetColor(purple ? Rgb(0, 0, 0) : theme::kFace);
  if (parts.header) parts.header->SetVisible(!purple);
  if (parts.bevel) parts.bevel->SetVisible(!purple);
  if (parts.icon) parts.icon->SetVisible(!purple);
  for (TQovCardsButton* b : parts.buttons) {
    DressButton(*b, purple, o.NewButtons, parts.greyCaption);
    b->SetFont(DesignButtonFont(o));
    b->Cursor = CursorKind::Hand;
  }
  for (Label* l : parts.labels) {
    // Callers that set their own label fonts set keepLabelFonts, so only the colour is changed
    // here.
    if (!parts.keepLabelFonts) SetLabelFont(*l, DesignLabelFont(o));
    l->SetFontColor(purple ? kPurpleText : theme::kText);
  }
  form.Cursor = CursorKind::Arrow;
  if (purple) {
    // The pictures are copied into the handler, so painting keeps working after the DesignChoice
    // is gone.
    form.OnPaint = [background = d.purpleBackground, title = d.purpleTitle](Bitmap& canvas) {
      Blit(canvas, 0, 0, background);
      BlitAlpha(canvas, 0, 0, title);
    };
  } else {
    // Clears any purple handler from an earlier dressing, so the form returns to ordinary
    // painting.
    form.OnPaint = nullptr;
    if (parts.header) DrawHeader(*parts.header, look, d, o);
  }
  form.Invalidate();
}

}  // namespace meldora
