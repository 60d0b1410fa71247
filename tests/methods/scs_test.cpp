// The SCS unit hydrograph: its record, scaling of the dimensionless curve,
// the reading at t = (k - 1) dt, the 100-ordinate cap, the unit step with
// factor and check value, and the parameter block.
#include "methods/scs.h"

#include <gtest/gtest.h>

#include "unit_method_point.h"

namespace ruven {
namespace {

using testing::blanks;
using testing::crlf;
using testing::joined;
using testing::PointValues;
using testing::section_title;

TEST(ScsScale, TimeToPeakAndPeak) {
  ScsScale s = scs_scale(20.0f, 1.5f, 1.0f);
  EXPECT_EQ(s.tp, 2.0f) << "Tp = 0.5 dt + TT";
  EXPECT_FLOAT_EQ(s.qp, 2.084f) << "Qp = 0.2084 A / Tp";
}

TEST(ScsOrdinates, TimeToPeakOfTwoUnitTimes) {
  // Tp = 2 dt: n = trunc(5 Tp / dt) = 10 ordinates at t/Tp = 0, 0.5, ... 4.5,
  // read off the table (0.5 -> .47, 1.5 -> .68, 2.5 between 2.4 (.147) and
  // 2.6 (.107), 3.5 between 3.4 (.029) and 3.6 (.021)).
  UnitHydrograph uh;
  ScsScale s = scs_ordinates(20.0f, 1.5f, 1.0f, uh);
  ASSERT_EQ(uh.ordinate_count, 10);
  const float ratio[] = {0.0f, 0.47f, 1.0f, 0.68f, 0.28f, 0.127f, 0.055f, 0.025f, 0.011f, 0.005f};
  for (int k = 0; k < 10; ++k) {
    EXPECT_NEAR(uh.ordinates[k], ratio[k] * s.qp, 2e-6f) << "ordinate " << k + 1;
  }
  EXPECT_EQ(uh.ordinates[0], 0.0f) << "ordinate 1 belongs to t = 0";
  EXPECT_FLOAT_EQ(uh.ordinates[2], s.qp) << "ordinate 3 is the peak";
  EXPECT_FLOAT_EQ(uh.ordinates[9], 0.005f * s.qp) << "ordinate 10 is the 4.5 Tp point";
}

TEST(ScsOrdinates, PeakBetweenUnitTimesIsNotReached) {
  // Tp = 1.7 h: no ordinate falls on t = Tp, the largest is interpolated.
  UnitHydrograph uh;
  ScsScale s = scs_ordinates(20.0f, 1.2f, 1.0f, uh);
  EXPECT_EQ(uh.ordinate_count, 8) << "trunc(8.5)";
  float largest = 0.0f;
  for (int k = 0; k < uh.ordinate_count; ++k) largest = std::max(largest, uh.ordinates[k]);
  EXPECT_LT(largest, s.qp);
  EXPECT_GT(largest, 0.9f * s.qp);
}

TEST(ScsOrdinates, CountIsCappedAtOneHundred) {
  struct Case {
    float travel_time, dt;
    int n;
    const char* why;
  };
  const Case cases[] = {
      {30.0f, 1.0f, 100, "5 Tp / dt = 152.5: the tail is cut"},
      {19.5f, 1.0f, 100, "5 Tp / dt = 100 exactly"},
      {19.6f, 1.0f, 100, "5 Tp / dt = 100.5"},
      {19.4f, 1.0f, 99, "5 Tp / dt = 99.5"},
  };
  for (const Case& c : cases) {
    UnitHydrograph uh;
    scs_ordinates(50.0f, c.travel_time, c.dt, uh);
    EXPECT_EQ(uh.ordinate_count, c.n) << c.why;
  }
}

TEST(ScsOrdinates, LongCurveStaysOnTheTable) {
  // Every ordinate of a cut curve lies between 0 and Qp.
  UnitHydrograph uh;
  ScsScale s = scs_ordinates(50.0f, 29.5f, 1.0f, uh);  // Tp = 30 h
  EXPECT_EQ(uh.ordinate_count, 100);
  for (int k = 0; k < uh.ordinate_count; ++k) {
    EXPECT_GE(uh.ordinates[k], 0.0f) << k + 1;
    EXPECT_LE(uh.ordinates[k], s.qp) << k + 1;
  }
  // t = 30 h is Tp itself: ordinate 31.
  EXPECT_FLOAT_EQ(uh.ordinates[30], s.qp);
}

TEST(ScsRecord, LineTypeColourAndFactorOnOneStatement) {
  LineSource deck("T.DAT", "3 4\n2.5\nNEXT\n");
  ScsRecord rec = read_scs_record(deck);
  EXPECT_EQ(rec.line_code, 3);
  EXPECT_EQ(rec.colour, 4);
  EXPECT_EQ(rec.ordinate_factor, 2.5f);
  EXPECT_EQ(testing::next_line(deck), "NEXT");
}

TEST(ScsCompute, UnitStepAfterTheFactor) {
  // Tp = 2 h, Qp = 0.2084 * 20 / 2 = 2.084 m3/s; the ten ordinates are the
  // table ratios 0, .47, 1, .68, .28, .127, .055, .025, .011, .005 of Qp
  // (sum 2.653), doubled by the factor: S = 2 * 2.653 * 2.084 * 1 h * 3.6.
  PointValues v;
  v.point.basin_area = 20.0f;
  v.point.travel_time = 1.5f;
  v.rain.unit_time = 1.0f;
  v.previous = testing::left_over(40, 9.0f);
  ScsRecord rec{3, 4, 2.0f};
  ScsResult r = compute_scs(rec, v.method_point());
  EXPECT_EQ(r.scale.tp, 2.0f);
  ASSERT_EQ(r.step.unit.ordinate_count, 10);
  EXPECT_FLOAT_EQ(r.step.unit.ordinates[2], 2.0f * 2.084f) << "the peak, doubled";
  EXPECT_FLOAT_EQ(r.step.unit.ordinates[9], 2.0f * 0.005f * 2.084f);
  EXPECT_EQ(r.step.unit.ordinates[10], 9.0f) << "slots beyond the count keep the previous values, unscaled";
  ASSERT_TRUE(r.step.check.has_value());
  EXPECT_NEAR(*r.step.check, 2.0f * 2.653f * 2.084f * 3.6f, 1e-4f);
  EXPECT_EQ(r.step.name.view(), "SCS-UNIT   ");
  EXPECT_EQ(r.step.line_code, 3);
  EXPECT_EQ(r.step.colour, 4);
  EXPECT_EQ(r.step.storage_constant, 1.5f) << "K defaults to the travel time";
  EXPECT_EQ(r.step.runoff_coeff, 0.0f);
  EXPECT_EQ(v.previous.ordinates[2], 9.0f) << "the previous unit hydrograph is left as it was";
}

TEST(ScsSection, TitleAndParameterBlock) {
  PointValues v;
  v.point.basin_area = 20.0f;
  v.point.channel_length = 8.0f;
  v.point.travel_time = 1.5f;
  v.point.travel_formula = 6;
  v.rain.curve_number = 75.0f;
  v.rain.unit_time = 1.0f;
  const ScsRecord rec{1, 1, 1.0f};
  const ScsResult r = compute_scs(rec, v.method_point());
  std::string actual = testing::written([&](Sink& report) { write_scs_section(report, rec, r, v.method_point()); });
  std::vector<std::string> expected =
      joined(section_title("SCS-UNIT METHOD", "SITE-1"),
             {"", "      AREA OF BASIN    =   20.00 (Km2) " + blanks(13) + "CHANNEL LENGTH   =    8.00 (Km )",
              "      CURVE NUMBER(CN) =   75.00       " + blanks(13) + "TRAVEL TIME      =    1.50 (HOUR)",
              "      UNIT TIME        =    1.00 (HOUR)" + blanks(13) + "Cal. by Given Vel. formula"});
  EXPECT_EQ(actual, crlf(expected)) << testing::diff(crlf(expected), actual);
}

}  // namespace
}  // namespace ruven
