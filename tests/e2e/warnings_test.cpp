// The warnings of a run: values the computation goes on with but that an
// engineer should look at. Each small deck below gives one kind; its console
// carries the warning lines (derived by hand from the catalogue's layouts)
// and the deck's count line, while the report, summary and script never
// show a warning. --strict stops at the first one with exit status 3;
// --csv writes them to BASE-warnings.csv. A design storm whose depth is no
// number stops before its rainfall section.
//
// Reproduce by hand: write a deck below to NAME.DAT and run
//   RUVEN_RUN_DATE=2026-12-17 ruven NAME
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace ruven::testing {
namespace {

namespace fs = std::filesystem;

// One point, one measured storm of two steps (10 and 20 mm) at 1 h, CN 100.
const std::string kHead =
    "CHECKS DECK\n"
    "SITE-A\n"
    "1 1.0 100.0 0 0.0 0 0.0 0\n"
    "REAL\n"
    "STORM-1\n"
    "2 10.0 20.0\n";
// One river in velocity mode: 3.6 km at 3.6 km/h (1 h), 10 km2.
const std::string kRiver =
    "1 1 6\n"
    "1 1 0 0.0\n"
    "3.6 3.6 10.0\n";
// R.R.L with a runoff coefficient of 0.7: its unit hydrograph holds the
// time-area diagram, 1 mm over the bands.
const std::string kRrl = "RRL\n1 1 0.7\n";

struct Case {
  const char* name;
  std::string deck;
  std::vector<std::string> warnings;  // the console's warning lines, in order
  const char* why;
};

const std::string kPoint = "WARNING : POINT SITE-A : ";

std::vector<Case> cases() {
  return {
      {"BASE", kHead + kRiver + kRrl + "STOP\n", {}, "no warning: the console has no count line"},
      {"MOUTH",
       kHead + "1 0 1\n1 2 0 0.0\n1.5 100.0 0.0   3.6 101.0 10.0\n" + kRrl + "STOP\n",
       {kPoint + "RIVER 1 RECORD 1 IS ITS MOUTH OR JUNCTION POINT BUT HAS A LENGTH OF 1.500 KM AND AN AREA OF "
                 "0.000 KM2, WHICH THE TRAVEL TIMES AND THE TIME-AREA DIAGRAM DO NOT COUNT"},
       "slope mode: the first triple is the mouth, no reach holds its 1.5 km"},
      {"BANDS",
       kHead + "1 1 6\n1 2 0 0.0\n3.6 3.6 10.0   0.0 3.6 5.0\n" + kRrl + "STOP\n",
       {kPoint + "THE TIME-AREA BANDS ADD UP TO 10.000 KM2, NOT TO THE BASIN AREA OF 15.000 KM2 (WITHIN 0.075 KM2)",
        kPoint + "THE UNIT HYDROGRAPH OF R.R.L  f70 HOLDS 0.667 MM OVER THE BASIN (S = 10.00 OVER 15.00 KM2), "
                 "EXPECTED 0.9 TO 1.1 MM"},
       "a zone of no length spans no travel time: its 5 km2 reach no band, and the R.R.L unit hydrograph built "
       "from the bands holds 10/15 mm"},
      {"SKIP",
       kHead + kRiver + "IHP\n9 9 1.0 1.0\n" + kRrl + "STOP\n",
       {kPoint + "THE IHP METHOD NEEDS A UNIT TIME OF 2.00 HR, THE POINT'S IS 1.00 HR : THE METHOD IS SKIPPED"},
       "IHP is fitted for 2 h only"},
      {"ZERO",
       "CHECKS DECK\nSITE-A\n1 1.0 100.0 0 0.0 0 0.0 0\nREAL\nSTORM-1\n2 0.0 0.0\n" + kRiver + kRrl + "STOP\n",
       {kPoint + "RAINFALL 1 (STORM-1) HAS A STORM TOTAL OF 0 MM : ITS FLOODS ARE 0"},
       "a measured storm of two dry steps"},
      {"WORD",
       kHead + kRiver + kRrl + "NEXT\nSITE-B\n1 1.0 100.0 0 0.0 0 0.0 0\nRAIN\n" + kRiver + kRrl + "STOP\n",
       {"WARNING : POINT SITE-B : THE DISTRIBUTION WORD IS \"RAIN\", NOT REAL, MONO, HUFF OR DENS : NO STORM IS "
        "READ, THE STEP DEPTHS OF THE POINT BEFORE ARE KEPT"},
       "the second point's word is none of the four: its storm is the first point's"},
      {"MUSK",
       kHead + kRiver + "MUSK\n5 0.5 0.6\n5 10 5 2 1\n" + kRrl + "STOP\n",
       {kPoint + "THE MUSKINGUM ROUTING UNDER R.R.L  f70 WITH K = 0.600 HR AND X = 0.500 NEEDS 2KX = 0.600 HR <= "
                 "DT <= 2K(1-X) = 0.600 HR, BUT THE UNIT TIME IS 1.00 HR"},
       "2KX = 2K(1-X) = 0.6 h, the unit time 1 h is beyond both"},
      {"SHORT",
       kHead + kRiver + "MUSK\n2 0.5 1.0\n5 10\n" + kRrl + "STOP\n",
       {kPoint + "THE UPSTREAM INFLOW OF RAINFALL 1 HAS 2 ORDINATES, THE R.R.L  f70 HYDROGRAPH HAS 3 : THE INFLOW "
                 "IS TAKEN AS 0 AFTER ITS LAST ORDINATE"},
       "K = 1 h, X = 0.5 is stable at 1 h; two storm steps and a unit hydrograph of two ordinates give three"},
      {"COMMA",
       "CHECKS DECK\nSITE-A\n2 1.0 100.0 0 0.0 0 0.0 0\nMONO\n4 0.6667 0 2.0\n50 100\n250,0 290,0\n" + kRiver +
           kRrl + "STOP\n",
       {kPoint + "RAINFALL 2 (100 YR) HAS A STORM TOTAL OF 0 MM : ITS FLOODS ARE 0"},
       "decimal commas: the depths read are 250 and 0 (the comma separates values), so the 100-year storm is dry"},
      {"ENDED",
       kHead + kRiver + "MUSK\n2 0.5 1.0\n5 0\n" + kRrl + "STOP\n",
       {},
       "the same inflow, come back to 0 at its last ordinate: complete, no warning"},
  };
}

std::vector<std::string> warning_lines(const std::string& console) {
  std::vector<std::string> out;
  for (const std::string& line : lines_of(console)) {
    if (line.rfind("WARNING : ", 0) == 0) out.push_back(line);
  }
  return out;
}

bool has_line(const std::string& console, const std::string& wanted) {
  for (const std::string& line : lines_of(console)) {
    if (line == wanted) return true;
  }
  return false;
}

TEST(Warnings, EachDeckGivesItsWarningsOnTheConsoleOnly) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.why + "  (reproduce: RUVEN_RUN_DATE=2026-12-17 ruven " + c.name + ")");
    TempDir dir;
    write_file(dir / (std::string(c.name) + ".DAT"), c.deck);
    const ProcessResult r = run_ruven(dir.path(), "", {c.name});
    ASSERT_EQ(r.exit_status, 0) << r.out;
    EXPECT_EQ(warning_lines(r.out), c.warnings) << r.out;

    const std::string count =
        "INPUT FILE " + std::string(c.name) + ".DAT : " + std::to_string(c.warnings.size()) + " WARNING(S)";
    EXPECT_EQ(has_line(r.out, count), !c.warnings.empty()) << r.out;
    if (c.warnings.empty()) EXPECT_EQ(r.out.find("WARNING"), std::string::npos) << r.out;
    // The warnings (all of the last point) come before its progress line.
    if (!c.warnings.empty()) EXPECT_LT(r.out.find(c.warnings.front()), r.out.rfind(" SITE")) << r.out;

    for (const char* ext : {".OUT", ".SUM", ".SCR"}) {
      const std::string file = read_file(dir / (std::string(c.name) + ext));
      EXPECT_FALSE(file.empty()) << ext;
      EXPECT_EQ(file.find("WARNING"), std::string::npos) << ext << " shows no warning";
    }
  }
}

