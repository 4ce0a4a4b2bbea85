/*
 * Fills and serves the card picture slots of CardImages. LoadFaces loads the 52 game faces and
 * four suit glyphs from the program's resources or a face library, then calls LoadBacks for the
 * ten back slots; both choose normal bitmaps or large PNG pictures by the current CardSize, so
 * SetCardScale must come first. A picture that fails to load is logged and replaced by a blank, so
 * every slot stays drawable. Resampled pictures and opaque spans are cached by picture address and
 * dropped by ClearFitted on each scale change and loading.
 */
#include "ui/card_images.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "phrases/phrase_rows.h"
#include "phrases/phrases.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "ui/card_families.h"
#include "ui/face_inversion.h"

namespace meldora {
namespace {

// Rank positions of the slots: six up to ace in slots 1..36, two up to five from slot 41.
int RankPosition(char rank, bool& lowRanks) {
  // A rank's index in kHigh gives its place in slots 1..36 and its index in kLow its place from
  // slot 41; lowRanks reports which table matched, and -1 means neither did, leaving lowRanks
  // untouched.
  static constexpr char kHigh[9] = {'6', '7', '8', '9', '1', '\xC2', '\xC4', '\xCA', '\xD2'};
  static constexpr char kLow[4] = {'2', '3', '4', '5'};
  for (int i = 0; i < 9; ++i)
    if (kHigh[i] == rank) return lowRanks = false, i;
  for (int i = 0; i < 4; ++i)
    if (kLow[i] == rank) return lowRanks = true, i;
  return -1;
}

int SuitPosition(char suit) {
  for (int i = 0; i < 4; ++i)
    if (kSuitChars[i] == suit) return i;
  return -1;
}

// The 52 cards of the game in slot order.
template <class Fn>
void ForEachGameCard(Fn fn) {
  for (char rank : kRankChars)
    for (char suit : kSuitChars) fn(TStr2{rank, suit});
}

bool IsSpotRank(char rank) {
  return (rank >= '2' && rank <= '9') || rank == '1';
}

Bitmap Blank(int w, int h) {
  return Bitmap(w, h, Rgb(255, 255, 255));
}

// A PNG placed into a normal 69 x 94 bitmap.
Bitmap IntoNormal(const Bitmap& png) {
  Bitmap b = Blank(kNormalPictureWidth, kNormalPictureHeight);
  BlitAlpha(b, 0, 0, png);
  return b;
}

int Weekday() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_wday == 0 ? 7 : local.tm_wday;  // Monday 1 .. Sunday 7
}

void Complain(const ResourceModule& module, std::string_view name, const std::string& error) {
  LogProblem("picture " + std::string(name) + " of " + module.Origin() + ": " + error);
}

// Returns the picture or, after logging the error, a white w x h blank; a blank standing in for a
// PNG is marked as having alpha like the PNG it replaces.
Bitmap LoadOr(const ResourceModule& module, ResourceKind kind, const std::string& name, int w,
              int h) {
  auto pic = module.LoadPicture(kind, name);
  if (pic) return std::move(pic.Value());
  Complain(module, name, pic.Error());
  Bitmap b = Blank(w, h);
  if (kind == ResourceKind::RawData) b.SetHasAlpha(true);
  return b;
}

}  // namespace

CardSizeKind CardSizeFor(double cardScale) {
  if (cardScale < 1.3) return CardSizeKind::Normal;
  if (cardScale < 2.0) return CardSizeKind::Scaled;
  return CardSizeKind::Large;
}

// Scaled cells multiply the face width (61 for narrow faces) and the height by the scale, e.g.
// narrow faces at 1.5 give 61 * 1.5 = 91.5, which nearbyint rounds under the default rounding mode
// to 92.
CardCell CardCellFor(double s, bool wide) {
  switch (CardSizeFor(s)) {
    case CardSizeKind::Normal:
      return {kCardWidth, kCardHeight};
    case CardSizeKind::Scaled:
      return {static_cast<int>(std::nearbyint((wide ? kCardWidth : 61) * s)),
              static_cast<int>(std::nearbyint(kCardHeight * s))};
    case CardSizeKind::Large:
      return {wide ? 146 : 126, 198};
  }
  return {};
}

int FaceSlot(TStr2 code) {
  bool low = false;
  const int r = RankPosition(code.Rank, low);
  const int s = SuitPosition(code.Suit);
  if (r < 0 || s < 0) return 0;
  // Example: the first kHigh rank with the first suit is slot 1, the last kHigh rank with the
  // fourth suit is 4 * 8 + 3 + 1 = 36, and the first kLow rank with the fourth suit is 40 + 0 + 3
  // + 1 = 44; slots 37..40 are never produced.
  return (low ? 40 : 0) + 4 * r + s + 1;
}

int ChooseDealBack(int weekday, bool backFixed, int cardBacks, std::mt19937& random) {
  int index = weekday;
  // The checks run in this order, so a back family 8..11 draws a random back even when BackFixed
  // asks for picture 7.
  if (backFixed) index = 7;
  if (cardBacks >= 8 && cardBacks <= 11) index = std::uniform_int_distribution<int>(1, 10)(random);
  return index;
}

