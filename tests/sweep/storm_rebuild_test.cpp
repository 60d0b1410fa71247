// The storms of a swept duration: the Huff curve resampled to the new step
// count, the peak kept at its fraction of the storm, the depths taken over.
#include <gtest/gtest.h>

#include "sweep/sweep.h"

namespace ruven {
namespace {

std::array<float, kMaxSteps> curve_of(std::initializer_list<float> values) {
  std::array<float, kMaxSteps> c{};
  std::copy(values.begin(), values.end(), c.begin());
  return c;
}

std::vector<float> first(const std::array<float, kMaxSteps>& c, int n) { return {c.begin(), c.begin() + n}; }

// The curve 1 2 1 (sum 4) has the cumulative fraction 0, 1/4, 3/4, 1 at 0,
// 1/3, 2/3 and 1 of the storm.
TEST(HuffResampling, TwoStepsTakeTheFractionAtHalfTheStorm) {
  // F(1/2) lies half-way through the middle part: (1 + 2 * 1/2) / 4 = 1/2.
  EXPECT_EQ(first(resample_huff(curve_of({1, 2, 1}), 3, 2), 2), (std::vector<float>{0.5f, 0.5f}));
}

TEST(HuffResampling, SixStepsSplitEachPartInTwo) {
  // F at k/6: 1/8, 1/4, 1/2, 3/4, 7/8, 1; each part's share halved.
  EXPECT_EQ(first(resample_huff(curve_of({1, 2, 1}), 3, 6), 6),
            (std::vector<float>{0.125f, 0.125f, 0.25f, 0.25f, 0.125f, 0.125f}));
}

TEST(HuffResampling, NothingBeyondTheNewSteps) {
  const std::array<float, kMaxSteps> c = resample_huff(curve_of({1, 2, 1}), 3, 2);
  EXPECT_EQ(c[2], 0.0f);
}

DesignRain huff_rain() {
  DesignRain r;
  r.rain_count = 2;
  r.unit_time = 1.0f;
  r.storm_duration = 3;
  r.distribution = Distribution::Huff;
  r.huff_curve = curve_of({1, 2, 1});
  r.step_count = {3, 3};
  r.rain_depth = {100.0f, 150.0f};
  return r;
}

TEST(RainForDuration, HuffAtTheDeckDurationKeepsTheCurveUntouched) {
  const DesignRain read = huff_rain();
  const DesignRain r = rain_for_duration(read, read, 3, {110.0f, 160.0f});
  EXPECT_EQ(r.huff_curve, read.huff_curve);  // not the shares 0.25 0.5 0.25
  EXPECT_EQ(r.step_count[0], 3);
  EXPECT_EQ(r.rain_depth[0], 110.0f);
  EXPECT_EQ(r.rain_depth[1], 160.0f);
}

TEST(RainForDuration, HuffAtAnotherDurationResamplesToItsSteps) {
  DesignRain read = huff_rain();
  read.unit_time = 0.5f;
  read.storm_duration = 2;  // 4 steps of 0.5 h
  read.huff_curve = curve_of({1, 3, 3, 1});
  read.step_count = {4, 4};
  // 1 h: 2 steps, F(1/2) = 4/8.
  const DesignRain r = rain_for_duration(read, read, 1, {60.0f, 80.0f});
  EXPECT_EQ(r.storm_duration, 1);
  EXPECT_EQ(r.step_count[0], 2);
  EXPECT_EQ(r.step_count[1], 2);
  EXPECT_EQ(first(r.huff_curve, 3), (std::vector<float>{0.5f, 0.5f, 0.0f}));
}

TEST(RainForDuration, MononobePeakKeepsItsFractionOfTheStorm) {
  DesignRain read;
  read.rain_count = 1;
  read.unit_time = 1.0f;
  read.storm_duration = 24;
  read.distribution = Distribution::Mono;
  read.peak_time = 40.0f;  // as read; the storm placed it at 23 h
  DesignRain built = read;
  built.peak_time = 23.0f;
  const DesignRain r = rain_for_duration(read, built, 48, {300.0f});
  EXPECT_EQ(r.peak_time, 46.0f);  // 23 * 48 / 24
  EXPECT_EQ(r.step_count[0], 48);
  EXPECT_EQ(r.rain_depth[0], 300.0f);
}

TEST(RainForDuration, DensDepthsComeFromItsFormulas) {
  DesignRain read;
  read.rain_count = 1;
  read.unit_time = 1.0f;
  read.storm_duration = 12;
  read.distribution = Distribution::Dens;
  read.peak_time = 6.0f;
  const DesignRain r = rain_for_duration(read, read, 6, {999.0f});
  EXPECT_EQ(r.rain_depth[0], 0.0f);
  EXPECT_EQ(r.peak_time, 3.0f);
}

}  // namespace
}  // namespace ruven
