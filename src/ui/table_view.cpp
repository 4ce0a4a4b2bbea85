/*
 * Owns the controls of the round screen and paints the game state into them. ApplyWindowSize sets
 * the scale, reloads faces, background and fonts. LayoutTable then moves and sizes the controls
 * from the layout. Each Draw method clears its element to its slice of the background and paints
 * on top. Card flights and the touch effect go through WindowSurface and FlightLayer. Together
 * they capture the composed window and show only the changed rectangles on a layer above
 * everything. DrawHand stores the hand offsets that SpotPosition later reads.
 */
#include "ui/table_view.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "game/hand_order.h"
#include "game/local_input.h"
#include "game/turns.h"
#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/form.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "platform/text_fields.h"
#include "ui/button.h"
#include "ui/card_families.h"
#include "ui/program_pictures.h"
#include "ui/table_background.h"

namespace meldora {

// The window as a flight shows it: a control over the whole client area that holds what the
// flight copied to the window. A repaint while a card flies shows the clean copy.
class FlightLayer : public Control {
 public:
  // Hidden except between Begin and End.
  explicit FlightLayer(Control* parent) : Control(parent) { SetVisible(false); }

  // Only a pointer to `clean` is kept, so the caller's bitmap must live until End.
  void Begin(const Bitmap& clean, const Rect& client) {
    clean_ = &clean;
    SetBounds(client);
    SetVisible(true);
    BringToFront();
    bits_ = &Canvas();
    Blit(*bits_, 0, 0, clean);
    bits_->SetHasAlpha(false);
  }
  void ShowRect(const Bitmap& work, const Rect& r) {
    // Clipped to the layer, so a rectangle partly off the window copies only the overlap; a
    // rectangle wholly outside does nothing.
    const Rect area = r.Intersect(bits_->Bounds());
    if (area.Empty()) return;
    Blit(*bits_, area.x, area.y, work, area);
    // The layer's area is offset by its position in the window, because invalidation works in
    // window coordinates.
    InvalidateWindowRect({WindowRect().x + area.x, WindowRect().y + area.y, area.w, area.h});
  }
  void End() {
    SetVisible(false);
    clean_ = nullptr;
    bits_ = nullptr;
  }

 protected:
  void Paint(Bitmap& canvas) override {
    if (clean_) Blit(canvas, 0, 0, *clean_);
    canvas.SetHasAlpha(false);
  }

 private:
  const Bitmap* clean_ = nullptr;
  Bitmap* bits_ = nullptr;
};

class TableView::WindowSurface : public FlightSurface {
 public:
  WindowSurface(Control& parent, FlightLayer& layer) : parent_(parent), layer_(layer) {}
  // Adapts the parent control and the layer to the FlightSurface the card flyer draws through.
  Bitmap CaptureClientArea() override {
    Form* form = parent_.OwnerForm();
    // With no form, the result is a blank bitmap of the parent's size.
    if (!form) return Bitmap(parent_.Width(), parent_.Height());
    // Composing first makes the back buffer hold every control's current state before the parent's
    // rectangle is copied.
    form->ComposeAndUpload();
    const Rect r = parent_.WindowRect();
    Bitmap copy(r.w, r.h);
    Blit(copy, 0, 0, form->BackBuffer(), r);
    return copy;
  }
  void BeginFlight(const Bitmap& clean) override {
    layer_.Begin(clean, {0, 0, clean.Width(), clean.Height()});
  }
  void ShowRect(const Bitmap& work, const Rect& r) override {
    layer_.ShowRect(work, r);
    // The form presents at most once per display refresh; between refreshes it only composes.
    if (Form* form = parent_.OwnerForm()) form->Update();
  }
  void EndFlight() override { layer_.End(); }