CardImages::CardImages() {
  ResetSlots();
}

// Every normal slot gets a white 69 x 94 picture and every glyph one in its transparent grey, so a
// slot that is never loaded still draws.
void CardImages::ResetSlots() {
  for (auto& b : faces_) b = Blank(kNormalPictureWidth, kNormalPictureHeight);
  for (auto& b : backs_) b = Blank(kNormalPictureWidth, kNormalPictureHeight);
  for (auto& b : glyphs_) b = Bitmap(20, 20, FromBgr(0xC0C0C0));
  ClearFitted();
}

const ResourceModule& CardImages::ProgramModule() const {
  return program_ ? *program_ : ProgramResources();
}

void CardImages::Announce(const std::string& library) {
  if (notice_) notice_(std::string(Phrase(kPhraseCantFindFile)) + " " + library);
}

void CardImages::SetCardScale(double cardScale) {
  scale_ = cardScale;
  size_ = CardSizeFor(cardScale);
  cell_ = CardCellFor(cardScale, wide_);
  ClearFitted();
}

bool CardImages::LoadFaces(Options& o) {
  bool result = true;
  std::optional<ResourceModule> library;
  // A missing face library is announced and the option reset to 0, so loading carries on with the
  // program's classic faces and the caller gets false.
  if (o.CardFaces != 0) {
    const std::string name = FaceLibrary(o.CardFaces);
    library = FindLibrary(name);
    if (!library) {
      Announce(name);
      o.CardFaces = 0;
      result = false;
    }
  }
  const int family = o.CardFaces;
  const FaceFamily& fam = FaceFamilyOf(family);
  const ResourceModule& module = library ? *library : ProgramModule();
  const bool normal = size_ == CardSizeKind::Normal;
  const std::string suffix = normal ? "" : "B";
  ClearFitted();

  ForEachGameCard([&](TStr2 card) {
    const int slot = FaceSlot(card) - 1;
    const std::string stem = CardPictureName(card);
    std::string_view code = fam.Code;
    if (IsSpotRank(card.Rank)) code = fam.Spots;
    if (card.Rank == kAceRank) code = fam.Aces;
    const std::string name = stem + std::string(code) + suffix;
    // Classic normal faces are bitmaps as they are; library normal faces are PNGs composited over
    // white into 69 x 94; at the other sizes the PNG keeps its alpha, 146 or 126 wide by the
    // family's width.
    if (family == 0 && normal) {
      faces_[slot] =
          LoadOr(module, ResourceKind::Bitmap, name, kNormalPictureWidth, kNormalPictureHeight);
    } else if (normal) {
      faces_[slot] = IntoNormal(
          LoadOr(module, ResourceKind::RawData, name, kNormalPictureWidth, kNormalPictureHeight));
    } else {
      facesLarge_[slot] = LoadOr(module, ResourceKind::RawData, name, fam.Wide ? 146 : 126, 198);
    }
    // Faces of the libraries are made for an inverted ellipse over their upper part.
    if (family != 0) InvertFaceEllipse(normal ? faces_[slot] : facesLarge_[slot], normal, fam.Wide);
  });

  static constexpr const char* kGlyphStems[4] = {"Cher", "Bubi", "Kres", "Piki"};
  // Classic glyphs are bitmaps, library glyphs PNGs composited over the transparent grey; the
  // large glyph is always the same name plus "B" from the same module.
  for (int s = 0; s < 4; ++s) {
    const std::string name =
        kGlyphStems[s] + std::string(family == 0 ? std::string_view{} : fam.Glyphs);
    if (family == 0) {
      glyphs_[s] = LoadOr(module, ResourceKind::Bitmap, name, 20, 20);
    } else {
      Bitmap g(20, 20, FromBgr(0xC0C0C0));
      BlitAlpha(g, 0, 0, LoadOr(module, ResourceKind::RawData, name, 20, 20));
      glyphs_[s] = std::move(g);
    }
    if (family == 26 && s == 1) FloodFill(glyphs_[s], 0, 0, FromBgr(0xC3C3C3), FromBgr(0xC0C0C0));
    glyphsLarge_[s] = LoadOr(module, ResourceKind::RawData, name + "B", 40, 40);
  }

  // wide_ must be set before LoadBacks, which chooses the back suffix and whether library B is
  // needed from it.
  wide_ = fam.Wide;
  cell_ = CardCellFor(scale_, wide_);
  library.reset();  // each loading frees its library again
  if (!LoadBacks(o)) result = false;
  return result;
}

