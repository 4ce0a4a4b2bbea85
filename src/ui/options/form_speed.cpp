/*
 * Builds and lays out the modal speed window. The constructor creates the controls once, wires the
 * track bar so that every move writes FlightSpeed straight into the shared Options, and calls
 * ApplyDesign. ApplyDesign picks a design from the header look and the window environment, then
 * takes the control tops from one of three geometry rows. It also fits the label text into its box
 * and dresses the window. Execute runs ApplyDesign again before showing the window, so language,
 * font and design changes made since construction are picked up.
 */
#include "ui/options/form_speed.h"

#include <algorithm>
#include <optional>

#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/graphics.h"
#include "ui/card_families.h"
#include "ui/options/text_fit.h"
#include "ui/table_fonts.h"
#include "ui/windows/window_design.h"

namespace meldora {
namespace {

// Tops of the controls for grey variants 1, 2, 3: client height, header height, Panel1,
// Image1, Label0, TrackBar1, number labels, Button1.
struct SpeedGeometry {
  int ClientHeight, HeaderHeight, Panel, Icon, Label, Track, Numbers, Button;
};
constexpr SpeedGeometry kSpeedGeometry[3] = {
    {260, 55, 55, 70, 80, 120, 160, 205},
    {275, 64, 70, 85, 95, 135, 175, 220},
    {295, 90, 95, 105, 115, 155, 195, 240},
};

// Purple keeps the places of the aristocratic design; its title layer covers the header.
const SpeedGeometry& GeometryFor(const DesignChoice& d) {
  // Purple uses the second row (the aristocratic places); grey variants 1..3 use rows 0..2, so
  // variant must be 1..3 whenever the design is not purple.
  return kSpeedGeometry[d.purple ? 1 : d.variant - 1];
}

HeaderLook SpeedLook() {
  HeaderLook h;
  h.capWidth = 300;
  h.titleRow = kPhraseSpeed;
  h.concise = "Speed";
  h.conciseLanguage = true;
  h.ribbon = "GLenta280x090";
  h.ribbonX = 10;
  h.ribbonTitle = "GFormSpeed";
  h.ribbonTitleLanguage = true;
  h.ribbonTitleX = -20;
  h.ribbonTitleY = -5;
  h.purpleBackground = "GFormSpeed";
  return h;
}

}  // namespace

TFormSpeed::TFormSpeed(Options& options, OptionsHost& host)
    : Form(310, 275),
      Image0(Make<Image>()),
      Panel1(Make<Panel>()),
      Image1(Make<Image>()),
      Label0(Make<Label>()),
      TrackBar1(Make<TrackBar>()),
      Button1(Make<TQovCardsButton>()),
      options_(options),
      host_(host) {
  Name = "FormSpeed";
  Panel1.SetBevel(Bevel::Raised, Bevel::Lowered);
  TrackBar1.SetRange(kFlightSpeedRange.Min, kFlightSpeedRange.Max);
  TrackBar1.PageSize = 1;
  // There is no cancel: each track-bar change lands in the options at once, and closing the window
  // keeps it.
  TrackBar1.OnChange = [this] { options_.FlightSpeed = TrackBar1.Position(); };
  for (int k = 0; k < 6; ++k) {
    Numbers[k] = &Make<Label>(std::to_string(k + 1));
    Numbers[k]->Name = "Number" + std::to_string(k + 1);
  }
  Button1.Default = true;
  // Being both Default and Cancel, Button1 ends the window with Ok on Enter as well as on Escape.
  Button1.Cancel = true;
  Button1.Result = ModalResult::Ok;
  Button1.TabStop = true;
  Button1.Cursor = CursorKind::Hand;
  Cursor = CursorKind::Arrow;
  TrackBar1.TabStop = true;
  ApplyDesign();
}

void TFormSpeed::ApplyDesign() {
  // Design notices arrive as two lines and reach the host as one: joined with a blank, or line1
  // alone when line2 is empty.
  WindowEnv env(options_, {}, {}, [this](const std::string& line1, const std::string& line2) {
    host_.ShowNotice(line2.empty() ? line1 : line1 + " " + line2);
  });
  const HeaderLook look = SpeedLook();
  const DesignChoice design = ChooseDesign(look, env);
  // grey_ records 0 for purple and the variant otherwise, which is what GreyVariant reports.
  grey_ = design.purple ? 0 : design.variant;
  const SpeedGeometry& g = GeometryFor(design);

  SetCaption(std::string(Phrase(kPhraseChoiceOfSpeed)));
  SetClientSize(310, g.ClientHeight);
  Image0.SetBounds(5, 0, 300, g.HeaderHeight);
  // The panel stops 8 pixels above the button: in grey variant 1 it starts at 55 and is 205 - 8 -
  // 55 = 142 high.
  Panel1.SetBounds(5, g.Panel, 300, g.Button - 8 - g.Panel);
  Panel1.SetColor(theme::kFace);
  Image1.SetBounds(10, g.Icon, 64, 64);
  if (const Bitmap* logo = ProgramPicture("Logo")) Image1.SetPicture(*logo);

  // The label has 158 x 38 pixels beside the icon; long translations get a smaller font.
  FontSpec labelFont{options_.FontLarge, FontSize(20, "serif", options_), false};
  const std::string text(Phrase(kPhraseSelectFlightSpeed));
  // The height shrinks from the size FontSize gives, but not below 9, until the wrapped text fits
  // 158 x 38. The caption is then wrapped with that same font, so its lines match the ones
  // measured.
  labelFont.height = FittingHeight(text, labelFont, 158, 38, 9);
  Label0.SetFont(labelFont);
  Label0.SetCaption(WrapToWidth(text, labelFont, 158));
  Label0.SetPosition(140, g.Label);

  TrackBar1.SetBounds(140, g.Track, 150, 36);
  TrackBar1.SetColor(theme::kFace);
  // A stored speed outside the range sits at the nearest end instead of being passed to the track
  // bar as it is.
  TrackBar1.SetPosition(
      std::clamp(options_.FlightSpeed, kFlightSpeedRange.Min, kFlightSpeedRange.Max));
  const FontSpec numberFont{options_.FontLarge, FontSize(16, "serif", options_), true};
  for (int k = 0; k < 6; ++k) {
    Numbers[k]->SetFont(numberFont);
    // Labels sit at x = 145, 170, ..., 270, under the 150-pixel track bar that starts at x = 140.
    Numbers[k]->SetPosition(145 + 25 * k, g.Numbers);
  }

  Button1.SetCaption(std::string(Phrase(kPhraseOk)));
  Button1.SetBounds(5, g.Button, 300, 30);
  DesignParts parts;
  parts.header = &Image0;
  parts.bevel = &Panel1;
  parts.icon = &Image1;
  parts.buttons = {&Button1};
  DressWindow(*this, parts, look, design, env);
  // These colours are set after DressWindow, so the values here are the ones left on the label,
  // the numbers and the track bar.
  const Pixel ink = design.purple ? kPurpleText : theme::kText;
  Label0.SetFontColor(ink);
  for (Label* n : Numbers) n->SetFontColor(ink);
  TrackBar1.SetColor(design.purple ? Rgb(0, 0, 0) : theme::kFace);
  InvalidateAll();
}

ModalResult TFormSpeed::Execute(Form* owner) {
  ApplyDesign();
  return ShowModal(owner);
}

}  // namespace meldora
