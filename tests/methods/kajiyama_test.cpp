// The Kajiyama formula: the 24-hour rainfall by distribution word, the two
// area branches, the report section and the summary line of the chosen column.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/stop.h"
#include "driver/context.h"
#include "driver/method_steps.h"
#include "test_support.h"

namespace ruven {
namespace {

using testing::crlf;
using testing::euc;
using testing::TempDir;

// A point of 42.91 km2 with a main channel of 5 km and two Mononobe
// rainfalls of a 24 h storm, so that the 24-hour rainfall is the depth
// itself.
class KajiyamaContext {
 public:
  KajiyamaContext() : console_(nullptr, nullptr), ctx(console_) {
    console_.capture(&shown);
    ctx.report.open((dir_ / "T.OUT").string());
    ctx.summary.open((dir_ / "T.SUM").string());
    CalcPoint& p = ctx.point;
    p.point_name.assign("SITE-1");
    p.basin_area = 42.91f;
    p.channel_length = 5.0f;
    DesignRain& r = ctx.rain;
    r.rain_count = 2;
    r.unit_time = 1.0f;
    r.distribution = Distribution::Mono;
    r.storm_duration = 24;
    r.mononobe_exponent = 0.6f;
    r.return_period[0] = 50;
    r.return_period[1] = 100;
    r.rain_depth[0] = 190.0f;
    r.rain_depth[1] = 190.0f;
  }

  void run(const std::string& line) {
    ctx.deck = std::make_unique<LineSource>("T.DAT", line + "\nNEXT\n");
    kajiyama_formula(ctx);
  }
  std::string report() {
    ctx.report.flush();
    return testing::read_file(dir_ / "T.OUT");
  }
  std::string summary() {
    ctx.summary.flush();
    return testing::read_file(dir_ / "T.SUM");
  }
  // Report line `n` (0-based).
  std::string line(std::size_t n) {
    std::string all = report();
    std::size_t at = 0;
    for (std::size_t i = 0; i < n; ++i) at = all.find("\r\n", at) + 2;
    return all.substr(at, all.find("\r\n", at) - at);
  }

 private:
  TempDir dir_;
  Console console_;

