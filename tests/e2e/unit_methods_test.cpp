// Every unit-hydrograph method of a deck, run through the executable: a point
// at 1 h with R.R.L, Nakayasu, Clark, K.I.C.T, SCS and a unit hydrograph
// given under the mixed-case word "Rati", and a point at 2 h with IHP and
// M.O.C. Each point also holds one regional method whose unit time does not
// fit it, which must leave no trace. The expected lines are worked out by
// hand from the method formulas (in double precision, none of the printed
// values lies near a rounding tie) and the documented layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace ruven::testing {
namespace {

const std::string kDeck =
    "UNIT METHODS TEST\n"
    "SITE-A\n"
    "1 1.0 100.0 0 0.0 0 0.0 0\n"
    "REAL\n"
    "STORM-1\n"
    "2 10.0 20.0\n"
    // One river in velocity mode: zones of 1 h (10 km2) and 2 h (26 km2),
    // travel time 3 h, time-area 10, 13, 13 km2 at 1 h.
    "1 1 6\n"
    "1 2 0 0.0\n"
    "7.2 7.2 10.0\n"
    "14.4 7.2 26.0\n"
    "RRL\n"
    "1 1 0.7\n"
    "NAKA\n"
    "2 2 1.0\n"
    "IHP\n"
    "9 9 1.0 1.0\n"
    "CLAR\n"
    "3 3 0.5 1.0\n"
    "KICT\n"
    "4 4 1 1.0 1.0\n"
    "SCSU\n"
    "5 5 0.8\n"
    "Rati\n"
    "6 6 4\n"
    "0.5 1.5\n"
    "2.5 1.0\n"
    "NEXT\n"
    "SITE-B\n"
    "1 2.0 100.0 0 0.0 0 0.0 0\n"
    "REAL\n"
    "STORM-2\n"
    "2 10.0 20.0\n"
    "1 1 6\n"
    "1 2 0 0.0\n"
    "7.2 7.2 10.0\n"
    "14.4 7.2 26.0\n"
    "IHP\n"
    "1 1 1.0 1.0\n"
    "KICT\n"
    "9 9 1 1.0 1.0\n"
    "MOC\n"
    "2 2 2 1.0 1.0\n"
    "STOP\n";

std::string blanks(std::size_t n) { return std::string(n, ' '); }
std::string padded(const std::string& s, std::size_t n) { return s + blanks(n - s.size()); }

std::vector<std::string> title(const std::string& words, const std::string& point) {
  return {"", "",
          "", "   " + euc("◈") + " COMPUTATION OF FLOOD RUNOFF BY " + words + " " + euc("◈"),
          "", "      CAL. POINT : " + padded(point, 20)};
}

std::vector<std::string> listing_head(const std::string& check) {
  return {"", "", "       [ UNIT HYDROGRAPH(C.M.S)  ORDINATE(RAINFALL=1.0mm) ]" + check,
          "       " + std::string(52, '-')};
}

// A method's section followed by the start of the synthesis (the heading of
// the measured storm), so nothing may stand between the listing and it.
std::string section(std::vector<std::string> title_lines, const std::vector<std::string>& block,
                    const std::vector<std::string>& listing, const std::string& storm) {
  title_lines.insert(title_lines.end(), block.begin(), block.end());
  title_lines.insert(title_lines.end(), listing.begin(), listing.end());
  title_lines.push_back("");
  title_lines.push_back("");
  title_lines.push_back("    " + euc("▶") + " " + padded(storm, 15));
  return crlf(title_lines);
}

std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class UnitMethodsDeck : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file(dir_ / "UH.DAT", kDeck);
    result_ = run_ruven(dir_.path(), "UH\nY\n\n");
    report_ = read_file(dir_ / "UH.OUT");
    summary_ = read_file(dir_ / "UH.SUM");
  }

  void expect_section(const std::string& expected, const char* method) {
    EXPECT_NE(report_.find(expected), std::string::npos)
        << method << " section not found; expected:\n"
        << expected << "\nreproduce: cd <dir> && printf 'UH\\nY\\n\\n' | ruven with the deck of this test";
  }

  TempDir dir_;
  ProcessResult result_;
  std::string report_;
  std::string summary_;
};