 private:
  Control& parent_;
  FlightLayer& layer_;
};

namespace {

std::string Number(std::int64_t n) {
  return std::to_string(n);
}

// Any other style letter yields an empty name, which DrawSpeechPanel treats as an empty panel.
std::string_view SpeechPicture(char style) {
  switch (style) {
    case 'b':
      return "SPBlue";
    case 'g':
      return "SPGreen";
    case 'r':
      return "SPRed";
    case 'y':
      return "SPYellow";
    case 'o':
      return "SPFiolet";
    default:
      return {};
  }
}

// Elements start hidden; TableView::SetVisible shows them.
std::unique_ptr<Image> MakeImage(Control& parent, const char* name) {
  auto image = std::make_unique<Image>(&parent);
  image->Name = name;
  image->SetVisible(false);
  return image;
}

}  // namespace

// The lines of the round panel's hint. The total game count always comes first. A tournament then
// shows a fixed 1 / 1. Other games show their place in a cycle of 20; rated and network games add
// their place in a session of 4.
std::vector<std::string> RoundPanelHintLines(const GameState& g) {
  const GameTotals& t = g.Totals;
  std::vector<std::string> lines;
  lines.push_back(std::string(Phrase(kPhraseTotalGames)) + " " + Number(t.KonNo));
  // A multiple of the cycle maps to the cycle itself rather than 0: 40 gives 20 and 41 gives 1.
  auto ofCycle = [](std::int64_t n, int cycle) { return n % cycle == 0 ? cycle : n % cycle; };
  if (g.Setup.Kind == GameKind::Tournament) {
    lines.push_back(std::string(Phrase(kPhraseRoundInSession)) + " 1 / 1");
    return lines;
  }
  // Example: a rated game with 35 rounds before and session round 7 counts 42, shown as 2 / 20.
  const std::int64_t c = g.Setup.Kind == GameKind::Rated
                             ? ofCycle(std::int64_t(t.RoundsBefore) + t.SessionKon, 20)
                             : ofCycle(t.KonNo, 20);
  lines.push_back(std::string(Phrase(kPhraseRoundInCycle)) + " " + Number(c) + " / 20");
  if (g.Setup.Kind == GameKind::Rated || g.Setup.Kind == GameKind::Network)
    lines.push_back(std::string(Phrase(kPhraseRoundInSession)) + " " + Number(ofCycle(t.KonNo, 4)) +
                    " / 4");
  return lines;
}

TableView::TableView(Control& parent, GameState& game, Options& options, CardImages& images,
                     Clock& clock, ButtonFactory makeButton)
    : parent_(parent),
      game_(game),
      options_(options),
      images_(images),
      clock_(clock),
      drawer_(images),
      flyer_(drawer_, clock) {
  backgroundImage_ = MakeImage(parent, "ImageBackground");
  static constexpr const char* kHands[5] = {"", "ImageCards1", "ImageCards2", "ImageCards3",
                                            "ImageCards4"};
  static constexpr const char* kSay[5] = {"", "ImageSay1", "ImageSay2", "ImageSay3", "ImageSay4"};
  static constexpr const char* kPointers[5] = {"", "ImageHand1", "ImageHand2", "ImageHand3",
                                               "ImageHand4"};
  for (int seat = 1; seat <= 4; ++seat) {
    hands_[seat] = MakeImage(parent, kHands[seat]);
    say_[seat] = MakeImage(parent, kSay[seat]);
    pointers_[seat] = MakeImage(parent, kPointers[seat]);
  }
  koloda_ = MakeImage(parent, "ImageKoloda");
  stol_ = MakeImage(parent, "ImageStol");
  // A right click on the cards announces them; the window's pop-up menu stays shut there.
  for (int seat = 1; seat <= 4; ++seat) hands_[seat]->NoPopupMenu = true;
  koloda_->NoPopupMenu = true;
  stol_->NoPopupMenu = true;
  kon_ = MakeImage(parent, "ImageKon");
  memo_ = MakeImage(parent, "ImageMemo");
  BuildChat(parent);
  // With no factory, plain Buttons are made. A factory may return TQovCardsButton instances, which
  // LayoutTable dresses.
  if (!makeButton) makeButton = [](Control& p) { return std::make_unique<Button>(&p); };
  button7_ = makeButton(parent);
  button7_->Name = "Button7";
  button7_->SetVisible(false);
  button8_ = makeButton(parent);
  button8_->Name = "Button8";
  button8_->SetVisible(false);
  layer_ = std::make_unique<FlightLayer>(&parent);
  surface_ = std::make_unique<WindowSurface>(parent, *layer_);
  PlaySound = [](std::string_view cue, bool soundOn) { PlaySoundCue(cue, false, soundOn); };
  // Stays silent when sound is off, when the code is not a card, when the voice library is
  // missing, or when that card's recording cannot be read.
  SayCard = [this](TStr2 card) {
    if (!options_.SoundOn || !IsCard(card)) return;
    auto library = FindLibrary(kLibraryVoice);
    if (!library) return;
    if (auto wave = library->Read(ResourceKind::RawData, CardVoiceName(card, CurrentLanguage())))
      PlayWave(wave.Value(), false);
  };
  // The hint also hides itself after 5000 ms.
  kon_->OnMouseEnter = [this] { ShowRoundHint(); };
  kon_->OnMouseLeave = [this] { roundHint_.Hide(); };
  // Until ApplyWindowSize runs, the view uses the smallest 760 × 500 preset.
  preset_ = PresetFor(1, 760, 500);
  scale_ = TableScale::FromPreset(preset_);
}

TableView::~TableView() = default;

// ---------------------------------------------------------------- window size and pictures

bool TableView::ApplyWindowSize(const WindowPreset& preset) {
  // The scale is set before the faces load, because the faces are loaded at that card scale.
  preset_ = preset;
  scale_ = TableScale::FromPreset(preset);
  images_.SetCardScale(preset.CardScale);
  bool ok = images_.LoadFaces(options_);
  // LoadBackground stands first in the && expression, so the background loads even when the faces
  // failed. Fonts come last.
  ok = LoadBackground(options_.TableDesign == 1) && ok;
  fonts_ = ApplyFonts(options_, scale_);
  return ok;
}

// Each missing library is announced, and the fall-back is written into options_. The picture is
// kept in background_, which ClearElement draws from. Returns true only when no library was
// missing.
bool TableView::LoadBackground(bool purpleMenu) {
  LoadedBackground loaded =
      LoadBackgroundPicture(options_, purpleMenu, preset_, images_.ProgramModule());
  for (const std::string& library : loaded.Missing) images_.Announce(library);
  ApplyBackgroundFallback(loaded, options_);
  background_ = std::move(loaded.Picture);
  backgroundImage_->SetBounds(0, 0, preset_.Width, preset_.Height);
  Bitmap& c = backgroundImage_->Canvas();
  Blit(c, 0, 0, background_);
  c.SetHasAlpha(false);
  return loaded.Missing.empty();
}

// The canvas follows the control's current size, so drawing after LayoutTable changes bounds uses
// a canvas of the new size.
Bitmap& TableView::ElementCanvas(Image& element) {
  Bitmap& c = element.Canvas();
  if (c.Width() != element.Width() || c.Height() != element.Height())
    c.Resize(element.Width(), element.Height());
  c.SetHasAlpha(false);
  return c;
}

void TableView::Refresh(Image& element) {
  element.Invalidate();
}

void TableView::ClearElement(Image& element) {
  Bitmap& c = ElementCanvas(element);
  // Bounds are in parent coordinates, which match background_ laid at 0,0, so the element shows
  // exactly the background beneath it.
  const Rect r = element.Bounds();
  Blit(c, 0, 0, background_, r);
}

// ---------------------------------------------------------------- layout

void TableView::LayoutTable() {
  // The main menu's design may differ from the table's; the background is then reloaded for the
  // table design.
  if (options_.MainMenuDesign != options_.TableDesign) LoadBackground(options_.TableDesign == 1);
  layout_ = meldora::LayoutTable(scale_, images_.CardCellHeight());
  for (int seat = 1; seat <= 4; ++seat) {
    hands_[seat]->SetBounds(layout_.Hand[seat]);
    say_[seat]->SetBounds(layout_.Say[seat]);
    pointers_[seat]->SetBounds(layout_.Pointer[seat]);
    // Offsets computed for an old size are dropped; DrawHand computes them again.
    positions_[seat] = {};
  }
  koloda_->SetBounds(layout_.Koloda);
  stol_->SetBounds(layout_.Stol);
  kon_->SetBounds(layout_.Kon);
  memo_->SetBounds(layout_.Memo);
  edit1_->SetBounds(layout_.Edit1);
  // The chat line and its button scale by card scale directly, without the FontSize percentages.
  edit1_->SetFont(FontSpec{options_.FontSmall, scale_.ScaleLen(14), false});
  bitBtn1_->SetBounds(layout_.BitBtn1);
  bitBtn1_->SetFont(FontSpec{options_.FontSmall, scale_.ScaleLen(11), true});
  button7_->SetBounds(layout_.Button7);
  button8_->SetBounds(layout_.Button8);
  button7_->SetFont(fonts_.Buttons);
  button8_->SetFont(fonts_.Buttons);
  // The colour scheme of the table buttons follows the table design; the hover colour, the
  // disabled look and the old or new look are theirs from the first deal of the run on.
  for (Button* b : {button7_.get(), button8_.get()}) {
    if (auto* cards = dynamic_cast<TQovCardsButton*>(b)) {
      DressButton(*cards, options_.TableDesign == 1, options_.NewButtons);
    } else {
      b->SetFontColor(options_.TableDesign == 1 ? Rgb(200, 175, 50) : Rgb(255, 255, 255));
    }
  }
  DrawChatPanel();
}

void TableView::SetVisible(bool visible) {
  // Remembered, so UpdateButtons and DrawTurnPointer later keep buttons and pointers in step.
  visible_ = visible;
  backgroundImage_->SetVisible(visible);
  for (int seat = 1; seat <= 4; ++seat) {
    hands_[seat]->SetVisible(visible);
    say_[seat]->SetVisible(visible);
    pointers_[seat]->SetVisible(visible);
  }
  koloda_->SetVisible(visible);
  stol_->SetVisible(visible);
  kon_->SetVisible(visible);
  // The chat controls show only in network and tournament games.
  const bool chat =
      game_.Setup.Kind == GameKind::Network || game_.Setup.Kind == GameKind::Tournament;
  memo_->SetVisible(visible && chat);
  edit1_->SetVisible(visible && chat);
  bitBtn1_->SetVisible(visible && chat);
  button7_->SetVisible(visible && game_.Buttons.Visible);
  button8_->SetVisible(visible && game_.Buttons.Visible);
}

// ---------------------------------------------------------------- drawing

void TableView::DrawHand(int seat, bool faceUp) {
  if (seat < 1 || seat > 4) return;
  const RoundState& r = game_.Round;
  // The count is capped at 36, the same cap HandCardPositions applies.
  const int count = std::min<int>(r.HandCount[seat], 36);
  // Recomputed on every draw, so the offsets follow the hand's current count; SpotPosition reads
  // them.
  positions_[seat] = HandCardPositions(seat, scale_, count, images_.CardCellWidth());
  Image& image = *hands_[seat];
  ClearElement(image);
  Bitmap& c = ElementCanvas(image);
  const HandPositions& pos = positions_[seat];
  for (int slot = 1; slot <= count; ++slot) {
    const TStr2 card = r.Hand[seat][slot];
    if (faceUp) {
      drawer_.DrawCard(pos[slot], 0, card, c);
    } else if (seat == kLocalSeat || !card.Empty()) {
      drawer_.DrawBack(pos[slot], 0, c);
    }
  }
  Refresh(image);
}

void TableView::DrawStacks() {
  const RoundState& r = game_.Round;
  Image& image = *koloda_;
  ClearElement(image);
  Bitmap& c = ElementCanvas(image);
  const TableScale& s = scale_;
  // The small picture is drawn at its own size, while the large one is fitted to a scaled 58 × 25.
  if (s.SmallPictures())
    BlitAlpha(c, 78, 1, FittedProgramPicture("GKolodaSmall", 0, 0));
  else
    BlitAlpha(c, s.ScaleLen(78), s.ScaleLen(1),
              FittedProgramPicture("GKolodaSmallB", s.ScaleLen(58), s.ScaleLen(25)));
  // This font is fixed and does not follow the options or the scale.
  const FontSpec font{"Comic Sans MS", 20, true};
  const std::string left = Number(r.DeckLeft);
  // At large sizes the counter is centred vertically in the 25-high picture.
  const int y =
      s.SmallPictures()
          ? s.ScaleLen(4)
          : s.ScaleLen(1) + RoundHalfEven((s.ScaleLen(25) - TextHeight(font, left)) / 2.0);
  TextCentred(left, s.ScaleLen(78), s.ScaleLen(137), c, y, font, Rgb(0, 0, 255));
  // Heap cards are drawn up to 52, each one over the last at its stack height; the deck's backs
  // follow, one per remaining card.
  for (int p = 1; p <= std::min<int>(r.HeapCount, 52); ++p)
    drawer_.DrawCard(0, s.ScaleLen(StackTopY(p)), r.Heap[p], c);
  for (int p = 1; p <= r.DeckLeft; ++p)
    drawer_.DrawBack(s.ScaleLen(kDeckStackX), s.ScaleLen(StackTopY(p)), c);
  Refresh(image);
}

void TableView::DrawTableRow() {
  const RoundState& r = game_.Round;
  Image& image = *stol_;
  ClearElement(image);
  Bitmap& c = ElementCanvas(image);
  BlitAlpha(c, 0, 0, FittedProgramPicture("GRTable", image.Width(), image.Height()));
  // The same last cell reaches every TableCellPosition call, so drawing, hit-testing and flights
  // share one pitch.
  const int last = r.LastOccupiedCell(kTableCells);
  auto drawCells = [&](int from, int to) {
    for (int p = from; p <= to; ++p) {
      if (r.TableCell[p].Empty()) continue;
      const Point at = TableCellPosition(p, scale_, last);
      drawer_.DrawCard(at.x, at.y, r.TableCell[p], c);
    }
  };
  // The third line of the cells past 30 lies between the two others, so that the upper
  // line's corners stay above it and the lower line's cards stay whole.
  drawCells(1, 15);
  // Draws nothing while no cell past 30 is occupied.
  drawCells(31, last);
  drawCells(16, 30);
  Refresh(image);
}

// Returns the occupied cell under a point in the table row's coordinates, or 0 when there is none.
int TableView::TableCellAt(int x, int y) const {
  const RoundState& r = game_.Round;
  const int last = r.LastOccupiedCell(kTableCells);
  const int w = images_.CardCellWidth(), h = images_.CardCellHeight();
  // The drawing order reversed: the lower line, the cells past 30, the upper line.
  std::vector<int> order;
  for (int p = 30; p >= 16; --p) order.push_back(p);
  for (int p = last; p >= 31; --p) order.push_back(p);
  for (int p = 15; p >= 1; --p) order.push_back(p);
  for (int p : order) {
    if (r.TableCell[p].Empty()) continue;
    const Point at = TableCellPosition(p, scale_, last);
    // The hit box is a full card cell. Because the search runs in reverse, the card drawn on top
    // wins where cards overlap.
    if (x >= at.x && x < at.x + w && y >= at.y && y < at.y + h) return p;
  }
  return 0;
}

void TableView::DrawSpeechPanel(int seat, std::string_view text, char style) {
  if (seat < 1 || seat > 4) return;
  Image& image = *say_[seat];
  ClearElement(image);
  const std::string_view picture = SpeechPicture(style);
  // An empty text or unknown style leaves the panel cleared to the background.
  if (text.empty() || picture.empty()) {
    Refresh(image);
    return;
  }
  Bitmap& c = ElementCanvas(image);
  const TableScale& s = scale_;
  const std::string shown(TrimRight(text));
  // Measured in the normal style, written in bold.
  FontSpec font{options_.FontSmall, SpeechFontHeight(shown, options_, s), true};
  if (s.SmallPictures())
    BlitAlpha(c, 0, 0, FittedProgramPicture(picture, 0, 0));
  else
    BlitAlpha(c, 0, 0,
              FittedProgramPicture(std::string(picture) + "B", image.Width(), image.Height()));
  const int y = RoundHalfEven((image.Height() - TextHeight(font, shown)) / 2.0);
  // Centred across ScaleLen(160), the panel's scaled base width.
  TextCentred(shown, 0, s.ScaleLen(160), c, y, font, Rgb(255, 255, 255));
  Refresh(image);
}

void TableView::DrawRoundPanel() {
  Image& image = *kon_;
  ClearElement(image);
  Bitmap& c = ElementCanvas(image);
  const TableScale& s = scale_;
  if (s.SmallPictures())
    BlitAlpha(c, 0, 0, FittedProgramPicture("RamkaCBSm", 0, 0));
  else
    BlitAlpha(c, 0, 0, FittedProgramPicture("RamkaCBBg", image.Width(), image.Height()));
  // Example: at card scale 1 with ScaleLarge 100, this is a 26-pixel font.
  const FontSpec font{options_.FontLarge, FontSize(s.ScaleLen(26), "decor", options_), false};
  const std::string text = std::string(Phrase(kPhraseGame)) + " " + Number(game_.Totals.SessionKon);
  TextCentred(text, 0, image.Width(), c, s.ScaleLen(15), font, Rgb(0, 0, 255));
  Refresh(image);
}

void TableView::ShowRoundHint() {
  if (game_.Setup.NetRole >= 2) return;  // not on a network client
  Form* form = parent_.OwnerForm();
  // No hint appears without a form or while the panel is hidden.
  if (!form || !kon_->Showing()) return;
  roundHint_.Title = std::string(Phrase(kPhraseCurrentGame));
  roundHint_.Lines = RoundPanelHintLines(game_);
  // In integer arithmetic, 9 × 96 / 72 + 3 = 12 + 3 = 15.
  roundHint_.Font = FontSpec{options_.FontLarge, 9 * 96 / 72 + 3, false};
  roundHint_.TitleColor = Rgb(128, 0, 0);
  roundHint_.TextColor = Rgb(255, 0, 0);
  roundHint_.BorderColor = Rgb(255, 0, 0);
  roundHint_.Color = Rgb(255, 255, 225);
  roundHint_.HideAfterMs = 5000;
  const Rect r = kon_->WindowRect();
  // The hint is shown at the centre of the round panel.
  roundHint_.ShowAt(*form, r.x + r.w / 2, r.y + r.h / 2);
}

void TableView::DrawTurnPointer(int state) {
  const int seat = SeatToMove(TurnFromNumber(state));
  // A turn with no seat leaves the pointers as they were.
  if (seat < 1 || seat > 4) return;
  const TableScale& s = scale_;
  // The pointers are clear but for their picture: at the large sizes a pointer reaches into
  // the hand above it, which must stay whole.
  for (int i = 1; i <= 4; ++i) {
    Image& p = *pointers_[i];
    Bitmap& clear = p.Canvas();
    if (clear.Width() != p.Width() || clear.Height() != p.Height())
      clear.Resize(p.Width(), p.Height());
    // Each pointer is wiped to transparent and shown according to visible_; only the mover's
    // pointer then gets a picture.
    FillRect(clear, clear.Bounds(), 0);
    clear.SetHasAlpha(true);
    p.SetVisible(visible_);
    Refresh(p);
  }
  Bitmap& c = pointers_[seat]->Canvas();
  if (s.SmallPictures()) {
    const int picture = seat == kLocalSeat ? 0 : 1;
    // ImageList3 holds 20-pixel frames side by side: frame 0 for the local seat and frame 1 for
    // the others.
    BlitAlpha(c, 0, 0, FittedProgramPicture("ImageList3", 0, 0), {20 * picture, 0, 20, 30});
  } else {
    BlitAlpha(c, 0, 0,
              FittedProgramPicture(seat == kLocalSeat ? "Hand_Down" : "Hand_Up", s.ScaleLen(20),
                                   s.ScaleLen(30)));
  }
}

void TableView::HideTurnPointers() {
  // The next DrawTurnPointer shows them again.
  for (int i = 1; i <= 4; ++i) pointers_[i]->SetVisible(false);
}

void TableView::UpdateButtons() {
  const TableButtons& b = game_.Buttons;
  // The phrase for "to begin" is used unless Label7 says Sort or NextGame.
  int row = kPhraseToBegin;
  if (b.Label7 == Button7Label::Sort) row = kPhraseSort;
  if (b.Label7 == Button7Label::NextGame) row = kPhraseNextGame;
  button7_->SetCaption(std::string(Phrase(row)));
  button8_->SetCaption(std::string(Phrase(kPhraseExitToMenu)));
  button7_->SetEnabled(b.Enabled7);
  button8_->SetEnabled(b.Enabled8);
  // The same condition as SetVisible: the view must be shown and the game must ask for the
  // buttons.
  button7_->SetVisible(visible_ && b.Visible);
  button8_->SetVisible(visible_ && b.Visible);
}

void TableView::DrawAll() {
  const RoundState& r = game_.Round;
  DrawRoundPanel();
  // Each hand's face-up state comes from HandFaceUp.
  for (int seat = 1; seat <= 4; ++seat) DrawHand(seat, HandFaceUp(game_, seat));
  DrawTableRow();
  DrawStacks();
  DrawTurnPointer(Number(r.TurnState));
  UpdateButtons();
}

// ---------------------------------------------------------------- flights

Point TableView::SpotPosition(const CardSpot& spot) const {
  // Gives the top-left of a card at a spot in parent coordinates: the element's origin plus the
  // card's place within it.
  const TableScale& s = scale_;
  switch (spot.Where) {
    case Place::Deck: {
      // Deck cell k was drawn from a stack of 53 - k cards.
      const int count = std::clamp(53 - spot.Index, 1, 52);
      return {layout_.Koloda.x + s.ScaleLen(kDeckStackX),
              layout_.Koloda.y + s.ScaleLen(StackTopY(count))};
    }
    case Place::Heap:
      return {layout_.Koloda.x + s.ScaleLen(kHeapStackX),
              layout_.Koloda.y + s.ScaleLen(StackTopY(std::max(1, spot.Index)))};
    case Place::Hand: {
      const int seat = std::clamp(spot.Seat, 1, 4);
      const Rect& area = layout_.Hand[seat];
      // An index outside 1..36 gives a card centred in the hand area. Any other index uses the
      // offsets the last DrawHand stored.
      if (spot.Index < 1 || spot.Index > 36)
        return {area.x + (area.w - images_.CardCellWidth()) / 2, area.y};
      return {area.x + positions_[seat][spot.Index], area.y};
    }
    case Place::Table: {
      // The index is clamped to the row, and the round's current last cell sets the pitch.
      const Point at = TableCellPosition(std::clamp(spot.Index, 1, kTableCells), s,
                                         game_.Round.LastOccupiedCell(kTableCells));
      return {layout_.Stol.x + at.x, layout_.Stol.y + at.y};
    }
  }
  // Any other place gives the origin.
  return {};
}

void TableView::FlyCard(int x0, int y0, int x1, int y1, TStr2 code, bool removeAtEnd) {
  // The speed is read from the options on each flight, so a change applies from the next card on.
  flyer_.FlightSpeed = options_.FlightSpeed;
  flyer_.FlyCard(*surface_, x0, y0, x1, y1, code, removeAtEnd);
}

void TableView::RepaintWindow() {
  Form* form = parent_.OwnerForm();
  if (!form) return;
  // During a flight only the layer repaints, showing its clean copy; otherwise the whole form is
  // invalidated.
  if (flyer_.Flying())
    layer_->Invalidate();
  else
    form->InvalidateAll();
  form->Update();
}

void TableView::ShowTouchEffect(Point at) {
  // The strip is loaded once and kept. If the library or picture is missing, the effect is skipped
  // without notice.
  if (!touchStrip_) {
    auto library = FindLibrary(kLibraryGraphics);
    if (!library) return;
    auto strip = library->LoadPicture(ResourceKind::RawData, "GTouch");
    if (!strip) return;
    touchStrip_ = std::move(strip.Value());
  }
  Bitmap clean = surface_->CaptureClientArea();
  Bitmap work = clean;
  // A 100 × 100 square centred on the touch point. `saved` holds the clean pixels under it.
  const Rect area{at.x - 50, at.y - 50, 100, 100};
  Bitmap saved(100, 100);
  Blit(saved, 0, 0, clean, area);
  surface_->BeginFlight(clean);
  for (int i = 1; i <= 30; ++i) {
    // Each frame starts from the saved pixels, so the strip's frames are blended one at a time
    // rather than piled up.
    Bitmap frame = saved;
    // Frame i is read from x = (i - 1) × 100 of the strip. Thirty frames at 12 ms sleeps take at
    // least 360 ms.
    BlitAlpha(frame, 0, 0, *touchStrip_, {(i - 1) * 100, 0, 100, 100});
    Blit(work, area.x, area.y, frame);
    surface_->ShowRect(work, area);
    clock_.Sleep(12);
  }
  // The clean pixels go back before the flight ends, so the last frame does not stay on screen.
  Blit(work, area.x, area.y, saved);
  surface_->ShowRect(work, area);
  surface_->EndFlight();
}

}  // namespace meldora
