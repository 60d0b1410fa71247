// Whole runs of decks whose points use the rational and Kajiyama formulas:
// the report and summary files byte for byte, derived by hand from the
// layouts, and a second deck in the same run.
//
// Reproduce by hand: write the deck below to ONE.DAT and run
//   printf 'ONE\nY\n\n' | RUVEN_RUN_DATE=2026-12-17 ruven
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace ruven::testing {
namespace {

namespace fs = std::filesystem;

// Point A: two Mononobe rainfalls (50 and 100 years, 240 and 320 mm in 24 h,
// exponent 0.5), one river in velocity mode (9 km at 18 km/h, then 9 km at
// 9 km/h: 0.5 h and 1 h), RATI with 70 % and 30 min, KAJI with column 2.
// Point B: two measured storms, one river in slope mode with KRAVEN-1 (a
// reach of 7.56 km at 3.5 m/s, 0.6 h, and one of 3.78 km at 2.1 m/s, 0.5 h),
// KAJI with column 4, then RATI with 0.6 and no inlet time.
const char* kDeck =
    "E2E TEST PROJECT\n"
    "POINT-A\n"
    "2 1.0 75.0 0 0.0 0 0.0 0\n"
    "MONO\n"
    "24 0.5 0 12.0\n"
    "50 100\n"
    "240.0 320.0\n"
    "1 1 0\n"
    "1 2 0 0.0\n"
    "9.0 18.0 16.0   9.0 9.0 20.0\n"
    "RATI\n"
    "70 30\n"
    "KAJI\n"
    "2\n"
    "NEXT\n"
    "POINT-B\n"
    "2 1.0 80.0 0 0.0 0 0.0 0\n"
    "REAL\n"
    "STORM 1987\n"
    "4 10.0 30.0 25.0 5.0\n"
    "STORM 1999\n"
    "3 5.0 40.0 15.0\n"
    "1 0 1\n"
    "1 3 0 0.0\n"
    "0.0 100.0 0.0   7.56 200.0 10.0   3.78 205.0 6.0\n"
    "kaji\n"
    "4\n"
    "rati\n"
    "0.6 0\n"
    "STOP\n"
    "lines after STOP are never read\n";

const std::string kTitle60 = "E2E TEST PROJECT" + std::string(44, ' ');
const std::string kEquals = "     " + std::string(87, '=');
const std::string kDashes = "     " + std::string(87, '-');
const std::string kRule17 = std::string(17, '-');

std::string pad(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<std::string> report_header() {
  return {"",
          "",
          "V.A.R.D  Presentation" + std::string(38, ' ') + "RUN DATE : 2026/12/17",
          "",
          " " + euc("▩") + " NAME OF PROJECT : " + kTitle60,
          ""};
}

std::vector<std::string> basin_section(const std::string& area, const std::string& channel, const std::string& longest,
                                       const std::string& time, const std::string& velocity,
                                       const std::vector<std::string>& bands, const std::string& sum) {
  const std::string arrow = euc("▶");
  return std::vector<std::string>{
             "",
             "      " + arrow + " AREA OF BASIN    = " + area + " (Km2)",
             "      " + arrow + " MAIN CHANNEL L.  = " + channel + " (Km )      " + arrow +
                 " MAX TIME RIVER L.= " + longest + " (Km )",
             "      " + arrow + " TRAVEL TIME      = " + time + " (hr )      " + arrow +
                 " AVERAGE VELOCITY = " + velocity + " (m/s)",
             "",
             "        CONCENTRATION       " + euc("하천") + " 1 " + euc("(본류") + " 0)",
             "     TIME(hr)   AREA(km2)   L(km)    A(km2)",
             "     -------- ----------- " + kRule17,
         } +
         bands +
         std::vector<std::string>{
             "     -------- ----------- " + kRule17,
             "       SUM " + sum,
             "     -------- ----------- " + kRule17,
         };
}

std::vector<std::string> method_title(const std::string& words, const std::string& point) {
  return {"", "",
          "", "   " + euc("◈") + " COMPUTATION OF FLOOD RUNOFF BY " + words + " " + euc("◈"),
          "", "      CAL. POINT : " + pad(point, 20)};
}

std::vector<std::string> rational_head() {
  return {"", kEquals,
          "        R.P(yr)  RAIN(mm/d)    Rt      EF.Rt      C=0.5      C=0.7      C=0.9      " + euc("채택치"),
          kDashes};
}

std::vector<std::string> kajiyama_head() {
  return {"", kEquals, "       R.P(yr)   RAINF(mm/d)     f=0.0072    f=0.0080    f=0.0088    f=0.0096    f=0.0104",
          kDashes};
}

std::string expected_report() {
  // Point A. Rational: Tc = 1.5 + 0.5 = 2 h, I = (R / 24) (24 / 2)^0.5,
  // Q = c 36 I / 3.6. Kajiyama: R24 = R (a 24 h storm), A / L2 + 4 = 4.1111.
  std::vector<std::string> a =
      report_header() +
      std::vector<std::string>{
          "  " + euc("◈") + " CAL. POINT : " + pad("POINT-A", 20) + "  " + euc("▶") + " " + euc("MONONOBE 분포형"),
          "",
          "         " + euc("빈도") + "       50      100",
          "         " + euc("우량") + "     240.00   320.00",
      } +
      basin_section("  36.00", "  18.00", "  18.00", "   1.50", "   3.33",
                    {"       1.00        26.00    13.50     26.00", "       1.50        10.00     4.50     10.00"},
                    "        36.00    18.00     36.00") +
      method_title("RATIONAL FORMULA", "POINT-A") +
      std::vector<std::string>{
          "",
          "      AREA OF BASIN    =   36.00 (Km2)          CONCENT. TIME    =    2.00 (Hr )",
          "      CHANNEL LENGTH   =   18.00 (Km )          STREAM VELOCITY  =    3.33 (m/sec)",
          "      COEFF. OF RUNOFF =     .700               Cal. by input velocity of each zone",
      } +
      rational_head() +
      std::vector<std::string>{
          "           50      240.00     34.64    24.25     173.21     242.49     311.77      242.49",
          "          100      320.00     46.19    32.33     230.94     323.32     415.69      323.32",
          kEquals,
      } +
      method_title("MAX. KAJIYAMA FORMULA", "POINT-A") +
      std::vector<std::string>{
          "",
          "      AREA OF BASIN   =   36.00 (Km2)          CHANNEL LENGTH  =   18.00 (Km )",
      } +
      kajiyama_head() +
      std::vector<std::string>{
          "          50        240.00         329.57      366.19      402.81      439.43      476.05",
          "         100        320.00         377.51      419.46      461.40      503.35      545.29",
          kEquals,
      };
  // Point B. The measured storms keep point A's return periods and depths
  // in the first columns. Kajiyama: a storm shorter than 24 h gives its
  // total plus its smaller end block times 20 (170 and 165 mm). Rational: Tc
  // = 1.1 h, a window of 2 steps less 0.9 of its smaller end block, over 1.1 h.
  std::vector<std::string> b =
      report_header() +
      std::vector<std::string>{
          "  " + euc("◈") + " CAL. POINT : " + pad("POINT-B", 20) + "  " + euc("▶") + " " + euc("실측치 강우분포"),
          "",
          "            (RAIN- 1) STORM 1987     ",
          "                10.00  30.00  25.00   5.00",
          "            (RAIN- 2) STORM 1999     ",
          "                 5.00  40.00  15.00",
      } +
      basin_section("  16.00", "  11.34", "  11.34", "   1.10", "   2.86",
                    {"       1.00        14.80    10.58     14.80", "       1.10         1.20     0.76      1.20"},
                    "        16.00    11.34     16.00") +
      method_title("MAX. KAJIYAMA FORMULA", "POINT-B") +
      std::vector<std::string>{
          "",
          "      AREA OF BASIN   =   16.00 (Km2)          CHANNEL LENGTH  =   11.34 (Km )",
      } +
      kajiyama_head() +
      std::vector<std::string>{
          "          50        170.00         163.21      181.35      199.48      217.62      235.75",
          "         100        165.00         161.51      179.46      197.41      215.35      233.30",
          kEquals,
      } +
      method_title("RATIONAL FORMULA", "POINT-B") +
      std::vector<std::string>{
          "",
          "      AREA OF BASIN    =   16.00 (Km2)          CONCENT. TIME    =    1.10 (Hr )",
          "      CHANNEL LENGTH   =   11.34 (Km )          STREAM VELOCITY  =    2.86 (m/sec)",
          "      COEFF. OF RUNOFF =     .600               Cal. by KRAVEN-1 formula",
      } +
      rational_head() +
      std::vector<std::string>{
          "           50      240.00     29.55    17.73      65.66      91.92     118.18       78.79",
          "          100      320.00     37.73    22.64      83.84     117.37     150.91      100.61",
          kEquals,
      };
  return crlf(a + b);
}

std::string expected_summary() {
  const std::string rational = euc("합리식");
  return crlf({
      "V.A.R.D  Presentation" + std::string(38, ' ') + "RUN DATE : 2026/12/17",
      "",
      std::string(27, ' ') + "** SUMMARY OF DESIGN RUNOFF CALCULATION **",
      "",
      " " + euc("▩") + " NAME OF PROJECT : " + kTitle60,
      "",
      "  " + euc("◈") + " CAL. POINT : " + pad("POINT-A", 20),
      "     AREA OF BASIN  =   36.00 (Km2),  CHANNEL LENGTH  =   18.00 (Km )",
      "    <R.PERIOD>       50 YR    100 YR",
      "     " + rational + " f70     242.49    323.32",
      "     KAJIYAMA       366.19    419.46",
      "",
      "  " + euc("◈") + " CAL. POINT : " + pad("POINT-B", 20),
      "     AREA OF BASIN  =   16.00 (Km2),  CHANNEL LENGTH  =   11.34 (Km )",
      "    <REAL-RAIN>  STORM 198 STORM 199",
      "     KAJIYAMA       217.62    215.35",
      "     " + rational + " f60      78.79    100.61",
  });
}

TEST(RationalKajiyamaRun, TwoPointDeckWritesReportAndSummaryByteForByte) {
  TempDir dir;
  write_file(dir / "ONE.DAT", kDeck);
  ProcessResult r = run_ruven(dir.path(), "ONE\nY\n\n");
  ASSERT_EQ(r.exit_status, 0) << r.out << r.err;

  const std::string report = read_file(dir / "ONE.OUT");
  const std::string want_report = expected_report();
  EXPECT_EQ(report, want_report) << diff(want_report, report);
  const std::string summary = read_file(dir / "ONE.SUM");
  const std::string want_summary = expected_summary();
  EXPECT_EQ(summary, want_summary) << diff(want_summary, summary);

  EXPECT_NE(r.out.find("\n  1 SITE\n"), std::string::npos) << "no hydrographs at point A\n" << r.out;
  EXPECT_NE(r.out.find("\n  2 SITE\n"), std::string::npos) << r.out;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().rfind("TMP-RUVE", 0), std::string::npos)
        << "exchange file left behind: " << entry.path();
  }
}

TEST(RationalKajiyamaRun, SecondDeckInTheSameRunIsNotAskedTheCadQuestion) {
  TempDir dir;
  write_file(dir / "ONE.DAT", kDeck);
  // The second deck ends at the end of its file instead of STOP.
  write_file(dir / "TWO.DAT",
             "SECOND DECK\nONLY\n1 1.0 70.0 0 0.0 0 0.0 0\nMONO\n24 0.5 0 12.0\n50\n240.0\n"
             "1 1 0\n1 1 0 0\n9.0 9.0 36.0\nKAJI\n1\n");
  ProcessResult r = run_ruven(dir.path(), "ONE\nY\nTWO\n\n");
  ASSERT_EQ(r.exit_status, 0) << r.out << r.err;

  std::size_t first = r.out.find("ACAD VERSION 14");
  ASSERT_NE(first, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("ACAD VERSION 14", first + 1), std::string::npos) << "asked once per run\n" << r.out;
  EXPECT_NE(r.out.find("PROJECT : SECOND DECK"), std::string::npos) << r.out;

  EXPECT_EQ(read_file(dir / "ONE.OUT"), expected_report()) << "the first deck is unchanged by the second";
  // Deck TWO: 36 km2, 9 km (A / L2 + 4 = 4.4444), R24 = 240 mm.
  const std::string summary = read_file(dir / "TWO.SUM");
  const std::string last = "     KAJIYAMA       356.30\r\n";
  ASSERT_GE(summary.size(), last.size());
  EXPECT_EQ(summary.substr(summary.size() - last.size()), last) << summary;
  EXPECT_NE(read_file(dir / "TWO.OUT").find("CAL. POINT : ONLY"), std::string::npos);
}

}  // namespace
}  // namespace ruven::testing
