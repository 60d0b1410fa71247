// The Kajiyama formula: the 24-hour rainfall by distribution word, the two
// area branches, the report section and the summary line of the chosen column.
#include "methods/kajiyama.h"
#include "report/summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "method_harness.h"

namespace ruven {
namespace {

using method_testing::deck_of;
using method_testing::PointValues;
using method_testing::stop_of;
using method_testing::written;
using testing::euc;

// A point of 42.91 km2 with a main channel of 5 km and two Mononobe
// rainfalls of a 24 h storm, so that the 24-hour rainfall is the depth
// itself. `run` reads a record, computes, and writes the section and the
// summary line, as a run does.
class KajiyamaCase {
 public:
  KajiyamaCase() {
    CalcPoint& p = v.point;
    p.basin_area = 42.91f;
    p.channel_length = 5.0f;
    DesignRain& r = v.rain;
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
    LineSource deck = deck_of(line + "\nNEXT\n");
    const KajiyamaRecord record = read_kajiyama_record(deck, "SITE-1");
    next_line = deck.take_line().value_or("<end>");
    result = compute_kajiyama(record, v.view());
    report = written([&](Sink& out) { write_kajiyama_section(out, record, result, v.view()); });
    summary = written([&](Sink& out) { write_formula_summary(out, MethodResult(result)); });
  }

  PointValues v;
  KajiyamaResult result;
  std::vector<std::string> report;
  std::vector<std::string> summary;
  std::string next_line;  // the deck line after the record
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
  KajiyamaCase t;
  t.v.rain.return_period[1] = 1000;
  t.run("3");
  const std::vector<std::string> expected =
      section_head("  42.91", "   5.00") +
      std::vector<std::string>{
          "          50        190.00         467.30      519.23      571.15      623.07      674.99",
          "         ***        190.00         467.30      519.23      571.15      623.07      674.99",
          kEquals,
      };
  EXPECT_EQ(t.report, expected);
  EXPECT_EQ(t.summary, (std::vector<std::string>{"     KAJIYAMA       571.15    571.15"}));
  EXPECT_EQ(t.next_line, "NEXT");
}

TEST(Kajiyama, JustAbove42_91TakesTheLargeBasinBranchAndMeetsTheOther) {
  // 1.886 f 500 A^(0.6784 - 0.0101 log10 A) (A / 25 + 4) at A = 42.9101:
  // 467.28 ... 674.96, equal to the other branch to four figures.
  KajiyamaCase t;
  t.v.point.basin_area = 42.9101f;
  t.v.rain.rain_count = 1;
  t.run("5");
  EXPECT_EQ(t.report.at(12),
            "          50        190.00         467.28      519.20      571.12      623.04      674.96");
  EXPECT_EQ(t.summary, (std::vector<std::string>{"     KAJIYAMA       674.96"}));
}

TEST(Kajiyama, LargeBasin) {
  KajiyamaCase t;
  t.v.point.basin_area = 100.0f;
  t.v.rain.rain_count = 1;
  t.run("1");
  EXPECT_EQ(t.report.at(12),
            "          50        190.00        1125.47     1250.52     1375.58     1500.63     1625.68");
  EXPECT_EQ(t.summary, (std::vector<std::string>{"     KAJIYAMA      1125.47"}));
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
    KajiyamaCase t;
    t.v.point.basin_area = 20.0f;
    t.v.point.channel_length = 4.0f;
    DesignRain& r = t.v.rain;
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
    EXPECT_EQ(t.report.at(12), c.row) << c.why;
  }
}

TEST(Kajiyama, NoRainfallsGiveAnEmptyTableAndABareSummaryLine) {
  KajiyamaCase t;
  t.v.rain.rain_count = 0;
  t.run("2");
  EXPECT_EQ(t.report, section_head("  42.91", "   5.00") + std::vector<std::string>{kEquals});
  EXPECT_EQ(t.summary, (std::vector<std::string>{"     KAJIYAMA   "}));
}

TEST(Kajiyama, TitleAfterAnUpstreamInflowBlock) {
  KajiyamaCase t;
  t.v.after_inflow = true;
  t.v.rain.rain_count = 0;
  t.run("2");
  EXPECT_EQ(t.report, section_head("  42.91", "   5.00", true) + std::vector<std::string>{kEquals});
}

// The column is checked as the record is read. The message goes to the
// report in (/,3X,A) and to the console after the line naming the deck.
TEST(Kajiyama, SummaryColumnOutsideOneToFiveIsRefused) {
  for (const char* column : {"0", "6", "-1", "2147483647"}) {
    KajiyamaCase t;
    const std::optional<RunStop> stop = stop_of([&] { t.run(column); });
    ASSERT_TRUE(stop) << column;
    const std::string message =
        std::string("INPUT ERROR : POINT SITE-1 : COEFFICIENT COLUMN OF THE KAJIYAMA FORMULA IS ") + column +
        ", EXPECTED 1 TO 5";
    EXPECT_EQ(stop->console_lines, std::vector<std::string>{message}) << column;
    EXPECT_EQ(method_testing::lines(stop->report_records), (std::vector<std::string>{"", "   " + message})) << column;
    EXPECT_TRUE(stop->console_records.empty()) << column;
    EXPECT_TRUE(t.report.empty()) << column;
    EXPECT_TRUE(t.summary.empty()) << column;
  }
}

TEST(Kajiyama, SummaryTakesTheChosenColumn) {
  const char* expected[] = {"467.30", "519.23", "571.15", "623.07", "674.99"};
  for (int j = 1; j <= 5; ++j) {
    KajiyamaCase t;
    t.v.rain.rain_count = 1;
    t.run(std::to_string(j));
    EXPECT_EQ(t.summary, (std::vector<std::string>{std::string("     KAJIYAMA       ") + expected[j - 1]})) << j;
    EXPECT_EQ(t.result.chosen.label, "KAJIYAMA") << "the label of the tables beside the files";
    ASSERT_EQ(t.result.chosen.count, 1);
    EXPECT_EQ(t.result.chosen.peak[0], t.result.peak[0][j - 1]) << j;
  }
}

}  // namespace
}  // namespace ruven
