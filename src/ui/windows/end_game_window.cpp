/*
 * Builds the end-of-game window. EndGameOutcomeFor turns the place, score and mode into a sound,
 * an animation, an optional place picture and four text lines, and TFormEndGame shows them. The
 * constructor loads the animation and pictures and fills the lines. Prepare lays out by design,
 * centres each line in the space left of the medal, and starts a frame timer when the animation
 * can play; NextFrame then loops the frames. ShowEndGameWindow runs construction, Prepare, the
 * outcome's sound and the modal show in that order.
 */
#include "ui/windows/end_game_window.h"

#include <cstdio>

#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/resources.h"

namespace meldora {
namespace {

const HeaderLook kEndGameHeader = [] {
  HeaderLook h;
  h.capWidth = 550;
  h.titleRow = kPhraseGameCompletion;
  h.titleSize = 36;
  h.titleY = 12;
  h.concise = "EndGame";
  h.conciseLanguage = true;
  h.ribbon = "GLenta380x120";
  h.ribbonTitle = "GFormEndG";
  h.ribbonTitleLanguage = true;
  h.ribbonTitleX = -35;
  h.ribbonTitleY = -9;
  h.purpleBackground = "GFormEndG";
  return h;
}();

constexpr int kWidth = 560;
constexpr Pixel kRed = Rgb(200, 0, 0);
constexpr Pixel kNavy = Rgb(0, 0, 128);

// A phrase row copied into an owned std::string.
std::string S(int row) {
  return std::string(Phrase(row));
}

}  // namespace

EndGameOutcome EndGameOutcomeFor(int place, int score, EndGameMode mode) {
  EndGameOutcome o;
  const std::string result = S(kPhraseResultPrefix) + std::to_string(score);
  // First place picks its rank phrase by mode: Computer and Lan have their own phrases, and any
  // other mode gets the vice-president phrase.
  if (place == 1) {
    const int rank = mode == EndGameMode::Computer ? kPhraseBecomeMaster
                     : mode == EndGameMode::Lan    ? kPhraseBecomeBachelor
                                                   : kPhraseBecomeVicePresident;
    o = {"WFiBest",
         "GEndBest",
         "GPlace01",
         {S(kPhraseCongratulations), S(kPhraseResultBest), result, S(rank)}};
  } else if (place >= 2 && place <= 10) {
    // Here place is 2..10, so "GPlace%02d" yields "GPlace02" to "GPlace10", well within the
    // 16-byte buffer.
    char name[16];
    std::snprintf(name, sizeof name, "GPlace%02d", place);
    o = {"WFiGood",
         "GEndGood",
         name,
         {S(kPhraseCongratulations), S(kPhraseGoodResult), result, S(kPhraseInTopTen)}};
  } else {
    // Any other place, including 0 and negative values, gets an empty Place, which later hides the
    // medal and the place picture.
    o = {"WFiBads",
         "GEndBads",
         "",
         {S(kPhraseOurRegrets), S(kPhraseResultWishBest), result, S(kPhraseNotInTopTen)}};
  }
  return o;
}

TFormEndGame::TFormEndGame(int place, int score, EndGameMode mode, WindowEnv& env)
    : Form(kWidth, 400, S(kPhraseGameCompletion)),
      env_(env),
      outcome_(EndGameOutcomeFor(place, score, mode)) {
  Name = "TFormEndGame";
  Panel1.SetBevel(Bevel::Lowered);
  // The animation is kept only when it loads and has at least one frame. Otherwise animation_
  // stays empty, Animation1 gets no picture, and Prepare starts no timer.
  if (auto a = ProgramResources().LoadAnimation(outcome_.Animation); a && !a->frames.empty()) {
    animation_ = std::move(a.Value());
    Animation1.SetPictureAutoSize(animation_.frames.front().bitmap);
  }
  const bool placed = !outcome_.Place.empty();
  Medal.SetVisible(placed);
  PlaceImage.SetVisible(placed);
  if (placed) {
    if (const Bitmap* m = ProgramPicture("GMedal")) Medal.SetPictureAutoSize(*m);
    if (const Bitmap* p = ProgramPicture(outcome_.Place)) PlaceImage.SetPictureAutoSize(*p);
  }
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    Lines[i].SetCaption(outcome_.Lines[i]);
    Lines[i].Name = "Line" + std::to_string(i + 1);
  }
  Button1.Name = "Ok";
  Button1.SetCaption(S(kPhraseOk));
  Button1.Default = true;
  Button1.Cancel = true;
  Button1.Result = ModalResult::Ok;
}

