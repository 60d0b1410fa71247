// The rational formula: coefficient or percentage, the curve-number mode, the
// intensity by distribution word, the report section and the summary line.
#include "methods/rational.h"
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

// A point filled by hand: A = 36 km2 (so A / 3.6 = 10), a travel time of
// 0.5 h, L = 12 km, V = 2.5 m/s, KIRPICH; two Mononobe rainfalls of a 16 h
// storm with exponent 0.5, so that I = (R / 16) * (16 / Tc)^0.5 = R / 4 at
// Tc = 1 h. `run` reads a record, computes, and writes the section and the
// summary line, as a run does.
class RationalCase {
 public:
  RationalCase() {
    CalcPoint& p = v.point;
    p.basin_area = 36.0f;
    p.channel_length = 12.0f;
    p.travel_time = 0.5f;
    p.stream_velocity = 2.5f;
    p.velocity_given = 0;
    p.travel_formula = 4;
    DesignRain& r = v.rain;
    r.rain_count = 2;
    r.unit_time = 1.0f;
    r.curve_number = 75.0f;
    r.distribution = Distribution::Mono;
    r.storm_duration = 16;
    r.mononobe_exponent = 0.5f;
    r.return_period[0] = 50;
    r.return_period[1] = 100;
    r.rain_depth[0] = 200.0f;
    r.rain_depth[1] = 240.0f;
    r.step_count[0] = 16;
    r.step_count[1] = 16;
  }

  void run(const std::string& line) {
    LineSource deck = deck_of(line + "\nNEXT\n");
    const RationalRecord record = read_rational_record(deck, "SITE-1");
    next_line = deck.take_line().value_or("<end>");
    result = compute_rational(record, v.view());
    for (const std::string& l : written([&](Sink& out) { write_rational_section(out, record, result, v.view()); }))
      report.push_back(l);
    for (const std::string& l : written([&](Sink& out) { write_formula_summary(out, MethodResult(result)); }))
      summary.push_back(l);
  }

  PointValues v;
  RationalResult result;
  std::vector<std::string> report;
  std::vector<std::string> summary;
  std::string next_line;  // the deck line after the record

  // The report lines joined, for a search.
  std::string report_text() const {
    std::string text;
    for (const std::string& l : report) text += l + "\n";
    return text;
  }
};

const std::string kEquals = "     " + std::string(87, '=');
const std::string kDashes = "     " + std::string(87, '-');

std::vector<std::string> title(bool except_upper_basin) {
  return {
      "",
      "",
      "",
      "   " + euc("◈") + " COMPUTATION OF FLOOD RUNOFF BY RATIONAL FORMULA " + euc("◈"),
      "",
      std::string("      CAL. POINT : SITE-1              ") + (except_upper_basin ? "   (EXCEPT UPPER-BASIN)" : "")};
}

std::vector<std::string> table_head() {
  return {"", kEquals,
          "        R.P(yr)  RAIN(mm/d)    Rt      EF.Rt      C=0.5      C=0.7      C=0.9      " + euc("채택치"),
          kDashes};
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Rational, PercentageCoefficientWholeSectionAndSummary) {
  // C = 70 is 0.70; te = 30 min gives Tc = 1 h; I = 50 and 60 mm/h.
  // Q = c * 36 * I / 3.6 = 10 c I; the adopted peak 10 * 0.7 * I.
  RationalCase t;
  t.run("70 30");
  const std::vector<std::string> expected =
      title(false) +
      std::vector<std::string>{
          "",
          "      AREA OF BASIN    =   36.00 (Km2)          CONCENT. TIME    =    1.00 (Hr )",
          "      CHANNEL LENGTH   =   12.00 (Km )          STREAM VELOCITY  =    2.50 (m/sec)",
          "      COEFF. OF RUNOFF =     .700               Cal. by KIRPICH  formula",
      } +
      table_head() +
      std::vector<std::string>{
          "           50      200.00     50.00    35.00     250.00     350.00     450.00      350.00",
          "          100      240.00     60.00    42.00     300.00     420.00     540.00      420.00",
          kEquals,
      };
  EXPECT_EQ(t.report, expected);
  EXPECT_EQ(t.summary, (std::vector<std::string>{"     " + euc("합리식") + " f70     350.00    420.00"}));
  EXPECT_EQ(t.next_line, "NEXT") << "one record read";
  EXPECT_EQ(t.result.adopted.label, euc("합리식") + " f70") << "the label of the tables beside the files";
  ASSERT_EQ(t.result.adopted.count, 2);
  EXPECT_FLOAT_EQ(t.result.adopted.peak[0], 350.0f);
  EXPECT_FLOAT_EQ(t.result.adopted.peak[1], 420.0f);
}