 public:
  std::string shown;
  RunContext ctx;
};

const std::string kEquals = "     " + std::string(87, '=');
const std::string kDashes = "     " + std::string(87, '-');

// Lines of the section before the rows.
std::vector<std::string> section_head(const std::string& area, const std::string& length, bool except = false) {
  return {"",
          "",
          "",
          "   " + euc("◈") + " COMPUTATION OF FLOOD RUNOFF BY MAX. KAJIYAMA FORMULA " + euc("◈"),
          "",
          std::string("      CAL. POINT : SITE-1              ") + (except ? "   (EXCEPT UPPER-BASIN)" : ""),
          "",
          "      AREA OF BASIN   = " + area + " (Km2)          CHANNEL LENGTH  = " + length + " (Km )",
          "",
          kEquals,
          "       R.P(yr)   RAINF(mm/d)     f=0.0072    f=0.0080    f=0.0088    f=0.0096    f=0.0104",
          kDashes};
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Kajiyama, AreaOf42_91TakesTheSmallBasinBranch) {
  // Q = f (190 + 310) 42.91^(1.016 - 0.1135 log10 42.91) (42.91 / 25 + 4):
  // 467.30, 519.23, 571.15, 623.07, 674.99. A return period of 1000 years
  // does not fit I3.
  KajiyamaContext t;
  t.ctx.rain.return_period[1] = 1000;
  t.run("3");
  const std::string expected =
      crlf(section_head("  42.91", "   5.00") +
           std::vector<std::string>{
               "          50        190.00         467.30      519.23      571.15      623.07      674.99",
               "         ***        190.00         467.30      519.23      571.15      623.07      674.99",
               kEquals,
           });
  EXPECT_EQ(t.report(), expected) << testing::diff(expected, t.report());
  EXPECT_EQ(t.summary(), crlf({"     KAJIYAMA       571.15    571.15"}));
  EXPECT_EQ(t.ctx.deck->take_line().value_or(""), "NEXT");
}

TEST(Kajiyama, JustAbove42_91TakesTheLargeBasinBranchAndMeetsTheOther) {
  // 1.886 f 500 A^(0.6784 - 0.0101 log10 A) (A / 25 + 4) at A = 42.9101:
  // 467.28 ... 674.96, equal to the other branch to four figures.
  KajiyamaContext t;
  t.ctx.point.basin_area = 42.9101f;
  t.ctx.rain.rain_count = 1;
  t.run("5");
  EXPECT_EQ(t.line(12), "          50        190.00         467.28      519.20      571.12      623.04      674.96");
  EXPECT_EQ(t.summary(), crlf({"     KAJIYAMA       674.96"}));
}

TEST(Kajiyama, LargeBasin) {
  KajiyamaContext t;
  t.ctx.point.basin_area = 100.0f;
  t.ctx.rain.rain_count = 1;
  t.run("1");
  EXPECT_EQ(t.line(12), "          50        190.00        1125.47     1250.52     1375.58     1500.63     1625.68");
  EXPECT_EQ(t.summary(), crlf({"     KAJIYAMA      1125.47"}));
}

TEST(Kajiyama, DayRainfallByDistributionWord) {
  // A = 20 km2, L = 4 km (A / L2 + 4 = 5.25).
  struct Case {
    Distribution kind;
    const char* row;
    const char* why;
  };
  const Case cases[] = {
      {Distribution::Mono, "          50        339.41         330.93      367.70      404.47      441.24      478.01",
       "24 (240 / 12) (12 / 24)^0.5 for a 12 h storm"},
      {Distribution::Dens, "          50        252.00         286.39      318.21      350.03      381.85      413.67",
       "24 times the TALBOT intensity 15120 / 1440 = 10.5 mm/h"},
      {Distribution::Real, "          50        270.00         295.56      328.40      361.24      394.08      426.92",
       "a 3 h storm (10, 20, 30): 60 + 10 (24 - 3)"},
      {Distribution::Huff, "          50        270.00         295.56      328.40      361.24      394.08      426.92",
       "the largest 24-hour depth of the hyetograph"},
      {Distribution::Other, "          50        270.00         295.56      328.40      361.24      394.08      426.92",
       "an unrecognised word reads the hyetograph too"},
  };
  for (const Case& c : cases) {
    KajiyamaContext t;
    t.ctx.point.basin_area = 20.0f;
    t.ctx.point.channel_length = 4.0f;
    DesignRain& r = t.ctx.rain;
    r.rain_count = 1;
    r.distribution = c.kind;
    r.storm_duration = 12;
    r.mononobe_exponent = 0.5f;
    r.rain_depth[0] = 240.0f;
    r.formula_type[0] = 1;
    r.coef_a[0][0] = 15120.0f;
    r.rain[0][0] = 10.0f;
    r.rain[0][1] = 20.0f;
    r.rain[0][2] = 30.0f;
    r.step_count[0] = 3;
    t.run("1");
    EXPECT_EQ(t.line(12), c.row) << c.why;
  }
}

TEST(Kajiyama, NoRainfallsGiveAnEmptyTableAndABareSummaryLine) {
  KajiyamaContext t;
  t.ctx.rain.rain_count = 0;
  t.run("2");
  EXPECT_EQ(t.report(), crlf(section_head("  42.91", "   5.00") + std::vector<std::string>{kEquals}));
  EXPECT_EQ(t.summary(), crlf({"     KAJIYAMA   "}));
}

TEST(Kajiyama, TitleAfterAnUpstreamInflowBlock) {
  KajiyamaContext t;
  t.ctx.state.upstream_inflow_flag = 1;
  t.ctx.rain.rain_count = 0;
  t.run("2");
  EXPECT_EQ(t.report(), crlf(section_head("  42.91", "   5.00", true) + std::vector<std::string>{kEquals}));
}

TEST(Kajiyama, SummaryColumnOutsideOneToFiveStops) {
  for (const char* column : {"0", "6", "-1"}) {
    KajiyamaContext t;
    try {
      t.run(column);
      ADD_FAILURE() << column << ": the run did not stop";
    } catch (const RunStop& stop) {
      ASSERT_EQ(stop.console_lines.size(), 1u);
      EXPECT_EQ(stop.console_lines[0], std::string("INPUT ERROR : POINT SITE-1 : COEFFICIENT COLUMN OF THE "
                                                   "KAJIYAMA FORMULA IS ") +
                                           column + ", EXPECTED 1 TO 5");
    }
    EXPECT_EQ(t.report(), "") << column;
    EXPECT_EQ(t.summary(), "") << column;
  }
}

TEST(Kajiyama, SummaryTakesTheChosenColumn) {
  const char* expected[] = {"467.30", "519.23", "571.15", "623.07", "674.99"};
  for (int j = 1; j <= 5; ++j) {
    KajiyamaContext t;
    t.ctx.rain.rain_count = 1;
    t.run(std::to_string(j));
    EXPECT_EQ(t.summary(), crlf({std::string("     KAJIYAMA       ") + expected[j - 1]})) << j;
  }
}

}  // namespace
}  // namespace ruven