TFormEndGame::~TFormEndGame() = default;

void TFormEndGame::Prepare() {
  const DesignChoice d = ChooseDesign(kEndGameHeader, env_);
  Image0.SetBounds(5, 0, 550, d.HeaderHeight());
  // In the purple design the panel starts at 70; otherwise it starts 6 pixels below the header.
  const int top = d.purple ? 70 : d.HeaderHeight() + 6;
  Panel1.SetBounds(5, top, 550, 250);
  Animation1.SetPosition(20, top + 50);
  const int medalX = 472;
  Medal.SetPosition(medalX, top + 120);
  // The place picture is centred horizontally on the medal by their two widths and sits 2 pixels
  // lower than the medal.
  PlaceImage.SetPosition(medalX + (Medal.Width() - PlaceImage.Width()) / 2, top + 122);
  DesignParts parts{&Image0, &Panel1, nullptr, {&Button1}, {}};
  for (Label& l : Lines) parts.labels.push_back(&l);
  parts.keepLabelFonts = true;
  DressWindow(*this, parts, kEndGameHeader, d, env_);
  const Options& o = env_.options;
  const int sizes[] = {26, 22, 22, 17};
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    FontSpec f = DesignLabelFont(o, sizes[i]);
    f.bold = i != 3;
    SetLabelFont(Lines[i], f);
    // Line colours are set only outside the purple design: red for the first line, navy for the
    // rest.
    if (!d.purple) Lines[i].SetFontColor(i == 0 ? kRed : kNavy);
    // Each line is centred between x 178 and a right limit of 545 without a medal or 467 with one.
    // For example, a 189-pixel line with a medal starts at 178 + (289 - 189) / 2 = 228. A line
    // wider than the space starts at 178, because the offset is clamped at 0.
    const int textLeft = 178, textRight = outcome_.Place.empty() ? 545 : medalX - 5;
    Lines[i].SetPosition(textLeft + std::max(0, (textRight - textLeft - Lines[i].Width()) / 2),
                         top + 20 + 52 * static_cast<int>(i));
  }
  // The button sits 8 pixels below the panel (top + 250), and the client area ends 10 pixels below
  // the button.
  Button1.SetBounds(130, top + 258, 300, 30);
  SetClientSize(kWidth, top + 298);
  // The first frame stands still while "Gif-animation" is off.
  if (animation_.frames.size() > 1 && o.GifAnimation) {
    // The first interval is frame 0's delay, never less than 20 ms.
    timer_ = std::make_unique<Timer>(std::max(20, animation_.frames[0].delay_ms));
    timer_->SetOnTimer([this] { NextFrame(); });
  }
}

void TFormEndGame::NextFrame() {
  // The frame index wraps to 0 after the last frame. NextFrame is reached only through the timer,
  // which exists only for animations with more than one frame.
  frame_ = (frame_ + 1) % static_cast<int>(animation_.frames.size());
  Animation1.SetPicture(animation_.frames[frame_].bitmap);
  // Each frame re-arms the timer with its own delay, using the same 20 ms floor.
  timer_->SetInterval(std::max(20, animation_.frames[frame_].delay_ms));
}

void ShowEndGameWindow(Form& owner, int place, int score, EndGameMode mode, WindowEnv& env) {
  TFormEndGame form(place, score, mode, env);
  form.Prepare();
  // The sound plays after layout and just before the window opens.
  env.PlaySound(form.Outcome().Sound);
  form.ShowModal(&owner);
}

}  // namespace meldora