TEST_F(UnitMethodsDeck, RunsToTheEnd) {
  EXPECT_EQ(result_.exit_status, 0) << result_.out;
  // Six unit hydrographs at the first point, two at the second: the IHP
  // block at 1 h and the K.I.C.T block at 2 h leave no trace.
  EXPECT_NE(result_.out.find("  1 SITE  1  R.R.L  2  NAKAY  3  CLARK  4  KICT/  5  SCS-U  6  INPUT\n"),
            std::string::npos)
      << result_.out;
  EXPECT_NE(result_.out.find("  2 SITE  1  IHP    2  MOC /\n"), std::string::npos) << result_.out;
  std::size_t titles = 0;
  for (std::size_t at = report_.find("COMPUTATION OF FLOOD RUNOFF BY"); at != std::string::npos;
       at = report_.find("COMPUTATION OF FLOOD RUNOFF BY", at + 1)) {
    ++titles;
  }
  EXPECT_EQ(titles, 8u);
}

TEST_F(UnitMethodsDeck, SummaryFile) {
  std::vector<std::string> lines = {
      "V.A.R.D  Presentation" + blanks(38) + "RUN DATE : 2026/12/17",
      "",
      blanks(27) + "** SUMMARY OF DESIGN RUNOFF CALCULATION **",
      "",
      " " + euc("▩") + " NAME OF PROJECT : " + padded("UNIT METHODS TEST", 60),
      "",
      "  " + euc("◈") + " CAL. POINT : " + padded("SITE-A", 20),
      "     AREA OF BASIN  =   36.00 (Km2),  CHANNEL LENGTH  =   21.60 (Km )",
      "    <REAL-RAIN>  STORM-1  ",
      // (5X,A11,10F10.2): the name given by each method and its peak.
      "     R.R.L  f70      75.83",
      "     NAKAYASU        62.34",
      "     CLARK           78.47",
      "     KICT/" + euc("한  강") + "     49.22",
      "     SCS-UNIT        49.61",
      "     INPUT           60.00",
      "",
      "  " + euc("◈") + " CAL. POINT : " + padded("SITE-B", 20),
      "     AREA OF BASIN  =   36.00 (Km2),  CHANNEL LENGTH  =   21.60 (Km )",
      "    <REAL-RAIN>  STORM-2  ",
      "     IHP             35.00",
      "     MOC /" + euc("낙동강") + "     28.87",
  };
  EXPECT_EQ(summary_, crlf(lines)) << diff(crlf(lines), summary_);
}

TEST_F(UnitMethodsDeck, RrlSection) {
  // Ordinates a / 3.6 / 1 h: 2.78, 3.61, 3.61 and the closing zero; S = 36.
  expect_section(section(title("R.R.L METHOD", "SITE-A"),
                         {"", "      AREA OF BASIN   =   36.00 (Km2) " + blanks(5) + "CHANNEL LENGTH  =   21.60 (Km ) ",
                          "      UNIT HYDRO-QP   =    3.61 (CMS) " + blanks(5) + "UNIT TIME       =    1.00 (HOUR)",
                          "      COEF. OF RUNOFF =     .70       " + blanks(5) + "TRAVEL TIME     =    3.00 (HOUR)",
                          blanks(36) + "Cal. by Given Ve formula"},
                         concat(listing_head("    36.00"), {"    2.78    3.61    3.61     .00"}), "STORM-1"),
                 "R.R.L");
}

