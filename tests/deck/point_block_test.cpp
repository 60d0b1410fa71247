// Reading the point block: the point record, the distribution words and their
// records, the count limits, the rank checks, the peak time, the values the
// deck may not hold, and what a point keeps from the point before it.
#include "deck/point_block.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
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

// The count is cast to an unsigned size, so n must not be negative: a value below 0 would ask for
// a string of enormous length.
std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Inheriting the harness lets a test body call deck() and read() and look at point_ and rain_
// directly. The framework builds a new fixture for each test, so a test starts without values left
// by another one.
class PointBlock : public ::testing::Test, public Harness {};

// The records of a point up to its distribution word.
std::string head(const std::string& record) { return "SITE-1\n" + record + "\n"; }

// The record runs over two lines and mixes commas and blanks as separators. Its eighth value, 3,
// is the number of drawings, and just as many rainfall numbers follow it: 2, 1 and 2.
TEST_F(PointBlock, PointRecordFillsTheDrawingSettings) {
  // XXXX is not a distribution word, so the point ends there and the deck needs no rainfall
  // records.
  deck(head("2, 0.5, 72.5, 30, 150.0, 48,\n 900.5, 3, 2 1 2") + "XXXX\n");
  ASSERT_EQ(read(), std::nullopt);
  EXPECT_EQ(point_.point_name.view(), "SITE-1              ");
  EXPECT_EQ(rain_.rain_count, 2);
  EXPECT_EQ(rain_.unit_time, 0.5f);
  EXPECT_EQ(rain_.curve_number, 72.5f);
  EXPECT_EQ(point_.uh_graph_steps, 30);
  EXPECT_EQ(point_.uh_graph_qmax, 150.0f);
  EXPECT_EQ(point_.flood_graph_steps, 48);
  EXPECT_EQ(point_.flood_graph_qmax, 900.5f);
  EXPECT_EQ(point_.flood_graph_count, 3);
  EXPECT_EQ(point_.flood_graph_rain[0], 2);
  EXPECT_EQ(point_.flood_graph_rain[1], 1);
  EXPECT_EQ(point_.flood_graph_rain[2], 2) << "a rainfall may be drawn twice";
}

// A storm of 24 h in steps of 1 h can start its last step at 24 - 1 = 23 h at the latest, so the
// given 30 h becomes 23 h. The step is then the whole part of 23 / 1 + 1.5 = 24.5, which is 24.
TEST_F(PointBlock, MononobePeakTimeBeyondTheStormMovesToTheLastStep) {
  // The record after MONO holds the duration, the exponent, the number of ranks and the peak time.
  // The return periods and the depths follow, each list on its own line.
  deck(head("1 1.0 80 0 0 0 0 0") + "MONO\n24 0.6666667 0 30.0\n100\n240.0\nRIVERS\n");
  ASSERT_EQ(read(), std::nullopt);
  EXPECT_EQ(rain_.distribution, Distribution::Mono);
  EXPECT_EQ(rain_.distribution_label.view(), text::kLabelMono);
  EXPECT_EQ(rain_.peak_time, 23.0f);
  EXPECT_EQ(rain_.peak_step, 24);
  EXPECT_EQ(rain_.step_count[0], 24);
  EXPECT_EQ(rain_.return_period[0], 100);
  EXPECT_EQ(rain_.rain_depth[0], 240.0f);
  // The largest block is 240 / 24 * (24 / 1)^(2/3) = 10 * 8.32034 = 83.2034 mm. The small
  // tolerance leaves room for single precision.
  EXPECT_NEAR(rain_.rain[0][23], 83.2034f, 2e-4f) << "the largest block at the last step";
  EXPECT_LT(rain_.rain[0][0], rain_.rain[0][1]) << "the smallest first";
  EXPECT_EQ(next_line(), "RIVERS");
}

