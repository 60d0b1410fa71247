// The R.R.L method: the time-area diagram as unit hydrograph, its peak, the
// method name with the coefficient or curve number, the refusals and the
// parameter block.
#include "methods/rrl.h"

#include <gtest/gtest.h>

#include "method_harness.h"

namespace ruven {
namespace {

using method_testing::blanks;
using method_testing::deck_of;
using method_testing::joined;
using method_testing::lines;
using method_testing::PointValues;
using method_testing::section_title;
using method_testing::stop_of;
using method_testing::written;

// The reader takes exactly one deck line, so the next take must give NEXT. The coefficient stays
// 70 in the record; it becomes 0.70 only when compute_rrl passes it through rrl_coefficient.
TEST(RrlRead, RecordOfThreeValues) {
  LineSource deck = deck_of("3 1 70\nNEXT\n");
  const RrlRecord r = read_rrl_record(deck);
  EXPECT_EQ(r.line_code, 3);
  EXPECT_EQ(r.colour, 1);
  EXPECT_EQ(r.runoff_coeff, 70.0f) << "kept as read";
  EXPECT_EQ(deck.take_line().value_or("<end>"), "NEXT");
}

// The limit is strictly above 1, so 1 means the whole rainfall while 1.5 would be 1.5 per cent, or
// 0.015, which already falls in the curve-number range.
TEST(RrlCoefficient, AboveOneIsAPercentage) {
  EXPECT_FLOAT_EQ(rrl_coefficient(70.0f), 0.7f);
  EXPECT_EQ(rrl_coefficient(0.7f), 0.7f);
  EXPECT_EQ(rrl_coefficient(1.0f), 1.0f) << "1 itself is not a percentage";
  EXPECT_EQ(rrl_coefficient(0.1f), 0.1f);
}

// The name has 11 characters in both modes: a prefix of eight, then the number left-justified in
// three. Shorter numbers are padded with blanks.
TEST(RrlName, CoefficientOrCurveNumber) {
  struct Case {
    float coeff_as_read, curve_number;
    const char* name;
    const char* why;
  };
  const Case cases[] = {
      {0.7f, 75.0f, "R.R.L  f70 ", "C = 0.7: 70 per cent and one blank"},
      {70.0f, 75.0f, "R.R.L  f70 ", "C = 70 is used as 0.70"},
      {1.0f, 75.0f, "R.R.L  f100", "C = 1 gives 100"},
      {0.123f, 75.0f, "R.R.L  f12 ", "12.3 per cent rounds to 12"},
      {0.125f, 75.0f, "R.R.L  f13 ", "12.5 per cent rounds half up"},
      {999.0f, 75.0f, "R.R.L  f999", "9.99: three digits still fit"},
      {0.1f, 75.0f, "R.R.L CN75 ", "C = 0.1 selects the curve-number mode"},
      {0.0f, 74.5f, "R.R.L CN75 ", "the curve number rounds half up"},
      {0.05f, 5.0f, "R.R.L CN5  ", "one digit, two blanks"},
      {0.0f, -7.0f, "R.R.L CN-6 ", "trunc(-7 + 0.5) = -6"},
  };
  // rrl_method_name takes the fraction, so the value as read is converted first: 999 becomes 9.99,
  // which gives 999 again in the name.
  for (const Case& c : cases) {
    RrlName n = rrl_method_name(rrl_coefficient(c.coeff_as_read), c.curve_number);
    EXPECT_TRUE(n.fits) << c.why;
    EXPECT_EQ(n.text.view(), c.name) << c.why;
  }
}

// Here the coefficient goes in directly as a fraction, so 10.0 means 1000 per cent. A minus sign
// takes one of the three places: -120 + 0.5 truncates to -119, four characters.
TEST(RrlName, NumbersOfMoreThanThreeCharactersDoNotFit) {
  struct Case {
    float coeff, curve_number;
    std::int32_t number;
  };
  const Case cases[] = {{10.0f, 75.0f, 1000}, {0.0f, -120.0f, -119}, {0.0f, 1000.0f, 1000}};
  for (const Case& c : cases) {
    RrlName n = rrl_method_name(c.coeff, c.curve_number);
    EXPECT_FALSE(n.fits) << c.number;
    EXPECT_EQ(n.number, c.number);
  }
  // Beyond the 32-bit integers the rounded value is not cut to one.
  RrlName huge = rrl_method_name(3.0e7f, 75.0f);
  // 3.0e7 is 3e9 per cent, above the largest 32-bit integer, 2147483647. The number is then 0 and
  // only the float holds the value, so a caller must look at fits before using number. The added
  // 0.5 is lost at this size, which lets the float be compared exactly.
  EXPECT_FALSE(huge.fits);
  EXPECT_EQ(huge.number, 0);
  EXPECT_EQ(huge.rounded, 3.0e9f);
}

// One millimetre on 1 km2 is 1000 m3, or 1 / 3.6 m3/s over an hour; dividing by the time step as
// well gives the ordinate. The count is one more than the bands, for the closing zero.
TEST(RrlOrdinates, BandsAndClosingZero) {
  CalcPoint p;
  p.time_area_count = 4;
  p.time_area = {3.6f, 7.2f, 7.2f, 1.8f};
  UnitHydrograph uh;
  // A value no band produces, so that a write past the fifth slot would show.
  uh.ordinates.fill(9.0f);
  float peak = rrl_ordinates(p, 0.5f, uh);
  ASSERT_EQ(uh.ordinate_count, 5);
  const float expected[] = {2.0f, 4.0f, 4.0f, 1.0f, 0.0f};  // a / 3.6 / 0.5
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(uh.ordinates[k], expected[k]) << k + 1;
  EXPECT_FLOAT_EQ(peak, 4.0f);
  EXPECT_EQ(uh.ordinates[5], 9.0f) << "slots after the count are left alone";
}

TEST(RrlOrdinates, SingleBand) {
  CalcPoint p;
  p.time_area_count = 1;
  p.time_area[0] = 36.0f;
  UnitHydrograph uh;
  float peak = rrl_ordinates(p, 2.0f, uh);
  ASSERT_EQ(uh.ordinate_count, 2);
  EXPECT_FLOAT_EQ(uh.ordinates[0], 5.0f) << "36 / 3.6 / 2";
  EXPECT_EQ(uh.ordinates[1], 0.0f);
  EXPECT_FLOAT_EQ(peak, 5.0f);
}

// The areas keep their initial values, which must be zero for this result. Empty bands still
// count: two of them and the closing zero make three ordinates.
TEST(RrlOrdinates, EmptyBandsGiveZeroPeak) {
  CalcPoint p;
  p.time_area_count = 2;
  UnitHydrograph uh;
  EXPECT_EQ(rrl_ordinates(p, 1.0f, uh), 0.0f);
  EXPECT_EQ(uh.ordinate_count, 3);
}

TEST(RrlCompute, UnitStepOfTheTimeAreaBands) {
  // Bands of 7.2, 14.4 and 3.6 km2 at 2 h: 1, 2 and 0.5 m3/s and the
  // closing zero; S = (1 + 2 + 0.5 + 0) * 2 * 3.6 = 25.2 km2.
  PointValues v;
  v.rain.unit_time = 2.0f;
  v.rain.curve_number = 80.0f;
  v.point.travel_time = 5.5f;
  v.point.time_area_count = 3;
  v.point.time_area = {7.2f, 14.4f, 3.6f};
  // The computation starts from the ordinates of the previous unit hydrograph, so the slot after
  // the closing zero must still hold 7.
  v.previous_unit.ordinates.fill(7.0f);
  struct Case {
    float coeff_as_read;
    float used;
    const char* name;
  };
  // Both modes must give the same ordinates, peak and check value, because the coefficient enters
  // only the name and the runoff coefficient handed on.
  for (const Case c : {Case{70.0f, 0.7f, "R.R.L  f70 "}, Case{0.05f, 0.05f, "R.R.L CN80 "}}) {
    const RrlResult r = compute_rrl(RrlRecord{3, 4, c.coeff_as_read}, v.view());
    EXPECT_FLOAT_EQ(r.coefficient, c.used) << c.name;
    EXPECT_FLOAT_EQ(r.peak, 2.0f) << c.name;
    ASSERT_EQ(r.step.unit.ordinate_count, 4) << c.name;
    const float expected[] = {1.0f, 2.0f, 0.5f, 0.0f, 7.0f};  // the fifth slot keeps its value
    for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(r.step.unit.ordinates[k], expected[k]) << c.name << " " << k + 1;
    ASSERT_TRUE(r.step.check) << c.name;
    // The check value undoes the division by 3.6 and the time step, so it returns the sum of the
    // bands: 7.2 + 14.4 + 3.6.
    EXPECT_FLOAT_EQ(*r.step.check, 25.2f) << c.name;
    EXPECT_EQ(r.step.name.view(), c.name);
    EXPECT_EQ(r.step.line_code, 3);
    EXPECT_EQ(r.step.colour, 4);
    EXPECT_EQ(r.step.storage_constant, 5.5f) << "the default Muskingum K is the travel time";
    EXPECT_EQ(r.step.runoff_coeff, r.coefficient) << c.name;
  }
}

// The refusals of the point's values, report first and then console.
TEST(RrlCompute, RefusalsGoToTheReportAndTheConsole) {
  struct Case {
    int bands;
    float coeff_as_read;
    const char* message;
  };
  // 99 bands are the limit because the closing zero takes the last of the 100 slots. The
  // coefficient 1000 is read as a percentage, becomes 10.0 and is named as 1000 per cent.
  const Case cases[] = {
      {100, 0.5f,
       "INPUT ERROR : POINT SITE-1 : R.R.L METHOD TAKES AT MOST 99 TIME-AREA BANDS, BUT THE POINT HAS 100 !"},
      {2, 1000.0f,
       "INPUT ERROR : POINT SITE-1 : R.R.L RUNOFF COEFFICIENT OF 1000 PERCENT DOES NOT FIT THE METHOD NAME, "
       "EXPECTED AT MOST 999 !"},
      {2, 0.0f,
       "INPUT ERROR : POINT SITE-1 : R.R.L CURVE NUMBER -120 DOES NOT FIT THE METHOD NAME, EXPECTED -99 TO 999 !"},
      // Beyond the 32-bit integers the coefficient is named by its own digits:
      // 1e30 / 100 * 100 + 0.5 in single precision.
      {2, 1e30f,
       "INPUT ERROR : POINT SITE-1 : R.R.L RUNOFF COEFFICIENT OF 1000000090605329945791012274176 PERCENT DOES NOT "
       "FIT THE METHOD NAME, EXPECTED AT MOST 999 !"},
      {2, 3e9f,
       "INPUT ERROR : POINT SITE-1 : R.R.L RUNOFF COEFFICIENT OF 3000000000 PERCENT DOES NOT FIT THE METHOD NAME, "
       "EXPECTED AT MOST 999 !"},
  };
  for (const Case& c : cases) {
    PointValues v;
    v.point.time_area_count = c.bands;
    v.rain.unit_time = 1.0f;
    // -120.5 + 0.5 is -120, too wide for the name. It matters only in the case with coefficient 0;
    // the others are above 0.1 and never name the curve number.
    v.rain.curve_number = -120.5f;
    const std::optional<RunStop> stop = stop_of([&] { compute_rrl(RrlRecord{3, 1, c.coeff_as_read}, v.view()); });
    ASSERT_TRUE(stop) << c.message;
    const std::vector<std::string> message = {"", std::string("   ") + c.message};
    EXPECT_EQ(lines(stop->report_records), message);
    EXPECT_EQ(lines(stop->console_records), message);
  }
}

TEST(RrlSection, WithRunoffCoefficientOrCurveNumber) {
  struct Case {
    float coefficient;
    int formula;
    const char* line;
    const char* formula_line;
  };
  // 0.1 is the upper end of the curve-number mode. Neither value has a unit, so blanks fill that
  // place and keep the right-hand column aligned.
  const Case cases[] = {
      {0.7f, 1, "      COEF. OF RUNOFF =     .70       ", "Cal. by KRAVEN-1 formula"},
      {0.1f, 6, "      CURVE NUMBER    =   80.00       ", "Cal. by Given Ve formula"},
  };
  for (const Case& c : cases) {
    PointValues v;
    v.point.basin_area = 12.5f;
    v.point.channel_length = 6.25f;
    v.point.travel_time = 3.0f;
    v.point.travel_formula = c.formula;
    v.rain.unit_time = 1.0f;
    v.rain.curve_number = 80.0f;
    // The result is filled by hand and the record left at its defaults, so the printed peak and
    // coefficient must come from the result.
    RrlResult r;
    r.peak = 5.0f;
    r.coefficient = c.coefficient;
    const std::vector<std::string> expected =
        joined(section_title("R.R.L METHOD", "SITE-1"),
               {"", "      AREA OF BASIN   =   12.50 (Km2) " + blanks(5) + "CHANNEL LENGTH  =    6.25 (Km ) ",
                "      UNIT HYDRO-QP   =    5.00 (CMS) " + blanks(5) + "UNIT TIME       =    1.00 (HOUR)",
                c.line + blanks(5) + "TRAVEL TIME     =    3.00 (HOUR)", blanks(36) + c.formula_line});
    EXPECT_EQ(written([&](Sink& out) { write_rrl_section(out, RrlRecord{}, r, v.view()); }), expected) << c.formula;
  }
}

}  // namespace
}  // namespace ruven
