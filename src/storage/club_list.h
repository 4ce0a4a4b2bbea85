#pragma once
// The texts of the member buttons on the main menu.
#include <functional>
#include <string>
#include <string_view>

namespace meldora {

// Width in pixels of a UTF-8 text in the button font.
using TextWidthFn = std::function<int(std::string_view utf8)>;

inline constexpr int kClubListWidth = 360;

// The button text of a member line (UTF-8). ClubColumn 1: name, rounds of the current cycle
// and cycle score; 2: name, rounds and rating with two decimals. A text wider than `limit`
// pixels (360 for the font of the small window; larger windows scale it with their font)
// loses name characters from position 20 backwards and ends the name in "..." when anything
// but blanks and "#" was removed.
std::string ClubListText(std::string_view memberLine, int clubColumn, const TextWidthFn& width,
                         int limit = kClubListWidth);

}  // namespace meldora
