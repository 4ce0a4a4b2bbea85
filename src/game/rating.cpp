#include "game/rating.h"

#include <algorithm>
#include <cmath>

namespace meldora {

namespace {
double Limit(double rating) {
  if (std::isnan(rating)) return 0.0;
  return std::clamp(rating, -kRatingLimit, kRatingLimit);
}
}  // namespace

double ClubRating(std::int32_t roundsBefore, double oldRating, std::int32_t cycleScore,
                  std::int32_t konNo) {
  if (konNo <= 0) return Limit(oldRating);
  const double sum = static_cast<double>(roundsBefore) * oldRating + cycleScore / 10.0;
  // nearbyint rounds half to even in the default rounding mode.
  const double rating = std::nearbyint(sum * 1000000.0 / konNo) / 1000000.0;
  return Limit(rating);
}

}  // namespace meldora
