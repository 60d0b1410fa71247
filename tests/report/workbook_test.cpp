// The workbook: the rules of its content (sheet names, texts, numbers, the
// governing peaks), and a workbook written from results built in code, read
// back with openpyxl by check_workbook.py (which holds the expected cells).
#include "report/workbook.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "report/workbook_content.h"
#include "test_support.h"

namespace ruven {
namespace {

RainfallSeries design(int index, int years, std::vector<float> rain, std::vector<float> effective) {
  RainfallSeries r;
  r.index = index;
  r.return_period = years;
  r.rain = std::move(rain);
  r.effective = std::move(effective);
  return r;
}

FloodSeries flood(int unit, const char* method, int rainfall, std::vector<float> own, std::optional<float> peak,
                  float time_of_peak, float volume) {
  FloodSeries f;
  f.unit = unit;
  f.method = method;
  f.rainfall = rainfall;
  f.own = std::move(own);
  f.peak = peak;
  f.time_of_peak = time_of_peak;
  f.volume = volume;
  return f;
}

// The results check_workbook.py expects; every value there is derived from
// the lines here.
RunResults hand_built_results() {
  RunResults run;
  run.deck = "TEST.DAT";
  run.title = "설계 홍수 검토";
  run.year = 2026;
  run.month = 12;
  run.day = 17;
  run.complete = false;

  // 1. Two rainfalls (a 50-year storm and a measured one), two formulas and
  // two unit-hydrograph methods, in the deck Nakayasu, the rational formula,
  // R.R.L and Kajiyama. Rainfall 1 is governed by R.R.L (32.5
  // against 31.5, 28.75 and 30.5); in rainfall 2 Kajiyama and Nakayasu tie
  // at 9.75 and both govern.
  PointResults& a = run.points.emplace_back();
  a.name = "SITE-1 DAM";
  a.unit_time = 0.5f;
  a.curve_number = 75.0f;
  a.distribution = "MONO";
  a.rainfalls.push_back(design(1, 50, {10.5f, 20.1f, 5.0f}, {2.5f, 12.7f, 4.0f}));
  RainfallSeries storm = design(2, 0, {3.0f, 6.0f}, {0.5f, 2.25f});
  storm.label = "1987 STORM";
  a.rainfalls.push_back(storm);
  a.basin = true;
  a.area = 12.34f;
  a.channel_length = 5.6f;
  a.travel_time = 1.5f;
  a.velocity = 1.04f;
  a.time_area = {4.1f, 8.24f};
  a.formulas.push_back({1, "합리식 f70", {31.5f, 7.25f}});
  a.formulas.push_back({3, "KAJIYAMA", {28.75f, 9.75f}});
  a.units.push_back({0, "NAKAYASU", {1.25f, 3.5f, 2.0f, 0.75f}});
  a.units.push_back({2, "R.R.L  f65", {2.5f, 1.5f}});
  a.floods.push_back(flood(0, "NAKAYASU", 1, {3.125f, 30.5f, 22.75f, 8.0f, 1.5f}, 30.5f, 1.0f, 0.123f));
  a.floods.push_back(flood(0, "NAKAYASU", 2, {0.625f, 9.75f, 4.5f}, 9.75f, 1.0f, 0.0456f));
  a.floods.push_back(flood(1, "R.R.L  f65", 1, {6.25f, 32.5f, 18.0f, 3.0f}, 32.5f, 1.0f, 0.1f));
  a.floods.push_back(flood(1, "R.R.L  f65", 2, {1.25f, 6.5f, 3.0f}, 6.5f, 1.0f, 0.03f));
  a.warnings.push_back({"time-area-sum", "WARNING : POINT SITE-1 DAM : THE BANDS MISS THE AREA"});
  a.complete = true;

  // 2. The same name in other letters, below an upstream inflow: Clark
  // routed, the composed hydrograph's peak 212.5 at 2 h.
  PointResults& b = run.points.emplace_back();
  b.name = "SITE-1 dam";
  b.unit_time = 1.0f;
  b.curve_number = 80.0f;
  b.distribution = "HUFF";
  b.rainfalls.push_back(design(1, 100, {20.0f, 40.0f}, {10.0f, 30.0f}));
  b.basin = true;
  b.area = 50.0f;
  b.time_area = {50.0f};
  b.units.push_back({0, "CLARK", {5.0f, 10.0f, 4.0f}});
  FloodSeries clark = flood(0, "CLARK", 1, {50.0f, 200.0f, 150.0f, 40.0f}, 212.5f, 2.0f, 1.234f);
  clark.upstream = {10.0f, 30.0f, 20.0f, 5.0f};
  clark.routed = {0.0f, 12.5f, 25.25f, 15.0f};
  clark.composed = {50.0f, 212.5f, 175.25f, 55.0f};
  b.floods.push_back(clark);
  b.complete = true;

  // 3. A name no sheet may have, and the run stopped in its routing: SCS has
  // its own hydrograph but no peak.
  PointResults& c = run.points.emplace_back();
  c.name = "'A/B:C*D?[E]\\F'";
  c.unit_time = 1.0f;
  c.distribution = "REAL";
  c.rainfalls.push_back(design(1, 10, {5.0f}, {1.0f}));
  c.units.push_back({0, "SCS", {2.0f, 1.0f}});
  c.floods.push_back(flood(0, "SCS", 1, {2.0f, 1.0f}, std::nullopt, 0.0f, 0.0f));
  c.complete = false;

  // 4. and 5. The summary sheet's name, and a name beyond 31 characters.
  run.points.emplace_back().name = "summary";
  std::string long_name;
  for (int i = 0; i < 33; ++i) long_name += "가";
  run.points.emplace_back().name = long_name;
  return run;
}

SweptPeak swept(int duration, float peak, float time_of_peak = 0.0f, float volume = 0.0f) {
  return {duration, peak, time_of_peak, volume};
}

DurationSweep sweep_of(std::string method, int rainfall, int years, bool hydrograph, float deck_peak,
                       std::vector<SweptPeak> peaks) {
  DurationSweep s;
  s.method = std::move(method);
  s.rainfall = rainfall;
  s.return_period = years;
  s.hydrograph = hydrograph;
  s.deck_duration = 12;
  s.deck_peak = deck_peak;
  s.peaks = std::move(peaks);
  return s;
}

// The results check_sweep_workbook.py expects: a point swept at 6, 12 and
// 18 h (the deck's storm 12 h) under its 30- and 80-year storms, a point not
// swept, and a point whose name is the sweep sheet's in other letters.
RunResults swept_results() {
  RunResults run;
  run.deck = "SWEEP.DAT";
  run.title = "SWEEP";
  run.year = 2026;
  run.month = 12;
  run.day = 17;
  run.complete = true;

  PointResults& dam = run.points.emplace_back();
  dam.name = "DAM";
  dam.unit_time = 1.0f;
  dam.distribution = "MONO";
  dam.rainfalls.push_back(design(1, 30, {10.0f}, {5.0f}));
  dam.rainfalls.push_back(design(2, 80, {20.0f}, {12.0f}));
  // In the summary's order, method by method, rainfall by rainfall.
  // Nakayasu, 30 yr: the largest peak at 18 h (44.7), beyond the deck's 12 h.
  dam.sweeps.push_back(
      sweep_of("NAKAYASU", 1, 30, true, 42.5f,
               {swept(6, 40.25f, 5.5f, 0.5f), swept(12, 42.5f, 8.0f, 0.75f), swept(18, 44.7f, 11.0f, 0.1f)}));
  // Nakayasu, 80 yr: 18 h left out (no storm of that length fits); 12 h critical.
  dam.sweeps.push_back(
      sweep_of("NAKAYASU", 2, 80, true, 73.25f, {swept(6, 70.0f, 4.0f, 1.25f), swept(12, 73.25f, 8.0f, 1.5f)}));
  // The rational formula, 30 yr: 6 and 12 h tie at the largest peak, the
  // deck's own duration is critical; 80 yr: the shortest storm is critical.
  dam.sweeps.push_back(
      sweep_of("합리식 f70", 1, 30, false, 50.5f, {swept(6, 50.5f), swept(12, 50.5f), swept(18, 49.0f)}));
  dam.sweeps.push_back(
      sweep_of("합리식 f70", 2, 80, false, 80.0f, {swept(6, 88.0f), swept(12, 80.0f), swept(18, 75.5f)}));
  dam.complete = true;

  PointResults& weir = run.points.emplace_back();
  weir.name = "WEIR";
  weir.distribution = "REAL";
  weir.complete = true;
  run.points.emplace_back().name = "sweep";
  run.points.back().complete = true;
  return run;
}

TEST(WorkbookContent, SheetNamesAreLegalAndUnique) {
  struct Case {
    std::vector<std::string> points;  // UTF-8, as the results hold them
    std::vector<std::string> sheets;  // UTF-8
    const char* why;
  };
  std::string forty_ga;
  for (int i = 0; i < 40; ++i) forty_ga += "가";
  std::string ga31;
  for (int i = 0; i < 31; ++i) ga31 += "가";
  std::string ga27;
  for (int i = 0; i < 27; ++i) ga27 += "가";
  const Case cases[] = {
      {{"A/B:C*D?[E]\\F"}, {"A_B_C_D__E__F"}, "the seven characters a sheet name may not hold"},
      {{"''QUOTED''"}, {"QUOTED"}, "no apostrophe at either end"},
      {{"IT'S"}, {"IT'S"}, "an apostrophe inside stays"},
      {{"DAM", "dam", "Dam"}, {"DAM", "dam (2)", "Dam (3)"}, "letter case does not tell sheets apart"},
      {{"SUMMARY", "History"}, {"SUMMARY (2)", "History (2)"}, "the summary's name and the one the spreadsheet keeps"},
      {{"", "   "}, {"point 1", "point 2"}, "nothing left: the point's number"},
      {{forty_ga, forty_ga}, {ga31, ga27 + " (2)"}, "31 characters, counted as characters, suffix included"},
      {{"댐 A"}, {"댐 A"}, "Korean names"},
  };
  for (const Case& c : cases) {
    RunResults run;
    for (const std::string& p : c.points) run.points.emplace_back().name = p;
    EXPECT_EQ(workbook::point_sheet_names(run), c.sheets) << c.why;
  }
}

TEST(WorkbookContent, CellsHoldTheShortestDecimalOfAFloat) {
  // 0.1f is 0.100000001490116...; the cell holds 0.1, which reads back as the
  // same float and survives the library's 16 significant digits.
  const float values[] = {0.1f, 20.1f, 1234.567f, 0.001f, 3.3f, 212.5f, 1e-7f, 3.4e38f, 0.0f};
  for (float v : values) {
    double cell = workbook::cell_number(v);
    EXPECT_EQ(static_cast<float>(cell), v) << v;
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.16G", cell);
    EXPECT_EQ(std::strtod(printed, nullptr), cell) << printed;
  }
  EXPECT_EQ(workbook::cell_number(0.1f), 0.1);
  EXPECT_EQ(workbook::cell_number(1234.567f), 1234.567);
}

TEST(WorkbookContent, TextsLoseTheirPadding) {
  EXPECT_EQ(workbook::cell_text("  R.R.L  f65 "), "R.R.L f65");
  EXPECT_EQ(workbook::cell_text("합리식  f70"), "합리식 f70");
  EXPECT_EQ(workbook::cubic_metres_per_second(), "m³/s");
  EXPECT_EQ(workbook::square_kilometres(), "km²");
}

TEST(WorkbookContent, SummaryRowsMarkTheLargestPeakOfEachPointAndRainfall) {
  std::vector<workbook::SummaryRow> rows = workbook::summary_rows(hand_built_results());
  struct Expected {
    const char* point;
    const char* method;
    int rainfall;
    bool peak;
    bool governing;
  };
  const Expected expected[] = {
      {"SITE-1 DAM", "NAKAYASU", 1, true, false},   {"SITE-1 DAM", "NAKAYASU", 2, true, true},
      {"SITE-1 DAM", "합리식 f70", 1, true, false}, {"SITE-1 DAM", "합리식 f70", 2, true, false},
      {"SITE-1 DAM", "R.R.L f65", 1, true, true},   {"SITE-1 DAM", "R.R.L f65", 2, true, false},
      {"SITE-1 DAM", "KAJIYAMA", 1, true, false},   {"SITE-1 DAM", "KAJIYAMA", 2, true, true},
      {"SITE-1 dam", "CLARK", 1, true, true},       {"'A/B:C*D?[E]\\F'", "SCS", 1, false, false},
  };
  ASSERT_EQ(rows.size(), std::size(expected));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].point, expected[i].point);
    EXPECT_EQ(rows[i].method, expected[i].method);
    EXPECT_EQ(rows[i].rainfall, expected[i].rainfall);
    EXPECT_EQ(rows[i].peak.has_value(), expected[i].peak);
    EXPECT_EQ(rows[i].governing, expected[i].governing);
  }
  // Formulas have no time and volume; a measured storm no return period.
  EXPECT_FALSE(rows[2].time_of_peak.has_value());
  EXPECT_EQ(rows[0].time_of_peak, 1.0f);
  EXPECT_EQ(rows[1].label, "1987 STORM");
  EXPECT_FALSE(rows[1].return_period.has_value());
  EXPECT_EQ(rows[0].return_period, 50);
  EXPECT_EQ(rows[8].peak, 212.5f);
}

