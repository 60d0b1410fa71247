// Depth-duration and intensity formulas, the design depth for a duration and
// the count-limit messages.
#include "rain/rainfall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/output.h"
#include "core/stop.h"

namespace ruven {
namespace {

// Keeps the records of a statement as they are, without terminators.
class RecordSink : public Sink {
 public:
  // Copies the bytes, since a string_view does not own them. The flag is dropped, so the tests
  // compare text alone.
  void put_record(std::string_view bytes, bool) override { records.emplace_back(bytes); }
  std::vector<std::string> records;
};

// The depth is R (T/t)^n t/T; at t = T both ratios are 1 and the exponent drops out.
TEST(MononobeDepth, EqualsTheTotalAtTheEndOfTheStormWhateverTheExponent) {
  for (float n : {0.0f, 0.5f, 0.6666667f, 0.75f, 1.0f}) {
    EXPECT_FLOAT_EQ(mononobe_depth(240.0f, 24, n, 24.0f), 240.0f) << "exponent " << n;
    EXPECT_FLOAT_EQ(mononobe_depth(87.3f, 6, n, 6.0f), 87.3f) << "exponent " << n;
  }
}

TEST(MononobeDepth, FirstHourOf240MmIn24HoursWithExponentTwoThirds) {
  // 240 * (24/1)^(2/3) * 1 / 24 = 240 * (1/24)^(1/3) = 83.2034 mm.
  EXPECT_NEAR(mononobe_depth(240.0f, 24, 0.6666667f, 1.0f), 83.2034f, 2e-4f);
  // Exponent 0: the depth grows in proportion to the time.
  EXPECT_FLOAT_EQ(mononobe_depth(240.0f, 24, 0.0f, 6.0f), 60.0f);
}

// Depths are cumulative, so a block is the difference of two: 83.2 mm for hour 1, then 104.8 -
// 83.2 = 21.6 mm for hour 2. Placing increment 1 at the peak of a storm relies on this falling
// order.
TEST(MononobeDepth, IncrementsDecreaseFromTheFirstHour) {
  float before = 0.0f;
  float last_increment = 1.0e9f;
  for (int k = 1; k <= 24; ++k) {
    float depth = mononobe_depth(240.0f, 24, 0.6666667f, static_cast<float>(k));
    float increment = depth - before;
    EXPECT_LT(increment, last_increment) << "step " << k;
    last_increment = increment;
    before = depth;
  }
}

// Rainfall 2 with one formula row set; the others stay zero.
DesignRain one_formula(int type, float a, float b, float c) {
  DesignRain rain;
  // Coefficients are indexed by formula type, then by rainfall; both count from 1 in the calls and
  // from 0 in the arrays, so column 1 is rainfall 2.
  const auto row = static_cast<std::size_t>(type - 1);
  rain.formula_type[1] = type;
  rain.coef_a[row][1] = a;
  rain.coef_b[row][1] = b;
  rain.coef_c[row][1] = c;
  return rain;
}

// Time is in minutes and intensity in mm/h, hence the division by 60: 55 mm/h over 40 min is 55 *
// 40 / 60 = 36.67 mm.
TEST(FormulaIntensity, EachTypeByHand) {
  struct Case {
    int type;
    float a, b, c, t, intensity;
    const char* why;
  };
  const Case cases[] = {
      {1, 3000.0f, 20.0f, 5.0f, 40.0f, 55.0f, "TALBOT 3000/(40+20)+5"},
      {2, 500.0f, 0.0f, 0.5f, 100.0f, 50.0f, "SHERMAN 500/(100+0)^0.5"},
      {2, 80.0f, 7.0f, 0.0f, 33.0f, 80.0f, "SHERMAN with c = 0 is the constant a"},
      {3, 400.0f, 2.0f, 5.0f, 49.0f, 400.0f / 9.0f + 5.0f, "GUNO 400/(sqrt 49 + 2)+5"},
      {4, 100.0f, -20.0f, 0.0f, 100.0f, 60.0f, "SEMILOG 100-20 log10(100)"},
      {1, 600.0f, 0.0f, 0.0f, 120.0f, 5.0f, "TALBOT with b = c = 0 is a/t"},
  };
  for (const Case& c : cases) {
    DesignRain rain = one_formula(c.type, c.a, c.b, c.c);
    EXPECT_FLOAT_EQ(formula_intensity(rain, 2, c.t), c.intensity) << c.why;
    EXPECT_FLOAT_EQ(formula_depth(rain, 2, c.t), c.intensity * c.t / 60.0f) << c.why;
    EXPECT_EQ(formula_intensity(rain, 1, c.t), 0.0f) << "rainfall 1 has only zero rows: " << c.why;
  }
}

TEST(FormulaIntensity, ZeroRowsAddNothingToTheSelectedOne) {
  DesignRain rain = one_formula(4, 12.5f, 0.0f, 0.0f);
  EXPECT_EQ(formula_intensity(rain, 2, 60.0f), 12.5f);
  EXPECT_EQ(formula_intensity(rain, 2, 1.0f), 12.5f) << "0 * log10(1) and the other zero rows are 0";
}

// The time cancels in a/t * t/60, which leaves 1200/60 = 20 mm at any t. All the depth therefore
// belongs to the first block and later increments are zero.
TEST(FormulaDepth, TalbotWithoutBAndCGivesTheSameDepthAtEveryStepEnd) {
  DesignRain rain = one_formula(1, 1200.0f, 0.0f, 0.0f);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_FLOAT_EQ(formula_depth(rain, 2, 60.0f * static_cast<float>(k)), 20.0f) << "a/60 after " << k << " h";
  }
}

using Table = std::array<Hyetograph, kMaxRainfalls>;

// Row i counts from 1. The braces zero the table, so other rainfalls and later steps are dry; the
// steps given must fit in one row.
Table table_with(int i, std::vector<float> steps) {
  Table t{};
  for (std::size_t k = 0; k < steps.size(); ++k) t[static_cast<std::size_t>(i - 1)][k] = steps[k];
  return t;
}

TEST(DesignDepthForDuration, WindowsByHand) {
  struct Case {
    std::vector<float> steps;
    int n;
    float duration, unit_time;
    float depth;      // mode 2
    float intensity;  // mode 1
    const char* why;
  };
  // The tie case tells the two windows apart: the later one, 2+3, would leave 5 - 2 = 3 instead of
  // 4. In the last case, counting the blocks of 50 would give 100 - 50 = 50.
  const Case cases[] = {
      {{1, 4, 6, 3, 2}, 5, 2.0f, 1.0f, 10.0f, 5.0f, "two steps: W = 3, best 4+6+3 = 13 less the smaller end block 3"},
      {{1, 4, 6, 3, 2}, 5, 0.5f, 1.0f, 3.0f, 6.0f, "half a step: W = 1, half of the largest step, over 0.5 h"},
      {{8}, 1, 0.5f, 1.0f, 4.0f, 4.0f, "half a step of a one-step storm: the window is the whole storm, over N dt"},
      {{1, 4, 0, 2, 3},
       5,
       1.0f,
       1.0f,
       4.0f,
       4.0f,
       "ties 1+4 and 2+3: the earlier window wins and its end block 1 is trimmed"},
      {{2, 6, 4},
       3,
       2.5f,
       1.0f,
       11.0f,
       11.0f / 3.0f,
       "(N-1) dt <= T: whole storm, 12 less 2 * 0.5, intensity over N dt = 3 h"},
      {{2, 6, 4}, 3, 5.0f, 1.0f, 16.0f, 16.0f / 3.0f, "T beyond N dt: W cut to N adds 2 * (5 - 3)"},
      {{2, 6, 4, 10, 1, 1}, 6, 1.0f, 0.5f, 14.0f, 14.0f, "T = 2 dt at dt 0.5 h: W = 3, best 6+4+10 = 20 less 6"},
      {{0, 0, 0, 0}, 4, 1.0f, 1.0f, 0.0f, 0.0f, "no rain in any window"},
      {{1, 2, 3, 50, 50}, 3, 1.0f, 1.0f, 3.0f, 3.0f, "only the first n steps count: best 2+3, less 2"},
  };
  for (const Case& c : cases) {
    Table t = table_with(3, c.steps);
    EXPECT_FLOAT_EQ(design_depth_for_duration(3, t, c.n, c.duration, c.unit_time, 2), c.depth) << c.why;
    EXPECT_FLOAT_EQ(design_depth_for_duration(3, t, c.n, c.duration, c.unit_time, 1), c.intensity) << c.why;
    EXPECT_EQ(design_depth_for_duration(2, t, c.n, c.duration, c.unit_time, 2), 0.0f) << "row 2 is empty: " << c.why;
  }
}

TEST(DesignDepthForDuration, MiddleWindowIntensityIsOverTheDuration) {
  // 24 h of a 48-step storm at dt 1 h: W = 25, the window does not cover the
  // whole storm, so the intensity is over T = 24 h.
  std::vector<float> steps(48, 1.0f);
  // Each window that holds step 31 sums to 24 + 49 = 73 and has a smaller end block of 1, so the
  // depth is 72 whichever of them is chosen.
  steps[30] = 49.0f;
  Table t = table_with(1, steps);
  // Best window ends at the latest possible start giving 25 steps including
  // step 31: the first is steps 7..31 (total 73), trimmed by 1.
  EXPECT_FLOAT_EQ(design_depth_for_duration(1, t, 48, 24.0f, 1.0f, 2), 72.0f);
  // 72 mm over 24 h; dividing by the whole 48 h would give 1.5.
  EXPECT_FLOAT_EQ(design_depth_for_duration(1, t, 48, 24.0f, 1.0f, 1), 3.0f);
}

// A count of 500 is cut to the table length. The best two steps are then 5+5, less an end block of
// 5; the zeros after them change nothing.
TEST(DesignDepthForDuration, StepCountsOutsideTheTableGiveNothingOrTheWholeTable) {
  Table t = table_with(1, {5, 5});
  EXPECT_EQ(design_depth_for_duration(1, t, 0, 1.0f, 1.0f, 2), 0.0f);
  EXPECT_EQ(design_depth_for_duration(1, t, -3, 1.0f, 1.0f, 2), 0.0f);
  EXPECT_FLOAT_EQ(design_depth_for_duration(1, t, 500, 1.0f, 1.0f, 2), 5.0f);
}

// Numbers sit in fixed-width fields: 11 is padded on the left, 1440 fills its four columns and
// touches the word before it, and 12345 does not fit and becomes four asterisks.
TEST(CheckCountLimit, EachCodeWritesItsMessageLimitFirst) {
  struct Case {
    int code, limit, given;
    std::vector<std::string> records;
  };
  const Case cases[] = {
      {1, 10, 12, {"", "   INPUT ERROR : MAX. NO. OF RAINFALL IS 10 ,", "   BUT INPUT RAINFALL NO. IS 12 !"}},
      {3,
       240,
       1440,
       {"", "   INPUT ERROR : MAX. NO. OF UNIT TIME IS 240 ,", "   BUT INPUT UNIT TIME NO. IS1440 !",
        "   SO, RE-INPUT UNIT-TIME MORE GREATER THAN FORMER DATA", "   OR DURING TIME SMALLER THAN FORMER DATA !"}},
      {4,
       10,
       11,
       {"", "   INPUT ERROR : MAX. NO. OF RIVER  10 ,", "   BUT INPUT RIVER NO. IS  11 !",
        "   SO, RE-INPUT RIVER NUMBER !"}},
      {5,
       200,
       12345,
       {"", "   INPUT ERROR : MAX. NO. OF ZONING 200 ,", "   BUT INPUT ZONING NO. IS**** !",
        "   SO, RE-INPUT ZONING NO. AFTER RE-ZOING !"}},
  };
  for (const Case& c : cases) {
    RecordSink sink;
    check_count_limit(sink, c.code, c.limit, c.given);
    EXPECT_EQ(sink.records, c.records) << "code " << c.code;
  }
  RecordSink none;
  check_count_limit(none, 2, 10, 11);
  EXPECT_TRUE(none.records.empty()) << "code 2 has no message";
}

// A count beyond its table stops the run with the same message, carried by
// the stop for the console alone.
TEST(RefuseCountLimit, StopsCarryingTheMessageForTheConsole) {
  // Code 2 belongs in the list although it has no message: the run must still stop, carrying no
  // records. The wording itself is pinned by the test above, since here both sides come from the
  // same messages.
  for (int code : {1, 2, 3, 4, 5}) {
    RecordSink written;
    check_count_limit(written, code, 200, 12345);
    try {
      refuse_count_limit(code, 200, 12345);
      ADD_FAILURE() << "code " << code << " did not stop";
    } catch (const RunStop& stop) {
      std::vector<std::string> carried;
      for (const Record& r : stop.console_records) carried.push_back(r.bytes);
      EXPECT_EQ(carried, written.records) << "code " << code;
      EXPECT_TRUE(stop.report_records.empty()) << "code " << code;
      EXPECT_TRUE(stop.console_lines.empty()) << "code " << code;
    }
  }
}

// The first character of a record is taken as control and not shown, so three leading blanks
// become two. Line feeds stand between the records, with none after the last.
TEST(CheckCountLimit, GoesToTheConsoleWithCarriageControl) {
  Console console(nullptr, nullptr);
  std::string shown;
  console.capture(&shown);
  check_count_limit(console, 1, 10, 11);
  EXPECT_EQ(shown, "\n  INPUT ERROR : MAX. NO. OF RAINFALL IS 10 ,\n  BUT INPUT RAINFALL NO. IS 11 !");
}

}  // namespace
}  // namespace ruven
