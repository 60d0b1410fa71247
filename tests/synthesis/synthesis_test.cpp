// The flood hydrograph synthesis: convolution, peak and volume, the report
// sections, the exchange-file entry, the composition with the routed upstream
// inflow and the summary line. Expected lines are laid out by hand from the
// documented layouts.
#include "synthesis/synthesis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/memo.h"
#include "core/stop.h"
#include "driver/exchange.h"
#include "report/flood_sections.h"
#include "report/summary.h"
#include "test_support.h"

namespace ruven {
namespace {

using testing::crlf;
using testing::diff;
using testing::euc;
using testing::read_file;

// What the synthesis of one method takes and where its sections go, as a
// run has them for a point.
struct TestRun {
  // The console is held by reference, so it has to be built before the run and outlive it.
  explicit TestRun(Console& c) : console(c) {}
  Console& console;
  FileSink report;
  FileSink summary;
  StatementMemo report_tables;
  DesignRain rain;
  CalcPoint point;
  UnitHydrograph unit;
  HydrographSet set;  // the unit hydrographs registered
  MuskingumBlock musk;
  bool inflow = false;  // the point has an upstream inflow
  PointExchange exchange;
};

// The unit hydrograph the test has put in the run, registered and turned into
// floods, their sections, exchange entries and summary line, in the order of
// a run.
void synthesize_step(TestRun& ctx, std::string_view name, std::int32_t line_code, std::int32_t colour,
                     float storage_constant, float runoff_coeff) {
  // FixedText<11> holds the method name, which is why the tests write names padded to eleven
  // characters, such as "CLARK" and six blanks.
  const UnitStep step{ctx.unit, std::nullopt, FixedText<11>(name), line_code, colour, storage_constant, runoff_coeff};
  // Registration comes before anything is computed or written. A method too many has to stop here,
  // since the ninth-method test expects the report to gain the error message and no section of
  // that method.
  register_unit(ctx.set, step);
  // A null pointer tells the synthesis and the report that the point has no upstream inflow,
  // whatever ctx.musk holds.
  const MuskingumBlock* inflow = ctx.inflow ? &ctx.musk : nullptr;
  const MethodFloods floods = synthesize_floods(step, ctx.rain, inflow, ctx.point.point_name.trimmed());
  // Sections and exchange entries are written before a stop carried in floods is thrown, so what
  // was computed up to the stop still reaches both outputs. The summary line comes after the
  // throw, so a stopped method gets none.
  write_flood_sections(ctx.report, ctx.report_tables, ctx.rain, inflow, floods);
  add_exchange_entries(ctx.exchange, step.name, floods);
  if (floods.stop) throw *floods.stop;
  write_flood_summary_line(ctx.summary, step.name, floods);
}

const std::string kDashes54(54, '-');
const std::string kEquals32(32, '=');

// A run context with report, summary and exchange files in a temporary folder
// and one design rainfall of Delta t = 1 h.
struct Synthesis {
  // The folder is declared first and therefore destroyed last, after the sinks in ctx that write
  // into it. The console likewise stands before ctx, which binds to it.
  testing::TempDir dir;
  Console console{nullptr, nullptr};
  std::string shown;
  TestRun ctx{console};

  Synthesis() {
    console.capture(&shown);
    ctx.report.open((dir / "T.OUT").string());
    ctx.summary.open((dir / "T.SUM").string());
    // The exchange is started for kMaxRainfalls rainfalls rather than for the one set below, so a
    // test can raise rain_count afterwards without starting it again.
    begin_exchange(ctx.exchange, kMaxRainfalls);
    ctx.rain.rain_count = 1;
    ctx.rain.unit_time = 1.0f;
    ctx.rain.distribution = Distribution::Mono;
    ctx.rain.return_period[0] = 100;
    ctx.point.point_name.assign("SITE-1");
  }

