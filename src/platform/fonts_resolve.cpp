// Face names to font files, through fontconfig.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/fonts.h"
#include "platform/fonts_internal.h"

namespace meldora {

namespace {

// The classic faces the program names, and the free faces drawn in their place: the
// metric-compatible ones where they exist, a close sans or monospace face otherwise.
struct Substitute {
  // SubstituteFamily compares this by whole-string equality with the trimmed, lowered face name,
  // so an entry needs to be all lower case with no surrounding blanks or it can never match.
  std::string_view name;  // lower case
  std::string_view family;
};
// Searched front to back, and the first equal name wins; because names must match whole, "times"
// and "times new roman" never shadow each other.
constexpr Substitute kSubstitutes[] = {
    {"comic sans ms", "Comic Neue"},
    {"arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"microsoft sans serif", "Liberation Sans"},
    {"tahoma", "DejaVu Sans"},
    {"verdana", "DejaVu Sans"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"ms serif", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
    {"fixedsys", "DejaVu Sans Mono"},
    {"lucida console", "DejaVu Sans Mono"},
};

// Only the ends are stripped, so a name with doubled inner spaces still misses kSubstitutes; the
// cast to unsigned char keeps bytes above 0x7F, as in UTF-8 names, from reaching isspace as
// negative values.
std::string Trimmed(std::string_view s) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Frees fontconfig patterns through unique_ptr on every early return of Match and ResolveFamily.
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct CharSetDeleter {
  void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};

// Weight and slant are preferences: FcFontMatch still returns the closest face when the family
// lacks them, which is why Match compares what it got against what was asked.
void AddStyle(FcPattern* pattern, bool bold, bool italic) {
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
}

// Runs the match; nothing when fontconfig finds no file at all.
std::optional<ResolvedFont> Match(FcPattern* pattern, bool bold, bool italic, PatternPtr* matched) {
  // Fills the pattern with configured aliases and then default values, so the match sees the same
  // rules other fontconfig users get.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  PatternPtr m(FcFontMatch(nullptr, pattern, &result));
  if (!m) return std::nullopt;
  FcChar8* file = nullptr;
  // A match with no file path counts as no match at all.
  if (FcPatternGetString(m.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
  ResolvedFont out;
  out.file = reinterpret_cast<const char*>(file);
  int index = 0;
  // Left at 0 when the pattern carries no index, which selects the first face of the file.
  if (FcPatternGetInteger(m.get(), FC_INDEX, 0, &index) == FcResultMatch) out.index = index;
  FcChar8* family = nullptr;
  if (FcPatternGetString(m.get(), FC_FAMILY, 0, &family) == FcResultMatch && family)
    out.family = reinterpret_cast<const char*>(family);
  int weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(m.get(), FC_WEIGHT, 0, &weight);
  int slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(m.get(), FC_SLANT, 0, &slant);
  // fontconfig's own configuration may already have marked a face for emboldening or
  // shearing (and then reports the asked weight and slant): that is synthetic too.
  FcBool embolden = FcFalse;
  FcPatternGetBool(m.get(), FC_EMBOLDEN, 0, &embolden);
  FcMatrix* matrix = nullptr;
  bool sheared = FcPatternGetMatrix(m.get(), FC_MATRIX, 0, &matrix) == FcResultMatch && matrix &&
                 matrix->xy != 0;
  // Asking bold and getting a face whose weight is below demibold (a regular face) makes it
  // synthetic; a real bold face is synthetic only if fontconfig also asked for emboldening.
  out.syntheticBold = bold && (weight < FC_WEIGHT_DEMIBOLD || embolden);
  // Any slant other than roman (italic or oblique) counts as real; a shear in the matched matrix
  // means fontconfig itself is slanting a roman face.
  out.syntheticItalic = italic && (slant == FC_SLANT_ROMAN || sheared);
  // The matched pattern is handed out only when asked, so FontForCodePoint can read its charset;
  // otherwise it is freed here.
  if (matched) *matched = std::move(m);
  return out;
}

}  // namespace

// With no entry the trimmed name comes back in its own case: "  Arial " gives "Liberation Sans", "
// Georgia" gives "Georgia".
std::string SubstituteFamily(std::string_view face) {
  std::string name = Trimmed(face);
  std::string key = Lower(name);
  for (const auto& s : kSubstitutes)
    if (s.name == key) return std::string(s.family);
  return name;
}

namespace fonts_detail {

// Both names go in as families, the substitute first, so fontconfig prefers it but can still reach
// the original; an empty family lets fontconfig choose. No match gives an empty file, which
// SizedFont::Open turns into no font.
ResolvedFont ResolveFamily(std::string_view family, std::string_view alsoTry, bool bold,
                           bool italic) {
  PatternPtr pattern(FcPatternCreate());
  if (!family.empty())
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
  if (!alsoTry.empty() && alsoTry != family)
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(std::string(alsoTry).c_str()));
  AddStyle(pattern.get(), bold, italic);
  auto found = Match(pattern.get(), bold, italic, nullptr);
  return found ? *found : ResolvedFont{};
}

// FcFontMatch returns the nearest face even when none covers cp, so the matched face's own charset
// is checked before it is trusted.
std::optional<ResolvedFont> FontForCodePoint(char32_t cp, bool bold, bool italic) {
  std::unique_ptr<FcCharSet, CharSetDeleter> chars(FcCharSetCreate());
  FcCharSetAddChar(chars.get(), cp);
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, chars.get());
  AddStyle(pattern.get(), bold, italic);
  PatternPtr matched;
  auto found = Match(pattern.get(), bold, italic, &matched);
  if (!found) return std::nullopt;
  FcCharSet* has = nullptr;
  if (FcPatternGetCharSet(matched.get(), FC_CHARSET, 0, &has) != FcResultMatch || !has ||
      !FcCharSetHasChar(has, cp))
    return std::nullopt;
  return found;
}

}  // namespace fonts_detail

// Trims once so the substitution key and the fallback name agree: "Arial" asks for Liberation Sans
// first, then Arial itself.
ResolvedFont ResolveFont(const FontSpec& font) {
  std::string name = Trimmed(font.face);
  return fonts_detail::ResolveFamily(SubstituteFamily(name), name, font.bold, font.italic);
}

std::string ResolveFontFile(const FontSpec& font) {
  return ResolveFont(font).file;
}

std::vector<std::string> InstalledFontFamilies() {
  std::vector<std::string> families;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SCALABLE, nullptr);
  FcFontSet* fonts = (pattern && objects) ? FcFontList(nullptr, pattern, objects) : nullptr;
  for (int i = 0; fonts && i < fonts->nfont; ++i) {
    FcBool scalable = FcFalse;
    FcChar8* family = nullptr;
    // Only an explicit non-scalable flag drops a font; one whose pattern lacks the flag is kept.
    if (FcPatternGetBool(fonts->fonts[i], FC_SCALABLE, 0, &scalable) == FcResultMatch && !scalable)
      continue;
    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch || !family)
      continue;
    std::string name = Trimmed(reinterpret_cast<const char*>(family));
    // Empty names and names starting with a dot are left out of the list.
    if (name.empty() || name.front() == '.') continue;
    // Linear search keeps each family once, at a cost that grows with the square of the number of
    // families.
    if (std::find(families.begin(), families.end(), name) == families.end())
      families.push_back(std::move(name));
  }
  // Each object is checked on its own, since any of the three creations may have failed.
  if (fonts) FcFontSetDestroy(fonts);
  if (objects) FcObjectSetDestroy(objects);
  if (pattern) FcPatternDestroy(pattern);
  return families;
}

}  // namespace meldora