TEST(WorkbookContent, TheSweepGivesTheConsolesCriticalDurationsAndEveryPeak) {
  const RunResults run = swept_results();
  EXPECT_TRUE(workbook::any_sweep(run));
  EXPECT_FALSE(workbook::any_sweep(hand_built_results()));

  // One critical row per method and return period, the duration critical()
  // names: 18 h beyond the deck's, the deck's own among equal peaks, the
  // shortest storm.
  std::vector<workbook::CriticalRow> critical = workbook::critical_rows(run);
  const DurationSweep* sweeps = run.points[0].sweeps.data();
  ASSERT_EQ(critical.size(), 4u);
  const int durations[] = {18, 12, 12, 6};
  for (std::size_t i = 0; i < critical.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(critical[i].point, "DAM");
    EXPECT_EQ(critical[i].return_period, sweeps[i].return_period);
    EXPECT_EQ(critical[i].critical_duration, durations[i]);
    EXPECT_EQ(critical[i].critical_duration, sweeps[i].critical()->duration);
    EXPECT_EQ(critical[i].peak, sweeps[i].critical()->peak);
    EXPECT_EQ(critical[i].deck_duration, 12);
    EXPECT_EQ(critical[i].deck_peak, sweeps[i].deck_peak);
  }
  EXPECT_EQ(critical[2].method, "합리식 f70");

  // Every swept peak; a peak formula has no time and volume.
  std::vector<workbook::SweepRow> rows = workbook::sweep_rows(run);
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_EQ(rows[2].duration, 18);
  EXPECT_EQ(rows[2].peak, 44.7f);
  EXPECT_EQ(rows[2].time_of_peak, 11.0f);
  EXPECT_EQ(rows[2].volume, 0.1f);
  EXPECT_EQ(rows[5].method, "합리식 f70");
  EXPECT_FALSE(rows[5].time_of_peak.has_value());
  EXPECT_FALSE(rows[5].volume.has_value());

  // One chart per return period over every swept duration; the duration left
  // out is an empty cell, not a zero.
  std::vector<workbook::SweepChart> charts = workbook::sweep_charts(run.points[0]);
  ASSERT_EQ(charts.size(), 2u);
  EXPECT_EQ(charts[0].return_period, 30);
  EXPECT_EQ(charts[1].return_period, 80);
  EXPECT_EQ(charts[1].durations, (std::vector<int>{6, 12, 18}));
  EXPECT_EQ(charts[1].methods, (std::vector<std::string>{"NAKAYASU", "합리식 f70"}));
  EXPECT_EQ(charts[1].critical, (std::vector<int>{12, 6}));
  using Peaks = std::vector<std::optional<float>>;
  EXPECT_EQ(charts[1].peaks[0], (Peaks{70.0f, 73.25f, std::nullopt}));
  EXPECT_EQ(charts[1].peaks[1], (Peaks{88.0f, 80.0f, 75.5f}));
  EXPECT_TRUE(workbook::sweep_charts(run.points[1]).empty());

  // The sweep sheets' names are taken only when a point was swept.
  EXPECT_EQ(workbook::point_sheet_names(run), (std::vector<std::string>{"DAM", "WEIR", "sweep (2)"}));
  RunResults unswept = run;
  unswept.points[0].sweeps.clear();
  EXPECT_EQ(workbook::point_sheet_names(unswept), (std::vector<std::string>{"DAM", "WEIR", "sweep"}));
}

