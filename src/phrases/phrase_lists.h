// Rows of the lists the windows fill item by item, in the order of their items.
#pragma once

#include <array>

#include "phrases/phrase_rows.h"

namespace meldora {

// Card face families 0..47, the order of the faces list (rows 304..351).
inline constexpr auto kFaceFamilyRows = [] {
  std::array<int, 48> rows{};
  for (int i = 0; i < 48; ++i) rows[i] = kPhraseFaceClassical1 + i;
  return rows;
}();

// Card back families 0..12. The first three share their names with face families.
inline constexpr std::array<int, 13> kBackFamilyRows{
    kPhraseFaceClassical1, kPhraseFaceMedieval1, kPhraseFaceMedieval2, kPhraseBackCarpet,
    kPhraseBackCross,      kPhraseBackChess,     kPhraseBackDiamond,   kPhraseBackKnightly,
    kPhraseBackAnimals,    kPhraseBackFlowers,   kPhraseBackPlaces,    kPhraseBackOther,
    kPhraseBackRussian};

// Backgrounds 1..10 (index 0 is background 1).
inline constexpr std::array<int, 10> kBackgroundRows{
    kPhraseBackgroundSun,     kPhraseBackgroundFelt,    kPhraseBackgroundGradient,
    kPhraseBackgroundCloth,   kPhraseBackgroundCarpet,  kPhraseBackgroundTree,
    kPhraseBackgroundCasino,  kPhraseBackgroundPattern, kPhraseBackgroundSilk,
    kPhraseBackgroundOrnament};

// Background colours 0..6 in the order of the colour list and of the picture codes
// ("Gr", "Re", "Or", "Ye", "B1", "B2", "Fi"); violet comes last here although its row
// stands between orange and yellow.
inline constexpr std::array<int, 7> kBackgroundColourRows{
    kPhraseColourGreen,     kPhraseColourRed,      kPhraseColourOrange, kPhraseColourYellow,
    kPhraseColourLightBlue, kPhraseColourDarkBlue, kPhraseColourViolet};

// Window sizes 1..5 (index 0 is size 1).
inline constexpr std::array<int, 5> kWindowSizeRows{kPhraseSmallWindow, kPhraseFullScreen,
                                                    kPhraseAverageWindow1, kPhraseAverageWindow2,
                                                    kPhraseLargeWindow};

// Designs of the auxiliary windows, in list order (the main menu and table lists offer
// the first two of kMenuDesignRows).
inline constexpr std::array<int, 4> kAuxDesignRows{kPhraseDesignGrayAristocratic,
                                                   kPhraseDesignGrayConcise,
                                                   kPhraseDesignGrayRibbons, kPhraseDesignPurple};
inline constexpr std::array<int, 2> kMenuDesignRows{kPhraseDesignCustomizable, kPhraseDesignPurple};

// Continents 1..6 (index 0 is continent 1).
inline constexpr std::array<int, 6> kContinentRows{kPhraseEurope,       kPhraseAsia,
                                                   kPhraseNorthAmerica, kPhraseSouthAmerica,
                                                   kPhraseOceania,      kPhraseAfrica};

// The kinds of game of the history window, for the letters "L", "N", "A", "T".
inline constexpr std::array<int, 4> kHistoryKindRows{kPhraseKindLocal, kPhraseKindNet,
                                                     kPhraseKindAccount, kPhraseKindTourney};

// The history grid headers, column by column.
inline constexpr std::array<int, 7> kHistoryColumnRows{
    kPhraseHistoryTime,   kPhraseHistoryDate,   kPhraseHistoryPlayer, kPhraseHistoryGames,
    kPhraseHistoryResult, kPhraseHistoryRating, kPhraseHistoryType};

}  // namespace meldora