TEST_F(UnitMethodsDeck, ClarkSection) {
  // R = 0.5, TT = 3 h: c0 = 1 / 4, c2 = 1 / 2, m = 9; the twelfth ordinate
  // (0.0090) is the last at or above 0.005.
  expect_section(
      section(
          title("AREA-ROUTING METHOD(CLARK)", "SITE-A"),
          {"", "      AREA OF BASIN   =   36.00 (Km2)" + blanks(13) + "C0 = C1 =  .2500" + blanks(5) + "C2 =  .5000",
           "      CHANNEL LENGTH  =   21.60 (Km )" + blanks(13) + "CURVE NUMBER (CN)  =  100.00",
           "      TRAVEL TIME     =    3.00 (HOUR)" + blanks(12) + "UNIT TIME       =    1.00 (HOUR)",
           "      Cal. by Given Vel. formula"},
          concat(listing_head("    35.97"),
                 {"     .69    1.94    2.78    2.29    1.15     .57     .29     .14     .07     .04     .02     .01"}),
          "STORM-1"),
      "Clark");
}

TEST_F(UnitMethodsDeck, KictSection) {
  // Region 1 (Han), X = 21.6 km: 53 ordinates at t = 1 ... 53 h (TB = 53.62 h).
  expect_section(
      section(
          title("K.I.C.T UNIT-HYDROGRAPH METHOD", "SITE-A"),
          {"", "      AREA OF BASIN   =   36.00 (Km2)" + blanks(6) + "CHANNEL LENGTH  =   21.60 (Km )",
           "      UNIT TIME       =    1.00 (HOUR)" + blanks(12) + "CURVE NUMBER (CN)  =  100.00",
           "      QP  =    1.71     TP  =    1.73     TT  =   53.62",
           "      T25 =     .63     T50 =     .78     T75 =    1.32",
           "      W25 =    7.89     W50 =    5.57     W75 =    3.94"},
          concat(listing_head("    40.69"),
                 {"    1.03    1.68    1.56    1.44    1.32     .99     .73     .53     .35     .19     .11     .06",
                  "     .06     .06     .06     .06     .06     .05     .05     .05     .05     .05     .05     .05",
                  "     .04     .04     .04     .04     .04     .04     .03     .03     .03     .03     .03     .03",
                  "     .03     .02     .02     .02     .02     .02     .02     .01     .01     .01     .01     .01",
                  "     .01     .01     .00     .00     .00"}),
          "STORM-1"),
      "K.I.C.T");
}

TEST_F(UnitMethodsDeck, ScsSection) {
  // Tp = 3.5 h, n = trunc(17.5) = 17 ordinates from t = 0, factor 0.8.
  expect_section(
      section(
          title("SCS-UNIT METHOD", "SITE-A"),
          {"", "      AREA OF BASIN    =   36.00 (Km2) " + blanks(13) + "CHANNEL LENGTH   =   21.60 (Km )",
           "      CURVE NUMBER(CN) =  100.00       " + blanks(13) + "TRAVEL TIME      =    3.00 (HOUR)",
           "      UNIT TIME        =    1.00 (HOUR)" + blanks(13) + "Cal. by Given Vel. formula"},
          concat(listing_head("    28.83"),
                 {"     .00     .30    1.04    1.65    1.65    1.29     .77     .48     .31     .19     .12     .08",
                  "     .05     .03     .02     .01     .01"}),
          "STORM-1"),
      "SCS");
}

TEST_F(UnitMethodsDeck, GivenSectionUnderAMixedCaseWord) {
  expect_section(section(title("UNIT-HYDROGRAPH METHOD(Rati)", "SITE-A"),
                         {"", "      AREA OF BASIN   =   36.00 (Km2)" + blanks(14) + "UNIT TIME       =    1.00 (HOUR)",
                          "      CHANNEL LENGTH  =   21.60 (Km )" + blanks(14) + "CURVE NUMBER (CN)  =  100.00"},
                         concat(listing_head(""), {"     .50    1.50    2.50    1.00"}), "STORM-1"),
                 "given");
}