bool CardImages::LoadBacks(Options& o) {
  const bool normal = size_ == CardSizeKind::Normal;
  // Library B is needed for every back family but 0, and for family 0 too when narrow faces are
  // drawn scaled or large.
  const bool needLibrary = !(o.CardBacks == 0 && (wide_ || normal));
  std::optional<ResourceModule> library;
  bool result = true;
  if (needLibrary) {
    library = FindLibrary(kLibraryCardsB);
    if (!library) {
      // When the backs were already classic, the faces fall back to family 0 and LoadFaces reloads
      // them and then the backs, and this call returns false without loading; otherwise loading
      // goes on with the classic backs and returns false.
      if (o.CardBacks != 0 || !wide_) Announce(kLibraryCardsB);
      const bool narrowClassic = o.CardBacks == 0;
      o.CardBacks = 0;
      if (narrowClassic) {
        // Narrow faces need the narrow classic backs of library B: back to the classic faces.
        o.CardFaces = 0;
        LoadFaces(o);
        return false;
      }
      result = false;
    }
  }
  const int family = o.CardBacks;
  const ResourceModule& module = library ? *library : ProgramModule();
  // No suffix at normal size, "B" for the large backs of wide faces, "U" for those of narrow
  // faces.
  const std::string suffix = normal ? "" : (wide_ ? "B" : "U");
  const std::string code(BackFamilyCode(family));
  const int count = BackPictureCount(family);
  ClearFitted();
  for (int p = 1; p <= kBackSlots; ++p) {
    // Families of seven pictures repeat them so that every BackIndex shows a back.
    const int source = p <= count ? p : (p - 1) % count + 1;
    const std::string name = std::string(BackStem(source)) + code + suffix;
    if (family == 0 && normal) {
      backs_[p - 1] =
          LoadOr(module, ResourceKind::Bitmap, name, kNormalPictureWidth, kNormalPictureHeight);
    } else if (normal) {
      backs_[p - 1] = IntoNormal(
          LoadOr(module, ResourceKind::RawData, name, kNormalPictureWidth, kNormalPictureHeight));
    } else {
      backsLarge_[p - 1] = LoadOr(module, ResourceKind::RawData, name, wide_ ? 146 : 126, 198);
    }
  }
  return result;
}

void CardImages::NextDealBack(const Options& o) {
  std::mt19937 random(
      static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  BackIndex = ChooseDealBack(Weekday(), o.BackFixed, o.CardBacks, random);
}

const Bitmap* CardImages::FaceImage(TStr2 code) const {
  const int slot = FaceSlot(code);
  return slot ? &faces_[slot - 1] : nullptr;
}

const Bitmap* CardImages::FacePicture(TStr2 code) const {
  const int slot = FaceSlot(code);
  return slot ? &facesLarge_[slot - 1] : nullptr;
}

// Cached by picture address until ClearFitted; std::map keeps the returned reference valid until
// then.
const CardImages::OpaqueSpans& CardImages::OpaqueSpansOf(const Bitmap& picture) {
  auto it = spans_.find(&picture);
  if (it != spans_.end()) return it->second;
  OpaqueSpans spans(picture.Height(), {0, 0});
  for (int y = 0; y < picture.Height(); ++y) {
    const Pixel* row = picture.Row(y);
    // Example: alphas 0, 255, 255, 0 give [1, 3); 255, 0, 255 has a gap and gives the empty [0,
    // 0); a fully transparent row gives [width, width).
    int first = 0, last = picture.Width();
    while (first < last && AlphaOf(row[first]) != 255) ++first;
    while (last > first && AlphaOf(row[last - 1]) != 255) --last;
    // Only a run without a gap counts: the row is copied between first and last.
    for (int x = first; x < last; ++x)
      if (AlphaOf(row[x]) != 255) {
        last = first;
        break;
      }
    spans[y] = {first, last};
  }
  return spans_.emplace(&picture, std::move(spans)).first->second;
}

Bitmap FitPicture(const Bitmap& picture, int width, int height, int radius) {
  // Transparent parts become black, then the opaque picture is resampled.
  Bitmap flat(picture.Width(), picture.Height(), Rgb(0, 0, 0));
  // Composited over black so the resampler sees no alpha and transparent pixels resample as black.
  BlitAlpha(flat, 0, 0, picture);
  flat.SetHasAlpha(false);
  Bitmap card = ResampleSpline36(flat, width, height);
  if (radius > 0 && !card.Empty()) {
    // Only the four corners outside the rounded rectangle take the key colour.
    Bitmap mask(width, height, kCardKeyColour);
    FillRoundRect(mask, 0, 0, width, height, radius, radius, Rgb(0, 0, 0));
    // The mask is the key colour with a black rounded rectangle; copying it with black as the
    // skipped colour paints only the corners.
    BlitTransparent(card, 0, 0, mask, mask.Bounds(), Rgb(0, 0, 0));
  }
  return card;
}

// Keyed by picture address, size and radius; a picture reloaded into the same slot keeps its
// address, so each loading clears the cache.
const Bitmap& CardImages::Fitted(const Bitmap& picture, int width, int height, int radius) {
  const auto key = std::make_tuple(&picture, width, height, radius);
  auto it = fitted_.find(key);
  if (it == fitted_.end())
    it = fitted_.emplace(key, FitPicture(picture, width, height, radius)).first;
  return it->second;
}

}  // namespace meldora