// The peak step is the whole part of peak time / unit time + 1.5, counted from 1. At a unit time
// of 1 h, 0.4 gives 1.9 and so step 1, while 0.5 gives exactly 2.0 and so step 2: the two cases
// stand on either side of the rounding limit.
TEST(PointBlockPeak, PeakStepRounding) {
  struct Case {
    std::string unit_time, record;
    float peak_time;
    int peak_step;
    const char* why;
  };
  // After DENS come the duration, the number of ranks, the peak time and then the ranks, without
  // the exponent that MONO has. In the fifth case 5.9 h is first cut to 6 - 0.5 = 5.5 h, and 5.5 /
  // 0.5 + 1.5 = 12.5 then gives step 12.
  const Case cases[] = {
      {"1.0", "24 0 0.4", 0.4f, 1, "0.4 h: step 1"},
      {"1.0", "24 0 0.5", 0.5f, 2, "0.5 h: step 2"},
      {"1.0", "24 0 -3", 0.0f, 1, "a negative peak time starts the storm"},
      {"0.5", "6 0 2.3", 2.3f, 6, "2.3 / 0.5 + 1.5 = 6.1"},
      {"0.5", "6 0 5.9", 5.5f, 12, "beyond 6 - 0.5 h: the last of 12 steps"},
      {"1.0", "3 3 2.0 2 1 3", 0.0f, 1, "with ranks the given peak time is ignored"},
  };
  for (const Case& c : cases) {
    // Each case gets its own harness, because a point keeps values of the point before it and one
    // case could otherwise pass on what another had left.
    Harness h;
    // The last line is a valid formula row (return period 10, type 2, coefficients 50, 0 and 0),
    // so that the storm can be built and the peak placed.
    h.deck(head("1 " + c.unit_time + " 80 0 0 0 0 0") + "DENS\n" + c.record + "\n10 2 50 0 0\n");
    ASSERT_EQ(h.read(), std::nullopt) << c.why;
    EXPECT_EQ(h.rain_.peak_time, c.peak_time) << c.why;
    EXPECT_EQ(h.rain_.peak_step, c.peak_step) << c.why;
  }
}

// Both points stand in one deck and are read by successive calls. The first leaves a Huff storm in
// the record, which makes visible what the second, with its unrecognised word, does not touch.
TEST_F(PointBlock, DistributionWordInUpperOrLowerCaseOnly) {
  deck(head("1 1.0 80 0 0 0 0 0") + "huff\n3\n1 2 1\n10\n100\n" + head("1 1.0 80 0 0 0 0 0") + "Mono\nRIVERS\n");
  ASSERT_EQ(read(), std::nullopt);
  EXPECT_EQ(rain_.distribution, Distribution::Huff);
  EXPECT_EQ(rain_.distribution_label.view(), text::kLabelHuff);
  // The curve 1 2 1 sums to 4, so the middle step gets 2/4 of the 100 mm.
  EXPECT_EQ(rain_.rain[0][1], 50.0f);

  ASSERT_EQ(read(), std::nullopt);
  EXPECT_EQ(rain_.distribution, Distribution::Other) << "mixed case is not a distribution word";
  EXPECT_EQ(rain_.distribution_label.view(), text::kLabelHuff) << "the previous point's label";
  EXPECT_EQ(rain_.rain[0][1], 50.0f);
  EXPECT_EQ(next_line(), "RIVERS") << "nothing is read for a word that is not recognised";
}

TEST_F(PointBlock, UnrecognisedWordAtTheFirstPointLeavesZerosAndBlanks) {
  // Two rainfalls are asked for, so the entries at index 1 checked below belong to a rainfall of
  // this point and still hold nothing but their initial values.
  deck(head("2 1.0 80 0 0 0 0 0") + "RAIN\n");
  ASSERT_EQ(read(), std::nullopt);
  EXPECT_EQ(rain_.distribution, Distribution::Other);
  EXPECT_EQ(rain_.distribution_label.view(), blanks(15));
  EXPECT_EQ(rain_.rain_label[1].view(), blanks(15));
  EXPECT_EQ(rain_.return_period[1], 0);
  EXPECT_EQ(rain_.rain_depth[1], 0.0f);
  EXPECT_EQ(rain_.step_count[1], 0);
  EXPECT_EQ(rain_.rain[1][0], 0.0f);
}