// Runs a check script of this folder on `target`; its output when it fails.
std::string run_check(const char* script, const std::filesystem::path& target) {
  std::string cmd =
      std::string(RUVEN_PYTHON) + " " + RUVEN_TEST_SOURCE "/report/" + script + " '" + target.string() + "' 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return "cannot run " + cmd;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p) != nullptr) out += buf;
  int status = pclose(p);
  return status == 0 ? std::string() : out.empty() ? "the check failed: " + cmd : out;
}

TEST(Workbook, HandBuiltResultsReadBackInASpreadsheetReader) {
  if (!workbook_built()) GTEST_SKIP() << "built without the workbook library";
  testing::TempDir dir;
  RunResults run = hand_built_results();
  ASSERT_EQ(write_workbook(run, (dir / "T.xlsx").string()), "");
  EXPECT_EQ(run_check("check_workbook.py", dir / "T.xlsx"), "");

  // The same results give the same file: the creation time is the run date.
  ASSERT_EQ(write_workbook(run, (dir / "U.xlsx").string()), "");
  EXPECT_TRUE(testing::read_file(dir / "T.xlsx") == testing::read_file(dir / "U.xlsx"));
}

// Without a sweep the workbook is the file it was before the sweep reached
// the workbook: hand_built.xlsx was written from hand_built_results() then,
// and check_workbook.py reads it as it reads the workbook written now. The
// bytes depend on the library, which writes the file's zip container.
TEST(Workbook, WithoutASweepTheWorkbookIsTheFileItWas) {
  if (!workbook_built()) GTEST_SKIP() << "built without the workbook library";
  if (workbook_library_version() != "1.1.4") GTEST_SKIP() << "another workbook library writes other bytes";
  testing::TempDir dir;
  ASSERT_EQ(write_workbook(hand_built_results(), (dir / "T.xlsx").string()), "");
  const std::filesystem::path before = RUVEN_TEST_SOURCE "/report/hand_built.xlsx";
  EXPECT_TRUE(testing::read_file(dir / "T.xlsx") == testing::read_file(before))
      << "unzip both and compare the parts: " << before.string();
}

