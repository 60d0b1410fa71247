// Storm construction, arrangement in time and the SCS effective rainfall.
#include "rain/storms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ruven {
namespace {

// Increments 1, 2, 3, ... so that each step shows which increment it holds.
Increments numbered(int n) {
  // The braces zero the slots beyond n, so an increment taken from too far along would appear as 0
  // in a storm.
  Increments inc{};
  for (int k = 0; k < n; ++k) inc[static_cast<std::size_t>(k)] = static_cast<float>(k + 1);
  return inc;
}

// Rows filled with -1 so that any write outside the arranged steps shows.
DesignRain marked() {
  // No increment in these tests is negative, so -1 cannot be mistaken for a written value.
  DesignRain rain;
  for (Hyetograph& row : rain.rain) row.fill(-1.0f);
  return rain;
}

// Takes the rainfall number i counted from 1 and copies its first n steps, so whole storms can be
// compared at once.
std::vector<float> steps_of(const DesignRain& rain, int i, int n) {
  const Hyetograph& row = rain.rain[static_cast<std::size_t>(i - 1)];
  return std::vector<float>(row.begin(), row.begin() + n);
}

// Increment 1 goes to the peak step, 2 to its left, 3 to its right, and so on outwards. Once one
// side is full the rest go to the other in order. With 6 steps and peak 2, step 1 takes increment
// 2 and the left is used up; steps 3 to 6 then take 3, 4, 5 and 6.
TEST(ArrangeAroundPeak, AlternatesLeftAndRightThenFillsTheLongerSide) {
  struct Case {
    int n, peak;
    std::vector<float> order;  // increment received by steps 1..n
  };
  const Case cases[] = {
      {5, 3, {4, 2, 1, 3, 5}},       {6, 2, {2, 1, 3, 4, 5, 6}},    {6, 5, {6, 5, 4, 2, 1, 3}},
      {7, 1, {1, 2, 3, 4, 5, 6, 7}}, {7, 7, {7, 6, 5, 4, 3, 2, 1}}, {1, 1, {1}},
      {4, 2, {2, 1, 3, 4}},          {4, 3, {4, 2, 1, 3}},
  };
  for (const Case& c : cases) {
    DesignRain rain = marked();
    arrange_around_peak(rain, 4, c.n, c.peak, numbered(c.n));
    EXPECT_EQ(steps_of(rain, 4, c.n), c.order) << c.n << " steps, peak " << c.peak;
    const Hyetograph& row = rain.rain[3];
    // Steps after the storm must keep their mark, as must the neighbouring row checked next.
    for (int k = c.n; k < kMaxSteps; ++k) EXPECT_EQ(row[static_cast<std::size_t>(k)], -1.0f) << "step " << k + 1;
    EXPECT_EQ(rain.rain[2][0], -1.0f) << "another rainfall's row";
  }
}

// The peaks cover both ends, their neighbours and the middle, where the change from alternating to
// one-sided filling comes at different points.
TEST(ArrangeAroundPeak, AllTwoHundredFortyStepsReceiveOneIncrementEach) {
  for (int peak : {1, 2, 119, 120, 121, 239, 240}) {
    DesignRain rain = marked();
    arrange_around_peak(rain, 10, kMaxSteps, peak, numbered(kMaxSteps));
    // One slot more than there are steps, so that increment m is counted in seen[m]; slot 0 stays
    // unused.
    std::vector<int> seen(kMaxSteps + 1, 0);
    for (float v : rain.rain[9]) seen[static_cast<std::size_t>(v)] += 1;
    // A count of exactly one for each increment over 240 steps means that none was lost, repeated
    // or overwritten.
    for (int m = 1; m <= kMaxSteps; ++m) ASSERT_EQ(seen[static_cast<std::size_t>(m)], 1) << "peak " << peak;
    EXPECT_EQ(rain.rain[9][static_cast<std::size_t>(peak - 1)], 1.0f);
  }
}

// The ranks 3, 1, 2 also fix the direction of the lookup. Step 1 takes increment 3, which is 4 mm;
// sending increment k to step rank[k] instead would give 6, 4, 10. Step 4 lies beyond the storm
// and keeps its mark.
TEST(ArrangeByRank, StepKReceivesIncrementRankK) {
  DesignRain rain = marked();
  rain.rank_count = 3;
  rain.rank[0] = 3;
  rain.rank[1] = 1;
  rain.rank[2] = 2;
  Increments inc{};
  inc[0] = 10.0f;
  inc[1] = 6.0f;
  inc[2] = 4.0f;
  arrange_by_rank(rain, 1, 3, inc);
  EXPECT_EQ(steps_of(rain, 1, 4), (std::vector<float>{4, 10, 6, -1}));
}

// Each step gets depth * shape / sum of shape, with the sum over the first N values only: 100 *
// 1/4 = 25 and 60 * 2/4 = 30. Including the 99 would make the sum 103.
TEST(HuffStorm, ScalesTheShapeToEachDepth) {
  DesignRain rain;
  rain.rain_count = 2;
  rain.step_count = {3, 3};
  rain.huff_curve[0] = 1.0f;
  rain.huff_curve[1] = 2.0f;
  rain.huff_curve[2] = 1.0f;
  rain.huff_curve[3] = 99.0f;  // beyond N: not part of the shape
  rain.rain_depth[0] = 100.0f;
  rain.rain_depth[1] = 60.0f;
  huff_storm(rain);
  EXPECT_EQ(steps_of(rain, 1, 3), (std::vector<float>{25, 50, 25}));
  EXPECT_EQ(steps_of(rain, 2, 3), (std::vector<float>{15, 30, 15}));

  DesignRain percent = rain;
  percent.huff_curve[0] = 25.0f;
  percent.huff_curve[1] = 50.0f;
  percent.huff_curve[2] = 25.0f;
  huff_storm(percent);
  EXPECT_EQ(steps_of(percent, 1, 3), steps_of(rain, 1, 3)) << "percentages or fractions: the same storm";
}

// Sets the peak step directly, so mononobe_storm can be tested without the placement that
// build_design_storms does first.
DesignRain mononobe_point(int peak_step) {
  DesignRain rain;
  rain.rain_count = 1;
  rain.unit_time = 1.0f;
  rain.storm_duration = 24;
  rain.mononobe_exponent = 0.6666667f;
  rain.step_count[0] = 24;
  rain.rain_depth[0] = 240.0f;
  rain.peak_step = peak_step;
  return rain;
}

// With the peak at step 1 there is no left side, so the increments stay in falling order. They add
// up to the cumulative depth at 24 h, which is the given 240 mm apart from rounding.
TEST(MononobeStorm, PeakFirstKeepsTheFormulaOrder) {
  DesignRain rain = mononobe_point(1);
  mononobe_storm(rain);
  EXPECT_NEAR(rain.rain[0][0], 83.2034f, 2e-4f) << "240 (1/24)^(1/3)";
  float sum = 0.0f;
  for (int k = 0; k < 24; ++k) {
    sum += rain.rain[0][static_cast<std::size_t>(k)];
    if (k > 0) {
      EXPECT_LT(rain.rain[0][static_cast<std::size_t>(k)], rain.rain[0][static_cast<std::size_t>(k - 1)]);
    }
  }
  EXPECT_NEAR(sum, 240.0f, 1e-3f);
}

TEST(MononobeStorm, AroundTheMiddleAndByRank) {
  DesignRain first = mononobe_point(1);
  mononobe_storm(first);
  DesignRain middle = mononobe_point(12);
  mononobe_storm(middle);
  EXPECT_EQ(middle.rain[0][11], first.rain[0][0]) << "the largest block at the peak step";
  EXPECT_EQ(middle.rain[0][10], first.rain[0][1]) << "the second to its left";
  EXPECT_EQ(middle.rain[0][12], first.rain[0][2]) << "the third to its right";

  // The peak step of 1 would give the formula order, so the reversed result shows that ranks take
  // precedence over the peak.
  DesignRain ranked = mononobe_point(1);
  ranked.rank_count = 24;
  // Step k asks for increment 25 - k, which puts the largest block in the last hour.
  for (int k = 0; k < 24; ++k) ranked.rank[static_cast<std::size_t>(k)] = 24 - k;  // reversed
  mononobe_storm(ranked);
  for (int k = 0; k < 24; ++k) {
    EXPECT_EQ(ranked.rain[0][static_cast<std::size_t>(k)], first.rain[0][static_cast<std::size_t>(23 - k)]);
  }
}

// At 50 mm/h each half hour adds 25 mm, and six of them make 150 mm. The starting depth of 999 is
// there to be replaced: in this kind of storm the depth is a result, not an input.
TEST(FormulaStorm, ShermanWithoutExponentGivesEqualBlocks) {
  DesignRain rain;
  rain.rain_count = 1;
  rain.unit_time = 0.5f;
  rain.step_count[0] = 6;
  rain.peak_step = 3;
  rain.formula_type[0] = 2;
  rain.coef_a[1][0] = 50.0f;  // 50 mm/h whatever the duration
  rain.rain_depth[0] = 999.0f;
  formula_storm(rain);
  EXPECT_EQ(steps_of(rain, 1, 6), (std::vector<float>(6, 25.0f)));
  EXPECT_EQ(rain.rain_depth[0], 150.0f) << "the formula total replaces the depth";
}

// Each rainfall uses its own formula. The first has increments 20, 0, 0, 0, and increment 1 moves
// to the peak at step 2; the second has four equal blocks, so its arrangement cannot be seen.
TEST(FormulaStorm, TalbotWithoutBAndCPutsEverythingInTheFirstBlock) {
  DesignRain rain;
  rain.rain_count = 2;
  rain.unit_time = 1.0f;
  rain.step_count = {4, 4};
  rain.peak_step = 2;
  rain.formula_type = {1, 4};
  rain.coef_a[0][0] = 1200.0f;  // I = 1200/t: 20 mm after any number of hours
  rain.coef_a[3][1] = 10.0f;    // SEMILOG a = 10, b = 0: 10 mm/h
  formula_storm(rain);
  EXPECT_EQ(steps_of(rain, 1, 4), (std::vector<float>{0, 20, 0, 0})) << "the one block at the peak step";
  EXPECT_EQ(rain.rain_depth[0], 20.0f);
  EXPECT_EQ(steps_of(rain, 2, 4), (std::vector<float>{10, 10, 10, 10}));
  EXPECT_EQ(rain.rain_depth[1], 40.0f);
}

// The blocks are differences of cumulative depths, so their sum collapses to the depth at the last
// step end, here about 906.2 mm at 1440 min.
TEST(FormulaStorm, DepthIsTheSumOfTheBlocks) {
  DesignRain rain;
  rain.rain_count = 1;
  rain.unit_time = 1.0f;
  rain.step_count[0] = 24;
  rain.peak_step = 10;
  rain.formula_type[0] = 3;
  rain.coef_a[2][0] = 1500.0f;  // GUNO 1500/(sqrt t + 4) + 2
  rain.coef_b[2][0] = 4.0f;
  rain.coef_c[2][0] = 2.0f;
  formula_storm(rain);
  float sum = 0.0f;
  for (int k = 0; k < 24; ++k) sum += rain.rain[0][static_cast<std::size_t>(k)];
  EXPECT_NEAR(rain.rain_depth[0], sum, 1e-3f);
  // The formula depth over 24 h: (1500 / (sqrt 1440 + 4) + 2) * 24.
  EXPECT_NEAR(rain.rain_depth[0], (1500.0f / (37.947332f + 4.0f) + 2.0f) * 24.0f, 2e-3f);
}

// A Mononobe point of one rainfall whose peak time is given and not yet
// placed.
DesignRain unplaced_mononobe(float unit_time, std::int32_t duration, float peak_time) {
  DesignRain rain = mononobe_point(0);
  rain.distribution = Distribution::Mono;
  rain.unit_time = unit_time;
  rain.storm_duration = duration;
  // Adding 0.5 before the cast rounds to the nearest count, so a quotient just below a whole
  // number does not lose a step.
  rain.step_count[0] = static_cast<std::int32_t>(static_cast<float>(duration) / unit_time + 0.5f);
  rain.peak_time = peak_time;
  return rain;
}

// The peak time is first kept between 0 and the duration less one unit time, then the step is
// trunc(time / dt + 1.5). Without the upper limit, 5.9 h at 0.5 h would give trunc(13.3) = 13 in a
// storm of 12 steps.
TEST(BuildDesignStorms, PlacesThePeakInsideTheStorm) {
  struct Case {
    float unit_time;
    std::int32_t duration, ranks;
    float given, peak_time;
    int peak_step;
    const char* why;
  };
  const Case cases[] = {
      {1.0f, 24, 0, 0.4f, 0.4f, 1, "0.4 h: step 1"},
      {1.0f, 24, 0, 0.5f, 0.5f, 2, "0.5 h: step 2"},
      {1.0f, 24, 0, -3.0f, 0.0f, 1, "a negative peak time starts the storm"},
      {0.5f, 6, 0, 2.3f, 2.3f, 6, "2.3 / 0.5 + 1.5 = 6.1"},
      {0.5f, 6, 0, 5.9f, 5.5f, 12, "beyond 6 - 0.5 h: the last of 12 steps"},
      {1.0f, 3, 3, 2.0f, 0.0f, 1, "with ranks the given peak time is ignored"},
  };
  for (const Case& c : cases) {
    DesignRain rain = unplaced_mononobe(c.unit_time, c.duration, c.given);
    rain.rank_count = c.ranks;
    for (int k = 0; k < c.ranks; ++k) rain.rank[static_cast<std::size_t>(k)] = k + 1;
    // Depth and peak time are both given, so the empty earlier record has nothing to supply.
    build_design_storms(rain, DesignRain{});
    EXPECT_EQ(rain.peak_time, c.peak_time) << c.why;
    EXPECT_EQ(rain.peak_step, c.peak_step) << c.why;
  }
}

// One record carries the inputs for all the words: a depth, a Sherman row and a Huff shape. Only
// the word then decides which storm is built.
TEST(BuildDesignStorms, EachWordBuildsItsOwnStorm) {
  struct Case {
    Distribution word;
    bool placed, built;
    const char* why;
  };
  const Case cases[] = {
      {Distribution::Mono, true, true, "MONO"},
      {Distribution::Dens, true, true, "DENS"},
      {Distribution::Huff, false, true, "HUFF: no peak"},
      {Distribution::Real, false, false, "REAL: the measured depths as read"},
      {Distribution::Other, false, false, "any other word"},
  };
  for (const Case& c : cases) {
    DesignRain rain = unplaced_mononobe(1.0f, 4, 1.0f);
    rain.distribution = c.word;
    // Step 9 is outside this storm of 4 steps, so it survives only where no peak is placed; a
    // placed one is trunc(1 / 1 + 1.5) = 2.
    rain.peak_step = 9;
    rain.formula_type[0] = 2;
    rain.coef_a[1][0] = 10.0f;  // SHERMAN: 10 mm/h
    rain.huff_curve[0] = 1.0f;
    rain.rain[0].fill(-1.0f);
    build_design_storms(rain, DesignRain{});
    EXPECT_EQ(rain.peak_step, c.placed ? 2 : 9) << c.why;
    EXPECT_EQ(rain.rain[0][0] != -1.0f, c.built) << c.why;
    EXPECT_EQ(rain.rain[0][4], -1.0f) << "nothing beyond the storm: " << c.why;
  }
}

// Values are filled in one by one, not record by record: a missing depth, peak time or measured
// step comes from the same position in the earlier record, while given neighbours stay.
TEST(BuildDesignStorms, ValuesNotGivenTakeTheEarlierOnes) {
  DesignRain earlier;
  earlier.peak_time = 2.0f;
  earlier.rain_depth = {20.0f, 30.0f};
  earlier.rain[0] = {7.0f, 8.0f, 9.0f};
  earlier.rain[1] = {4.0f, 5.0f};

  // The missing peak time has to be filled before the peak is placed: 2 h gives trunc(2 + 1.5) =
  // step 3.
  DesignRain mono = unplaced_mononobe(1.0f, 24, kNotGiven);
  mono.rain_count = 2;
  mono.step_count = {24, 24};
  mono.rain_depth = {kNotGiven, 240.0f};
  build_design_storms(mono, earlier);
  EXPECT_EQ(mono.peak_time, 2.0f);
  EXPECT_EQ(mono.peak_step, 3);
  EXPECT_EQ(mono.rain_depth[0], 20.0f);
  EXPECT_EQ(mono.rain_depth[1], 240.0f) << "a depth given stays";
  float sum = 0.0f;
  for (float v : mono.rain[0]) sum += v;
  EXPECT_NEAR(sum, 20.0f, 1e-4f) << "the storm is built from the earlier depth";

  DesignRain real;
  real.distribution = Distribution::Real;
  real.rain_count = 2;
  real.step_count = {3, 2};
  real.rain[0] = {kNotGiven, 1.5f, kNotGiven};
  real.rain[1] = {kNotGiven, 6.0f};
  // Rainfall 1 keeps its own 1.5 between the earlier 7 and 9; rainfall 2 takes its 4 from the
  // earlier second row.
  build_design_storms(real, earlier);
  EXPECT_EQ(steps_of(real, 1, 3), (std::vector<float>{7, 1.5f, 9}));
  EXPECT_EQ(steps_of(real, 2, 2), (std::vector<float>{4, 6}));
}

// At curve number 100 the retention S = 25400/CN - 254 is 0, so the runoff P^2 / P equals the
// cumulative rain. The dry third step adds nothing to either.
TEST(EffectiveRainfall, CurveNumber100MakesEveryMillimetreEffective) {
  DesignRain rain;
  rain.rain_count = 1;
  rain.curve_number = 100.0f;
  rain.step_count[0] = 4;
  rain.rain[0][0] = 10.0f;
  rain.rain[0][1] = 20.0f;
  rain.rain[0][2] = 0.0f;
  rain.rain[0][3] = 30.0f;
  effective_rainfall(rain);
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(rain.effective_rain[0][k], rain.rain[0][k]);
}

// The runoff Q = (P - 0.2 S)^2 / (P + 0.8 S) is taken on cumulative rain, and a step's effective
// rain is the increase in Q. At P = 20 and 40 the rain is still below 50.8 mm, so Q stays 0
// instead of following the square, which would be positive there too.
TEST(EffectiveRainfall, CurveNumber50HoldsBackTheFirst50Point8Mm) {
  DesignRain rain;
  rain.rain_count = 2;
  rain.curve_number = 50.0f;  // S = 254 mm, initial abstraction 50.8 mm
  rain.step_count = {4, 2};
  const float steps[4] = {20, 20, 20, 40};  // cumulative 20, 40, 60, 100
  for (int k = 0; k < 4; ++k) rain.rain[0][static_cast<std::size_t>(k)] = steps[k];
  rain.rain[1][0] = 50.0f;
  rain.rain[1][1] = 0.8f;
  rain.effective_rain[1][2] = 7.0f;  // beyond rainfall 2's steps: left alone
  effective_rainfall(rain);
  EXPECT_EQ(rain.effective_rain[0][0], 0.0f);
  EXPECT_EQ(rain.effective_rain[0][1], 0.0f);
  // Q(60) = 9.2^2 / 263.2 = 0.321581; Q(100) = 49.2^2 / 303.2 = 7.983641.
  EXPECT_NEAR(rain.effective_rain[0][2], 0.321581f, 1e-5f);
  EXPECT_NEAR(rain.effective_rain[0][3], 7.983641f - 0.321581f, 1e-4f);
  EXPECT_EQ(rain.effective_rain[1][0], 0.0f);
  EXPECT_EQ(rain.effective_rain[1][1], 0.0f) << "50.8 mm in all is not more than the initial abstraction";
  EXPECT_EQ(rain.effective_rain[1][2], 7.0f);
}

TEST(EffectiveRainfall, CurveNumberZeroLeavesNothingEffective) {
  DesignRain rain;
  rain.rain_count = 1;
  rain.curve_number = 0.0f;
  rain.step_count[0] = 2;
  rain.rain[0][0] = 500.0f;
  rain.rain[0][1] = 500.0f;
  // A value left from before shows that zero is actually written, not merely that the step was
  // skipped.
  rain.effective_rain[0][0] = 3.0f;
  effective_rainfall(rain);
  EXPECT_EQ(rain.effective_rain[0][0], 0.0f);
  EXPECT_EQ(rain.effective_rain[0][1], 0.0f);
}

}  // namespace
}  // namespace ruven