TEST_F(PointBlock, FieldsAPointDoesNotSupplyKeepThePreviousValues) {
  // The three points differ in what they supply: MONO fills periods, depths, duration, exponent
  // and peak; REAL gives only labels, step counts and step depths; OTHR gives nothing after its
  // word. A value seen after the second or third read can therefore be traced to the point that
  // set it.
  deck(head("2 1.0 80 0 0 0 0 0") + "MONO\n24 0.75 0 12\n50 100\n200 300\n" +  //
       head("2 0.5 60 0 0 0 0 0") + "REAL\nFIRST\n2 5 6\nSECOND\n1 7\n" +      //
       head("2 0.5 60 0 0 0 0 0") + "OTHR\n");
  ASSERT_EQ(read(), std::nullopt);
  // This has to be a copy: the next read writes into the same row.
  const Hyetograph mono_row_2 = rain_.rain[1];

  ASSERT_EQ(read(), std::nullopt);
  EXPECT_EQ(rain_.distribution_label.view(), text::kLabelReal);
  EXPECT_EQ(rain_.return_period[1], 100) << "REAL reads no return periods";
  EXPECT_EQ(rain_.rain_depth[1], 300.0f);
  EXPECT_EQ(rain_.storm_duration, 24);
  EXPECT_EQ(rain_.mononobe_exponent, 0.75f);
  // Step 13 comes from the first point: 12 / 1.0 + 1.5 = 13.5. With the unit time of 0.5 h of this
  // point, a new placing would give 25 instead.
  EXPECT_EQ(rain_.peak_step, 13) << "REAL does not touch the peak step";
  EXPECT_EQ(rain_.rain_label[1].view(), "SECOND         ");
  EXPECT_EQ(rain_.step_count[0], 2);
  EXPECT_EQ(rain_.step_count[1], 1);
  EXPECT_EQ(rain_.rain[0][0], 5.0f);
  EXPECT_EQ(rain_.rain[0][1], 6.0f);
  EXPECT_EQ(rain_.rain[1][0], 7.0f);
  // The second storm has one step, so only index 0 of its row is replaced and index 1 still holds
  // the Mononobe value.
  EXPECT_EQ(rain_.rain[1][1], mono_row_2[1]) << "steps beyond the measured ones keep what they held";

  ASSERT_EQ(read(), std::nullopt);
  EXPECT_EQ(rain_.distribution, Distribution::Other);
  EXPECT_EQ(rain_.distribution_label.view(), text::kLabelReal);
  EXPECT_EQ(rain_.rain_label[0].view(), "FIRST          ");
  EXPECT_EQ(rain_.rain[1][0], 7.0f);
}

// The title has a fixed width: a short line is filled up with blanks (11 bytes and 49 blanks) and
// a long one is cut after byte 60.
TEST(ReadTitle, SixtyBytesOfTheFirstLine) {
  struct Case {
    std::string deck, title;
  };
  const std::string seventy = std::string(60, 'T') + "0123456789";
  // An empty first line is itself the title and gives 60 blanks. It is not skipped in favour of
  // SITE-1, which the line number of 1 confirms.
  const Case cases[] = {
      {"DAM PROJECT\nSITE-1\n", "DAM PROJECT" + blanks(49)},
      {seventy + "\r\n", std::string(60, 'T')},
      {"\nSITE-1\n", blanks(60)},
  };
  for (const Case& c : cases) {
    LineSource deck("T.DAT", c.deck);
    EXPECT_EQ(read_title(deck), c.title) << c.deck;
    EXPECT_EQ(deck.line_number(), 1) << "one line taken: " << c.deck;
  }
}

