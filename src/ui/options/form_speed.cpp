#include "ui/options/form_speed.h"

#include <algorithm>
#include <optional>

#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/graphics.h"
#include "ui/card_families.h"
#include "ui/options/aux_header.h"
#include "ui/table_fonts.h"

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

AuxHeader SpeedHeader() {
  AuxHeader h;
  h.Concise = "Speed";
  h.CapWidth = 300;
  h.TitleRow = kPhraseSpeed;
  h.Ribbon = "GLenta280x090";
  h.RibbonAt = {10, 0};
  h.RibbonTitle = "GFormSpeed";
  h.RibbonTitleAt = {-20, -5};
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
  TrackBar1.SetRange(1, 6);
  TrackBar1.PageSize = 1;
  TrackBar1.OnChange = [this] { options_.FlightSpeed = TrackBar1.Position(); };
  for (int k = 0; k < 6; ++k) {
    Numbers[k] = &Make<Label>(std::to_string(k + 1));
    Numbers[k]->Name = "Number" + std::to_string(k + 1);
  }
  Button1.Default = true;
  Button1.Cancel = true;
  Button1.Result = ModalResult::Ok;
  Button1.TabStop = true;
  Button1.Cursor = CursorKind::Hand;
  Cursor = CursorKind::Arrow;
  TrackBar1.TabStop = true;
  ApplyDesign();
}

void TFormSpeed::ApplyDesign() {
  std::optional<ResourceModule> library;
  if (options_.AuxPurple || options_.AuxGrey != 2) library = FindLibrary(kLibraryGraphics);
  const AuxLook look = ResolveAuxLook(options_, library.has_value());
  if (look.FellBack)
    host_.ShowNotice(std::string(Phrase(kPhraseCantFindFile)) + " " + kLibraryGraphics);
  grey_ = look.Grey;

  Bitmap header;
  for (;;) {
    const SpeedGeometry& g = kSpeedGeometry[grey_ - 1];
    header = Bitmap(300, g.HeaderHeight, 0);
    if (DrawAuxHeader(header, grey_, SpeedHeader(), options_, library ? &*library : nullptr)) break;
    // A library picture is missing: the aristocratic design stands in from now on.
    SetAuxDesign(options_, AuxDesignItem::GrayAristocratic);
    host_.ShowNotice(std::string(Phrase(kPhraseCantFindFile)) + " " + kLibraryGraphics);
    grey_ = 2;
  }
  const SpeedGeometry& g = kSpeedGeometry[grey_ - 1];

  SetCaption(std::string(Phrase(kPhraseChoiceOfSpeed)));
  SetClientSize(310, g.ClientHeight);
  SetColor(theme::kFace);
  Image0.SetBounds(5, 0, 300, g.HeaderHeight);
  Image0.SetPicture(header);
  Panel1.SetBounds(5, g.Panel, 300, g.Button - 8 - g.Panel);
  Panel1.SetColor(theme::kFace);
  Image1.SetBounds(10, g.Icon, 64, 64);
  if (auto logo = ProgramResources().LoadPng(ResourceKind::RawData, "Logo"))
    Image1.SetPicture(logo->bitmap);

  // The label has 158 x 38 pixels beside the icon; long translations get a smaller font.
  FontSpec labelFont{options_.FontLarge, FontSize(20, "serif", options_), false};
  const std::string text(Phrase(kPhraseSelectFlightSpeed));
  labelFont.height = FittingHeight(text, labelFont, 158, 38, 9);
  Label0.SetFont(labelFont);
  Label0.SetFontColor(theme::kText);
  Label0.SetCaption(WrapToWidth(text, labelFont, 158));
  Label0.SetPosition(140, g.Label);

  TrackBar1.SetBounds(140, g.Track, 150, 36);
  TrackBar1.SetColor(theme::kFace);
  TrackBar1.SetPosition(std::clamp(options_.FlightSpeed, 1, 6));
  const FontSpec numberFont{options_.FontLarge, FontSize(16, "serif", options_), true};
  for (int k = 0; k < 6; ++k) {
    Numbers[k]->SetFont(numberFont);
    Numbers[k]->SetPosition(145 + 25 * k, g.Numbers);
  }

  Button1.SetCaption(std::string(Phrase(kPhraseOk)));
  Button1.SetFont({options_.FontLarge, FontSize(20, "decor", options_), true});
  DressButton(Button1, false, options_.NewButtons);
  Button1.SetBounds(5, g.Button, 300, 30);
  InvalidateAll();
}

ModalResult TFormSpeed::Execute(Form* owner) {
  ApplyDesign();
  return ShowModal(owner);
}

}  // namespace meldora
