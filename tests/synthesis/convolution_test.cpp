// The convolution of effective rainfall with a unit hydrograph.
#include "synthesis/convolution.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <vector>

namespace ruven {
namespace {

std::vector<float> convolve(const std::vector<float>& u, const std::vector<float>& e, std::size_t count) {
  std::vector<float> q(count, -1.0f);  // every element must be written
  convolve_ordinates(u, e, q);
  return q;
}

TEST(Convolution, WorkedExample) {
  // Unit hydrograph 1, 2, 1 and effective rainfall 10, 20 mm: 10, 40, 50, 20.
  EXPECT_EQ(convolve({1, 2, 1}, {10, 20}, 4), (std::vector<float>{10, 40, 50, 20}));
}

TEST(Convolution, TermsBeyondTheEndAreLeftOut) {
  EXPECT_EQ(convolve({1, 2, 1}, {10, 20}, 2), (std::vector<float>{10, 40}));
  EXPECT_EQ(convolve({}, {10, 20}, 1), (std::vector<float>{0}));
  EXPECT_EQ(convolve({1, 2}, {}, 0), (std::vector<float>{}));
}

TEST(Convolution, SumsInIncreasingOrderOfTheUnitOrdinate) {
  // Each ordinate is 0 + u(0) e(n) + u(1) e(n-1) + ... in single precision,
  // term by term: the order decides the last bits, and the report shows them.
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> uh(0.0f, 60.0f);
  std::uniform_real_distribution<float> rain(0.0f, 45.0f);
  for (int trial = 0; trial < 40; ++trial) {
    std::size_t nu = 1 + static_cast<std::size_t>(trial * 7 % 100);
    std::size_t steps = 1 + static_cast<std::size_t>(trial * 37 % 240);
    std::vector<float> u(nu);
    std::vector<float> e(steps);
    for (float& x : u) x = uh(rng);
    for (float& x : e) x = rain(rng);
    std::size_t count = steps + nu - 1 > 380 ? 380 : steps + nu - 1;
    std::vector<float> q = convolve(u, e, count);
    for (std::size_t n = 0; n < count; ++n) {
      float sum = 0.0f;
      for (std::size_t m = 0; m < nu && m <= n; ++m) {
        if (n - m >= steps) continue;
        float term = u[m] * e[n - m];
        sum = sum + term;
      }
      ASSERT_EQ(std::bit_cast<std::uint32_t>(q[n]), std::bit_cast<std::uint32_t>(sum))
          << "ordinate " << n << " of trial " << trial;
    }
  }
}

}  // namespace
}  // namespace ruven