// Reading only reads: the storms are not built, and where an item is left
// out that may have held a computed value of the point before (a design
// depth, the peak time, a step depth of a measured storm) the record marks it
// as not given. Any other item left out keeps what the record held.
TEST(ReadPointBlock, MarksLeftOutItemsThatMayHaveBeenComputedAndBuildsNothing) {
  CalcPoint point;
  DesignRain rain;
  // These values cannot come from the deck below, so finding one of them afterwards proves that
  // reading left the item alone. The -1 in the storm rows does the same for the step depths.
  rain.unit_time = 0.25f;
  rain.return_period[0] = 7;
  rain.peak_step = 5;
  for (Hyetograph& row : rain.rain) row.fill(-1.0f);
  // Two commas with nothing between them leave out an item: here the unit time after the 2, and
  // the peak time after the rank count 0. The leading commas of the last two lines leave out the
  // first return period and the first depth.
  LineSource mono("T.DAT", "SITE-1\n2,,80 0 0 0 0 0\nMONO\n24 0.6 0,,\n,100\n,240\n");
  read_point_block(mono, point, rain);
  EXPECT_EQ(rain.unit_time, 0.25f) << "a unit time left out keeps the record's";
  EXPECT_EQ(rain.return_period[0], 7);
  EXPECT_EQ(rain.return_period[1], 100);
  // NaN is the mark for an item not given. It compares unequal even to itself, so it has to be
  // tested with isnan and never with EXPECT_EQ.
  EXPECT_TRUE(std::isnan(rain.peak_time)) << "the peak time is not given";
  EXPECT_TRUE(std::isnan(rain.rain_depth[0])) << "nor the first depth";
  EXPECT_EQ(rain.rain_depth[1], 240.0f);
  EXPECT_EQ(rain.step_count[0], 96) << "24 h of 0.25 h: the step count is read-time";
  EXPECT_EQ(rain.peak_step, 5) << "the peak is placed when the storm is built";
  EXPECT_EQ(rain.rain[0][0], -1.0f) << "no storm is built";

  // Of the four steps, the first and third are given, the second is empty between its commas, and
  // the slash ends the record before the fourth. The same rain record is used again, so its rows
  // still hold -1 where nothing has been read.
  LineSource real("T.DAT", "SITE-1\n1 1.0 80 0 0 0 0 0\nREAL\nR\n4,5,,7 /\n");
  read_point_block(real, point, rain);
  EXPECT_EQ(rain.rain[0][0], 5.0f);
  EXPECT_TRUE(std::isnan(rain.rain[0][1]));
  EXPECT_EQ(rain.rain[0][2], 7.0f);
  EXPECT_TRUE(std::isnan(rain.rain[0][3])) << "the steps after the slash are not given";
  EXPECT_EQ(rain.rain[0][4], -1.0f) << "a step beyond the storm is not read";
}

// Items a point leaves out take the values the point before had as the run
// computed them: the design depths of its intensity formulas, its peak time
// as placed inside its storm, the step depths of its storm.
TEST_F(PointBlock, LeftOutItemsTakeThePreviousPointsComputedValues) {
  // The first point yields two computed values, a depth of 20 mm and a peak time of 3 - 1 = 2 h.
  // The second leaves out both its peak time and its depth, and the third leaves out its first and
  // third step depths.
  deck(head("1 1.0 80 0 0 0 0 0") + "DENS\n3 0 30\n10 1 1200 0 0\n" +  //
       head("1 1.0 80 0 0 0 0 0") + "MONO\n30,0.75,0,,\n50\n,\n" +     //
       head("1 1.0 80 0 0 0 0 0") + "REAL\nR\n3,,2.5,,\n");
  ASSERT_EQ(read(), std::nullopt);
  EXPECT_EQ(rain_.peak_time, 2.0f) << "30 h placed in a storm of 3 h";
  EXPECT_EQ(rain_.rain_depth[0], 20.0f) << "the formula total";

  ASSERT_EQ(read(), std::nullopt);
  EXPECT_EQ(rain_.rain_depth[0], 20.0f) << "the depth left out is the formula total";
  // The duration of 30 h keeps the two possible sources apart: had the 30 h given earlier been
  // carried over, it would be cut to 29 h and land on step 30, not on step 3.
  EXPECT_EQ(rain_.peak_time, 2.0f) << "the peak time left out is the placed one, not the 30 h given";
  EXPECT_EQ(rain_.peak_step, 3);
  // A copy, since the measured storm is read into the same row.
  const Hyetograph mono = rain_.rain[0];
  EXPECT_GT(mono[2], mono[1]) << "the largest block at step 3";

  ASSERT_EQ(read(), std::nullopt);
  EXPECT_EQ(rain_.rain[0][0], mono[0]) << "a step depth left out is the storm's";
  EXPECT_EQ(rain_.rain[0][1], 2.5f);
  EXPECT_EQ(rain_.rain[0][2], mono[2]);
}

TEST_F(PointBlock, MeasuredStormsRunOverSeveralLines) {
  // The list is filled from as many lines as it takes: 5 values, then 2, then none from the empty
  // line, then the last 5. Whatever else stands on the line of the last value is dropped, so the
  // next read starts at RIVERS.
  deck(head("1 1.0 80 0 0 0 0 0") + "real\nFLOOD OF 1987 JULY\n12 1 2 3 4 5\n6 7\n\n8 9 10 11 12 99\nRIVERS\n");
  ASSERT_EQ(read(), std::nullopt);
  EXPECT_EQ(rain_.distribution, Distribution::Real) << "the word in lower case";
  EXPECT_EQ(rain_.rain_label[0].view(), "FLOOD OF 1987 J") << "15 bytes of the label line";
  EXPECT_EQ(rain_.step_count[0], 12);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(rain_.rain[0][static_cast<std::size_t>(k)], static_cast<float>(k + 1));
  // Had the 99 been stored, it would be here, in the thirteenth step.
  EXPECT_EQ(rain_.rain[0][12], 0.0f) << "the 99 after the last value is discarded";
  EXPECT_EQ(next_line(), "RIVERS");
}