TEST(Rational, CoefficientOfOneStaysOneAndOverflowsTheSummaryField) {
  RationalCase t;
  t.v.point.velocity_given = 1;
  t.v.point.travel_formula = 6;
  t.run("1 30");
  const std::vector<std::string>& lines = t.report;
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[9], "      COEFF. OF RUNOFF =    1.000               Cal. by input velocity of each zone");
  EXPECT_EQ(lines[14], "           50      200.00     50.00    50.00     250.00     350.00     450.00      500.00");
  EXPECT_EQ(t.summary, (std::vector<std::string>{"     " + euc("합리식") + " f**     500.00    600.00"}));
}

TEST(Rational, CoefficientAboveOneIsAPercentage) {
  struct Case {
    const char* coefficient;
    const char* printed;
    const char* summary_integer;
    const char* label;  // the tables beside the files give the whole number
  };
  const Case cases[] = {
      {"1.5", "    .015", "CN75", "CN75"},  // 1.5 % is 0.015: the curve-number mode
      {"45", "    .450", " f45", " f45"},   {"100", "   1.000", " f**", " f100"},
      {"0.65", "    .650", " f65", " f65"}, {"0.555", "    .555", " f56", " f56"},  // 55.5 + 0.5 = 56
  };
  for (const Case& c : cases) {
    RationalCase t;
    t.run(std::string(c.coefficient) + " 30");
    const std::string report = t.report_text();
    EXPECT_EQ(t.summary.at(0).substr(0, 5 + 6 + 4), "     " + euc("합리식") + c.summary_integer) << c.coefficient;
    EXPECT_EQ(t.result.adopted.label, euc("합리식") + c.label) << c.coefficient;
    if (std::string(c.summary_integer) != "CN75") {
      EXPECT_NE(report.find(std::string("COEFF. OF RUNOFF = ") + c.printed), std::string::npos) << c.coefficient;
    }
  }
}

// The summary names the coefficient in whole per cent. Beyond the 32-bit
// integers (a coefficient of 2^31 per cent or more) there is no such number:
// the run stops as the record is read, before the section is written. The
// message goes to the report in (/,3X,A) and to the console after the line
// naming the deck. Below, a percentage too wide for the I2 field prints as
// asterisks.
TEST(Rational, CoefficientBeyondAnyWholeNumberOfPercentIsRefused) {
  struct Case {
    const char* record;
    const char* message;  // empty: no stop
    const char* why;
  };
  const Case cases[] = {
      {"3e9 30",
       "INPUT ERROR : POINT SITE-1 : RUNOFF COEFFICIENT OF THE RATIONAL FORMULA IS 3000000000.000, TOO LARGE FOR A "
       "WHOLE NUMBER OF PERCENT IN THE SUMMARY",
       "3e9 per cent"},
      {"1e30 30",
       "INPUT ERROR : POINT SITE-1 : RUNOFF COEFFICIENT OF THE RATIONAL FORMULA IS "
       "1000000015047466219876688855040.000, TOO LARGE FOR A WHOLE NUMBER OF PERCENT IN THE SUMMARY",
       "1e30 per cent"},
      {"2e9 30", "", "2e9 per cent is a 32-bit integer: asterisks in the summary"},
  };
  for (const Case& c : cases) {
    RationalCase t;
    const std::optional<RunStop> stop = stop_of([&] { t.run(c.record); });
    if (std::string(c.message).empty()) {
      EXPECT_FALSE(stop) << c.why;
      EXPECT_EQ(t.summary.at(0).substr(0, 5 + 6 + 4), "     " + euc("합리식") + " f**") << c.why;
      continue;
    }
    ASSERT_TRUE(stop) << c.why;
    EXPECT_EQ(stop->console_lines, std::vector<std::string>{c.message}) << c.why;
    EXPECT_EQ(method_testing::lines(stop->report_records),
              (std::vector<std::string>{"", std::string("   ") + c.message}))
        << c.why;
    EXPECT_TRUE(stop->console_records.empty()) << c.why;
    EXPECT_TRUE(t.report.empty()) << c.why;
    EXPECT_TRUE(t.summary.empty()) << c.why;
  }
}

