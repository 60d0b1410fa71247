// The rainfall section of the report, line by line, for a point of each
// distribution word: the point's records built here, the section written into
// a record buffer. The expected lines are laid out by hand from the section's
// layouts.
#include "report/rain_section.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/stop.h"
#include "core/texts.h"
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

CalcPoint point_named(const std::string& name) {
  CalcPoint point;
  point.point_name.assign(name);
  return point;
}

// A synthetic storm's rainfalls: their return periods and depths.
DesignRain design_rainfalls(Distribution word, std::string_view label, std::initializer_list<std::int32_t> periods,
                            std::initializer_list<float> depths) {
  DesignRain rain;
  rain.distribution = word;
  rain.distribution_label.assign(label);
  rain.rain_count = static_cast<std::int32_t>(periods.size());
  std::size_t i = 0;
  for (std::int32_t p : periods) rain.return_period[i++] = p;
  i = 0;
  for (float d : depths) rain.rain_depth[i++] = d;
  return rain;
}

// The section as the report holds it: each record and CR LF.
std::string section_of(const CalcPoint& point, const DesignRain& rain) {
  RecordBuffer report;
  write_rain_section(report, point, rain);
  std::string bytes;
  for (const Record& r : report.records()) bytes += r.bytes + "\r\n";
  return bytes;
}

TEST(RainSection, MeasuredStormsTenValuesToALine) {
  DesignRain rain;
  rain.distribution = Distribution::Real;
  rain.distribution_label.assign(text::kLabelReal);
  rain.rain_count = 3;
  rain.rain_label[0].assign("FLOOD 1987.07");
  rain.rain_label[1].assign("RAIN B");
  rain.rain_label[2].assign("NO STEPS");
  rain.step_count = {12, 3, 0};
  const float first[12] = {1.5f, 2, 3.25f, 10, 12.5f, 0, 0.3f, 7, 8, 9.99f, 100, 0.05f};
  for (std::size_t k = 0; k < 12; ++k) rain.rain[0][k] = first[k];
  rain.rain[1] = {4, 5, 6, 99};  // the fourth step lies beyond the storm
  rain.rain[2][0] = 99;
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
  EXPECT_EQ(section_of(point_named("DAM SITE NO.2"), rain), crlf(expected));
}

TEST(RainSection, MononobeReturnPeriodsAndDepths) {
  const DesignRain rain = design_rainfalls(Distribution::Mono, text::kLabelMono, {2, 50, 100}, {150.5f, 240, 312.25f});
  // (9X,"빈도",10I9) and (9X,"우량  ",10F9.2).
  const std::vector<std::string> expected =
      title("SITE-1", euc("MONONOBE 분포형")) + std::vector<std::string>{
                                                    euc(blanks(9) + "빈도") + "        2       50      100",
                                                    euc(blanks(9) + "우량  ") + "   150.50   240.00   312.25",
                                                };
  EXPECT_EQ(section_of(point_named("SITE-1"), rain), crlf(expected));
}

TEST(RainSection, MononobeWithRanksHasItsOwnLabel) {
  const DesignRain rain = design_rainfalls(Distribution::Mono, text::kLabelMonoRank, {20}, {123.456f});
  const std::vector<std::string> expected =
      title("SITE-1", euc("HUFF-물부 분포 ")) +
      std::vector<std::string>{euc(blanks(9) + "빈도") + "       20", euc(blanks(9) + "우량  ") + "   123.46"};
  EXPECT_EQ(section_of(point_named("SITE-1"), rain), crlf(expected));
}

TEST(RainSection, HuffDistributionOnThreeLinesOf10_10_4) {
  DesignRain rain = design_rainfalls(Distribution::Huff, text::kLabelHuff, {10, 20}, {100, 200});
  rain.step_count = {24, 24};
  for (int k = 1; k <= 25; ++k) rain.huff_curve[static_cast<std::size_t>(k - 1)] = static_cast<float>(k);
  // (9X,"분포",24(10F9.2,/)): the label line, then lines of values alone; the
  // 25th ordinate lies beyond the storm.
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
  EXPECT_EQ(section_of(point_named("UPPER BASIN"), rain), crlf(expected));
}