TEST_F(PointBlock, NoRainfallsStillConsumeOneLineForEachList) {
  deck(head("0 1.0 80 0 0 0 0 0") + "MONO\n24 0.6 0 0\n10 20\n200 300\nRIVERS\n");
  ASSERT_EQ(read(), std::nullopt);
  EXPECT_EQ(rain_.return_period[0], 0);
  EXPECT_EQ(rain_.rain_depth[0], 0.0f);
  EXPECT_EQ(next_line(), "RIVERS");
}

// Coefficients are the exception to the rule that items left out keep their old values: the tables
// are zeroed for each point. The first index is the formula type less one, the second the
// rainfall.
TEST_F(PointBlock, IntensityFormulaRowsAreClearedForEveryPoint) {
  const std::string dens = "DENS\n3 0 0\n";
  // The slash in the second point's row leaves out the coefficients after 50, which must then read
  // as 0.
  deck(head("1 1.0 80 0 0 0 0 0") + dens + "10 1 1200 0 0\n" + head("1 1.0 80 0 0 0 0 0") + dens + "20 2 50 /\n");
  ASSERT_EQ(read(), std::nullopt);
  EXPECT_EQ(rain_.coef_a[0][0], 1200.0f);
  // The intensity is in mm/h with t in minutes: for 3 h it is 1200 / 180 = 6.67 mm/h, and three
  // hours of that make 20 mm.
  EXPECT_EQ(rain_.rain_depth[0], 20.0f) << "1200/t over any duration gives 20 mm";

  ASSERT_EQ(read(), std::nullopt);
  EXPECT_EQ(rain_.formula_type[0], 2);
  EXPECT_EQ(rain_.coef_a[0][0], 0.0f) << "the TALBOT row of the first point is cleared";
  EXPECT_EQ(rain_.coef_a[1][0], 50.0f);
  EXPECT_EQ(rain_.coef_c[1][0], 0.0f) << "coefficients not given are the cleared zeros";
  EXPECT_EQ(rain_.rain_depth[0], 150.0f) << "50 mm/h for 3 h";
  EXPECT_EQ(rain_.return_period[0], 20);
}

// The bytes of one message of the rank checks in the report: an empty line and
// the message, each ending in CR LF.
std::string report_message(const std::string& readable) { return crlf({"", euc(readable)}); }
// The same on the console: a line break, the message without its first blank.
std::string console_message(const std::string& readable) { return "\n\n" + euc(readable).substr(1); }

// Each number is preceded by a blank, so the result can be appended directly to the record before
// it.
std::string ranks_from_1_to(int n) {
  std::string s;
  for (int k = 1; k <= n; ++k) s += " " + std::to_string(k);
  return s;
}

TEST_F(PointBlock, RankGivenTwice) {
  // 1..24 with rank 5 also at position 9 (in place of 9).
  std::string ranks = " 1 2 5 4 3 6 7 8 5 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24";
  // The deck ends with the ranks, without return periods and depths: the stop comes before those
  // lists are needed.
  deck(head("1 1.0 80 0 0 0 0 0") + "MONO\n24 0.6 24 0" + ranks + "\n");
  // An empty list is not the same as nullopt: the run did stop, but the stop carries no lines of
  // its own.
  ASSERT_EQ(read(), std::vector<std::string>{}) << "the messages are written before the stop";
  const std::string same = "     3번째 및  9번째 순위가  5로써 같음 !";
  const std::string total = "   입력 오류 총 갯수 :  1";
  EXPECT_EQ(report(), report_message(same) + report_message(total));
  // On the console the first message opens with one line feed and the later ones with two, hence
  // the substr(1) on the first only.
  EXPECT_EQ(shown(), console_message(same).substr(1) + console_message(total));
}

