/*
 * Fixed tables map a face family number to the name codes of its court, spot, ace and suit-glyph
 * pictures, a back family number to its code, and a back picture number to its stem. Every lookup
 * clamps an out-of-range number to a default entry instead of indexing past a table. FaceLibrary
 * picks which of the three face library constants holds a family, by number range.
 */
#include "ui/card_families.h"

#include <array>

namespace meldora {
namespace {

constexpr FaceFamily F(std::string_view code, std::string_view spots = {},
                       std::string_view aces = {}, std::string_view glyphs = {}) {
  // The suit glyphs follow the spot cards unless the family names its own.
  const std::string_view spotCode = spots.empty() ? code : spots;
  // Aces default to the family's own code, glyphs to the spot code: F("Cor", "Mod") gives Spots
  // and Glyphs "Mod" and Aces "Cor"; F("Nat", {}, {}, "Mod") keeps "Nat" for spots and aces.
  return {code, spotCode, aces.empty() ? code : aces, glyphs.empty() ? spotCode : glyphs, true};
}

// Built at compile time by a lambda so the Wide flags can be set in a loop after the codes; a
// family's position in the list is its number, 0 to 47.
constexpr std::array<FaceFamily, kFaceFamilies> kFamilies = [] {
  std::array<FaceFamily, kFaceFamilies> f = {F(""),
                                             F("Med"),
                                             F("Mod"),
                                             F("Anc"),
                                             F("Bar"),
                                             F("Cel"),
                                             F("Cor", "Mod"),
                                             F("Cro", "Mod", "Mod"),
                                             F("Eng"),
                                             F("Fra"),
                                             F("His", "Mod", "Mod"),
                                             F("Nat", {}, {}, "Mod"),
                                             F("Old"),
                                             F("Par", "Mod", "Mod"),
                                             F("Roy"),
                                             F("Sha"),
                                             F("Big"),
                                             F("004"),
                                             F("Lon"),
                                             F("Cl2", "Sea", "Sea"),
                                             F("Hea", "Sea", "Sea"),
                                             F("Sea"),
                                             F("Rhi"),
                                             F("Me2"),
                                             F("Doo"),
                                             F("Boy", "Rhi"),
                                             F("Epi"),
                                             F("USR", "Big"),
                                             F("Pla"),
                                             F("SkN"),
                                             F("SkT"),
                                             F("SkF"),
                                             F("Bel"),
                                             F("Dia"),
                                             F("Kny"),
                                             F("Pas"),
                                             F("Rus"),
                                             F("Sla"),
                                             F("May"),
                                             F("Lub"),
                                             F("Fra"),
                                             F("Mus"),
                                             F("BS1"),
                                             F("BS2"),
                                             F("BS3"),
                                             F("Chi"),
                                             F("BIt"),
                                             F("Cze")};
  // Wide faces: families 0..27, 40 and 45; the others are narrow.
  for (int i = 0; i < kFaceFamilies; ++i) f[i].Wide = i <= 27 || i == 40 || i == 45;
  return f;
}();

// Indexed by back family number, 0 to 12.
constexpr std::array<std::string_view, kBackFamilies> kBackCodes = {
    "", "Cl1", "Cl2", "Car", "Cro", "Che", "Dia", "Kni", "Ani", "Flo", "Pla", "Oth", "Rus"};

// Stem i - 1 belongs to back picture i.
constexpr std::array<std::string_view, 10> kBackStems = {"Ob01Mo", "Ob02Tu", "Ob03We", "Ob04Th",
                                                         "Ob05Fr", "Ob06Su", "Ob07Su", "Ob08XX",
                                                         "Ob09XX", "Ob10XX"};

}  // namespace

const FaceFamily& FaceFamilyOf(int family) {
  // Negative or too large numbers read entry 0, whose codes are all empty.
  return kFamilies[(family >= 0 && family < kFaceFamilies) ? family : 0];
}

std::string FaceLibrary(int family) {
  // Three consecutive ranges, 1..31, 32..39 and 40..47; 0 and any number outside them get an empty
  // string.
  if (family >= 1 && family <= 31) return kLibraryCardsA;
  if (family >= 32 && family <= 39) return kLibraryCardsB;
  if (family >= 40 && family <= 47) return kLibraryCardsC;
  return {};
}

std::string_view BackFamilyCode(int family) {
  return kBackCodes[(family >= 0 && family < kBackFamilies) ? family : 0];
}

int BackPictureCount(int family) {
  // Families 8 to 11 have ten pictures; every other number, 0 and out-of-range values included,
  // gets seven.
  return family >= 8 && family <= 11 ? 10 : 7;
}

std::string_view BackStem(int picture) {
  // Any picture number outside 1..10 reads the first stem.
  return kBackStems[(picture >= 1 && picture <= 10) ? picture - 1 : 0];
}

}  // namespace meldora
