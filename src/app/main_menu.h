#pragma once
// The main menu's controls on the main window and their painting: the caption, title and
// elite pictures, the club list (header and five member buttons), "New Player" and the
// command buttons, the two animated pictures, the candlesticks with their flickering flames
// and, on large windows, the digital clock. A full paint places and draws everything for
// the current window size and options; the tick redraws only the six flames and the clock.
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app_services.h"
#include "app/menu_layout.h"
#include "platform/controls/image.h"
#include "platform/form.h"
#include "platform/pictures.h"
#include "platform/resources.h"
#include "storage/options.h"
#include "ui/button.h"
#include "ui/table_fonts.h"

namespace meldora {

// An image that plays the frames of an animation on its own timer while animated; stopped,
// it keeps the frame it stands at.
class AnimatedImage : public Image {
 public:
  explicit AnimatedImage(Control* parent);
  void SetAnimation(Animation animation);
  // Starts from frame 0, or stops and keeps the frame shown.
  void Start();
  void Stop();
  bool Running() const { return timer_.Enabled(); }
  int Frame() const { return frame_; }
  int FrameCount() const { return static_cast<int>(animation_.frames.size()); }

 private:
  void ShowFrame(int k);
  Animation animation_;
  int frame_ = 0;
  Timer timer_{100, false};
};

struct MenuPaintContext {
  const Bitmap& Background;  // the menu's background picture at the client size
  TableScale Scale;
  int ClientWidth = 760, ClientHeight = 500;
  MainWindowFonts Fonts;
  std::filesystem::path ClubFile;  // of the current Multiplayer
};

class MainMenu {
 public:
  MainMenu(Form& window, Options& options, const ResourceModule& module);

  // PaintMainMenu(false): places and draws every control and shows them.
  void PaintFull(const MenuPaintContext& context);
  // PaintMainMenu(true): one animation tick (flames, then the clock when shown).
  void Tick(const LocalTime& now);
  // Only the club list, from the club file (after "Mode" or a change of the file).
  void FillClubList(const std::filesystem::path& clubFile);
  // The caption picture again (after a change of TitleColour).
  void DrawCaption();
  void DrawClock(const LocalTime& now);
  void SetVisible(bool visible);
  bool Visible() const { return visible_; }
  // ShowAccountIndicator: the account image ImAc with the lamp and hint of the state.
  void ShowAccountIndicator(int accountState);

  const MenuLayout& Layout() const { return layout_; }
  int FlamePhase() const { return flamePhase_; }
  // The member line of place 1..5 as read at the last fill; whether the place can be chosen.
  const std::string& MemberLine(int place) const { return memberLines_[place - 1]; }
  bool PlaceChoosable(int place) const;

  // The controls, named as on the window.
  Image& ImCaption() { return *imCaption_; }
  Image& ImTitle() { return *imTitle_; }
  Image& ImElite() { return *imElite_; }
  TQovCardsButton& Panel4() { return *panel4_; }
  // Button1..Button5 are the club places, Button6 "New Player".
  TQovCardsButton& ClubButton(int k) { return *club_[k - 1]; }
  TQovCardsButton& Button9() { return *button9_; }
  TQovCardsButton& BHistory() { return *bHistory_; }
  TQovCardsButton& Button10() { return *button10_; }
  TQovCardsButton& BMode() { return *bMode_; }
  TQovCardsButton& Button11() { return *button11_; }
  AnimatedImage& Gif(int k) { return *gifs_[k]; }
  Image& Candle(int k) { return *candles_[k]; }
  Image& Flame(int k) { return *flames_[k]; }
  Image& ImClock1() { return *clock_; }
  // The account image: opens the account window.
  Image& ImAc() { return *imAc_; }

 private:
  void PaintPicture(Image& image, const Rect& place, const std::string& name, bool recolour);
  void DressButtons(const MainWindowFonts& fonts);

  Form& window_;
  Options& options_;
  const ResourceModule& module_;
  const Bitmap* background_ = nullptr;
  TableScale scale_;
  MenuLayout layout_;
  bool visible_ = false;
  int flamePhase_ = 0;
  Bitmap flameStrip_;
  std::array<std::string, 5> memberLines_;
  std::filesystem::path clubFile_;
  FontSpec clubFont_;
  int clubCut_ = 360;

  Image* imCaption_ = nullptr;
  Image* imTitle_ = nullptr;
  Image* imElite_ = nullptr;
  TQovCardsButton* panel4_ = nullptr;
  std::array<TQovCardsButton*, 6> club_{};
  TQovCardsButton *button9_ = nullptr, *bHistory_ = nullptr, *button10_ = nullptr,
                  *bMode_ = nullptr, *button11_ = nullptr;
  std::array<AnimatedImage*, 2> gifs_{};
  std::array<Image*, 2> candles_{};
  std::array<Image*, 6> flames_{};
  Image* clock_ = nullptr;
  Image* imAc_ = nullptr;
  int accountState_ = 1;
};

}  // namespace meldora