TEST(Warnings, StrictStopsAtTheFirstWarningWithStatusThree) {
  const Case c = cases()[6];  // MUSK
  TempDir dir;
  write_file(dir / "MUSK.DAT", c.deck);
  const ProcessResult r = run_ruven(dir.path(), "", {"--strict", "MUSK"});
  EXPECT_EQ(r.exit_status, 3) << r.out;
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], c.warnings.front());
  EXPECT_EQ(lines[lines.size() - 2], "--strict : THE WARNING ABOVE STOPS THE RUN");
  EXPECT_EQ(lines[lines.size() - 1], "Stop - Program terminated.");
  EXPECT_EQ(r.out.find("WARNING(S)"), std::string::npos) << "a stopped deck gives no count line";
  // The files are kept as at any stop: the report stands up to the routed
  // method's floods, as in the plain run.
  const std::string report = read_file(dir / "MUSK.OUT");
  EXPECT_NE(report.find("MUSKINGUM METHOD"), std::string::npos);
}

TEST(Warnings, StrictRunWithoutWarningsEndsNormally) {
  TempDir dir;
  write_file(dir / "BASE.DAT", cases()[0].deck);
  const ProcessResult r = run_ruven(dir.path(), "", {"--strict", "BASE"});
  EXPECT_EQ(r.exit_status, 0) << r.out;
}

