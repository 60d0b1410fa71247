// The R.R.L method: the time-area diagram as unit hydrograph, its peak, the
// method name with the coefficient or curve number, the refusals and the
// parameter block.
#include "methods/rrl.h"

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

TEST(RrlCoefficient, AboveOneIsAPercentage) {
  EXPECT_FLOAT_EQ(rrl_coefficient(70.0f), 0.7f);
  EXPECT_EQ(rrl_coefficient(0.7f), 0.7f);
  EXPECT_EQ(rrl_coefficient(1.0f), 1.0f) << "1 itself is not a percentage";
  EXPECT_EQ(rrl_coefficient(0.1f), 0.1f);
}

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
  for (const Case& c : cases) {
    RrlName n = rrl_method_name(rrl_coefficient(c.coeff_as_read), c.curve_number);
    EXPECT_TRUE(n.fits) << c.why;
    EXPECT_EQ(n.text.view(), c.name) << c.why;
  }
}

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
  EXPECT_FALSE(huge.fits);
  EXPECT_EQ(huge.number, 0);
  EXPECT_EQ(huge.rounded, 3.0e9f);
}

TEST(RrlOrdinates, BandsAndClosingZero) {
  CalcPoint p;
  p.time_area_count = 4;
  p.time_area = {3.6f, 7.2f, 7.2f, 1.8f};
  UnitHydrograph uh;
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

TEST(RrlOrdinates, EmptyBandsGiveZeroPeak) {
  CalcPoint p;
  p.time_area_count = 2;
  UnitHydrograph uh;
  EXPECT_EQ(rrl_ordinates(p, 1.0f, uh), 0.0f);
  EXPECT_EQ(uh.ordinate_count, 3);
}

TEST(RrlMethod, HundredBandsAreRefused) {
  MethodContext m;
  m.ctx.point.time_area_count = 100;
  m.ctx.rain.unit_time = 1.0f;
  m.deck("3 1 0.5\nNEXT\n");
  std::int32_t formula = 1;
  EXPECT_TRUE(testing::stops_writing(m.ctx.report, m.ctx.console, [&] { rrl_method(m.ctx, formula); }));
  const std::string message =
      "INPUT ERROR : POINT SITE-1 : R.R.L METHOD TAKES AT MOST 99 TIME-AREA BANDS, BUT THE POINT HAS 100 !";
  EXPECT_EQ(m.report(), crlf({"", "   " + message}));
  EXPECT_NE(m.shown.find("  " + message), std::string::npos) << m.shown;
  EXPECT_EQ(m.next_deck_line(), "NEXT") << "the record was read";
}

TEST(RrlMethod, NameThatDoesNotFitIsRefused) {
  struct Case {
    const char* record;
    const char* message;
  };
  const Case cases[] = {
      {"3 1 1000\n",
       "INPUT ERROR : POINT SITE-1 : R.R.L RUNOFF COEFFICIENT OF 1000 PERCENT DOES NOT FIT THE METHOD NAME, "
       "EXPECTED AT MOST 999 !"},
      {"3 1 0\n",
       "INPUT ERROR : POINT SITE-1 : R.R.L CURVE NUMBER -120 DOES NOT FIT THE METHOD NAME, EXPECTED -99 TO 999 !"},
      // Beyond the 32-bit integers the coefficient is named by its own digits:
      // 1e30 / 100 * 100 + 0.5 in single precision.
      {"3 1 1e30\n",
       "INPUT ERROR : POINT SITE-1 : R.R.L RUNOFF COEFFICIENT OF 1000000090605329945791012274176 PERCENT DOES NOT "
       "FIT THE METHOD NAME, EXPECTED AT MOST 999 !"},
      {"3 1 3e9\n",
       "INPUT ERROR : POINT SITE-1 : R.R.L RUNOFF COEFFICIENT OF 3000000000 PERCENT DOES NOT FIT THE METHOD NAME, "
       "EXPECTED AT MOST 999 !"},
  };
  for (const Case& c : cases) {
    MethodContext m;
    m.ctx.point.time_area_count = 2;
    m.ctx.rain.unit_time = 1.0f;
    m.ctx.rain.curve_number = -120.5f;
    m.deck(c.record);
    std::int32_t formula = 1;
    EXPECT_TRUE(testing::stops_writing(m.ctx.report, m.ctx.console, [&] { rrl_method(m.ctx, formula); }));
    EXPECT_EQ(m.report(), crlf({"", std::string("   ") + c.message}));
  }
}

TEST(RrlSection, WithRunoffCoefficient) {
  MethodContext m;
  m.ctx.point.basin_area = 12.5f;
  m.ctx.point.channel_length = 6.25f;
  m.ctx.point.travel_time = 3.0f;
  m.ctx.rain.unit_time = 1.0f;
  write_rrl_section(m.ctx, 5.0f, 0.7f, 1);
  std::vector<std::string> expected =
      joined(section_title("R.R.L METHOD", "SITE-1"),
             {"", "      AREA OF BASIN   =   12.50 (Km2) " + blanks(5) + "CHANNEL LENGTH  =    6.25 (Km ) ",
              "      UNIT HYDRO-QP   =    5.00 (CMS) " + blanks(5) + "UNIT TIME       =    1.00 (HOUR)",
              "      COEF. OF RUNOFF =     .70       " + blanks(5) + "TRAVEL TIME     =    3.00 (HOUR)",
              blanks(36) + "Cal. by KRAVEN-1 formula"});
  std::string actual = m.report();
  EXPECT_EQ(actual, crlf(expected)) << testing::diff(crlf(expected), actual);
}

TEST(RrlSection, WithCurveNumber) {
  MethodContext m;
  m.ctx.point.basin_area = 12.5f;
  m.ctx.point.channel_length = 6.25f;
  m.ctx.point.travel_time = 3.0f;
  m.ctx.rain.unit_time = 1.0f;
  m.ctx.rain.curve_number = 80.0f;
  write_rrl_section(m.ctx, 5.0f, 0.1f, 6);
  std::vector<std::string> expected =
      joined(section_title("R.R.L METHOD", "SITE-1"),
             {"", "      AREA OF BASIN   =   12.50 (Km2) " + blanks(5) + "CHANNEL LENGTH  =    6.25 (Km ) ",
              "      UNIT HYDRO-QP   =    5.00 (CMS) " + blanks(5) + "UNIT TIME       =    1.00 (HOUR)",
              "      CURVE NUMBER    =   80.00       " + blanks(5) + "TRAVEL TIME     =    3.00 (HOUR)",
              blanks(36) + "Cal. by Given Ve formula"});
  std::string actual = m.report();
  EXPECT_EQ(actual, crlf(expected)) << testing::diff(crlf(expected), actual);
}

}  // namespace
}  // namespace ruven
