// Whole runs of the program on decks that end right after a point's rainfall
// records: the report then holds the point's header and what the point block
// wrote, and the run stops in the records that follow. Expected bytes are laid
// out by hand from the header and section layouts.
#include <gtest/gtest.h>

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

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::string kTitle = "RAINFALL OF THE POINT BLOCK";

// (/,/,"V.A.R.D  Presentation",38X,"RUN DATE : ",I4,"/",I2,"/",I2,/,/,
//  1X,"▩ NAME OF PROJECT : ",A60,/) on 2026-12-17.
std::vector<std::string> report_header() {
  return {"",
          "",
          "V.A.R.D  Presentation" + blanks(38) + "RUN DATE : 2026/12/17",
          "",
          euc(" ▩ NAME OF PROJECT : ") + kTitle + blanks(60 - static_cast<int>(kTitle.size())),
          ""};
}

struct DeckRun {
  testing::ProcessResult result;
  std::string report;
};

DeckRun run_deck(const TempDir& dir, const std::string& point_records) {
  write_file(dir / "RAIN.DAT", kTitle + "\n" + point_records);
  DeckRun r;
  r.result = run_ruven(dir.path(), "RAIN\nY\n\n");
  r.report = read_file(dir / "RAIN.OUT");
  return r;
}

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(PointRun, ReportHeaderThenTheMononobeSection) {
  TempDir dir;
  DeckRun r = run_deck(dir, "SITE-1\n2 1.0 75 0 0 0 0 1 2\nMONO\n24 0.6666667 0 11.5\n30 100\n198.7 240\n");
  const std::vector<std::string> expected =
      report_header() + std::vector<std::string>{
                            euc("  ◈ CAL. POINT : SITE-1" + blanks(14) + "  ▶ MONONOBE 분포형"),
                            "",
                            euc(blanks(9) + "빈도") + "       30      100",
                            euc(blanks(9) + "우량  ") + "   198.70   240.00",
                        };
  EXPECT_EQ(r.report, crlf(expected)) << diff(crlf(expected), r.report);
  EXPECT_NE(r.result.exit_status, 0) << "the deck ends where the river network should follow";
}

TEST(PointRun, RankMessagesFollowTheHeaderAndStopTheRun) {
  TempDir dir;
  std::string ranks = " 1 2 5 4 3 6 7 8 5 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24";
  DeckRun r = run_deck(dir, "SITE-1\n1 1.0 75 0 0 0 0 0\nMONO\n24 0.6666667 24 0" + ranks + "\n100\n240\n");
  const std::string same = euc("     3번째 및  9번째 순위가  5로써 같음 !");
  const std::string total = euc("   입력 오류 총 갯수 :  1");
  const std::string expected = crlf(report_header() + std::vector<std::string>{"", same, "", total});
  EXPECT_EQ(r.report, expected) << diff(expected, r.report);
  // On the console each message follows an empty line, its first blank taken
  // as carriage control; then the stop line.
  const std::string console_tail =
      "\n\n" + same.substr(1) + "\n\n" + total.substr(1) + "\nStop - Program terminated.\n";
  EXPECT_TRUE(ends_with(r.result.out, console_tail)) << r.result.out;
  EXPECT_NE(r.result.exit_status, 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "TMP-RUVE.T1")) << "the stop came before the exchange files";
}

TEST(PointRun, TooManyRainfallsStopsWithTheLimitMessage) {
  TempDir dir;
  DeckRun r = run_deck(dir, "SITE-1\n12 1.0 75 0 0 0 0 0\nMONO\n");
  EXPECT_EQ(r.report, crlf(report_header())) << "the limit message goes to the console only";
  EXPECT_TRUE(ends_with(r.result.out,
                        "\n\n  INPUT ERROR : MAX. NO. OF RAINFALL IS 10 ,\n  BUT INPUT RAINFALL NO. IS 12 !\n"
                        "Stop - Program terminated.\n"))
      << r.result.out;
  EXPECT_NE(r.result.exit_status, 0);
}

TEST(PointRun, AFormulaTypeOutsideOneToFourIsNamedWithItsPoint) {
  TempDir dir;
  DeckRun r = run_deck(dir, "WEIR\n2 1.0 75 0 0 0 0 0\nDENS\n24 0 6\n10 1 3000 20 5\n100 5 1 1 1\n");
  EXPECT_EQ(r.report, crlf(report_header()));
  EXPECT_TRUE(ends_with(r.result.out,
                        "\nINPUT ERROR : POINT WEIR : FORMULA TYPE OF RAINFALL 2 IS 5, EXPECTED 1 TO 4\n"
                        "Stop - Program terminated.\n"))
      << r.result.out;
  EXPECT_NE(r.result.exit_status, 0);
}

}  // namespace
}  // namespace ruven
