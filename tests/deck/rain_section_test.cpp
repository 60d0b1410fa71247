// The rainfall section of the report, line by line, for a point of each
// distribution word: read from a small deck, then written to the report file.
// The expected lines are laid out by hand from the section's layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deck/point_block.h"
#include "point_harness.h"
#include "test_support.h"

namespace ruven {
namespace {

using testing::crlf;
using testing::euc;

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// (2X,"◈ CAL. POINT : ",A20,2X,"▶ ",A15,/): the point name filled to 20
// bytes, the label of 15 bytes, then an empty line.
std::vector<std::string> title(const std::string& name, const std::string& label) {
  return {euc("  ◈ CAL. POINT : " + name + blanks(20 - static_cast<int>(name.size())) + "  ▶ ") + label, ""};
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Reads the deck's first point and writes its section; the report's bytes.
std::string section_of(const std::string& deck) {
  Harness h;
  h.deck(deck);
  EXPECT_EQ(h.read(), std::nullopt);
  write_rain_section(h.ctx_);
  return h.report();
}

TEST(RainSection, MeasuredStormsTenValuesToALine) {
  const std::string deck =
      "DAM SITE NO.2\n"
      "3 1.0 75 0 0 0 0 0\n"
      "REAL\n"
      "FLOOD 1987.07\n"
      "12 1.5 2 3.25 10 12.5 0 0.3 7 8 9.99\n"
      "100 0.05\n"
      "RAIN B\n"
      "3 4 5 6\n"
      "NO STEPS\n"
      "0\n";
  // (12X,"(RAIN-",I2,") ",A15) then (14X,10F7.2), F7.2 being 7 columns.
  const std::vector<std::string> expected =
      title("DAM SITE NO.2", euc("실측치 강우분포")) +
      std::vector<std::string>{
          blanks(12) + "(RAIN- 1) FLOOD 1987.07  ",
          blanks(14) + "   1.50   2.00   3.25  10.00  12.50    .00    .30   7.00   8.00   9.99",
          blanks(14) + " 100.00    .05",
          blanks(12) + "(RAIN- 2) RAIN B         ",
          blanks(14) + "   4.00   5.00   6.00",
          blanks(12) + "(RAIN- 3) NO STEPS       ",
          "",
      };
  EXPECT_EQ(section_of(deck), crlf(expected));
}

TEST(RainSection, MononobeReturnPeriodsAndDepths) {
  const std::string deck =
      "SITE-1\n"
      "3 1.0 75 0 0 0 0 0\n"
      "MONO\n"
      "24 0.6666667 0 11.5\n"
      "2 50 100\n"
      "150.5 240 312.25\n";
  // (9X,"빈도",10I9) and (9X,"우량  ",10F9.2).
  const std::vector<std::string> expected =
      title("SITE-1", euc("MONONOBE 분포형")) + std::vector<std::string>{
                                                    euc(blanks(9) + "빈도") + "        2       50      100",
                                                    euc(blanks(9) + "우량  ") + "   150.50   240.00   312.25",
                                                };
  EXPECT_EQ(section_of(deck), crlf(expected));
}

TEST(RainSection, MononobeWithRanksHasItsOwnLabel) {
  const std::string deck = "SITE-1\n1 1.0 75 0 0 0 0 0\nmono\n3 0.6 3 0 3 1 2\n20\n123.456\n";
  const std::vector<std::string> expected =
      title("SITE-1", euc("HUFF-물부 분포 ")) +
      std::vector<std::string>{euc(blanks(9) + "빈도") + "       20", euc(blanks(9) + "우량  ") + "   123.46"};
  EXPECT_EQ(section_of(deck), crlf(expected));
}

TEST(RainSection, HuffDistributionOnThreeLinesOf10_10_4) {
  std::string curve;
  for (int k = 1; k <= 24; ++k) curve += std::to_string(k) + (k == 12 ? "\n" : " ");
  const std::string deck = "UPPER BASIN\n2 1.0 75 0 0 0 0 0\nHUFF\n24\n" + curve + "\n10 20\n100 200\n";
  // (9X,"분포",24(10F9.2,/)): the label line, then lines of values alone.
  const std::vector<std::string> expected =
      title("UPPER BASIN", euc("HUFF 분포형    ")) +
      std::vector<std::string>{
          euc(blanks(9) + "분포") +
              "     1.00     2.00     3.00     4.00     5.00     6.00     7.00     8.00     9.00    10.00",
          "    11.00    12.00    13.00    14.00    15.00    16.00    17.00    18.00    19.00    20.00",
          "    21.00    22.00    23.00    24.00",
          euc(blanks(9) + "빈도") + "       10       20",
          euc(blanks(9) + "우량  ") + "   100.00   200.00",
      };
  EXPECT_EQ(section_of(deck), crlf(expected));
}

TEST(RainSection, HuffWithExactlyTenValuesEndsWithAnEmptyLine) {
  const std::string deck = "P\n1 2.0 75 0 0 0 0 0\nHUFF\n20\n5 10 15 20 25 25 20 15 10 5\n100\n250.0\n";
  const std::vector<std::string> expected =
      title("P", euc("HUFF 분포형    ")) +
      std::vector<std::string>{
          euc(blanks(9) + "분포") +
              "     5.00    10.00    15.00    20.00    25.00    25.00    20.00    15.00    10.00     5.00",
          "",
          euc(blanks(9) + "빈도") + "      100",
          euc(blanks(9) + "우량  ") + "   250.00",
      };
  EXPECT_EQ(section_of(deck), crlf(expected));
}

TEST(RainSection, IntensityFormulasWithTheirNamesAndComputedDepths) {
  // 3 h at 1 h: TALBOT 1200/t gives 20 mm, SHERMAN 50 mm/h 150 mm, GUNO
  // 0/(sqrt t + 1) + 7 gives 21 mm, SEMILOG 10 + 0 log10 t gives 30 mm.
  const std::string deck =
      "KOREA-DENS\n"
      "4 1.0 75 0 0 0 0 0\n"
      "DENS\n"
      "3 0 1\n"
      "2 1 1200 0 0\n"
      "10 2 50 0 0\n"
      "50 3 0 1 7\n"
      "100 4 10 0 0\n";
  // (9X,"공식  ",10(2X,A7)) with the 7-byte names.
  const std::vector<std::string> expected = title("KOREA-DENS", euc("강우강도식 분포")) +
                                            std::vector<std::string>{
                                                euc(blanks(9) + "빈도") + "        2       10       50      100",
                                                euc(blanks(9) + "우량  ") + "    20.00   150.00    21.00    30.00",
                                                euc(blanks(9) + "공식  ") + "   TALBOT  SHERMAN     GUNO  SEMILOG",
                                            };
  EXPECT_EQ(section_of(deck), crlf(expected));
}

TEST(RainSection, IntensityFormulasWithRanksForTenRainfalls) {
  // Ten rainfalls fill one line of each list; the label shows the ranks.
  std::string deck = "P\n10 1.0 75 0 0 0 0 0\nDENS\n2 2 0 2 1\n";
  for (int i = 1; i <= 10; ++i) deck += std::to_string(i) + " 2 " + std::to_string(i) + " 0 0\n";
  std::string periods;
  std::string depths;
  std::string names;
  for (int i = 1; i <= 10; ++i) {
    periods += blanks(i < 10 ? 8 : 7) + std::to_string(i);
    depths += blanks(2 * i < 10 ? 5 : 4) + std::to_string(2 * i) + ".00";  // i mm/h for 2 h
    names += "  SHERMAN";
  }
  const std::vector<std::string> expected =
      title("P", euc("HUFF-DENS. 분포")) + std::vector<std::string>{euc(blanks(9) + "빈도") + periods,
                                                                    euc(blanks(9) + "우량  ") + depths,
                                                                    euc(blanks(9) + "공식  ") + names};
  EXPECT_EQ(section_of(deck), crlf(expected));
}

TEST(RainSection, AnyOtherWordWritesOnlyTheTitle) {
  // At the first point the label is still 15 blanks; a text's own blanks are
  // written.
  const std::string deck = "NOWHERE\n1 1.0 75 0 0 0 0 0\nNONE\n";
  EXPECT_EQ(section_of(deck), crlf(title("NOWHERE", blanks(15))));
}

}  // namespace
}  // namespace ruven
