#pragma once
// The local club's rating: the running average, per round played, of a tenth of the balance.
#include <cstdint>

namespace meldora {

// Ratings never leave this range.
inline constexpr double kRatingLimit = 99.99;

// The player's rating after the game so far. `roundsBefore` and `oldRating` come from the
// player's record at the start of the game, `cycleScore` is the balance of this game and
// `konNo` the player's lifetime round count now:
//   round(((roundsBefore * oldRating) + cycleScore / 10) * 1e6 / konNo) / 1e6,
// rounded half to even, then limited to -99.99 .. 99.99. With no rounds played at all
// (konNo <= 0) there is nothing to average and the old rating is kept (limited likewise).
double ClubRating(std::int32_t roundsBefore, double oldRating, std::int32_t cycleScore,
                  std::int32_t konNo);

}  // namespace meldora
