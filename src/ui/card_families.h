#pragma once
// The face and back families, their name codes and the resource libraries that hold them.
#include <string>
#include <string_view>

namespace meldora {

inline constexpr int kFaceFamilies = 48;
inline constexpr int kBackFamilies = 13;

inline constexpr const char* kLibraryCardsA = "QovCards06A.dll";
inline constexpr const char* kLibraryCardsB = "QovCards06B.dll";
inline constexpr const char* kLibraryCardsC = "QovCards06C.dll";
inline constexpr const char* kLibraryBackgrounds = "QovBackG03.dll";
inline constexpr const char* kLibraryGraphics = "QovCGraph1.dll";
inline constexpr const char* kLibraryVoice = "QovCVoice3.dll";

struct FaceFamily {
  std::string_view Code;   // jacks, queens and kings; empty for the program's own family 0
  std::string_view Spots;  // twos to tens
  std::string_view Aces;
  std::string_view Glyphs;  // suit glyphs: the spot code unless the family names another
  bool Wide = true;
};

// Family 0..47; anything else reads family 0.
const FaceFamily& FaceFamilyOf(int family);
// The library holding a face family; empty for family 0 (the program itself).
std::string FaceLibrary(int family);
// The code of a back family ("" for family 0) and how many back pictures it has.
std::string_view BackFamilyCode(int family);
int BackPictureCount(int family);
// Back picture stems 1..10: "Ob01Mo" .. "Ob10XX".
std::string_view BackStem(int picture);

}  // namespace meldora