TEST(RainSection, HuffWithExactlyTenValuesEndsWithAnEmptyLine) {
  DesignRain rain = design_rainfalls(Distribution::Huff, text::kLabelHuff, {100}, {250});
  rain.step_count[0] = 10;
  const float curve[10] = {5, 10, 15, 20, 25, 25, 20, 15, 10, 5};
  for (std::size_t k = 0; k < 10; ++k) rain.huff_curve[k] = curve[k];
  const std::vector<std::string> expected =
      title("P", euc("HUFF 분포형    ")) +
      std::vector<std::string>{
          euc(blanks(9) + "분포") +
              "     5.00    10.00    15.00    20.00    25.00    25.00    20.00    15.00    10.00     5.00",
          "",
          euc(blanks(9) + "빈도") + "      100",
          euc(blanks(9) + "우량  ") + "   250.00",
      };
  EXPECT_EQ(section_of(point_named("P"), rain), crlf(expected));
}

TEST(RainSection, IntensityFormulasWithTheirNamesAndComputedDepths) {
  // Read from a deck and built as the run does, so the depths are the
  // formula totals. 3 h at 1 h: TALBOT 1200/t gives 20 mm, SHERMAN 50 mm/h
  // 150 mm, GUNO 0/(sqrt t + 1) + 7 gives 21 mm, SEMILOG 10 + 0 log10 t
  // gives 30 mm.
  Harness h;
  h.deck(
      "KOREA-DENS\n"
      "4 1.0 75 0 0 0 0 0\n"
      "DENS\n"
      "3 0 1\n"
      "2 1 1200 0 0\n"
      "10 2 50 0 0\n"
      "50 3 0 1 7\n"
      "100 4 10 0 0\n");
  ASSERT_EQ(h.read(), std::nullopt);
  // (9X,"공식  ",10(2X,A7)) with the 7-byte names.
  const std::vector<std::string> expected = title("KOREA-DENS", euc("강우강도식 분포")) +
                                            std::vector<std::string>{
                                                euc(blanks(9) + "빈도") + "        2       10       50      100",
                                                euc(blanks(9) + "우량  ") + "    20.00   150.00    21.00    30.00",
                                                euc(blanks(9) + "공식  ") + "   TALBOT  SHERMAN     GUNO  SEMILOG",
                                            };
  EXPECT_EQ(section_of(h.point_, h.rain_), crlf(expected));
}

TEST(RainSection, IntensityFormulasWithRanksForTenRainfalls) {
  // Ten rainfalls fill one line of each list; the label shows the ranks.
  DesignRain rain = design_rainfalls(Distribution::Dens, text::kLabelDensRank, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                     {2, 4, 6, 8, 10, 12, 14, 16, 18, 20});
  rain.formula_type.fill(2);
  std::string periods;
  std::string depths;
  std::string names;
  for (int i = 1; i <= 10; ++i) {
    periods += blanks(i < 10 ? 8 : 7) + std::to_string(i);
    depths += blanks(2 * i < 10 ? 5 : 4) + std::to_string(2 * i) + ".00";
    names += "  SHERMAN";
  }
  const std::vector<std::string> expected =
      title("P", euc("HUFF-DENS. 분포")) + std::vector<std::string>{euc(blanks(9) + "빈도") + periods,
                                                                    euc(blanks(9) + "우량  ") + depths,
                                                                    euc(blanks(9) + "공식  ") + names};
  EXPECT_EQ(section_of(point_named("P"), rain), crlf(expected));
}

TEST(RainSection, AFormulaTypeWithoutANameIsBlank) {
  // The reader refuses such a type; the section still writes 7 blanks for it.
  DesignRain rain = design_rainfalls(Distribution::Dens, text::kLabelDens, {5, 10}, {1, 2});
  rain.formula_type = {0, 4};
  EXPECT_EQ(section_of(point_named("P"), rain),
            crlf(title("P", euc("강우강도식 분포")) +
                 std::vector<std::string>{euc(blanks(9) + "빈도") + "        5       10",
                                          euc(blanks(9) + "우량  ") + "     1.00     2.00",
                                          euc(blanks(9) + "공식  ") + blanks(9) + "  SEMILOG"}));
}

TEST(RainSection, AnyOtherWordWritesOnlyTheTitle) {
  // At the first point the label is still 15 blanks; a text's own blanks are
  // written.
  DesignRain rain;
  rain.rain_count = 1;
  rain.return_period[0] = 10;
  EXPECT_EQ(section_of(point_named("NOWHERE"), rain), crlf(title("NOWHERE", blanks(15))));
}

}  // namespace
}  // namespace ruven
