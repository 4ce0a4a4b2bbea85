/*
 * Builds and paints the main menu's controls on a form. The constructor makes every control hidden
 * and loads the flame strip and the two menu animations from the resource module. PaintFull then
 * lays the controls out for the scale and client size, dresses the buttons, fills the five member
 * places from the club file and shows everything; after that, Tick redraws the flames and the
 * clock. PaintFull must run before Tick draws anything, because it sets the background and layout
 * that Tick copies from. AnimatedImage steps through an animation's frames on its own timer.
 */
#include "app/main_menu.h"

#include <cstdio>

#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "storage/club_file.h"
#include "storage/club_list.h"
#include "ui/program_pictures.h"
#include "ui/windows/account_window.h"

namespace meldora {
namespace {

constexpr Pixel kYellow = Rgb(255, 255, 0);
constexpr Pixel kFlameKey = Rgb(0, 128, 0);

// The form owns the control and the menu keeps only the pointer. The control stays hidden until
// PaintFull shows the menu.
template <class T>
T* MakeControl(Form& window, const char* name) {
  T& c = window.Make<T>();
  c.Name = name;
  c.SetVisible(false);
  return &c;
}

}  // namespace

// ---------------------------------------------------------------- animated image

AnimatedImage::AnimatedImage(Control* parent) : Image(parent) {
  timer_.SetOnTimer([this] {
    if (animation_.frames.empty()) return;
    // Advances and wraps: with three frames, frame 2 is followed by frame 0.
    ShowFrame((frame_ + 1) % FrameCount());
  });
}

void AnimatedImage::SetAnimation(Animation animation) {
  animation_ = std::move(animation);
  // The current frame index is kept when the new animation still has that many frames; otherwise
  // it starts at 0.
  if (frame_ >= FrameCount()) frame_ = 0;
  if (!animation_.frames.empty()) ShowFrame(frame_);
}

void AnimatedImage::ShowFrame(int k) {
  frame_ = k;
  const AnimationFrame& f = animation_.frames[k];
  SetPicture(f.bitmap);
  Invalidate();
  // The interval follows the frame's own delay, with 100 ms when the delay is 0 or less. A stopped
  // image only changes its picture.
  if (timer_.Enabled()) timer_.SetInterval(f.delay_ms > 0 ? f.delay_ms : 100);
}

void AnimatedImage::Start() {
  if (animation_.frames.empty()) return;
  // The timer is enabled before ShowFrame, so frame 0's delay becomes the first interval.
  timer_.SetEnabled(true);
  ShowFrame(0);
}

void AnimatedImage::Stop() {
  timer_.SetEnabled(false);
}

// ---------------------------------------------------------------- the menu

MainMenu::MainMenu(Form& window, Options& options, const ResourceModule& module)
    : window_(window), options_(options), module_(module) {
  imCaption_ = MakeControl<Image>(window, "ImCaption");
  imTitle_ = MakeControl<Image>(window, "ImTitle");
  imElite_ = MakeControl<Image>(window, "ImElite");
  gifs_[0] = MakeControl<AnimatedImage>(window, "RxGIFAn1");
  gifs_[1] = MakeControl<AnimatedImage>(window, "RxGIFAn2");
  candles_[0] = MakeControl<Image>(window, "ImageSvLeft");
  candles_[1] = MakeControl<Image>(window, "ImageSvRight");
  static constexpr const char* kFlames[6] = {"FlameL1", "FlameL2", "FlameL3",
                                             "FlameR1", "FlameR2", "FlameR3"};
  for (int k = 0; k < 6; ++k) flames_[k] = MakeControl<Image>(window, kFlames[k]);
  clock_ = MakeControl<Image>(window, "ImClock1");
  imAc_ = MakeControl<Image>(window, "ImAc");
  imAc_->Cursor = CursorKind::Hand;
  panel4_ = MakeControl<TQovCardsButton>(window, "Panel4");
  panel4_->TabStop = false;
  static constexpr const char* kClub[6] = {"Button1", "Button2", "Button3",
                                           "Button4", "Button5", "Button6"};
  for (int k = 0; k < 6; ++k) club_[k] = MakeControl<TQovCardsButton>(window, kClub[k]);
  button9_ = MakeControl<TQovCardsButton>(window, "Button9");
  bHistory_ = MakeControl<TQovCardsButton>(window, "BHistory");
  button10_ = MakeControl<TQovCardsButton>(window, "Button10");
  bMode_ = MakeControl<TQovCardsButton>(window, "BMode");
  button11_ = MakeControl<TQovCardsButton>(window, "Button11");
  button9_->Hint = "20";
  if (auto strip = module_.LoadPicture(ResourceKind::Bitmap, "ImageList2"))
    flameStrip_ = std::move(strip.Value());
  if (auto a = module_.LoadAnimation("GifMenu1")) gifs_[0]->SetAnimation(std::move(a.Value()));
  if (auto a = module_.LoadAnimation("GifMenu2")) gifs_[1]->SetAnimation(std::move(a.Value()));
}

void MainMenu::PaintPicture(Image& image, const Rect& place, const std::string& name,
                            bool recolour) {
  image.SetBounds(place);
  Bitmap picture = FittedProgramPicture(name, 0, 0);
  // A missing picture leaves the image empty rather than keeping the previous one.
  if (picture.Empty()) {
    image.Clear();
    return;
  }
  // Recolouring happens before any resize, at the picture's own size.
  if (recolour) RecolourTitle(picture, options_.TitleColour);
  if (picture.Width() != place.w || picture.Height() != place.h) {
    const std::string error = ResizePicture(picture, ColourFormatOf(picture), place.w, place.h);
    // A failed resize is only logged; the picture is still set at whatever size it has.
    if (!error.empty()) LogProblem("picture " + name + ": " + error);
  }
  image.SetPicture(picture);
  image.Invalidate();
}

void MainMenu::DressButtons(const MainWindowFonts& fonts) {
  // Design 1 overrides every button's own colour scheme and caption colour.
  const bool purple = options_.MainMenuDesign == 1;
  auto dress = [&](TQovCardsButton& b, TColorSB scheme, Pixel caption, const FontSpec& font) {
    b.SetColorSB(purple ? TColorSB::DCards : scheme);
    b.SetFontColor(purple ? Rgb(200, 175, 50) : caption);
    b.SetColorMouse(kYellow);
    b.SetLightFont(true);
    b.SetGrayDis(true);
    b.SetNata(options_.NewButtons);
    b.SetFont(font);
  };
  for (int k = 0; k < 6; ++k)
    dress(*club_[k], TColorSB::DNavy, Rgb(0, 255, 255), k < 5 ? fonts.Club : fonts.Buttons);
  for (TQovCardsButton* b : {button9_, button10_, button11_, bHistory_, bMode_})
    dress(*b, TColorSB::DRed, Rgb(255, 255, 255), fonts.Buttons);
  panel4_->SetColorSB(purple ? TColorSB::DCards : TColorSB::DBlue);
  panel4_->SetKLightSB(purple ? 50 : 0);
  panel4_->SetFontColor(purple                ? Rgb(128, 50, 50)
                        : options_.NewButtons ? Rgb(0, 0, 255)
                                              : Rgb(200, 255, 255));
  panel4_->SetLightFont(false);
  panel4_->SetNata(options_.NewButtons);
  panel4_->SetFont(fonts.Club);
}

void MainMenu::PaintFull(const MenuPaintContext& c) {
  background_ = &c.Background;
  scale_ = c.Scale;
  layout_ = ComputeMenuLayout(c.Scale, c.ClientWidth, c.ClientHeight);
  clubFont_ = c.Fonts.Club;
  clubCut_ = c.Fonts.ClubCut;
  DressButtons(c.Fonts);

  PaintPicture(*imTitle_, layout_.Title, "GTitle", false);
  panel4_->SetBounds(layout_.Header);
  // The header caption's variant follows the club column option, 1 when that column is 2 and 0
  // otherwise.
  panel4_->SetCaption(
      std::string(PhraseByValue(kPhraseClubHeaderScore, options_.ClubColumn == 2 ? 1 : 0)));
  for (int k = 0; k < 6; ++k) club_[k]->SetBounds(layout_.Club[k]);
  button9_->SetBounds(layout_.TopTen);
  bHistory_->SetBounds(layout_.History);
  button10_->SetBounds(layout_.Options);
  bMode_->SetBounds(layout_.Mode);
  button11_->SetBounds(layout_.Exit);
  button9_->SetCaption(std::string(Phrase(kPhraseTopTen)));
  bHistory_->SetCaption(std::string(Phrase(kPhraseHistory)));
  button10_->SetCaption(std::string(Phrase(kPhraseOptions)));
  bMode_->SetCaption(std::string(Phrase(kPhraseMode)));
  button11_->SetCaption(std::string(Phrase(kPhraseExit)));
  club_[5]->SetCaption(std::string(Phrase(kPhraseNewPlayer)));

  DrawCaption();
  const std::string code(LanguageCode());
  // The mode and the language code make up the picture's name. The picture is recoloured with the
  // title colour.
  PaintPicture(*imElite_, layout_.Elite, (options_.Multiplayer ? "Net__" : "Elite") + code, true);

  for (int k = 0; k < 2; ++k) {
    gifs_[k]->SetBounds(layout_.Gifs[k]);
    if (options_.GifAnimation) {
      // A running animation is left alone, so a repaint does not restart it from its first frame.
      if (!gifs_[k]->Running()) gifs_[k]->Start();
    } else {
      gifs_[k]->Stop();
    }
  }
  PaintPicture(*candles_[0], layout_.Candles[0], "GSvLeft", false);
  PaintPicture(*candles_[1], layout_.Candles[1], "GSvRight", false);
  for (int k = 0; k < 6; ++k) {
    flames_[k]->SetBounds(layout_.Flames[k]);
    Bitmap& canvas = flames_[k]->Canvas();
    canvas.Resize(20, 30);
    // Each flame canvas starts as the patch of background under its place; Tick draws the flames
    // over it.
    Blit(canvas, 0, 0, *background_, layout_.Flames[k]);
    canvas.SetHasAlpha(false);
    flames_[k]->Invalidate();
  }
  clock_->SetBounds(layout_.Clock);
  // The account icon: the right column of icons, fourth place.
  imAc_->SetBounds(c.ClientWidth - 53, 164, 48, 48);
  ShowAccountIndicator(accountState_);
  FillClubList(c.ClubFile);
  // SetVisible(true) does not touch the clock, so the clock's visibility is set after it, from the
  // layout and the card scale.
  SetVisible(true);
  clock_->SetVisible(layout_.ClockShown && scale_.CardScale >= 1.6);
}

void MainMenu::DrawCaption() {
  PaintPicture(*imCaption_, layout_.Caption, "Cap" + std::string(LanguageCode()), true);
}

void MainMenu::FillClubList(const std::filesystem::path& clubFile) {
  // The path is kept for later refills.
  clubFile_ = clubFile;
  std::optional<ClubLines> lines = ReadClubFile(clubFile);
  const FontSpec font = clubFont_;
  auto width = [font](std::string_view utf8) { return TextWidth(font, utf8); };
  for (int k = 0; k < 5; ++k) {
    // An unreadable file leaves all five places empty, and an empty line gets an empty caption.
    memberLines_[k] = lines ? (*lines)[k] : std::string();
    club_[k]->SetCaption(memberLines_[k].empty()
                             ? std::string()
                             : ClubListText(memberLines_[k], options_.ClubColumn, width, clubCut_));
  }
  // The header is refreshed too, so a change of the club column shows without a full repaint.
  panel4_->SetCaption(
      std::string(PhraseByValue(kPhraseClubHeaderScore, options_.ClubColumn == 2 ? 1 : 0)));
}

void MainMenu::ShowAccountIndicator(int accountState) {
  accountState_ = accountState;
  imAc_->SetPicture(AccountIndicatorPicture(accountState));
  imAc_->Hint = AccountIndicatorHint(accountState);
}

bool MainMenu::PlaceChoosable(int place) const {
  // Only places 1..5 can be chosen.
  if (place < 1 || place > 5) return false;
  const std::string& line = memberLines_[place - 1];
  // A line shorter than 37 characters, or one with '#' at index 32 or 36, cannot be chosen.
  if (line.size() < 37 || line[32] == '#' || line[36] == '#') return false;
  // A line of blanks across its first 20 characters is refused, since find_first_not_of then finds
  // no character below 20.
  return line.find_first_not_of(' ', 0) < 20;
}

void MainMenu::SetVisible(bool visible) {
  visible_ = visible;
  for (Control* c : std::initializer_list<Control*>{
           imCaption_, imTitle_, imElite_, panel4_, button9_, bHistory_, button10_, bMode_,
           button11_, gifs_[0], gifs_[1], candles_[0], candles_[1], imAc_})
    c->SetVisible(visible);
  for (auto* b : club_) b->SetVisible(visible);
  for (auto* f : flames_) f->SetVisible(visible);
  if (!visible) {
    clock_->SetVisible(false);
    for (auto* g : gifs_) g->Stop();
  }
}

void MainMenu::Tick(const LocalTime& now) {
  // Before PaintFull has set a background, or while the menu is hidden, nothing is drawn.
  if (!visible_ || background_ == nullptr) return;
  const std::array<int, 6> frames = FlameFrames(flamePhase_);
  for (int k = 0; k < 6; ++k) {
    Bitmap& canvas = flames_[k]->Canvas();
    // The canvas is restored to 20 by 30 when something else changed its size.
    if (canvas.Width() != 20 || canvas.Height() != 30) canvas.Resize(20, 30);
    Blit(canvas, 0, 0, *background_, layout_.Flames[k]);
    if (!flameStrip_.Empty())
      BlitTransparent(canvas, 0, 0, flameStrip_, Rect{20 * frames[k], 0, 20, 30}, kFlameKey);
    canvas.SetHasAlpha(false);
    flames_[k]->Invalidate();
  }
  // The phase cycles 0..5, one step per tick.
  flamePhase_ = (flamePhase_ + 1) % 6;
  if (clock_->Visible()) DrawClock(now);
}

void MainMenu::DrawClock(const LocalTime& now) {
  // Below a card scale of 1.6, or without a background, the clock is hidden instead of drawn.
  if (scale_.CardScale < 1.6 || background_ == nullptr) {
    clock_->SetVisible(false);
    return;
  }
  Bitmap& canvas = clock_->Canvas();
  if (canvas.Width() != 115 || canvas.Height() != 64) canvas.Resize(115, 64);
  // The clock's patch of background goes under the clock face, so the face's alpha blends over the
  // menu.
  Blit(canvas, 0, 0, *background_, clock_->Bounds());
  canvas.SetHasAlpha(false);
  BlitAlpha(canvas, 0, 0, FittedProgramPicture("GClockBG", 0, 0));
  const auto digits = ClockDigits(now.Hour, now.Minute);
  // A digit position with no value is skipped.
  for (int k = 0; k < 4; ++k)
    if (digits[k])
      BlitAlpha(canvas, kClockDigitX[k], 15,
                FittedProgramPicture("GBClock" + std::to_string(*digits[k]), 0, 0));
  // The separator appears only in the second half of each second, so it blinks once a second.
  if (now.Millisecond > 500) BlitAlpha(canvas, 55, 24, FittedProgramPicture("GBClockP", 0, 0));
  clock_->Invalidate();
}

}  // namespace meldora