TEST(Warnings, CsvTableHoldsPointNameAndLine) {
  const Case c = cases()[2];  // BANDS: two warnings
  TempDir dir;
  write_file(dir / "BANDS.DAT", c.deck);
  const ProcessResult r = run_ruven(dir.path(), "", {"--csv", "BANDS"});
  ASSERT_EQ(r.exit_status, 0) << r.out;
  // The lines hold commas: each is quoted.
  const std::string expected =
      "point,warning,text\r\n"
      "SITE-A,time-area-sum,\"" +
      c.warnings[0] +
      "\"\r\n"
      "SITE-A,unit-hydrograph-volume,\"" +
      c.warnings[1] + "\"\r\n";
  EXPECT_EQ(read_file(dir / "BANDS-warnings.csv"), expected);

  // A deck without warnings has the header only.
  write_file(dir / "BASE.DAT", cases()[0].deck);
  ASSERT_EQ(run_ruven(dir.path(), "", {"--csv", "BASE"}).exit_status, 0);
  EXPECT_EQ(read_file(dir / "BASE-warnings.csv"), "point,warning,text\r\n");
}

TEST(Warnings, RainfallThatIsNoNumberStopsBeforeItsSection) {
  // SEMILOG I = a + b log10(t + c) with c = -1000 min: the logarithm of a
  // negative duration.
  TempDir dir;
  write_file(dir / "NAN.DAT",
             "CHECKS DECK\nSITE-A\n1 1.0 100.0 0 0.0 0 0.0 0\nDENS\n2 0 1.0\n100 4 150.0 -45.0 -1000.0\n" + kRiver +
                 kRrl + "STOP\n");
  const ProcessResult r = run_ruven(dir.path(), "", {"NAN"});
  EXPECT_EQ(r.exit_status, 1) << r.out;
  const std::vector<std::string> lines = lines_of(r.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], "INPUT FILE NAN.DAT, READ UP TO LINE 6 :");
  EXPECT_EQ(lines[lines.size() - 2],
            "INPUT ERROR : POINT SITE-A : THE DEPTH OF RAINFALL 1 (100 YR) BY THE SEMILOG FORMULA IS NOT A NUMBER, "
            "EXPECTED A FINITE NUMBER OF MM");
  // The report holds the page header only (6 records): no rainfall section.
  EXPECT_EQ(lines_of(read_file(dir / "NAN.OUT")).size(), 6u);
}

}  // namespace
}  // namespace ruven::testing
