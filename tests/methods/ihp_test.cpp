// The IHP unit hydrograph: the record, the regression formulas, the
// eleven-point shape and its sampling, the 2-hour guard, the refusal of a
// non-positive length or area, the unit step and the parameter block.
#include "methods/ihp.h"

#include <gtest/gtest.h>

#include "unit_method_point.h"

namespace ruven {
namespace {

using testing::blanks;
using testing::crlf;
using testing::joined;
using testing::PointValues;
using testing::section_title;

void expect_close(float actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 2e-5 * std::abs(expected) + 1e-6) << what;
}

TEST(IhpUnitTime, OnlyTwoHoursWithinATolerance) {
  struct Case {
    float dt;
    bool fits;
  };
  const Case cases[] = {{2.0f, true}, {2.005f, true}, {1.995f, true}, {2.02f, false}, {1.98f, false}, {1.0f, false}};
  for (const Case& c : cases) EXPECT_EQ(ihp_unit_time_fits(c.dt), c.fits) << c.dt;
}

TEST(IhpParameters, RegressionFormulas) {
  // X = 10 km, A = 100 km2; reference values worked out in double precision.
  RegionalParameters p = ihp_parameters(20.0f, 0.5f, 100.0f);
  EXPECT_EQ(p.x, 10.0f);
  expect_close(p.tp, 3.2752769, "Tp = 2.24 X^0.165");
  expect_close(p.qp10, 38.808538, "Qp10 = 0.669 A Tp^-0.459");
  expect_close(p.tb, 35.276133, "TB = 3.368 Tp + 24.245");
  expect_close(p.t25, 1.0483059, "T25 = 0.623 X^0.226");
  expect_close(p.t50, 1.7959144, "T50 = 1.141 X^0.197");
  expect_close(p.t75, 2.4922094, "T75 = 1.658 X^0.177");
  expect_close(p.w25, 10.093678, "W25 = 4.996 q^-0.743");
  expect_close(p.w50, 5.5928854, "W50 = 2.427 q^-0.882");
  expect_close(p.w75, 2.7248900, "W75 = 0.921 q^-1.146");
}

TEST(IhpOrdinates, SampledEveryTwoHoursUpToTheBaseTime) {
  // TB = 35.28 h: t = 2, 4, ... 34 h, 17 ordinates of the 10 mm curve / 10.
  RegionalParameters p = ihp_parameters(10.0f, 1.0f, 100.0f);
  UnitHydrograph uh;
  ihp_ordinates(p, 2.0f, uh);
  ASSERT_EQ(uh.ordinate_count, 17);
  const double expected[17] = {2.2247985, 3.5187526, 2.5608772, 1.7824291, 1.2654210, 0.8050067,
                               0.4199163, 0.2458059, 0.1429873, 0.1264341, 0.1098810, 0.0933278,
                               0.0767746, 0.0602215, 0.0436683, 0.0271152, 0.0105620};
  for (int k = 0; k < 17; ++k) expect_close(uh.ordinates[k], expected[k], "ordinate");
}

// A shape whose falling points 6 and 7 lie before the peak: T75 + W75 = 3.5
// and T50 + W50 = 3 against Tp = 4.
RegionalParameters narrow_peak() {
  RegionalParameters p;
  p.tp = 4.0f;
  p.qp10 = 10.0f;
  p.tb = 14.0f;
  p.t25 = 1.0f;
  p.t50 = 2.0f;
  p.t75 = 3.0f;
  p.w25 = 4.0f;  // T25 + W25 = 5, then 9 and 13
  p.w50 = 1.0f;
  p.w75 = 0.5f;
  return p;
}

TEST(IhpOrdinates, FallingPointsBeforeThePeak) {
  Shape s = eleven_point_shape(narrow_peak());
  const float times[] = {0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 3.5f, 3.0f, 5.0f, 9.0f, 13.0f, 14.0f};
  for (int j = 0; j < 11; ++j) EXPECT_EQ(s.time[j], times[j]) << "point " << j + 1;

  // t = 4.5 h lies on no segment before the one from point 7 (3 h) to
  // point 8 (5 h): the segments 5-6 and 6-7 run backwards and are skipped.
  UnitHydrograph uh;
  ihp_ordinates(narrow_peak(), 0.5f, uh);
  ASSERT_EQ(uh.ordinate_count, 27) << "t = 0.5 ... 13.5 h";
  EXPECT_FLOAT_EQ(uh.ordinates[7], 1.0f) << "t = 4 h: the peak, Qp10 / 10";
  // 5 + (2.5 - 5) * (4.5 - 3) / (5 - 3) = 3.125 m3/s for 10 mm.
  EXPECT_FLOAT_EQ(uh.ordinates[8], 0.3125f) << "t = 4.5 h";
  EXPECT_FLOAT_EQ(uh.ordinates[9], 0.25f) << "t = 5 h: point 8";
  // 2.5 + (0.875 - 2.5) * 1 / 4 = 2.09375
  EXPECT_FLOAT_EQ(uh.ordinates[11], 0.209375f) << "t = 6 h";
}

TEST(IhpOrdinates, BothSamplingRulesAgreeForPositiveTimes) {
  // The first segment ending at or after t always starts before t, so the
  // two rules pick the same segment.
  Shape s = eleven_point_shape(narrow_peak());
  UnitHydrograph a;
  UnitHydrograph b;
  sample_shape(s, 0.25f, SegmentRule::StartAtOrBefore, a);
  sample_shape(s, 0.25f, SegmentRule::EndAtOrAfter, b);
  ASSERT_EQ(a.ordinate_count, b.ordinate_count);
  for (int k = 0; k < a.ordinate_count; ++k) EXPECT_EQ(a.ordinates[k], b.ordinates[k]) << k + 1;
}

TEST(IhpOrdinates, BaseTimeBelowTheUnitTimeGivesNoOrdinate) {
  RegionalParameters p = narrow_peak();
  p.tb = 1.5f;
  UnitHydrograph uh;
  uh.ordinate_count = 7;
  ihp_ordinates(p, 2.0f, uh);
  EXPECT_EQ(uh.ordinate_count, 0);
}

TEST(IhpOrdinates, LongBaseTimeIsCutAtOneHundred) {
  RegionalParameters p = narrow_peak();
  p.tb = 500.0f;
  UnitHydrograph uh;
  ihp_ordinates(p, 2.0f, uh);
  EXPECT_EQ(uh.ordinate_count, 100);
  // t = 200 h on the last segment from 13 h (0.375) to 500 h (0).
  EXPECT_NEAR(uh.ordinates[99], 0.0375f * (500.0f - 200.0f) / 487.0f, 1e-6f);
}

TEST(IhpRecord, FourItems) {
  LineSource deck("T.DAT", "1 2 0.8 1.5\nNEXT\n");
  IhpRecord rec = read_ihp_record(deck);
  EXPECT_EQ(rec.line_code, 1);
  EXPECT_EQ(rec.colour, 2);
  EXPECT_EQ(rec.length_factor, 0.8f);
  EXPECT_EQ(rec.ordinate_factor, 1.5f);
  EXPECT_EQ(testing::next_line(deck), "NEXT");
}

TEST(IhpCompute, OtherUnitTimeComputesNothing) {
  // Not even the refusal of a non-positive area: the block only consumes its
  // record.
  for (float dt : {1.0f, 2.02f}) {
    PointValues v;
    v.rain.unit_time = dt;
    v.point.channel_length = 10.0f;
    v.point.basin_area = 0.0f;
    IhpResult r;
    testing::StopWriting stop = testing::stop_of([&] {
      r = compute_ihp(IhpRecord{1, 2, 1.0f, 1.0f}, v.method_point());
    });
    EXPECT_FALSE(stop.stopped) << dt;
    EXPECT_FALSE(r.unit_time_fits) << dt;
  }
}

TEST(IhpCompute, UnitStepAfterTheFactor) {
  // The 17 ordinates of X = 10 km, A = 100 km2 above, halved by the factor.
  PointValues v;
  v.rain.unit_time = 2.0f;
  v.point.channel_length = 20.0f;
  v.point.basin_area = 100.0f;
  v.previous = testing::left_over(30, 9.0f);
  IhpResult r = compute_ihp(IhpRecord{3, 4, 0.5f, 0.5f}, v.method_point());
  ASSERT_TRUE(r.unit_time_fits);
  EXPECT_EQ(r.parameters.x, 10.0f);
  ASSERT_EQ(r.step.unit.ordinate_count, 17);
  expect_close(r.step.unit.ordinates[0], 2.2247985 / 2, "ordinate 1");
  expect_close(r.step.unit.ordinates[16], 0.0105620 / 2, "ordinate 17");
  EXPECT_EQ(r.step.unit.ordinates[17], 9.0f) << "slots beyond the count keep the previous values";
  // S = 2 h * 3.6 * (sum of the 17 ordinates 13.5139791) / 2.
  ASSERT_TRUE(r.step.check.has_value());
  expect_close(*r.step.check, 2.0 * 3.6 * 13.5139791 / 2, "check value");
  EXPECT_EQ(r.step.name.view(), "IHP        ");
  EXPECT_EQ(r.step.line_code, 3);
  EXPECT_EQ(r.step.colour, 4);
  EXPECT_EQ(r.step.storage_constant, r.parameters.tp) << "K defaults to the time to peak";
}

TEST(IhpCompute, NonPositiveLengthOrAreaIsRefused) {
  struct Case {
    float length, factor, area;
    const char* numbers;
  };
  const Case cases[] = {{21.6f, -1.0f, 36.0f, "X = -21.60 KM AND AREA = 36.00 KM2"},
                        {21.6f, 0.0f, 36.0f, "X = 0.00 KM AND AREA = 36.00 KM2"},
                        {21.6f, 1.0f, 0.0f, "X = 21.60 KM AND AREA = 0.00 KM2"}};
  for (const Case& c : cases) {
    PointValues v;
    v.rain.unit_time = 2.0f;
    v.point.channel_length = c.length;
    v.point.basin_area = c.area;
    testing::StopWriting stop = testing::stop_of([&] {
      compute_ihp(IhpRecord{1, 2, c.factor, 1.0f}, v.method_point());
    });
    EXPECT_TRUE(stop.stopped) << c.numbers;
    const std::string message =
        std::string("INPUT ERROR : POINT SITE-1 : IHP METHOD NEEDS A POSITIVE BASIN LENGTH X AND AREA, BUT ") +
        c.numbers + " !";
    EXPECT_EQ(stop.report, crlf({"", "   " + message}));
    EXPECT_EQ(stop.console, crlf({"", "   " + message})) << "the same message, report first, then console";
  }
}

TEST(IhpSection, TitleAndParameterBlock) {
  PointValues v;
  v.point.basin_area = 100.0f;
  v.point.channel_length = 10.0f;
  v.rain.unit_time = 2.0f;
  v.rain.curve_number = 80.0f;
  IhpResult r;
  r.unit_time_fits = true;
  RegionalParameters& p = r.parameters;
  p.qp10 = 123.4f;  // QP printed for 1 mm: 12.34
  p.tp = 3.5f;
  p.tb = 36.03f;
  p.t25 = 1.25f;
  p.t50 = 1.75f;
  p.t75 = 2.5f;
  p.w25 = 10.5f;
  p.w50 = 6.25f;
  p.w75 = 3.75f;
  std::string actual =
      testing::written([&](Sink& report) { write_ihp_section(report, IhpRecord{}, r, v.method_point()); });
  std::vector<std::string> expected =
      joined(section_title("IHP(WI) UNIT-HYDROGRAPH METHOD", "SITE-1"),
             {"", "      AREA OF BASIN   =  100.00 (Km2)" + blanks(13) + "CHANNEL LENGTH  =   10.00 (Km )",
              "      UNIT TIME       =    2.00 (HOUR)" + blanks(12) + "CURVE NUMBER (CN)  =   80.00",
              "      QP  =   12.34     TP  =    3.50     TT  =   36.03",
              "      T25 =    1.25     T50 =    1.75     T75 =    2.50",
              "      W25 =   10.50     W50 =    6.25     W75 =    3.75"});
  EXPECT_EQ(actual, crlf(expected)) << testing::diff(crlf(expected), actual);
}

}  // namespace
}  // namespace ruven