TEST_F(PointBlock, RankBeyondTheNumberOfSteps) {
  // Ranks 1 to 23 are in order and all different, so the 30 in position 24 is the only fault.
  std::string ranks = ranks_from_1_to(23) + " 30";
  deck(head("1 1.0 80 0 0 0 0 0") + "DENS\n24 24 0" + ranks + "\n");
  ASSERT_EQ(read(), std::vector<std::string>{});
  EXPECT_EQ(report(), report_message("    24번째 순위 30로써 총 강우갯수 24보다 큼!") +
                          report_message("   입력 오류 총 갯수 :  1"));
}

TEST_F(PointBlock, RankCountDiffersFromTheSteps) {
  // Three ranks are given where 24 h at 1 h need 24. This fault is reported alone, without the
  // line that gives the total.
  deck(head("1 1.0 80 0 0 0 0 0") + "MONO\n24 0.6 3 0 1 2 3\n");
  ASSERT_EQ(read(), std::vector<std::string>{});
  const std::string message = "   강우순위 입력개수를 :  3로 입력하였으나  24로 입력하여야 함!";
  EXPECT_EQ(report(), report_message(message));
  EXPECT_EQ(shown(), console_message(message).substr(1));
}

TEST_F(PointBlock, EveryRankFaultInOrderThenTheTotal) {
  // Each equal pair counts as one fault, so rank 2 at positions 1, 2 and 4 makes three. The 9
  // among four steps is the fourth.
  deck(head("1 1.0 80 0 0 0 0 0") + "MONO\n4 0.6 4 0 2 2 9 2\n");
  ASSERT_EQ(read(), std::vector<std::string>{});
  EXPECT_EQ(report(), report_message("     1번째 및  2번째 순위가  2로써 같음 !") +
                          report_message("     1번째 및  4번째 순위가  2로써 같음 !") +
                          report_message("     2번째 및  4번째 순위가  2로써 같음 !") +
                          report_message("     3번째 순위  9로써 총 강우갯수  4보다 큼!") +
                          report_message("   입력 오류 총 갯수 :  4"));
}

TEST_F(PointBlock, DocumentedRankChecksComeBeforeTheValueChecks) {
  // Rank 1 twice and a rank 0: the equal-rank message and the stop; the
  // rank below 1 is never reached.
  deck(head("1 1.0 80 0 0 0 0 0") + "MONO\n3 0.6 3 0 1 1 0\n");
  // The empty list shows that the rank checks made the stop. A rank of 0 without a repeated rank
  // is instead carried as a line by the stop, as the value checks further down show.
  ASSERT_EQ(read(), std::vector<std::string>{});
  EXPECT_EQ(report(),
            report_message("     1번째 및  2번째 순위가  1로써 같음 !") + report_message("   입력 오류 총 갯수 :  1"));
}

// The console lines of a count-limit message of the rainfall records.
std::string limit_on_console(int code, int limit, int given) {
  // Code 1 selects the message on the number of rainfalls; any other code selects the one on the
  // number of steps.
  if (code == 1) {
    // A limit below 100 is preceded by one blank and a larger one by none, so 10 is shown as "IS
    // 10".
    return "\n  INPUT ERROR : MAX. NO. OF RAINFALL IS" + std::string(limit < 100 ? " " : "") + std::to_string(limit) +
           " ,\n  BUT INPUT RAINFALL NO. IS " + std::to_string(given) + " !";
  }
  return "\n  INPUT ERROR : MAX. NO. OF UNIT TIME IS " + std::to_string(limit) + " ,\n  BUT INPUT UNIT TIME NO. IS " +
         std::to_string(given) + " !\n  SO, RE-INPUT UNIT-TIME MORE GREATER THAN FORMER DATA\n" +
         "  OR DURING TIME SMALLER THAN FORMER DATA !";
}