TEST(Workbook, SweptResultsReadBackInASpreadsheetReader) {
  if (!workbook_built()) GTEST_SKIP() << "built without the workbook library";
  testing::TempDir dir;
  ASSERT_EQ(write_workbook(swept_results(), (dir / "S.xlsx").string()), "");
  EXPECT_EQ(run_check("check_sweep_workbook.py", dir / "S.xlsx"), "");
}

// The example deck: every peak of the workbook is the summary file's, the
// summary sheet is the CSV table of peaks, and the charts draw the curves the
// peaks belong to (check_river_workbook.py); swept over 1 to 48 h, the sweep
// sheet is RIVER-critical.csv and each swept point charts its peaks against
// the duration.
TEST(Workbook, TheExampleDeckAgreesWithItsSummaryFile) {
  if (!workbook_built()) GTEST_SKIP() << "built without the workbook library";
  const std::vector<std::string> runs[] = {
      {"--xlsx", "--csv", "RIVER"},
      {"--xlsx", "--csv", "--durations=1-48", "--depths=RIVER-depths.csv", "RIVER"},
  };
  for (const std::vector<std::string>& args : runs) {
    SCOPED_TRACE(args[2]);
    testing::TempDir dir;
    std::filesystem::copy_file(RUVEN_TEST_SOURCE "/../examples/RIVER.DAT", dir / "RIVER.DAT");
    std::filesystem::copy_file(RUVEN_TEST_SOURCE "/../examples/RIVER-depths.csv", dir / "RIVER-depths.csv");
    testing::ProcessResult r = testing::run_ruven(dir.path(), "", args);
    ASSERT_EQ(r.exit_status, 0) << r.out << r.err;
    EXPECT_EQ(run_check("check_river_workbook.py", dir.path()), "");
  }
}