TEST(Rational, CurveNumberModeAtPointOneOrLess) {
  // The effective intensity comes from the effective hyetograph: for Tc = 1 h
  // and steps of 1 h the window is 2 steps; the best pair (10, 4) less the
  // smaller end block (4) leaves 10 mm in 1 h. The comparison columns still
  // use I (50 and 60 mm/h).
  for (const char* c : {"0.1", "0", "-0.5"}) {
    RationalCase t;
    DesignRain& r = t.v.rain;
    const float effective[] = {2, 10, 4, 0};
    for (int k = 0; k < 4; ++k) {
      r.effective_rain[0][k] = effective[k];
      r.effective_rain[1][k] = 2 * effective[k];
    }
    r.step_count[0] = 4;
    r.step_count[1] = 4;
    t.run(std::string(c) + " 30");
    const std::vector<std::string>& lines = t.report;
    ASSERT_EQ(lines.size(), 17u) << c;
    EXPECT_EQ(lines[9], "      SCS CURVE NUMBER =   75.00                Cal. by KIRPICH  formula") << c;
    EXPECT_EQ(lines[14], "           50      200.00     50.00    10.00     250.00     350.00     450.00      100.00")
        << c;
    EXPECT_EQ(lines[15], "          100      240.00     60.00    20.00     300.00     420.00     540.00      200.00")
        << c;
    EXPECT_EQ(t.summary, (std::vector<std::string>{"     " + euc("합리식") + "CN75     100.00    200.00"})) << c;
  }
}

TEST(Rational, CurveNumberModeByVelocityAndCurveNumberOverflow) {
  RationalCase t;
  t.v.point.velocity_given = 1;
  t.v.rain.curve_number = 100.0f;
  t.run("0.05 30");
  const std::vector<std::string>& lines = t.report;
  ASSERT_GE(lines.size(), 10u);
  EXPECT_EQ(lines[9], "      SCS CURVE NUMBER =  100.00                Cal. by input velocity of each zone");
  EXPECT_EQ(t.summary.at(0).substr(0, 15), "     " + euc("합리식") + "CN**");
}

TEST(Rational, JustAbovePointOneIsACoefficient) {
  RationalCase t;
  t.run("0.11 30");
  EXPECT_NE(t.report_text().find("COEFF. OF RUNOFF =     .110"), std::string::npos);
  EXPECT_EQ(t.summary, (std::vector<std::string>{"     " + euc("합리식") + " f11      55.00     66.00"}));
}

TEST(Rational, NoRainfallsGiveAnEmptyTable) {
  RationalCase t;
  t.v.rain.rain_count = 0;
  t.run("70 30");
  const std::vector<std::string> expected =
      title(false) +
      std::vector<std::string>{
          "",
          "      AREA OF BASIN    =   36.00 (Km2)          CONCENT. TIME    =    1.00 (Hr )",
          "      CHANNEL LENGTH   =   12.00 (Km )          STREAM VELOCITY  =    2.50 (m/sec)",
          "      COEFF. OF RUNOFF =     .700               Cal. by KIRPICH  formula",
      } +
      table_head() + std::vector<std::string>{kEquals};
  EXPECT_EQ(t.report, expected);
  EXPECT_EQ(t.summary, (std::vector<std::string>{"     " + euc("합리식") + " f70"}));
}