// Two kinds of stop are told apart. Too many rainfalls or too many steps of a synthetic storm are
// written to the console and the stop carries no lines; too many drawings, measured steps or ranks
// leave the console empty and travel in the stop.
TEST_F(PointBlock, CountsBeyondTheirTablesStopTheRun) {
  struct Case {
    std::string deck;
    std::string shown;               // console before the stop
    std::vector<std::string> lines;  // lines the stop carries
    const char* why;
  };
  // A valid point record with one rainfall, for the cases whose fault lies in the records after
  // it.
  const std::string ok = "1 1.0 80 0 0 0 0 0";
  // Several decks break off right after the excessive count. They still give the expected message
  // only because the count is checked before the values it announces are read into a table.
  const Case cases[] = {
      {head("11 1.0 80 0 0 0 0 0"), limit_on_console(1, 10, 11), {}, "eleven rainfalls"},
      {head("1 1.0 80 0 0 0 0 11 1 1 1 1 1 1 1 1 1 1 1"),
       "",
       {"INPUT ERROR : POINT SITE-1 : NUMBER OF FLOOD HYDROGRAPH DRAWINGS IS 11, AT MOST 10 ARE ALLOWED"},
       "eleven drawings"},
      {head(ok) + "REAL\nLONG\n241 1.0\n",
       "",
       {"INPUT ERROR : POINT SITE-1 : NUMBER OF STEPS OF MEASURED RAINFALL 1 IS 241, AT MOST 240 ARE ALLOWED"},
       "a measured storm of 241 steps, refused before its depths are read"},
      {head("1 0.1 80 0 0 0 0 0") + "MONO\n25 0.6 0 0\n10\n100\n",
       limit_on_console(3, 240, 250),
       {},
       "25 h at 0.1 h is 250 steps"},
      {head("1 0.1 80 0 0 0 0 0") + "HUFF\n25\n",
       limit_on_console(3, 240, 250),
       {},
       "a Huff storm of 250 steps, refused before its distribution is read"},
      {head("2 0.1 80 0 0 0 0 0") + "DENS\n30 0 0\n10 1 1 1 1\n20 1 1 1 1\n",
       limit_on_console(3, 240, 300),
       {},
       "a formula storm of 300 steps"},
      {head(ok) + "MONO\n24 0.6 241 0\n",
       "",
       {"INPUT ERROR : POINT SITE-1 : NUMBER OF RAINFALL RANKS IS 241, AT MOST 240 ARE ALLOWED"},
       "241 ranks, refused before they are read"},
  };
  for (const Case& c : cases) {
    Harness h;
    h.deck(c.deck);
    EXPECT_EQ(h.read(), c.lines) << c.why;
    EXPECT_EQ(h.shown(), c.shown) << c.why;
    EXPECT_EQ(h.report(), "") << "count-limit messages go to the console only: " << c.why;
  }
}

// The value checks gather the faults of a point instead of stopping at the first, so some cases
// expect two lines, in the order shown.
TEST_F(PointBlock, ValuesOutsideTheModelAreRefusedWithTheirPoint) {
  struct Case {
    std::string deck;
    std::vector<std::string> lines;
  };
  const std::string e = "INPUT ERROR : POINT SITE-1 : ";
  // In the Huff case of -6 hours the curve has no steps, and the empty line in the deck stands for
  // its list. The sum is therefore 0, which adds the second message to the one on the duration.
  const Case cases[] = {
      {head("3 1.0 80 0 0 0 0 0") + "DENS\n3 0 0\n10 1 1 1 1\n20 2 1 1 1\n30 7 1 1 1\n",
       {e + "FORMULA TYPE OF RAINFALL 3 IS 7, EXPECTED 1 TO 4"}},
      {head("1 1.0 80 0 0 0 0 0") + "MONO\n3 0.6 3 0 1 0 3\n10\n100\n", {e + "RANK OF STEP 2 IS 0, EXPECTED 1 TO 3"}},
      {head("1 1.0 80 0 0 0 0 0") + "MONO\n3 0.6 -2 0\n10\n100\n",
       {e + "NUMBER OF RAINFALL RANKS IS -2, EXPECTED 0 TO 240"}},
      {head("1 0 80 0 0 0 0 0") + "REAL\nR\n1 5\n", {e + "UNIT TIME IS 0.000 HOURS, EXPECTED MORE THAN 0"}},
      {head("1 -0.5 80 0 0 0 0 0") + "MONO\n24 0.6 0 0\n10\n100\n",
       {e + "UNIT TIME IS -0.500 HOURS, EXPECTED MORE THAN 0"}},
      {head("1 1.0 80 0 0 0 0 0") + "MONO\n0 0.6 0 0\n10\n100\n",
       {e + "STORM DURATION IS 0 HOURS, EXPECTED MORE THAN 0"}},
      {head("1 1.0 80 0 0 0 0 0") + "HUFF\n-6\n\n10\n100\n",
       {e + "STORM DURATION IS -6 HOURS, EXPECTED MORE THAN 0",
        e + "THE HUFF DISTRIBUTION SUMS TO 0 AND CANNOT BE SCALED TO THE RAINFALL DEPTHS"}},
      {head("1 1.0 80 0 0 0 0 0") + "HUFF\n3\n0 0 0\n10\n100\n",
       {e + "THE HUFF DISTRIBUTION SUMS TO 0 AND CANNOT BE SCALED TO THE RAINFALL DEPTHS"}},
      {head("3 1.0 80 0 0 0 0 3 1 5 0") + "OTHR\n",
       {e + "FLOOD HYDROGRAPH DRAWING 2 IS OF RAINFALL 5, EXPECTED 1 TO 3",
        e + "FLOOD HYDROGRAPH DRAWING 3 IS OF RAINFALL 0, EXPECTED 1 TO 3"}},
      {head("-1 1.0 80 0 0 0 0 -2") + "OTHR\n",
       {e + "NUMBER OF DESIGN RAINFALLS IS -1, EXPECTED 0 TO 10",
        e + "NUMBER OF FLOOD HYDROGRAPH DRAWINGS IS -2, EXPECTED 0 TO 10"}},
      {head("1 1.0 80 0 0 0 0 0") + "REAL\nR\n-4\n",
       {e + "NUMBER OF STEPS OF MEASURED RAINFALL 1 IS -4, EXPECTED 0 TO 240"}},
  };
  for (const Case& c : cases) {
    Harness h;
    h.deck(c.deck);
    EXPECT_EQ(h.read(), c.lines) << c.deck;
    EXPECT_EQ(h.report(), "") << "these messages go to the console only";
    // The lines are inside the stop that read() returns; reading itself prints none of them.
    EXPECT_EQ(h.shown(), "");
  }
}

