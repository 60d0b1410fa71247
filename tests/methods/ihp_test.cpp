// The IHP unit hydrograph: the regression formulas, the eleven-point shape
// and its sampling, the 2-hour guard and the parameter block.
#include "methods/ihp.h"

#include <gtest/gtest.h>

#include "core/stop.h"
#include "driver/method_steps.h"
#include "unit_method_context.h"

namespace ruven {
namespace {

using testing::blanks;
using testing::crlf;
using testing::joined;
using testing::MethodContext;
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

TEST(IhpMethod, OtherUnitTimeOnlyConsumesTheRecord) {
  for (float dt : {1.0f, 2.02f}) {
    MethodContext m;
    m.ctx.rain.unit_time = dt;
    m.ctx.point.channel_length = 10.0f;
    m.ctx.point.basin_area = 100.0f;
    m.ctx.unit.ordinate_count = 3;
    m.ctx.unit.ordinates[0] = 7.0f;
    m.deck("1 2 1.0 1.0\nNEXT\n");
    ihp_unit_hydrograph(m.ctx);
    EXPECT_EQ(m.report(), "") << dt;
    EXPECT_EQ(m.shown, "") << dt;
    EXPECT_EQ(m.ctx.unit.ordinate_count, 3) << "the previous unit hydrograph stays";
    EXPECT_EQ(m.ctx.unit.ordinates[0], 7.0f);
    EXPECT_EQ(m.next_deck_line(), "NEXT");
  }
}

TEST(IhpMethod, NonPositiveLengthOrAreaIsRefused) {
  struct Case {
    float length, factor, area;
    const char* numbers;
  };
  const Case cases[] = {{21.6f, -1.0f, 36.0f, "X = -21.60 KM AND AREA = 36.00 KM2"},
                        {21.6f, 0.0f, 36.0f, "X = 0.00 KM AND AREA = 36.00 KM2"},
                        {21.6f, 1.0f, 0.0f, "X = 21.60 KM AND AREA = 0.00 KM2"}};
  for (const Case& c : cases) {
    MethodContext m;
    m.ctx.rain.unit_time = 2.0f;
    m.ctx.point.channel_length = c.length;
    m.ctx.point.basin_area = c.area;
    m.deck("1 2 " + std::to_string(c.factor) + " 1.0\n");
    EXPECT_TRUE(testing::stops_writing(m.ctx.report, m.ctx.console, [&] { ihp_unit_hydrograph(m.ctx); })) << c.numbers;
    const std::string message =
        std::string("INPUT ERROR : POINT SITE-1 : IHP METHOD NEEDS A POSITIVE BASIN LENGTH X AND AREA, BUT ") +
        c.numbers + " !";
    EXPECT_EQ(m.report(), crlf({"", "   " + message}));
    EXPECT_NE(m.shown.find("  " + message), std::string::npos) << m.shown;
  }
}

TEST(IhpSection, TitleAndParameterBlock) {
  MethodContext m;
  m.ctx.point.basin_area = 100.0f;
  m.ctx.point.channel_length = 10.0f;
  m.ctx.rain.unit_time = 2.0f;
  m.ctx.rain.curve_number = 80.0f;
  RegionalParameters p;
  p.qp10 = 123.4f;  // QP printed for 1 mm: 12.34
  p.tp = 3.5f;
  p.tb = 36.03f;
  p.t25 = 1.25f;
  p.t50 = 1.75f;
  p.t75 = 2.5f;
  p.w25 = 10.5f;
  p.w50 = 6.25f;
  p.w75 = 3.75f;
  write_ihp_section(m.ctx, p);
  std::vector<std::string> expected =
      joined(section_title("IHP(WI) UNIT-HYDROGRAPH METHOD", "SITE-1"),
             {"", "      AREA OF BASIN   =  100.00 (Km2)" + blanks(13) + "CHANNEL LENGTH  =   10.00 (Km )",
              "      UNIT TIME       =    2.00 (HOUR)" + blanks(12) + "CURVE NUMBER (CN)  =   80.00",
              "      QP  =   12.34     TP  =    3.50     TT  =   36.03",
              "      T25 =    1.25     T50 =    1.75     T75 =    2.50",
              "      W25 =   10.50     W50 =    6.25     W75 =    3.75"});
  std::string actual = m.report();
  EXPECT_EQ(actual, crlf(expected)) << testing::diff(crlf(expected), actual);
}

}  // namespace
}  // namespace ruven
