#include "game/rating.h"

#include <gtest/gtest.h>

namespace meldora {
namespace {

struct RatingCase {
  int roundsBefore;
  double oldRating;
  int cycleScore;
  int konNo;
  double expected;
};

TEST(ClubRating, AveragesATenthOfTheBalancePerRound) {
  const RatingCase cases[] = {
      {20, 1.5, 200, 40, 1.25},  // (20 * 1.5 + 20) / 40
      {0, 0.0, 25, 1, 2.5},      // first round of a new player
      {0, 0.0, -31, 1, -3.1},    // a loss
      {7, 2.0, 0, 8, 1.75},      // a round with no balance dilutes the rating
      {2, 0.0, 1, 3, 0.033333},  // rounded to six decimals
      {1, 0.0, 2, 3, 0.066667},  //   (and upwards where the seventh decimal says so)
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ClubRating(c.roundsBefore, c.oldRating, c.cycleScore, c.konNo), c.expected, 1e-9)
        << c.roundsBefore << " " << c.oldRating << " " << c.cycleScore << " " << c.konNo;
  }
}

TEST(ClubRating, IsLimitedToPlusMinus9999) {
  EXPECT_DOUBLE_EQ(ClubRating(0, 0.0, 5000, 1), 99.99);
  EXPECT_DOUBLE_EQ(ClubRating(0, 0.0, -5000, 1), -99.99);
  EXPECT_DOUBLE_EQ(ClubRating(0, 0.0, 999, 1), 99.9);  // just inside stays as computed
  EXPECT_DOUBLE_EQ(ClubRating(3, 120.0, 0, 3), 99.99);
}

TEST(ClubRating, KeepsTheOldRatingWhenNoRoundWasPlayed) {
  EXPECT_DOUBLE_EQ(ClubRating(0, 1.5, 100, 0), 1.5);
  EXPECT_DOUBLE_EQ(ClubRating(0, 250.0, 0, -1), 99.99);
}

}  // namespace
}  // namespace meldora