TEST(Rational, IntensityByDistributionWord) {
  // Tc = 1 h and steps of 1 h throughout. The hyetograph (5, 30, 20, 5)
  // gives the window (30, 20) less 20: 30 mm/h. TALBOT 3000 / (t + 0) at t =
  // 60 min gives 50 mm/h. An unrecognised word reads the rain table too.
  struct Case {
    Distribution kind;
    const char* word;
    const char* rt;
  };
  const Case cases[] = {{Distribution::Mono, "MONO", "    50.00"},
                        {Distribution::Dens, "DENS", "    50.00"},
                        {Distribution::Real, "REAL", "    30.00"},
                        {Distribution::Huff, "HUFF", "    30.00"},
                        {Distribution::Other, "an unrecognised word", "    30.00"}};
  for (const Case& c : cases) {
    RationalCase t;
    DesignRain& r = t.v.rain;
    r.distribution = c.kind;
    r.rain_count = 1;
    const float hyetograph[] = {5, 30, 20, 5};
    for (int k = 0; k < 4; ++k) r.rain[0][k] = hyetograph[k];
    r.step_count[0] = 4;
    r.formula_type[0] = 1;
    r.coef_a[0][0] = 3000.0f;
    t.run("50 30");
    const std::vector<std::string>& lines = t.report;
    ASSERT_EQ(lines.size(), 16u) << c.word;
    // I5, F12.2, then Rt in F10.2.
    EXPECT_EQ(lines[14].substr(8 + 5 + 12, 10), std::string(" ") + c.rt) << c.word << "\n" << lines[14];
  }
}

TEST(Rational, MononobeIntensityForAnOddConcentrationTime) {
  // Tc = 0.5 + 15 / 60 = 0.75 h; I = (200 / 16) * (16 / 0.75)^0.5 = 57.735 mm/h.
  RationalCase t;
  t.v.rain.rain_count = 1;
  t.run("0.5 15");
  const std::vector<std::string>& lines = t.report;
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[7], "      AREA OF BASIN    =   36.00 (Km2)          CONCENT. TIME    =     .75 (Hr )");
  // Q = c * 36 * 57.735 / 3.6 = 577.35 c; adopted with 0.5: 288.68.
  EXPECT_EQ(lines[14], "           50      200.00     57.74    28.87     288.68     404.15     519.62      288.68");
}

TEST(Rational, TitleAfterAnUpstreamInflowBlock) {
  RationalCase t;
  t.v.after_inflow = true;
  t.run("70 30");
  const std::vector<std::string>& lines = t.report;
  ASSERT_GE(lines.size(), 6u);
  std::vector<std::string> expected = title(true);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6), expected);
}

TEST(Rational, FormulaNameIsCutToEightColumns) {
  struct Case {
    int formula;
    const char* shown;
  };
  const Case cases[] = {{1, "KRAVEN-1"}, {3, "RZIHA   "}, {5, "NAKAYASU"}, {6, "Given Ve"}, {0, "        "}};
  for (const Case& c : cases) {
    RationalCase t;
    t.v.point.travel_formula = c.formula;
    t.run("70 30");
    EXPECT_NE(t.report_text().find(std::string("Cal. by ") + c.shown + " formula"), std::string::npos) << c.formula;
  }
}

TEST(Rational, TwoBlocksInOnePointGiveTwoSectionsAndTwoLines) {
  RationalCase t;
  t.run("70 30");
  t.run("0.5 30");
  EXPECT_EQ(t.summary, (std::vector<std::string>{"     " + euc("합리식") + " f70     350.00    420.00",
                                                 "     " + euc("합리식") + " f50     250.00    300.00"}));
  EXPECT_EQ(t.report.size(), 2 * 17u);
}

}  // namespace
}  // namespace ruven