TEST(Workbook, AFileThatCannotBeWrittenIsReported) {
  if (!workbook_built()) GTEST_SKIP() << "built without the workbook library";
  testing::TempDir dir;
  std::string reason = write_workbook(hand_built_results(), (dir / "missing" / "T.xlsx").string());
  EXPECT_NE(reason, "");
}

// The library is loaded when --xlsx asks for it, not when the program
// starts: with a broken library first in the loader's path, a run without
// --xlsx is untouched, and --xlsx is refused with the loader's reason before
// anything is written.
TEST(Workbook, TheLibraryIsLoadedOnlyForAWorkbook) {
  if (!workbook_built()) GTEST_SKIP() << "built without the workbook library";
  testing::TempDir dir;
  testing::TempDir broken;
  testing::write_file(broken / "libxlsxwriter.so.4", "not a library\n");
  testing::write_file(dir / "RIVER.DAT", testing::read_file(std::filesystem::path(RUVEN_TEST_DATA) / "golden" / "RIVER.DAT"));
  const std::string path = "LD_LIBRARY_PATH=" + broken.path().string();
  testing::ProcessResult plain = testing::run_ruven(dir.path(), "", {"RIVER"}, {path});
  EXPECT_EQ(plain.exit_status, 0) << plain.out << plain.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "RIVER.OUT"));

  testing::TempDir other;
  testing::write_file(other / "RIVER.DAT", testing::read_file(dir / "RIVER.DAT"));
  testing::ProcessResult asked = testing::run_ruven(other.path(), "", {"--xlsx", "RIVER"}, {path});
  EXPECT_EQ(asked.exit_status, 2);
  const std::string said = asked.out + asked.err;
  EXPECT_NE(said.find("--xlsx is not available: the workbook library cannot be loaded ("), std::string::npos) << said;
  EXPECT_NE(said.find("libxlsxwriter.so.4"), std::string::npos) << said;
  EXPECT_FALSE(std::filesystem::exists(other / "RIVER.OUT"));
}

TEST(Workbook, WithoutTheLibraryNothingIsWrittenAndTheReasonSaysSo) {
  if (workbook_built()) GTEST_SKIP() << "built with the workbook library";
  testing::TempDir dir;
  EXPECT_NE(write_workbook(hand_built_results(), (dir / "T.xlsx").string()), "");
  EXPECT_FALSE(std::filesystem::exists(dir / "T.xlsx"));
}

}  // namespace
}  // namespace ruven
