/*
 * Builds and shows a modal window listing seven game counters from a TCount, each as a phrase
 * caption over a bold value. The constructor fills the captions, the values and the Ok button.
 * Prepare must run before ShowModal, because it picks the design through ChooseDesign, sizes the
 * window from it and places every control relative to the panel's top. ShowGeneralScoreWindow
 * keeps that order: construct, Prepare, play "WOpenFo", then show modally.
 */
#include "ui/windows/count_window.h"

#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"

namespace meldora {
namespace {

const HeaderLook kCountHeader = [] {
  HeaderLook h;
  h.capWidth = 300;
  h.fixedTitle = "INFO";
  h.concise = "CountInfo";
  h.ribbon = "GLenta200x100";
  h.ribbonX = 50;
  h.ribbonTitle = "GFormCountL";
  h.ribbonTitleX = 50;
  h.ribbonTitleY = -7;
  h.purpleBackground = "GFormCount";
  return h;
}();

// Caption phrases in the same order as the texts array in the constructor, so index i of both
// fills the same row.
constexpr std::array<int, 7> kCaptionRows{
    kPhraseTotalGames, kPhraseRoundInCycle,  kPhraseInitialScore, kPhraseCurrentScore,
    kPhraseTotalScore, kPhraseInitialRating, kPhraseCurrentRating};
// Client heights for design variants 1, 2 and 3, which Prepare reads at index variant - 1.
constexpr std::array<int, 3> kClientHeights{510, 525, 560};
constexpr int kBody = 455;  // from the panel's top to the window's bottom
constexpr Pixel kNavy = Rgb(0, 0, 128);

}  // namespace

TFormCount::TFormCount(const TCount& values, std::string_view playerName, WindowEnv& env)
    : Form(310, 525, std::string(Phrase(kPhrasePlayer)) + ":  " + std::string(playerName)),
      env_(env) {
  Name = "TFormCount";
  Panel1.SetBevel(Bevel::Lowered);
  if (const Bitmap* icon = ProgramPicture("Stat48")) Image1.SetPictureAutoSize(*icon);
  LabelInfo.SetCaption(std::string(Phrase(kPhraseGameInformation)));
  const std::array<const std::string*, 7> texts{
      &values.Count_KonAll, &values.Count_KonCur, &values.Count_ScoBeg, &values.Count_ScoCur,
      &values.Count_ScoAll, &values.Count_ReiBeg, &values.Count_ReiCur};
  for (std::size_t i = 0; i < 7; ++i) {
    Captions[i].SetCaption(std::string(Phrase(kCaptionRows[i])));
    Values[i].SetCaption(*texts[i]);
    Values[i].Name = "Value" + std::to_string(i + 1);
  }
  Button1.Name = "Ok";
  Button1.SetCaption(std::string(Phrase(kPhraseOk)));
  Button1.Default = true;
  Button1.Cancel = true;
  Button1.Result = ModalResult::Ok;
}

void TFormCount::Prepare() {
  const DesignChoice d = ChooseDesign(kCountHeader, env_);
  // The purple design always takes the middle height. Otherwise variant is a 1-based index, so it
  // must be 1..3; variant 3, for example, gives 560.
  const int height = d.purple ? kClientHeights[1] : kClientHeights[d.variant - 1];
  // Subtracting the fixed body keeps the panel and rows the same size for every design. Height 525
  // gives top 70, and height 560 gives top 105.
  const int top = height - kBody;
  Image0.SetBounds(5, 0, 300, d.HeaderHeight());
  Panel1.SetBounds(5, top, 300, 405);
  Image1.SetPosition(14, top + 8);
  DesignParts parts{&Image0, &Panel1, &Image1, {&Button1}, {&LabelInfo}};
  for (Label& l : Captions) parts.labels.push_back(&l);
  // The labels go to DressWindow with keepLabelFonts set, and their fonts and positions are set
  // after it below.
  parts.keepLabelFonts = true;
  DressWindow(*this, parts, kCountHeader, d, env_);
  FontSpec info = DesignLabelFont(env_.options, 20);
  info.bold = true;
  SetLabelFont(LabelInfo, info);
  LabelInfo.SetPosition(72, top + 20);
  const FontSpec caption = DesignLabelFont(env_.options, 17);
  FontSpec value = DesignLabelFont(env_.options, 19);
  value.bold = true;
  for (std::size_t i = 0; i < 7; ++i) {
    // Rows are 49 pixels apart, starting 60 below the panel top, and each value sits 20 below its
    // caption. With top 70 the last caption (i = 6) is at 424 and its value at 444, inside the
    // panel, which ends at top + 405 = 475.
    const int y = top + 60 + 49 * static_cast<int>(i);
    SetLabelFont(Captions[i], caption);
    Captions[i].SetPosition(16, y);
    SetLabelFont(Values[i], value);
    // Values are yellow in the purple design and navy otherwise.
    Values[i].SetFontColor(d.purple ? kDesignYellow : kNavy);
    Values[i].SetPosition(40, y + 20);
  }
  // The button starts 8 pixels under the panel's bottom (top + 405). Since height = top + 455, the
  // window ends 12 pixels below the button's bottom at top + 443.
  Button1.SetBounds(5, top + 413, 300, 30);
  SetClientSize(310, height);
}

void ShowGeneralScoreWindow(Form& owner, const TCount& values, std::string_view playerName,
                            WindowEnv& env) {
  TFormCount form(values, playerName, env);
  form.Prepare();
  env.PlaySound("WOpenFo");
  form.ShowModal(&owner);
}

}  // namespace meldora