TEST_F(UnitMethodsDeck, IhpSection) {
  // X = 21.6 km, TB = 36.77 h: 18 ordinates at t = 2 ... 36 h.
  expect_section(
      section(
          title("IHP(WI) UNIT-HYDROGRAPH METHOD", "SITE-B"),
          {"", "      AREA OF BASIN   =   36.00 (Km2)" + blanks(13) + "CHANNEL LENGTH  =   21.60 (Km )",
           "      UNIT TIME       =    2.00 (HOUR)" + blanks(12) + "CURVE NUMBER (CN)  =  100.00",
           "      QP  =    1.32     TP  =    3.72     TT  =   36.77",
           "      T25 =    1.25     T50 =    2.09     T75 =    2.86",
           "      W25 =   10.54     W50 =    5.89     W75 =    2.91"},
          concat(listing_head("    35.36"),
                 {"     .62    1.27     .95     .66     .48     .32     .20     .11     .07     .05     .04     .04",
                  "     .03     .02     .02     .01     .01     .00"}),
          "STORM-2"),
      "IHP");
}

TEST_F(UnitMethodsDeck, MocSection) {
  // River 2 (Nakdong), X = 21.6 km: TP = 0.91 h, TB = 19.41 h, 9 ordinates.
  expect_section(section(title("M.O.C UNIT-HYDROGRAPH METHOD", "SITE-B"),
                         {"", "      AREA OF BASIN   =   36.00 (Km2)" + blanks(13) + "CHANNEL LENGTH  =   21.60 (Km )",
                          "      UNIT TIME       =    2.00 (HOUR)" + blanks(12) + "CURVE NUMBER (CN)  =  100.00",
                          "      QP  =    1.05     TP  =     .91     TT  =   19.41",
                          "      T50 =     .46     T75 =     .68", "      W50 =    9.04     W75 =    5.89"},
                         concat(listing_head("    29.38"),
                                {"     .99     .90     .80     .64     .26     .20     .15     .09     .04"}),
                         "STORM-2"),
                 "M.O.C");
}

TEST(UnitMethodsStops, UnknownMocRiverStopsEvenAtAnotherUnitTime) {
  for (const char* river : {"0", "4"}) {
    TempDir dir;
    std::string deck = kDeck;
    // The first point runs at 1 h, where an M.O.C block would be silent.
    deck.replace(deck.find("RRL\n"), 0, std::string("MOC\n1 1 ") + river + " 1.0 1.0\n");
    write_file(dir / "UH.DAT", deck);
    ProcessResult r = run_ruven(dir.path(), "UH\nY\n\n");
    EXPECT_EQ(r.exit_status, 1) << river;
    std::string expected = std::string("\n\n  INPUT ERROR : RIVER NO. IS 1 TO 3 !\n  BUT INPUT DATA IS   ") + river +
                           "\nStop - Program terminated.\n";
    ASSERT_GE(r.out.size(), expected.size()) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - expected.size()), expected) << river << "\n" << r.out;
    EXPECT_EQ(read_file(dir / "UH.OUT").find("M.O.C"), std::string::npos) << "no report section";
  }
}

TEST(UnitMethodsStops, GivenUnitHydrographOfMoreThanOneHundredOrdinates) {
  TempDir dir;
  std::string deck = kDeck;
  deck.replace(deck.find("Rati\n6 6 4\n"), 11, "NAKX\n6 6 101\n");
  write_file(dir / "UH.DAT", deck);
  ProcessResult r = run_ruven(dir.path(), "UH\nY\n\n");
  EXPECT_EQ(r.exit_status, 1);
  const std::string message =
      "INPUT ERROR : POINT SITE-A : UNIT HYDROGRAPH NAKX HAS 101 ORDINATES, EXPECTED 0 TO 100 !";
  std::string report = read_file(dir / "UH.OUT");
  const std::string tail = crlf({"", "   " + message});
  ASSERT_GE(report.size(), tail.size());
  EXPECT_EQ(report.substr(report.size() - tail.size()), tail) << "the message ends the report";
  EXPECT_NE(r.out.find("  " + message + "\nStop - Program terminated.\n"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace ruven::testing
