#pragma once
// The card image cache: 56 face slots and 10 back slots, each with a normal 69 x 94 bitmap and
// a large picture (PNG with alpha) used from card scale 1.3 up; the four suit glyphs; the
// cell a card is drawn in; the back of the current deal. Faces and backs come from the
// program's own resources (family 0) or from the resource libraries beside the program; a
// missing library is announced through the notice callback and the classic families stand in.
//
// Scaled cards are resampled once per (picture, cell size) and kept until the next loading.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/cards.h"
#include "platform/bitmap.h"
#include "platform/resources.h"
#include "storage/options.h"

namespace meldora {

// The colour the rounded-corner drawing makes transparent: RGB(1, 2, 3).
inline constexpr Pixel kCardKeyColour = Rgb(1, 2, 3);
inline constexpr int kFaceSlots = 56;
inline constexpr int kBackSlots = 10;
inline constexpr int kNormalPictureWidth = 69;
inline constexpr int kNormalPictureHeight = 94;

// CardSize: 1 normal (card scale below 1.3), 0 scaled (1.3 up to below 2.0), 2 large.
enum class CardSizeKind : int { Scaled = 0, Normal = 1, Large = 2 };
CardSizeKind CardSizeFor(double cardScale);

struct CardCell {
  int Width = kCardWidth;
  int Height = kCardHeight;
  friend bool operator==(const CardCell&, const CardCell&) = default;
};
// The drawn card cell for a card scale and face width.
CardCell CardCellFor(double cardScale, bool wideFaces);

// The face slot of a card code: 1..36 for six up to ace, 41..56 for two up to five, suits
// in the order hearts, diamonds, clubs, spades; 0 for "##", "00" and any other code.
int FaceSlot(TStr2 code);

// The back picture of a deal: the weekday (Monday 1 .. Sunday 7), 7 with "Always one", a
// random picture 1..10 for the back families with ten pictures.
int ChooseDealBack(int weekday, bool backFixed, int cardBacks, std::mt19937& random);

class CardImages {
 public:
  using Notice = std::function<void(const std::string& line)>;
  CardImages();

  // Where "Can`t find the file <library>" goes (the app shows it in the notice window).
  void SetNotice(Notice notice) { notice_ = std::move(notice); }
  // Where the pictures of family 0 come from (the program's own resources unless a test
  // passes another module).
  void SetProgramModule(const ResourceModule* module) { program_ = module; }
  const ResourceModule& ProgramModule() const;
  // Shows "Can`t find the file <library>" through the notice callback.
  void Announce(const std::string& library);

  // CardSize and the card cell for a card scale (with the face width of the loaded family).
  void SetCardScale(double cardScale);
  double CardScale() const { return scale_; }
  CardSizeKind CardSize() const { return size_; }
  int CardCellWidth() const { return cell_.Width; }
  int CardCellHeight() const { return cell_.Height; }
  bool WideFaces() const { return wide_; }

  // Fill the faces (then the backs) of options.CardFaces; false when its library is missing
  // (the family has then been reset to 0 and loaded). The card scale must be set first.
  bool LoadFaces(Options& options);
  // Fill the backs of options.CardBacks; false when library B is missing.
  bool LoadBacks(Options& options);

  int BackIndex = 1;  // 1..10
  // Chooses BackIndex for a new deal from today's weekday. The random backs come from a
  // generator of their own, seeded afresh at each deal, so the game's shuffle is not touched.
  void NextDealBack(const Options& options);

  // The cached normal bitmap / large picture of a face code; nullptr for codes without one.
  const Bitmap* FaceImage(TStr2 code) const;
  const Bitmap* FacePicture(TStr2 code) const;
  const Bitmap& BackImage() const { return backs_[BackIndex - 1]; }
  const Bitmap& BackPicture() const { return backsLarge_[BackIndex - 1]; }
  const Bitmap& BackImageAt(int picture) const { return backs_[picture - 1]; }
  // Suit glyphs 1..4 (hearts, diamonds, clubs, spades): 20 x 20 with the transparent colour
  // 0xC0C0C0, and their large pictures.
  const Bitmap& Glyph(int suit) const { return glyphs_[suit - 1]; }
  const Bitmap& GlyphPicture(int suit) const { return glyphsLarge_[suit - 1]; }

  // A picture resampled to a cell (Spline36 over black) with the corners outside the rounded
  // rectangle of corner ellipse `radius` set to the key colour (radius 0: square). Made once
  // per picture and size and kept until the next loading.
  const Bitmap& Fitted(const Bitmap& picture, int width, int height, int radius);
  std::size_t FittedCount() const { return fitted_.size(); }
  void ClearFitted() {
    fitted_.clear();
    spans_.clear();
  }

  // For each row of a picture with alpha, the columns [first, last) that are fully opaque
  // (copied rather than blended when the picture is drawn as it is). Kept like Fitted.
  using OpaqueSpans = std::vector<std::pair<int, int>>;
  const OpaqueSpans& OpaqueSpansOf(const Bitmap& picture);

 private:
  void ResetSlots();

  Notice notice_;
  const ResourceModule* program_ = nullptr;
  double scale_ = 1.0;
  CardSizeKind size_ = CardSizeKind::Normal;
  CardCell cell_;
  bool wide_ = true;
  std::array<Bitmap, kFaceSlots> faces_;
  std::array<Bitmap, kFaceSlots> facesLarge_;
  std::array<Bitmap, kBackSlots> backs_;
  std::array<Bitmap, kBackSlots> backsLarge_;
  std::array<Bitmap, 4> glyphs_;
  std::array<Bitmap, 4> glyphsLarge_;
  std::map<std::tuple<const Bitmap*, int, int, int>, Bitmap> fitted_;
  std::map<const Bitmap*, OpaqueSpans> spans_;
};

// Makes the fitted form of a picture without the cache (what CardImages::Fitted keeps).
Bitmap FitPicture(const Bitmap& picture, int width, int height, int radius);

}  // namespace meldora
