// One calculation point run through the executable: a rational formula, a
// Muskingum block, a Nakayasu unit hydrograph whose flood is composed with the
// routed upstream inflow, and a rational and a Kajiyama formula after the
// block. The expected files are laid out by hand from the documented layouts;
// the values come from the formulas worked by hand (noted next to them).
//
// Reproduce: cd into a fresh folder holding SYN.DAT (the deck below) and run
//   printf 'SYN\nY\n\n' | RUVEN_RUN_DATE=2026-12-17 ruven
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace ruven {
namespace {

using testing::crlf;
using testing::diff;
using testing::euc;
using testing::read_file;
using testing::run_ruven;
using testing::TempDir;
using testing::write_file;

// One rainfall of 100 years, 40 mm over 3 h in the Huff shape 1, 2, 1
// (10, 20, 10 mm); CN = 100 makes every millimetre effective. One river in
// velocity mode: 3.6 km at 3.6 km/h draining 7.2 km2, so the travel time is
// 1 h and the whole area lies in the first band. The inflow 5, 10, 5 is routed
// with X = 0.5 and K = 1 h: C0 = 0, C1 = 1, C2 = 0, so O(n) = I(n - 1).
const std::string kDeckHead =
    "E2E SYNTHESIS TEST\n"
    "SITE-A\n"
    "1 1.0 100.0 0 0.0 0 0.0 0\n"
    "HUFF\n"
    "3\n"
    "1 2 1\n"
    "100\n"
    "40.0\n"
    "1 1 6\n"
    "1 1 0 0.0\n"
    "3.6 3.6 7.2\n"
    "RATI\n"
    "0.5 0\n"
    "MUSK\n"
    "3 0.5 1.0\n"
    "5 10 5\n"
    "NAKA\n"
    "1 2 1.0\n"
    "RATI\n"
    "0.5 0\n"
    "KAJI\n"
    "3\n";

std::string line(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }

std::string padded(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

std::vector<std::string> expected_report() {
  const std::string title60 = padded("E2E SYNTHESIS TEST", 60);
  const std::string name20 = padded("SITE-A", 20);
  const std::string diamond = euc("◈");
  const std::string arrow = euc("▶");
  const std::string rule87 = "     " + line('=', 87);
  const std::string thin87 = "     " + line('-', 87);
  const std::string dashes54 = "       " + line('-', 54);
  const std::string equals32 = "         " + line('=', 32);
  const std::string hyphens = "     -------- ----------- " + line('-', 17);

  std::vector<std::string> r = {
      // Point header.
      "",
      "",
      "V.A.R.D  Presentation" + line(' ', 38) + "RUN DATE : 2026/12/17",
      "",
      " " + euc("▩") + " NAME OF PROJECT : " + title60,
      "",
      // Rainfall section of a Huff storm.
      "  " + diamond + " CAL. POINT : " + name20 + "  " + arrow + " " + euc("HUFF 분포형    "),
      "",
      "         " + euc("분포") + "     1.00     2.00     1.00",
      "         " + euc("빈도") + "      100",
      "         " + euc("우량") + "      40.00",
      // Basin section: travel time 1 h, velocity 3.6 km / (1 h * 3.6) = 1 m/s.
      "",
      "      " + arrow + " AREA OF BASIN    =    7.20 (Km2)",
      "      " + arrow + " MAIN CHANNEL L.  =    3.60 (Km )      " + arrow + " MAX TIME RIVER L.=    3.60 (Km )",
      "      " + arrow + " TRAVEL TIME      =    1.00 (hr )      " + arrow + " AVERAGE VELOCITY =    1.00 (m/s)",
      "",
      "        CONCENTRATION       " + euc("하천") + " 1 " + euc("(본류") + " 0)",
      "     TIME(hr)   AREA(km2)   L(km)    A(km2)",
      hyphens,
      // (F11.2,F13.2,1X,180A1): the river's 18 columns end the length in
      // column 8 and the area in column 18.
      "       1.00         7.20"
      " "
      "    3.60"
      "      7.20",
      hyphens,
      "       SUM          7.20"
      " "
      "    3.60"
      "      7.20",
      hyphens,
      // Rational formula before the block: Tc = 1 h; the best 2-step window
      // (steps 1-2, 30 mm) less its smaller end block gives I = 20 mm/h;
      // E = 0.5 * 20; Q = c * 7.2 * 20 / 3.6; P = 10 * 7.2 / 3.6.
      "",
      "",
      "",
      "   " + diamond + " COMPUTATION OF FLOOD RUNOFF BY RATIONAL FORMULA " + diamond,
      "",
      "      CAL. POINT : " + name20,
      "",
      "      AREA OF BASIN    =    7.20 (Km2)          CONCENT. TIME    =    1.00 (Hr )",
      "      CHANNEL LENGTH   =    3.60 (Km )          STREAM VELOCITY  =    1.00 (m/sec)",
      "      COEFF. OF RUNOFF =     .500               Cal. by input velocity of each zone",
      "",
      rule87,
      "        R.P(yr)  RAIN(mm/d)    Rt      EF.Rt      C=0.5      C=0.7      C=0.9      " + euc("채택치"),
      thin87,
      "          100       40.00     20.00    10.00      20.00      28.00      36.00       20.00",
      rule87,
      // Nakayasu: Tg = 0.21 * 3.6^0.7 = 0.5148, T0.3 = 0.47 * 25.92^0.25 = 1.0605,
      // Tp = 1.3148, Qp = 0.2778 * 7.2 / (0.3944 + 1.0605) = 1.3747, m = 5.
      // Ordinates at 1 .. 9 h; the 10th (0.0040) is below 0.005 and fills
      // slots 10 .. 100, so S = 8.06.
      "",
      "",
      "",
      "   " + diamond + " COMPUTATION OF FLOOD RUNOFF BY SYNTHETIC HYDROGRAPH METHOD(NAKAYASU) " + diamond,
      "",
      "      CAL. POINT : " + name20,
      "",
      "      AREA OF BASIN   =    7.20 (Km2)             TG =    .51     TP =   1.31",
      "      CHANNEL LENGTH  =    3.60 (Km )             QP =    1.37",
      "      UNIT TIME       =    1.00 (HOUR)            CURVE NUMBER (CN)  =  100.00",
      "",
      "",
      "       [ UNIT HYDROGRAPH(C.M.S)  ORDINATE(RAINFALL=1.0mm) ]     8.06",
      "       " + line('-', 52),
      "     .71     .63     .26     .12     .07     .04     .02     .01     .01",
      // The flood of the 100-year rainfall: u * (10, 20, 10), 11 ordinates.
      "",
      "",
      "    " + arrow + " 100" + euc("년 빈도"),
      "",
      "       [ RAINFALL (mm/unit time) ].......... SUM =   40.00 mm",
      dashes54,
      "   10.00   20.00   10.00",
      "",
      "       [ EFFECTIVE RAINFALL (mm/unit time) ] SUM =   40.00 mm",
      dashes54,
      "   10.00   20.00   10.00",
      "",
      "       [ FLOOD HYDROGRAPH ORDINATES (cms) ] SUM =    .270 MCM",
      dashes54,
      "    7.13   20.57   22.33   12.67    5.69    2.98    1.69     .96     .54     .27     .07",
      "",
      "         PEAK DISCHARGE  =    22.33 C.M.S",
      equals32,
      // Routing with the block's own storage constant.
      "",
      "",
      "",
      "   " + diamond + " COMPUTATION OF FLOOD ROUTING IN CAHNNEL BY MUSKINGUM METHOD " + diamond,
      "",
      "           STORAGE CONSTANT =  1.000 (hr)          RATIO CONSTANT   =   .500",
      "           C0 VALUE         =   .000               C1 VALUE         =  1.000",
      "           C2 VALUE         =   .000",
      "",
      "       [ UPPERSITE INFLOW (CMS) ]",
      "       " + line('-', 26),
      "    5.00   10.00    5.00",
      "",
      "       [ UPPERSITE OUTFLOW (CMS) ]",
      "       " + line('-', 27),
      "     .00    5.00   10.00",
      // Own flood plus 0, 5, 10, 5.
      "",
      "       [ FLOOD HYDROGRAPH ORDINATES BY COMPOSITION ]",
      dashes54,
      "    7.13   25.57   32.33   17.67    5.69    2.98    1.69     .96     .54     .27     .07",
      "",
      "         PEAK DISCHARGE  =    32.33 C.M.S",
      equals32,
      // Rational formula after the block.
      "",
      "",
      "",
      "   " + diamond + " COMPUTATION OF FLOOD RUNOFF BY RATIONAL FORMULA " + diamond,
      "",
      "      CAL. POINT : " + name20 + "   (EXCEPT UPPER-BASIN)",
      "",
      "      AREA OF BASIN    =    7.20 (Km2)          CONCENT. TIME    =    1.00 (Hr )",
      "      CHANNEL LENGTH   =    3.60 (Km )          STREAM VELOCITY  =    1.00 (m/sec)",
      "      COEFF. OF RUNOFF =     .500               Cal. by input velocity of each zone",
      "",
      rule87,
      "        R.P(yr)  RAIN(mm/d)    Rt      EF.Rt      C=0.5      C=0.7      C=0.9      " + euc("채택치"),
      thin87,
      "          100       40.00     20.00    10.00      20.00      28.00      36.00       20.00",
      rule87,
      // Kajiyama: the 3-step storm is shorter than 24 h, so R24 = 40 + 10 * (24 - 3)
      // = 250 mm; A = 7.2 <= 42.91: Q = f * 560 * 7.2^(1.016 - 0.1135 log10 7.2)
      // * (7.2 / 12.96 + 4) = f * 15644.2.
      "",
      "",
      "",
      "   " + diamond + " COMPUTATION OF FLOOD RUNOFF BY MAX. KAJIYAMA FORMULA " + diamond,
      "",
      "      CAL. POINT : " + name20 + "   (EXCEPT UPPER-BASIN)",
      "",
      "      AREA OF BASIN   =    7.20 (Km2)          CHANNEL LENGTH  =    3.60 (Km )",
      "",
      rule87,
      "       R.P(yr)   RAINF(mm/d)     f=0.0072    f=0.0080    f=0.0088    f=0.0096    f=0.0104",
      thin87,
      "         100        250.00         112.64      125.15      137.67      150.18      162.70",
      rule87,
  };
  return r;
}

std::vector<std::string> expected_summary() {
  return {
      "V.A.R.D  Presentation" + line(' ', 38) + "RUN DATE : 2026/12/17",
      "",
      line(' ', 27) + "** SUMMARY OF DESIGN RUNOFF CALCULATION **",
      "",
      " " + euc("▩") + " NAME OF PROJECT : " + padded("E2E SYNTHESIS TEST", 60),
      "",
      "  " + euc("◈") + " CAL. POINT : " + padded("SITE-A", 20),
      "     AREA OF BASIN  =    7.20 (Km2),  CHANNEL LENGTH  =    3.60 (Km )",
      "    <R.PERIOD>      100 YR",
      "     " + euc("합리식 f") + "50      20.00",
      // The composed peak.
      "     NAKAYASU        32.33",
      "     " + euc("합리식 f") + "50      20.00",
      "     KAJIYAMA       137.67",
  };
}

bool any_exchange_file(const std::filesystem::path& dir) {
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.path().filename().string().rfind("TMP-RUVE.T", 0) == 0) return true;
  }
  return false;
}

TEST(SynthesisEndToEnd, RationalMuskingumNakayasuRationalKajiyama) {
  TempDir dir;
  write_file(dir / "SYN.DAT", kDeckHead + "STOP\n");
  testing::ProcessResult r = run_ruven(dir.path(), "SYN\nY\n\n");
  ASSERT_EQ(r.exit_status, 0) << r.out << r.err;

  std::string report = read_file(dir / "SYN.OUT");
  std::string want = crlf(expected_report());
  EXPECT_EQ(report, want) << diff(want, report);
  std::string summary = read_file(dir / "SYN.SUM");
  std::string want_summary = crlf(expected_summary());
  EXPECT_EQ(summary, want_summary) << diff(want_summary, summary);

  // The end of the point names the one hydrograph method (its first 5 bytes;
  // the console swallows the first byte of the record "   1 SITE  1  NAKAY").
  EXPECT_NE(r.out.find("\n  1 SITE  1  NAKAY\n"), std::string::npos) << r.out;
  EXPECT_FALSE(any_exchange_file(dir.path())) << "the exchange files are deleted at the end of the point";
}

TEST(SynthesisEndToEnd, ExchangeFileKeptByAStopInsideThePointHoldsTheUncomposedHydrograph) {
  // A RATI keyword whose record is missing: the end of the deck inside a
  // record stops the run, and the open exchange file stays behind.
  TempDir dir;
  write_file(dir / "SYN.DAT", kDeckHead + "RATI\n");
  testing::ProcessResult r = run_ruven(dir.path(), "SYN\nY\n\n");
  EXPECT_NE(r.exit_status, 0);
  EXPECT_NE(r.out.find("Stop - Program terminated."), std::string::npos) << r.out;

  // (2I5,F10.3,5X,A11): 11 ordinates, peak at 3, 22.329 m3/s; then (10F10.3).
  EXPECT_EQ(
      read_file(dir / "TMP-RUVE.T1"),
      crlf({"   11    3    22.329     NAKAYASU   ",
            "     7.128    20.571    22.329    12.669     5.686     2.980     1.689      .957      .543      .267",
            "      .071"}));
  EXPECT_FALSE(std::filesystem::exists(dir / "TMP-RUVE.T2"));

  // Everything written before the stop is kept.
  std::string want = crlf(expected_report());
  EXPECT_EQ(read_file(dir / "SYN.OUT"), want) << diff(want, read_file(dir / "SYN.OUT"));
  std::string want_summary = crlf(expected_summary());
  EXPECT_EQ(read_file(dir / "SYN.SUM"), want_summary);
}

TEST(SynthesisEndToEnd, TheMuskingumBlockAppliesOnlyToItsOwnPoint) {
  // The same basin again as a second point, with a Nakayasu block and no
  // Muskingum block: its flood is not composed, and its exchange file is a
  // new one.
  const std::string second_point =
      "SITE-B\n"
      "1 1.0 100.0 0 0.0 0 0.0 0\n"
      "HUFF\n"
      "3\n"
      "1 2 1\n"
      "100\n"
      "40.0\n"
      "1 1 6\n"
      "1 1 0 0.0\n"
      "3.6 3.6 7.2\n"
      "NAKA\n"
      "1 2 1.0\n"
      "STOP\n";
  TempDir dir;
  write_file(dir / "SYN.DAT", kDeckHead + "NEXT\n" + second_point);
  testing::ProcessResult r = run_ruven(dir.path(), "SYN\nY\n\n");
  ASSERT_EQ(r.exit_status, 0) << r.out << r.err;

  std::vector<std::string> summary = expected_summary();
  for (const std::string& l : std::vector<std::string>{
           "",
           "  " + euc("◈") + " CAL. POINT : " + padded("SITE-B", 20),
           "     AREA OF BASIN  =    7.20 (Km2),  CHANNEL LENGTH  =    3.60 (Km )",
           "    <R.PERIOD>      100 YR",
           "     NAKAYASU        22.33",
       })
    summary.push_back(l);
  std::string want = crlf(summary);
  EXPECT_EQ(read_file(dir / "SYN.SUM"), want) << diff(want, read_file(dir / "SYN.SUM"));

  std::string report = read_file(dir / "SYN.OUT");
  std::size_t second = report.find("CAL. POINT : SITE-B");
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(report.find("COMPOSITION", second), std::string::npos);
  EXPECT_EQ(report.find("MUSKINGUM", second), std::string::npos);
  EXPECT_NE(r.out.find("\n  1 SITE  1  NAKAY\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n  2 SITE  1  NAKAY\n"), std::string::npos) << r.out;
  EXPECT_FALSE(any_exchange_file(dir.path()));
}

}  // namespace
}  // namespace ruven