// The step count of a synthetic storm is the duration over the unit time: a
// unit time of 0 or less is refused before the count is derived from it, so
// no count-limit message (an infinite count shows as asterisks) and no rank
// message (the ranks compared with a negative count) stands in its place.
TEST_F(PointBlock, UnitTimeIsCheckedBeforeTheStepsOfTheStormAreCounted) {
  struct Case {
    std::string deck;
    const char* message;
    const char* why;
  };
  const std::string e = "INPUT ERROR : POINT SITE-1 : ";
  // The numbers are chosen so that a later check would fail too: 24 / 0 has no finite step count,
  // and 3 / -1 gives -3 steps, which the three ranks could not match.
  const Case cases[] = {
      {head("1 0 80 0 0 0 0 0") + "MONO\n24 0.6 0 0\n10\n100\n", "UNIT TIME IS 0.000 HOURS, EXPECTED MORE THAN 0",
       "Mononobe"},
      {head("1 0 80 0 0 0 0 0") + "HUFF\n24\n", "UNIT TIME IS 0.000 HOURS, EXPECTED MORE THAN 0",
       "Huff, before the curve is read"},
      {head("1 0 80 0 0 0 0 0") + "DENS\n3 3 0 1 2 3\n10 1 1 1 1\n", "UNIT TIME IS 0.000 HOURS, EXPECTED MORE THAN 0",
       "intensity formulas with ranks"},
      {head("1 -1 80 0 0 0 0 0") + "MONO\n3 0.6 3 0 1 2 3\n10\n100\n",
       "UNIT TIME IS -1.000 HOURS, EXPECTED MORE THAN 0", "ranks and a negative unit time"},
  };
  for (const Case& c : cases) {
    Harness h;
    h.deck(c.deck);
    // The whole list is compared, so a further message after the one on the unit time would fail
    // the test as well.
    EXPECT_EQ(h.read(), std::vector<std::string>{e + c.message}) << c.why;
    EXPECT_EQ(h.shown(), "") << c.why;
    EXPECT_EQ(h.report(), "") << c.why;
  }
}

TEST_F(PointBlock, UnusualValuesAreComputedAsWritten) {
  // Two equal parts of the curve share 100 mm, 50 mm each. The curve number of 0 takes no part in
  // this and is stored as given.
  deck(head("1 1.0 0 0 0 0 0 0") + "HUFF\n2\n1 1\n10\n100\n");
  ASSERT_EQ(read(), std::nullopt) << "a curve number of 0 is not refused";
  EXPECT_EQ(rain_.curve_number, 0.0f);
  EXPECT_EQ(rain_.rain[0][0], 50.0f);
}

}  // namespace
}  // namespace ruven