  // Rainfall i counts from 0 here, while exchange(i) counts from 1. The length of `total` sets the
  // step count and also drives the reads from `effective`, so `effective` needs at least as many
  // values.
  void rainfall(int i, std::vector<float> total, std::vector<float> effective) {
    ctx.rain.step_count[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(total.size());
    for (std::size_t k = 0; k < total.size(); ++k) {
      ctx.rain.rain[static_cast<std::size_t>(i)][k] = total[k];
      ctx.rain.effective_rain[static_cast<std::size_t>(i)][k] = effective[k];
    }
  }

  // An empty list sets the count to 0 and leaves the stored ordinates alone; the tests of an empty
  // unit hydrograph rely on the count deciding what is used.
  void unit(std::vector<float> ordinates) {
    ctx.unit.ordinate_count = static_cast<std::int32_t>(ordinates.size());
    for (std::size_t k = 0; k < ordinates.size(); ++k) ctx.unit.ordinates[k] = ordinates[k];
  }

  // Flushing first brings buffered text into the file before it is read back. The sink stays open,
  // so a test can read the report, run another method and read it again.
  std::string report() {
    ctx.report.flush();
    return read_file(dir / "T.OUT");
  }
  std::string summary() {
    ctx.summary.flush();
    return read_file(dir / "T.SUM");
  }
  // Exchange file i as a stop would leave it.
  std::string exchange(int i) {
    const std::string name = (dir / ("X" + std::to_string(i))).string();
    {
      // The inner block ends the sink's life before the file is read. The entries are written to a
      // file of their own, named X1, X2 and so on, so calling this does not disturb the run's
      // report or summary.
      FileSink file;
      file.open(name);
      write_exchange_entries(file, ctx.exchange.entries[static_cast<std::size_t>(i - 1)]);
    }
    return read_file(name);
  }
};

// The heading of a rainfall with return period `years` (I4).
std::vector<std::string> period_heading(const std::string& i4) {
  // The number has to arrive already padded to four characters, as in " 100", because it is placed
  // between the mark and the Korean text unchanged.
  return {"", "", "    " + euc("▶") + i4 + euc("년 빈도")};
}

TEST(Synthesis, WorkedExampleOneTwoOne) {
  // u = 1, 2, 1 and e = 10, 20: Q = 10, 40, 50, 20; peak 50 at step 3;
  // volume 120 * 1 h * 0.0036 = 0.432 MCM.
  Synthesis s;
  // Step by step, Q1 = 1*10 = 10, Q2 = 2*10 + 1*20 = 40, Q3 = 1*10 + 2*20 = 50 and Q4 = 1*20 = 20.
  // Two rainfall steps and three ordinates give 2 + 3 - 1 = 4 flood ordinates. The total rainfall
  // differs from the effective one, so using the wrong array would show.
  s.rainfall(0, {20.0f, 40.0f}, {10.0f, 20.0f});
  s.unit({1.0f, 2.0f, 1.0f});
  // Line code 3 and colour 5 differ so that a swap of the two would fail the checks of the
  // registered set below.
  synthesize_step(s.ctx, "NAKAYASU   ", 3, 5, 2.0f, 0.0f);

  std::vector<std::string> expected = period_heading(" 100");
  for (const std::string& l : std::vector<std::string>{
           "",
           "       [ RAINFALL (mm/unit time) ].......... SUM =   60.00 mm",
           "       " + kDashes54,
           "   20.00   40.00",
           "",
           "       [ EFFECTIVE RAINFALL (mm/unit time) ] SUM =   30.00 mm",
           "       " + kDashes54,
           "   10.00   20.00",
           "",
           "       [ FLOOD HYDROGRAPH ORDINATES (cms) ] SUM =    .432 MCM",
           "       " + kDashes54,
           "   10.00   40.00   50.00   20.00",
           "",
           "         PEAK DISCHARGE  =    50.00 C.M.S",
           "         " + kEquals32,
       })
    expected.push_back(l);
  // The whole report is compared here, blank lines included. Most other tests search for a
  // fragment, so a change of the section order or spacing shows up here first.
  EXPECT_EQ(s.report(), crlf(expected)) << diff(crlf(expected), s.report());

  // The first record holds the ordinate count, the step of the peak, the peak with three decimals
  // and the padded name; the second holds the ordinates, ten columns wide.
  EXPECT_EQ(s.exchange(1), crlf({"    4    3    50.000     NAKAYASU   ", "    10.000    40.000    50.000    20.000"}));
  EXPECT_EQ(s.summary(), crlf({"     NAKAYASU        50.00"}));

  // The unit hydrograph is registered with its own peak.
  const HydrographSet& set = s.ctx.set;
  ASSERT_EQ(set.count, 1);
  EXPECT_EQ(set.method_name[0].view(), "NAKAYASU   ");
  EXPECT_EQ(set.ordinate_count[0], 3);
  // Peak positions count from 1: the largest ordinate, 2.0, is the second one and sits at index 1
  // of the array.
  EXPECT_EQ(set.peak_ordinate[0], 2);
  // This is the largest unit ordinate, 2.0, and not the flood peak of 50 found by the convolution.
  EXPECT_EQ(set.peak_flow[0], 2.0f);
  EXPECT_EQ(set.line_code[0], 3);
  EXPECT_EQ(set.colour[0], 5);
  EXPECT_EQ(set.ordinates[0][0], 1.0f);
  EXPECT_EQ(set.ordinates[0][1], 2.0f);
  EXPECT_EQ(set.ordinates[0][2], 1.0f);
}

TEST(Synthesis, RunoffCoefficientReplacesCurveNumberRainfallOnlyAboveOneTenth) {
  struct Case {
    float coeff;
    const char* sum_line;
    const char* values;
    const char* why;
  };
  // The totals 10, 20, 30 times 0.5 give 5, 10, 15 with sum 30, while the given effective rainfall
  // 1, 0, 2 sums to 3, so each outcome can be told from the other. The middle case needs a strict
  // comparison made in float: 0.1f is slightly larger than the double 0.1, so comparing it with a
  // double limit would count it as above.
  const Case cases[] = {
      {0.5f, "       [ EFFECTIVE RAINFALL (mm/unit time) ] SUM =   30.00 mm", "    5.00   10.00   15.00",
       "coefficient 0.5 halves the total rainfall, whatever the curve number"},
      {0.1f, "       [ EFFECTIVE RAINFALL (mm/unit time) ] SUM =    3.00 mm", "    1.00     .00    2.00",
       "exactly 0.1 keeps the curve-number effective rainfall"},
      {0.0f, "       [ EFFECTIVE RAINFALL (mm/unit time) ] SUM =    3.00 mm", "    1.00     .00    2.00",
       "0 is what the curve-number methods pass"},
  };
  for (const Case& c : cases) {
    Synthesis s;
    s.rainfall(0, {10.0f, 20.0f, 30.0f}, {1.0f, 0.0f, 2.0f});
    s.unit({1.0f});
    synthesize_step(s.ctx, "R.R.L  f0.5", 0, 0, 1.0f, c.coeff);
    std::string report = s.report();
    // Sum line, dashes and values are searched as one block, so the values must stand in the
    // effective rainfall section and not merely somewhere in the report.
    EXPECT_NE(report.find(crlf({c.sum_line, "       " + kDashes54, c.values})), std::string::npos) << c.why << "\n"
                                                                                                   << report;
  }
}

// A later equal value must not replace the peak, so the search has to use "greater than" and not
// "greater or equal". With one rainfall step of 1 the flood equals the unit hydrograph, and the
// rule is checked for both: 7 stands at steps 2 and 3, and 2 is expected.
TEST(Synthesis, EqualLargestOrdinatesKeepTheFirstPeakIndex) {
  Synthesis s;
  s.rainfall(0, {1.0f}, {1.0f});
  s.unit({3.0f, 7.0f, 7.0f, 2.0f});
  synthesize_step(s.ctx, "INPUT      ", 0, 0, 1.0f, 0.0f);
  // Twenty characters cover the two counts of five columns and the peak of ten, leaving out the
  // name.
  EXPECT_EQ(s.exchange(1).substr(0, 20), "    4    2     7.000");
  EXPECT_EQ(s.ctx.set.peak_ordinate[0], 2);
}

TEST(Synthesis, PeakAboveNineThousandNineHundredNinetyNinePointNineSwitchesToOneDecimal) {
  struct Case {
    float depth;
    const char* ordinates;
    const char* peak_line;
  };
  // In eight columns 9999.90 still leaves a leading blank, but 10000.00 would fill them all and
  // run into its neighbour. The first case sits on the limit itself: 9999.9f is stored as about
  // 9999.9004, so the limit has to be compared as a float too. The peak line has its own wider
  // column and keeps two decimals in both cases.
  const Case cases[] = {
      {9999.9f, " 9999.90", "         PEAK DISCHARGE  =  9999.90 C.M.S"},
      {10000.0f, " 10000.0", "         PEAK DISCHARGE  = 10000.00 C.M.S"},
  };
  for (const Case& c : cases) {
    Synthesis s;
    s.rainfall(0, {c.depth}, {c.depth});
    s.unit({1.0f});
    synthesize_step(s.ctx, "SCS-UNIT   ", 0, 0, 1.0f, 0.0f);
    std::string report = s.report();
    // The same depth also appears in the rainfall sections. The empty line and peak line that
    // follow tie the match to the flood ordinates.
    EXPECT_NE(report.find(crlf({"       " + kDashes54, c.ordinates, "", c.peak_line})), std::string::npos)
        << c.depth << "\n"
        << report;
  }
}

// The count follows the same rule as for a filled unit hydrograph: 3 steps + 0 ordinates - 1 = 2.
// Both ordinates are sums without terms and come out as 0.
TEST(Synthesis, EmptyUnitHydrographGivesStepCountMinusOneZeroOrdinates) {
  Synthesis s;
  s.rainfall(0, {5.0f, 6.0f, 7.0f}, {1.0f, 2.0f, 3.0f});
  s.unit({});
  synthesize_step(s.ctx, "INPUT      ", 0, 0, 1.0f, 0.0f);
  // The peak step is 0 and not 1, since no ordinate rises above 0. A reader of the exchange entry
  // must therefore accept 0 as a position.
  EXPECT_EQ(s.exchange(1), crlf({"    2    0      .000     INPUT      ", "      .000      .000"}));
  std::string report = s.report();
  EXPECT_NE(report.find(crlf({"       [ FLOOD HYDROGRAPH ORDINATES (cms) ] SUM =    .000 MCM", "       " + kDashes54,
                              "     .00     .00", "", "         PEAK DISCHARGE  =      .00 C.M.S"})),
            std::string::npos)
      << report;
  EXPECT_EQ(s.ctx.set.ordinate_count[0], 0);
  EXPECT_EQ(s.ctx.set.peak_ordinate[0], 0);
  EXPECT_EQ(s.ctx.set.peak_flow[0], 0.0f);
}

TEST(Synthesis, OneStepAndNoOrdinatesGivesAnEmptyHydrograph) {
  // NQ = 1 + 0 - 1 = 0: an empty ordinate record in the exchange file and an
  // empty line under the dashes in the report.
  Synthesis s;
  s.rainfall(0, {5.0f}, {1.0f});
  s.unit({});
  synthesize_step(s.ctx, "INPUT      ", 0, 0, 1.0f, 0.0f);
  // The ordinate record is written even though it has no values, so the entry keeps its two
  // records.
  EXPECT_EQ(s.exchange(1), crlf({"    0    0      .000     INPUT      ", ""}));
}

TEST(Synthesis, NinthMethodOfAPointStopsTheRun) {
  Synthesis s;
  s.rainfall(0, {1.0f}, {1.0f});
  s.unit({1.0f});
  // This fills the set to its limit; reusing one name shows that methods are counted by
  // registration and not by distinct name.
  for (int k = 0; k < kMaxHydrographs; ++k) synthesize_step(s.ctx, "IHP        ", 0, 0, 1.0f, 0.0f);
  std::string before = s.report();
  EXPECT_TRUE(testing::stops_writing(s.ctx.report, s.ctx.console, [&] { synthesize_step(s.ctx, "CLARK      ", 0, 0, 1.0f, 0.0f); }));
  // The report and console versions differ: the report indents by three blanks and ends its lines
  // with CR LF, while the console indents by two, uses LF and has no line end after the last line.
  std::string message = crlf({"", "   INPUT ERROR : MAX. NO. OF EACH HYDROGRAPH : 8", "   BUT INPUTED NO. IS  9 !"});
  EXPECT_EQ(s.report(), before + message);
  EXPECT_EQ(s.shown, "\n  INPUT ERROR : MAX. NO. OF EACH HYDROGRAPH : 8\n  BUT INPUTED NO. IS  9 !");
  // Nothing of the ninth method reached the summary.
  EXPECT_EQ(s.summary().find("CLARK"), std::string::npos);
}

// The return period of 100 set by the constructor is still there, so this also shows that
// Distribution::Real makes the heading ignore it.
TEST(Synthesis, RealRainfallIsHeadedByItsLabel) {
  Synthesis s;
  s.ctx.rain.distribution = Distribution::Real;
  s.ctx.rain.rain_label[0].assign("1998-08-05");
  s.rainfall(0, {1.0f}, {1.0f});
  s.unit({1.0f});
  synthesize_step(s.ctx, "NAKAYASU   ", 0, 0, 1.0f, 0.0f);
  std::string heading = crlf({"", "", "    " + euc("▶") + " 1998-08-05     "});
  EXPECT_EQ(s.report().substr(0, heading.size()), heading);
}

TEST(Synthesis, EveryRainfallHasItsSectionExchangeEntryAndSummaryColumn) {
  Synthesis s;
  s.ctx.rain.rain_count = 3;
  // The convolutions give 1.5, 1 for the first rainfall, then 2*1.5 = 3, 2*1 + 2*1.5 = 5 and 2*1 =
  // 2 for the second, and 4.5, 3 for the third. The peaks are thus 1.5, 5 and 4.5. The second
  // rainfall has one step more than the others, so a step count taken from the wrong rainfall
  // would show.
  s.ctx.rain.return_period = {2, 50, 200};
  s.rainfall(0, {1.0f}, {1.0f});
  s.rainfall(1, {2.0f, 2.0f}, {2.0f, 2.0f});
  s.rainfall(2, {3.0f}, {3.0f});
  s.unit({1.5f, 1.0f});
  synthesize_step(s.ctx, "CLARK      ", 0, 0, 1.0f, 0.0f);
  // (5X,A11,10F10.2): the 11-byte name, then one peak per rainfall.
  EXPECT_EQ(s.summary(), crlf({"     "
                               "CLARK      "
                               "      1.50"
                               "      5.00"
                               "      4.50"}));
  EXPECT_EQ(s.exchange(2), crlf({"    3    2     5.000     CLARK      ", "     3.000     5.000     2.000"}));
  std::string report = s.report();
  for (const char* i4 : {"   2", "  50", " 200"})
    EXPECT_NE(report.find(euc("▶") + i4 + euc("년 빈도")), std::string::npos) << i4;
}

// The two outputs break their lines at different places: the report after twelve values and the
// exchange file after ten, so 13 ordinates split into 12 + 1 and 10 + 3.
TEST(Synthesis, ThirteenOrdinatesRunTwelveToALine) {
  Synthesis s;
  s.rainfall(0, {1.0f}, {1.0f});
  std::vector<float> u;
  for (int k = 1; k <= 13; ++k) u.push_back(static_cast<float>(k));
  s.unit(u);
  synthesize_step(s.ctx, "SCS-UNIT   ", 0, 0, 1.0f, 0.0f);
  EXPECT_NE(s.report().find(crlf({"    1.00    2.00    3.00    4.00    5.00    6.00    7.00    8.00    9.00   10.00"
                                  "   11.00   12.00",
                                  "   13.00", ""})),
            std::string::npos);
  EXPECT_EQ(s.exchange(1), crlf({"   13   13    13.000     SCS-UNIT   ",
                                 "     1.000     2.000     3.000     4.000     5.000     6.000     7.000     8.000"
                                 "     9.000    10.000",
                                 "    11.000    12.000    13.000"}));
}

// ---------------------------------------------------------------------------
// Composition with the routed upstream inflow

struct Composed : Synthesis {
  // The inflow is stored for the first rainfall alone; a test with more rainfalls leaves the
  // others as the block starts out. A storage of 0 stands for a block that gives no constant, in
  // which case the method's own is used.
  Composed(float storage, float ratio, std::vector<float> inflow) {
    ctx.inflow = true;
    ctx.musk.inflow_count = static_cast<std::int32_t>(inflow.size());
    ctx.musk.ratio = ratio;
    ctx.musk.storage = storage;
    for (std::size_t n = 0; n < inflow.size(); ++n) ctx.musk.inflow[0][n] = inflow[n];
  }
};

TEST(Synthesis, CompositionAddsRoutedInflowButTheExchangeEntryStaysUncomposed) {
  // Ks = 1 h, X = 0.2, dt = 1 h: C0 = C2 = 0.3/1.3, C1 = 0.7/1.3. Inflow 0, 10,
  // 20, 10, 0 routes to O = 0, 2.308, 10.533, ... The own hydrograph is 10, 40,
  // 50, 20 as in the worked example.
  Composed s(1.0f, 0.2f, {0.0f, 10.0f, 20.0f, 10.0f, 0.0f});
  s.rainfall(0, {20.0f, 40.0f}, {10.0f, 20.0f});
  s.unit({1.0f, 2.0f, 1.0f});
  // The method's storage constant of 5 differs from the 1 in the block on purpose. The block's
  // value must win, and the routing section has to show 1.000.
  synthesize_step(s.ctx, "NAKAYASU   ", 0, 0, 5.0f, 0.0f);

  // The three coefficients share the denominator K(1 - X) + dt/2 = 0.8 + 0.5 = 1.3 and sum to 1,
  // which is why c2 can be taken as the remainder.
  float c0 = (0.5f - 1.0f * 0.2f) / (1.0f * (1.0f - 0.2f) + 0.5f);
  float c1 = (1.0f * 0.2f + 0.5f) / (1.0f * (1.0f - 0.2f) + 0.5f);
  float c2 = 1.0f - c0 - c1;
  float o2 = c0 * 10.0f;
  float o3 = c0 * 20.0f + c1 * 10.0f + c2 * o2;
  float o4 = c0 * 10.0f + c1 * 20.0f + c2 * o3;
  ASSERT_NEAR(o2, 2.308f, 0.001f);
  ASSERT_NEAR(o3, 10.53f, 0.01f);
  // Composed: 10, 42.308, 60.533, 20 + o4 (o4 = 0.2308*10 + 0.5385*20 + 0.2308*10.533 = 15.508).
  ASSERT_NEAR(o4, 15.508f, 0.001f);

  EXPECT_EQ(s.exchange(1), crlf({"    4    3    50.000     NAKAYASU   ", "    10.000    40.000    50.000    20.000"}));
  // The summary takes the composed peak, 50 + 10.533, while the exchange entry above keeps the
  // method's own 50.
  EXPECT_EQ(s.summary(), crlf({"     NAKAYASU        60.53"}));

  std::string report = s.report();
  std::string composition = crlf({"", "       [ FLOOD HYDROGRAPH ORDINATES BY COMPOSITION ]", "       " + kDashes54,
                                  "   10.00   42.31   60.53   35.51", "", "         PEAK DISCHARGE  =    60.53 C.M.S",
                                  "         " + kEquals32});
  // Without this check a shorter report would make the subtraction below wrap around, as the sizes
  // are unsigned.
  ASSERT_GE(report.size(), composition.size());
  EXPECT_EQ(report.substr(report.size() - composition.size()), composition) << report;
  // The routing section (block storage constant 1.000 h) comes between the
  // own peak and the composition.
  std::size_t own_peak = report.find("PEAK DISCHARGE  =    50.00 C.M.S");
  std::size_t routing = report.find("STORAGE CONSTANT =  1.000 (hr)");
  // A text that is not found gives npos, the largest size, which fails one of these two
  // comparisons, so a missing section needs no check of its own.
  EXPECT_LT(own_peak, routing);
  EXPECT_LT(routing, report.size() - composition.size());
}

TEST(Synthesis, CompositionLargerThanNineThousandNineHundredNinetyNinePointNineUsesTheMisspeltHeading) {
  struct Case {
    float inflow;
    const char* heading;
    const char* values;
  };
  // The own hydrograph is 10, 10 and the routed one 0, I(1), so the second composed ordinate is 10
  // + 9989.9 = 9999.9, right on the limit, or 10 + 9990 = 10000, just above it. Heading and number
  // format change together.
  const Case cases[] = {
      {9989.9f, "       [ FLOOD HYDROGRAPH ORDINATES BY COMPOSITION ]", "   10.00 9999.90"},
      {9990.0f, "       [ FLOOD HYDROGRAPH ORDINATES BY COMPOSTIION ]", "    10.0 10000.0"},
  };
  for (const Case& c : cases) {
    // X = 0.5, Ks = 1, dt = 1: C0 = 0, C1 = 1, C2 = 0, so O(n) = I(n - 1).
    Composed s(1.0f, 0.5f, {c.inflow});
    s.rainfall(0, {10.0f}, {10.0f});
    s.unit({1.0f, 1.0f});
    synthesize_step(s.ctx, "NAKAYASU   ", 0, 0, 5.0f, 0.0f);
    std::string report = s.report();
    EXPECT_NE(report.find(crlf({c.heading, "       " + kDashes54, c.values})), std::string::npos) << report;
  }
}

TEST(Synthesis, FiveInflowOrdinatesComposeAllRoutedOutflowOrdinates) {
  // The routed recession after the inflow has ended still reaches the point:
  // every composed ordinate n > 5 is the own ordinate plus O(n) of the
  // zero-inflow recession O(n) = C2 * O(n - 1).
  Composed s(3.0f, 0.1f, {0.0f, 50.0f, 100.0f, 50.0f, 10.0f});
  // Thirty steps with a unit hydrograph of one ordinate make 30 + 1 - 1 = 30 flood ordinates, of
  // which the first is 1 and the rest are 0. From the second on, the composed line therefore shows
  // the routed flow alone.
  std::vector<float> rain(30, 0.0f);
  rain[0] = 1.0f;
  s.rainfall(0, rain, rain);
  s.unit({1.0f});
  synthesize_step(s.ctx, "INPUT      ", 0, 0, 5.0f, 0.0f);

  float d = 0.5f;
  float den = 3.0f * (1.0f - 0.1f) + d;
  // With a denominator of 3*0.9 + 0.5 = 3.2 the coefficients are 0.0625, 0.25 and 0.6875.
  float c0 = (d - 3.0f * 0.1f) / den;
  float c1 = (3.0f * 0.1f + d) / den;
  float c2 = 1.0f - c0 - c1;
  const float in[5] = {0.0f, 50.0f, 100.0f, 50.0f, 10.0f};
  std::vector<float> o(30, 0.0f);
  for (int n = 1; n < 30; ++n) {
    float i_n = n < 5 ? in[n] : 0.0f;
    float i_p = n - 1 < 5 ? in[n - 1] : 0.0f;
    o[static_cast<std::size_t>(n)] = c0 * i_n + c1 * i_p + c2 * o[static_cast<std::size_t>(n - 1)];
  }
  ItemList items;
  for (int n = 0; n < 30; ++n) items.add(rain[static_cast<std::size_t>(n)] + o[static_cast<std::size_t>(n)]);
  // The expected lines through the same (12F8.2) layout the report names.
  std::vector<std::string> lines = format_records(Layout("(12F8.2)"), items.view());
  ASSERT_EQ(lines.size(), 3u);
  // If the recession had already died out to 0, the report could not show whether it was carried
  // to the last ordinate.
  EXPECT_GT(o[29], 0.0f);
  std::string report = s.report();
  EXPECT_NE(report.find(crlf({"       [ FLOOD HYDROGRAPH ORDINATES BY COMPOSITION ]", "       " + kDashes54, lines[0],
                              lines[1], lines[2]})),
            std::string::npos)
      << report;
}

TEST(Synthesis, EveryRainfallIsRoutedWithTheMethodsDefaultWhenTheBlockGivesNone) {
  Composed s(0.0f, 0.2f, {0.0f, 10.0f});
  s.ctx.rain.rain_count = 2;
  s.ctx.rain.return_period = {10, 20};
  s.rainfall(0, {1.0f}, {1.0f});
  s.rainfall(1, {1.0f}, {1.0f});
  s.unit({1.0f});
  synthesize_step(s.ctx, "NAKAYASU   ", 0, 0, 2.5f, 0.0f);
  std::string report = s.report();
  std::size_t first = report.find("STORAGE CONSTANT =  2.500 (hr)");
  ASSERT_NE(first, std::string::npos) << report;
  // The search resumes after the first match, so the second rainfall must have a routing section
  // of its own with the same constant.
  EXPECT_NE(report.find("STORAGE CONSTANT =  2.500 (hr)", first + 1), std::string::npos);
}

TEST(Synthesis, RoutedOutflowCountsAsZeroBeyondTwoHundredOrdinates) {
  // X = 0.5, Ks = 1 h, dt = 1 h: C0 = 0, C1 = 1, C2 = 0, so O(n) = I(n - 1):
  // 1 for n = 2 .. 200. A 210-ordinate hydrograph of zeros composes to 0, then
  // 1 up to ordinate 200, then 0 again.
  Composed s(1.0f, 0.5f, std::vector<float>(200, 1.0f));
  std::vector<float> rain(210, 0.0f);
  s.rainfall(0, rain, rain);
  s.unit({1.0f});
  synthesize_step(s.ctx, "INPUT      ", 0, 0, 5.0f, 0.0f);
  std::string report = s.report();
  std::string heading = "[ FLOOD HYDROGRAPH ORDINATES BY COMPOSITION ]\r\n       " + kDashes54 + "\r\n";
  std::size_t at = report.find(heading);
  ASSERT_NE(at, std::string::npos);
  std::string ones = "    1.00    1.00    1.00    1.00    1.00    1.00    1.00    1.00    1.00    1.00    1.00    1.00";
  std::string line1 =
      "     .00    1.00    1.00    1.00    1.00    1.00    1.00    1.00    1.00    1.00    1.00    1.00";
  // Ordinates 193 .. 204 and 205 .. 210.
  std::string line17 =
      "    1.00    1.00    1.00    1.00    1.00    1.00    1.00    1.00     .00     .00     .00     .00";
  std::string line18 = "     .00     .00     .00     .00     .00     .00";
  std::vector<std::string> lines = {line1};
  for (int k = 2; k <= 16; ++k) lines.push_back(ones);
  lines.push_back(line17);
  lines.push_back(line18);
  EXPECT_EQ(report.substr(at + heading.size(), crlf(lines).size()), crlf(lines));
  EXPECT_EQ(s.summary(), crlf({"     "
                               "INPUT      "
                               "      1.00"}));
}

}  // namespace
}  // namespace ruven
