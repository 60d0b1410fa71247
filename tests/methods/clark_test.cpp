// The Clark unit hydrograph: its record, routing coefficients, the routed
// time-area diagram with its stopping rule, the unit step with factor and
// check value, and the parameter block of the report.
#include "methods/clark.h"

#include <gtest/gtest.h>

#include "unit_method_point.h"

namespace ruven {
namespace {

using testing::blanks;
using testing::crlf;
using testing::joined;
using testing::PointValues;
using testing::section_title;

CalcPoint point_with_bands(std::initializer_list<float> bands, float travel_time) {
  CalcPoint p;
  p.travel_time = travel_time;
  p.time_area_count = static_cast<std::int32_t>(bands.size());
  std::size_t k = 0;
  for (float a : bands) p.time_area[k++] = a;
  return p;
}

TEST(ClarkRouting, Coefficients) {
  struct Case {
    float ratio, travel_time, dt;
    float c0, c2;
    std::int32_t m;
    const char* why;
  };
  const Case cases[] = {
      {0.0f, 3.0f, 1.0f, 1.0f, -1.0f, 9, "R = 0: c0 = 1, c2 = -1 (pure translation)"},
      {1.5f, 2.0f, 1.0f, 1.0f / 7.0f, 1.0f - 2.0f / 7.0f, 6, "c0 = dt / (2 R TT + dt) = 1/7"},
      {0.25f, 1.0f, 1.0f, 1.0f / 1.5f, 1.0f - 2.0f / 1.5f, 3, "2 R TT < dt: c2 negative"},
      {0.0f, 0.0f, 1.0f, 1.0f, -1.0f, 0, "travel time 0: m = 0"},
      {1.0f, 2.9f, 2.0f, 2.0f / 7.8f, 1.0f - 4.0f / 7.8f, 4, "m = trunc(3 * 2.9 / 2) = trunc(4.35)"},
  };
  for (const Case& c : cases) {
    ClarkRouting r = clark_routing(c.ratio, c.travel_time, c.dt);
    EXPECT_FLOAT_EQ(r.c0, c.c0) << c.why;
    EXPECT_EQ(r.c1, r.c0) << c.why;
    EXPECT_FLOAT_EQ(r.c2, c.c2) << c.why;
    EXPECT_EQ(r.min_count, c.m) << c.why;
  }
}

TEST(ClarkOrdinates, ZeroStorageRatioIsPureTranslation) {
  // dt = 0.5 h: a / (3.6 * 0.5) = a / 1.8, exact for these bands.
  CalcPoint p = point_with_bands({3.6f, 7.2f, 1.8f}, 1.0f);  // m = trunc(3 / 0.5) = 6
  UnitHydrograph uh;
  clark_ordinates(p, 0.5f, 0.0f, uh);
  // O(k) = I(k) + I(k-1) - O(k-1) gives back the inflow: 2, 4, 1, then 0
  // up to k = m = 6; ordinate 7 is 0 < 0.005 after m and ends the loop.
  ASSERT_EQ(uh.ordinate_count, 6);
  const float expected[] = {2.0f, 4.0f, 1.0f, 0.0f, 0.0f, 0.0f};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(uh.ordinates[k], expected[k]) << "ordinate " << k + 1;
}

TEST(ClarkOrdinates, TravelTimeZeroGivesNoOrdinate) {
  CalcPoint p = point_with_bands({}, 0.0f);
  UnitHydrograph uh;
  uh.ordinates.fill(9.0f);
  uh.ordinate_count = 42;
  clark_ordinates(p, 1.0f, 0.5f, uh);
  EXPECT_EQ(uh.ordinate_count, 0) << "the first ordinate (0) stops the loop";
  EXPECT_EQ(uh.ordinates[0], 0.0f) << "the stopping ordinate is stored though not counted";
  EXPECT_EQ(uh.ordinates[1], 9.0f) << "slots after it are left alone";
}

TEST(ClarkOrdinates, StopsAtTheFirstSmallOrdinateAfterM) {
  // R = 0 again, so the ordinates are the inflows a / 3.6: 1, 0.001, 1.
  // m = trunc(3 * 0.5 / 1) = 1: ordinate 2 (0.001) is after m and ends the
  // hydrograph although ordinate 3 would be large again.
  CalcPoint p = point_with_bands({3.6f, 0.0036f, 3.6f}, 0.5f);
  UnitHydrograph uh;
  clark_ordinates(p, 1.0f, 0.0f, uh);
  EXPECT_EQ(uh.ordinate_count, 1);
  EXPECT_NEAR(uh.ordinates[1], 0.001f, 1e-7f) << "stored, not counted";

  // With a longer travel time the same small ordinate lies within m.
  p.travel_time = 1.0f;  // m = 3
  clark_ordinates(p, 1.0f, 0.0f, uh);
  EXPECT_EQ(uh.ordinate_count, 3);
}

TEST(ClarkOrdinates, SlowReservoirIsCutAtOneHundred) {
  // K = 100 * 2 h = 200 h: the recession stays above 0.005 m3/s for all
  // 100 unit times.
  CalcPoint p = point_with_bands({100.0f, 100.0f}, 2.0f);
  UnitHydrograph uh;
  ClarkRouting r = clark_ordinates(p, 1.0f, 100.0f, uh);
  EXPECT_EQ(uh.ordinate_count, 100);
  EXPECT_FLOAT_EQ(uh.ordinates[0], r.c0 * (100.0f / 3.6f)) << "O(1) = c0 I(1)";
  EXPECT_GE(uh.ordinates[99], 0.005f);
  EXPECT_LT(uh.ordinates[99], uh.ordinates[2]) << "receding";
}

TEST(ClarkOrdinates, NegativeC2Alternates) {
  // R = 0.25, TT = 1, dt = 1: c0 = 2/3, c2 = -1/3; one band of 3.6 km2 gives
  // the inflow 1: O(1) = 2/3, O(2) = 2/3 - 2/9 = 4/9, then O(k) = -O(k-1)/3:
  // -4/27 (kept, k <= m = 3), 4/81 (kept, >= 0.005), -4/243 (ends it).
  CalcPoint p = point_with_bands({3.6f}, 1.0f);
  UnitHydrograph uh;
  clark_ordinates(p, 1.0f, 0.25f, uh);
  EXPECT_EQ(uh.ordinate_count, 4);
  const float expected[] = {2.0f / 3.0f, 4.0f / 9.0f, -4.0f / 27.0f, 4.0f / 81.0f, -4.0f / 243.0f};
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(uh.ordinates[k], expected[k], 1e-6f) << "ordinate " << k + 1;
}

TEST(ClarkRecord, FourItemsOverTwoLines) {
  LineSource deck("T.DAT", "2 5\n0.25 1.5\nNEXT\n");
  ClarkRecord rec = read_clark_record(deck);
  EXPECT_EQ(rec.line_code, 2);
  EXPECT_EQ(rec.colour, 5);
  EXPECT_EQ(rec.storage_ratio, 0.25f);
  EXPECT_EQ(rec.ordinate_factor, 1.5f);
  EXPECT_EQ(testing::next_line(deck), "NEXT");
}

TEST(ClarkCompute, UnitStepAfterTheFactor) {
  // The alternating case above (2/3, 4/9, -4/27, 4/81, then -4/243 stored
  // but not counted) with the factor 3: 2, 4/3, -4/9, 4/27; S = 3 * 3.6 *
  // (54 + 36 - 12 + 4) / 81 = 10.8 * 82 / 81.
  PointValues v;
  v.point = point_with_bands({3.6f}, 1.0f);
  v.rain.unit_time = 1.0f;
  v.previous = testing::left_over(50, 9.0f);
  const ClarkRecord rec{2, 5, 0.25f, 3.0f};
  ClarkResult r = compute_clark(rec, v.method_point());
  EXPECT_FLOAT_EQ(r.routing.c0, 2.0f / 3.0f);
  ASSERT_EQ(r.step.unit.ordinate_count, 4);
  const float expected[] = {2.0f, 4.0f / 3.0f, -4.0f / 9.0f, 4.0f / 27.0f};
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(r.step.unit.ordinates[k], expected[k], 1e-6f) << "ordinate " << k + 1;
  EXPECT_NEAR(r.step.unit.ordinates[4], -4.0f / 243.0f, 1e-7f) << "the stopping ordinate, not scaled";
  EXPECT_EQ(r.step.unit.ordinates[5], 9.0f) << "later slots keep the previous values";
  ASSERT_TRUE(r.step.check.has_value());
  EXPECT_NEAR(*r.step.check, 10.8f * 82.0f / 81.0f, 1e-5f);
  EXPECT_EQ(r.step.name.view(), "CLARK      ");
  EXPECT_EQ(r.step.line_code, 2);
  EXPECT_EQ(r.step.colour, 5);
  EXPECT_EQ(r.step.storage_constant, 1.0f) << "K defaults to the travel time";
}

TEST(ClarkSection, TitleAndParameterBlock) {
  PointValues v;
  v.point.basin_area = 12.5f;
  v.point.channel_length = 6.25f;
  v.point.travel_time = 1.0f;
  v.point.travel_formula = 4;
  v.rain.curve_number = 75.0f;
  v.rain.unit_time = 1.0f;
  const ClarkRecord rec{1, 1, 0.25f, 1.0f};
  ClarkResult r;
  r.routing = clark_routing(0.25f, 1.0f, 1.0f);  // c0 = .6667, c2 = -.3333
  std::string actual = testing::written([&](Sink& report) { write_clark_section(report, rec, r, v.method_point()); });
  std::vector<std::string> expected =
      joined(section_title("AREA-ROUTING METHOD(CLARK)", "SITE-1"),
             {"", "      AREA OF BASIN   =   12.50 (Km2)" + blanks(13) + "C0 = C1 =  .6667" + blanks(5) + "C2 = -.3333",
              "      CHANNEL LENGTH  =    6.25 (Km )" + blanks(13) + "CURVE NUMBER (CN)  =   75.00",
              "      TRAVEL TIME     =    1.00 (HOUR)" + blanks(12) + "UNIT TIME       =    1.00 (HOUR)",
              "      Cal. by KIRPICH    formula"});
  EXPECT_EQ(actual, crlf(expected)) << testing::diff(crlf(expected), actual);
}

}  // namespace
}  // namespace ruven
