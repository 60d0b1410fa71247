// The K.I.C.T unit hydrograph: the region fallback, the 1-hour guard, the
// regression formulas, the sampling limits, the names and the parameter block.
#include "methods/kict.h"

#include <gtest/gtest.h>

#include "method_harness.h"

namespace ruven {
namespace {

using method_testing::blanks;
using method_testing::deck_of;
using method_testing::expect_sampled_step;
using method_testing::joined;
using method_testing::lines;
using method_testing::PointValues;
using method_testing::section_title;
using method_testing::stop_of;
using method_testing::written;
using testing::euc;

// The references are doubles and the results floats carried through powers, so equality would be
// too strict. The margin is 2e-5 of the expected value plus 1e-6, about 0.00107 for 53.5. The
// fixed part takes over near zero, where the relative part vanishes.
void expect_close(float actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 2e-5 * std::abs(expected) + 1e-6) << what;
}

TEST(KictRegion, OutsideOneToSixIsTheRestOfTheCountry) {
  const std::int32_t read[] = {-3, 0, 1, 2, 3, 4, 5, 6, 7, 100};
  const std::int32_t used[] = {6, 6, 1, 2, 3, 4, 5, 6, 6, 6};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(kict_region(read[i]), used[i]) << read[i];
}

TEST(KictUnitTime, OnlyOneHourWithinATolerance) {
  EXPECT_TRUE(kict_unit_time_fits(1.0f));
  EXPECT_TRUE(kict_unit_time_fits(1.005f));
  EXPECT_FALSE(kict_unit_time_fits(1.02f));
  EXPECT_FALSE(kict_unit_time_fits(2.0f));
}

TEST(KictRead, RecordOfFiveValuesWithAnyRegion) {
  // The line after the record shows how far the read went: finding NEXT at the end proves that it
  // consumed one line and no more.
  LineSource deck = deck_of("41 2 7 1.5 0.8\nNEXT\n");
  const KictRecord r = read_kict_record(deck);
  EXPECT_EQ(r.line_code, 41);
  EXPECT_EQ(r.colour, 2);
  EXPECT_EQ(r.region, 7) << "kept as read; the computation uses region 6";
  EXPECT_EQ(r.length_factor, 1.5f);
  EXPECT_EQ(r.ordinate_factor, 0.8f);
  EXPECT_EQ(deck.take_line().value_or("<end>"), "NEXT");
}

// The guard on the unit time has to run before the check of X. Here X = 20 * 0 = 0 km in both
// calls: at 2 h the call returns with computed false, and at 1 h the same record throws.
TEST(KictCompute, ZeroLengthIsRefusedOnlyWhereTheUnitTimeFits) {
  PointValues v;
  v.point.channel_length = 20.0f;
  v.point.basin_area = 150.0f;
  v.rain.unit_time = 2.0f;
  const KictRecord rec{1, 2, 4, 0.0f, 1.0f};
  EXPECT_FALSE(compute_kict(rec, v.view()).computed) << "silent at 2 h";
  v.rain.unit_time = 1.0f;
  const std::optional<RunStop> stop = stop_of([&] { compute_kict(rec, v.view()); });
  ASSERT_TRUE(stop);
  const std::vector<std::string> message = {"",
                                            "   INPUT ERROR : POINT SITE-1 : K.I.C.T METHOD NEEDS A POSITIVE BASIN "
                                            "LENGTH X AND AREA, BUT X = 0.00 KM AND AREA = 150.00 KM2 !"};
  EXPECT_EQ(lines(stop->report_records), message);
  EXPECT_EQ(lines(stop->console_records), message);
}

TEST(KictCompute, UnitStepOfTheRegionUsedAfterTheOrdinateFactor) {
  // Region 0 counts as 6 (the rest of the country); X = 20 km, A = 150 km2
  // at 1 h; ordinates those of kict_ordinates times 2, the check value their
  // sum times 1 h * 3.6.
  PointValues v;
  v.rain.unit_time = 1.0f;
  v.point.channel_length = 10.0f;
  v.point.basin_area = 150.0f;
  // The 7.0 marks slots that no ordinate overwrites. expect_sampled_step looks for it just past
  // the count, so the result has to carry over the previous unit hydrograph there.
  v.previous_unit.ordinates.fill(7.0f);
  const KictRecord rec{41, 5, 0, 2.0f, 2.0f};
  const KictResult r = compute_kict(rec, v.view());
  ASSERT_TRUE(r.computed);
  // Region 6 is passed directly while the record holds 0, so equal parameters show that
  // compute_kict maps the region before using it.
  const RegionalParameters p = kict_parameters(6, 10.0f, 2.0f, 150.0f);
  EXPECT_EQ(r.parameters.tp, p.tp);
  EXPECT_EQ(r.parameters.w75, p.w75);
  UnitHydrograph sampled;
  kict_ordinates(p, 1.0f, sampled);
  expect_sampled_step(r.step, sampled, 2.0f, 1.0f, "KICT/" + euc("기  타"), 41, 5, p.tp);
}

TEST(KictParameters, HanRegion) {
  // X = 20 km, A = 150 km2; reference values worked out in double precision.
  RegionalParameters p = kict_parameters(1, 10.0f, 2.0f, 150.0f);
  EXPECT_EQ(p.x, 20.0f);
  // Tp comes first because Qp10 and TB are computed from it: TB = 2.4925 * 1.68313 + 49.3056 =
  // 53.5008. When several of these fail together, look at Tp before the others.
  expect_close(p.tp, 1.6831312, "Tp = 0.5478 X^0.3747");
  expect_close(p.qp10, 72.938965, "Qp10 = 0.7127 Tp^-0.7343 A");
  expect_close(p.tb, 53.500804, "TB = (2.4925 Tp / 24 + 2.0544) * 24");
  expect_close(p.t25, 0.61793231, "T25");
  expect_close(p.t50, 0.76072261, "T50");
  expect_close(p.t75, 1.2832521, "T75");
  expect_close(p.w25, 7.7146533, "W25");
  expect_close(p.w50, 5.4623085, "W50");
  expect_close(p.w75, 3.8747338, "W75");
}

TEST(KictParameters, RegionsZeroAndSevenUseTheLastRegion) {
  RegionalParameters six = kict_parameters(6, 20.0f, 1.0f, 150.0f);
  expect_close(six.tp, 1.5445147, "Tp = 0.4964 X^0.3789");
  // The peak grows with Tp here, whereas region 1 has a falling power. With the sign turned,
  // 1.1791 * 1.5445^-0.8961 * 150 would be about 119.8 instead of 261.1.
  expect_close(six.qp10, 261.10696, "Qp10 = 1.1791 Tp^+0.8961 A (positive exponent)");
  expect_close(six.tb, 29.052884, "TB");
  for (std::int32_t r : {0, 7}) {
    RegionalParameters p = kict_parameters(kict_region(r), 20.0f, 1.0f, 150.0f);
    EXPECT_EQ(p.tp, six.tp) << r;
    EXPECT_EQ(p.qp10, six.qp10) << r;
    EXPECT_EQ(p.w75, six.w75) << r;
    EXPECT_EQ(kict_method_name(kict_region(r)).view(), "KICT/" + euc("기  타")) << r;
  }
}

TEST(KictName, RegionNames) {
  const char* names[] = {"한  강", "낙동강", "금  강", "섬진강", "영산강", "기  타"};
  for (int r = 1; r <= 6; ++r) {
    EXPECT_EQ(kict_method_name(r).view(), "KICT/" + euc(names[r - 1])) << r;
    // Three syllables take 6 bytes in EUC, at two bytes each, and a two-syllable name reaches 6
    // with its two inner blanks. The 5 bytes of "KICT/" make it 11.
    EXPECT_EQ(kict_method_name(r).view().size(), 11u);
  }
}

TEST(KictOrdinates, NegativeBaseTimeGivesNoOrdinate) {
  // Seomjin, X = 10 km: Tp = 0.733 h and TB = 18.62 Tp - 149.28 < 0.
  RegionalParameters p = kict_parameters(4, 10.0f, 1.0f, 100.0f);
  EXPECT_LT(p.tb, 1.0f);
  UnitHydrograph uh;
  // A stale count of 9 shows that the function itself sets 0. With TB near -135.6 h, even the
  // first sample at t = 1 h lies past the base time.
  uh.ordinate_count = 9;
  kict_ordinates(p, 1.0f, uh);
  EXPECT_EQ(uh.ordinate_count, 0);
}

TEST(KictOrdinates, LongBaseTimeIsCutAtOneHundred) {
  // Yeongsan, X = 2000 km: TB = 113.8 h.
  RegionalParameters p = kict_parameters(5, 200.0f, 10.0f, 500.0f);
  expect_close(p.tb, 113.78781, "TB");
  UnitHydrograph uh;
  kict_ordinates(p, 1.0f, uh);
  // Without the limit, samples up to 113.79 h would make 113 ordinates.
  EXPECT_EQ(uh.ordinate_count, 100);
}

TEST(KictOrdinates, SampledEveryHour) {
  // The Han example: TB = 53.5 h gives 53 ordinates at t = 1 ... 53 h.
  RegionalParameters p = kict_parameters(1, 10.0f, 2.0f, 150.0f);
  UnitHydrograph uh;
  kict_ordinates(p, 1.0f, uh);
  ASSERT_EQ(uh.ordinate_count, 53);
  // t = 1 h lies between T50 = 0.761 h and T75 = 1.283 h:
  // (0.5 + 0.25 * (1 - 0.7607226) / (1.2832521 - 0.7607226)) * Qp10 / 10.
  expect_close(uh.ordinates[0], (0.5 + 0.25 * (1 - 0.76072261) / (1.2832521 - 0.76072261)) * 7.2938965, "ordinate 1");
  // t = 53 h on the last segment from T25 + W25 + 2 Tp = 11.698 h to TB.
  const double start = 0.61793231 + 7.7146533 + 2 * 1.6831312;
  // The segment starts at 0.0375 of the peak and falls to zero at TB, which gives about 0.00328
  // here. At that size the fixed 1e-6 in expect_close is nearly the whole margin.
  expect_close(uh.ordinates[52], 0.0375 * 7.2938965 * (53.500804 - 53.0) / (53.500804 - start), "ordinate 53");
}

TEST(KictSection, TitleAndParameterBlock) {
  PointValues v;
  v.point.basin_area = 150.0f;
  v.point.channel_length = 10.0f;
  v.rain.unit_time = 1.0f;
  v.rain.curve_number = 65.5f;
  KictResult r;
  RegionalParameters& p = r.parameters;
  p.qp10 = 72.94f;  // QP = 7.294 -> 7.29
  p.tp = 1.68f;
  p.tb = 53.5f;
  p.t25 = 0.62f;
  p.t50 = 0.76f;
  p.t75 = 1.28f;
  p.w25 = 7.71f;
  p.w50 = 5.46f;
  p.w75 = 3.87f;
  // TT is tb, QP is a tenth of qp10, and values below 1 print without the leading zero (0.62 as
  // .62). CHANNEL LENGTH is the point's own 10.00 km, not the X of the method.
  const std::vector<std::string> expected =
      joined(section_title("K.I.C.T UNIT-HYDROGRAPH METHOD", "SITE-1"),
             {"", "      AREA OF BASIN   =  150.00 (Km2)" + blanks(6) + "CHANNEL LENGTH  =   10.00 (Km )",
              "      UNIT TIME       =    1.00 (HOUR)" + blanks(12) + "CURVE NUMBER (CN)  =   65.50",
              "      QP  =    7.29     TP  =    1.68     TT  =   53.50",
              "      T25 =     .62     T50 =     .76     T75 =    1.28",
              "      W25 =    7.71     W50 =    5.46     W75 =    3.87"});
  EXPECT_EQ(written([&](Sink& out) { write_kict_section(out, KictRecord{}, r, v.view()); }), expected);
}

}  // namespace
}  // namespace ruven
