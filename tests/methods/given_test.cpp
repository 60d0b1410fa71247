// The unit hydrograph given in the deck: reading the count and ordinates,
// null items that keep the previous unit hydrograph's count and ordinates,
// the refusal of counts that do not fit, the unit step with the time of the
// largest ordinate, and the parameter block with the keyword in the title.
#include "methods/given.h"

#include <gtest/gtest.h>

#include "unit_method_point.h"

namespace ruven {
namespace {

using testing::blanks;
using testing::crlf;
using testing::joined;
using testing::PointValues;
using testing::section_title;

// Free-format reading, as in Fortran list-directed input: a blank or a comma separates items, a
// blank line is passed over, and reading goes on over as many lines as the five ordinates need.
// The lambda stands for the count of the previous unit hydrograph.
TEST(GivenRead, OrdinatesOverSeveralLines) {
  LineSource deck("T.DAT", "4 3 5\n0.5 1.5\n\n2.5, 1.0\n0.2\nNEXT\n");
  // The previous count is 0 here, so taking it in place of the 5 in the deck would leave the
  // ordinates null.
  GivenRecord r = read_given_record(deck, FixedText<4>("OBS1"), "SITE-1", [] { return 0; });
  EXPECT_EQ(r.word.view(), "OBS1");
  EXPECT_EQ(r.line_code, 4);
  EXPECT_EQ(r.colour, 3);
  EXPECT_EQ(r.count, 5);
  const float expected[] = {0.5f, 1.5f, 2.5f, 1.0f, 0.2f};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(r.ordinates[k], expected[k]) << k + 1;
  EXPECT_FALSE(r.ordinates[5].has_value()) << "beyond the count";
  EXPECT_EQ(testing::next_line(deck), "NEXT");
}

TEST(GivenRead, ZeroOrdinatesStillConsumeOneLine) {
  LineSource deck("T.DAT", "1 1 0\n\nNEXT\n");
  // The previous count 7 differs from the 0 in the deck: if 0 were taken for null, the reader
  // would look for seven ordinates and run into NEXT.
  GivenRecord r = read_given_record(deck, FixedText<4>("OBS1"), "SITE-1", [] { return 7; });
  EXPECT_EQ(r.count, 0) << "a count of 0 is given, not null";
  EXPECT_EQ(testing::next_line(deck), "NEXT") << "the empty list took the empty line";
}

// A null count (",," or a slash before it) keeps the count of the previous
// unit hydrograph: the ordinates statement reads that many.
TEST(GivenRead, NullCountReadsThePreviousNumberOfOrdinates) {
  struct Case {
    const char* first;
    const char* why;
  };
  // In the last case 2* stands for two null items; the count takes the first of them.
  const Case cases[] = {{"4,3,,\n", "two commas"}, {"4 3 /\n", "a slash"}, {"4 3 2*\n", "a repeated null"}};
  for (const Case& c : cases) {
    LineSource deck("T.DAT", std::string(c.first) + "0.5\n1.5 2.5\nNEXT\n");
    GivenRecord r = read_given_record(deck, FixedText<4>("OBS1"), "SITE-1", [] { return 3; });
    // The reader uses the previous count only to know how many ordinates to read. The record keeps
    // the count null, and compute_given settles it later.
    EXPECT_FALSE(r.count.has_value()) << c.why;
    EXPECT_EQ(r.line_code, 4) << c.why;
    EXPECT_EQ(r.ordinates[0], 0.5f) << c.why;
    EXPECT_EQ(r.ordinates[2], 2.5f) << c.why;
    EXPECT_EQ(testing::next_line(deck), "NEXT") << c.why << ": three ordinates over two lines";
  }
}

TEST(GivenRead, NullOrdinatesAreNotGiven) {
  // 0 is given; ",," and the slash leave ordinates 2 and 4 null.
  LineSource deck("T.DAT", "1 1 4\n0 ,, 2.5 /\nNEXT\n");
  GivenRecord r = read_given_record(deck, FixedText<4>("OBS1"), "SITE-1", [] { return 0; });
  EXPECT_EQ(r.count, 4);
  EXPECT_EQ(r.ordinates[0], 0.0f);
  // Null must stay distinct from a given 0, because compute_given fills only null ordinates from
  // the previous unit hydrograph.
  EXPECT_FALSE(r.ordinates[1].has_value());
  EXPECT_EQ(r.ordinates[2], 2.5f);
  EXPECT_FALSE(r.ordinates[3].has_value());
  EXPECT_EQ(testing::next_line(deck), "NEXT");
}

TEST(GivenRead, CountsOutsideTheTableAreRefused) {
  struct Case {
    const char* record;
    std::int32_t previous;
    const char* message;
  };
  // The first two counts lie just outside either end of the range, with a valid previous count of
  // 3. The third is null, so the previous count 150 is the one refused: the check applies to the
  // count in use, wherever it comes from.
  const Case cases[] = {
      {"1 1 101\n", 3, "INPUT ERROR : POINT SITE-1 : UNIT HYDROGRAPH NAKX HAS 101 ORDINATES, EXPECTED 0 TO 100 !"},
      {"1 1 -1\n", 3, "INPUT ERROR : POINT SITE-1 : UNIT HYDROGRAPH NAKX HAS -1 ORDINATES, EXPECTED 0 TO 100 !"},
      {"1 1 /\n", 150, "INPUT ERROR : POINT SITE-1 : UNIT HYDROGRAPH NAKX HAS 150 ORDINATES, EXPECTED 0 TO 100 !"},
  };
  for (const Case& c : cases) {
    LineSource deck("T.DAT", std::string(c.record) + "1 2 3\n");
    testing::StopWriting stop =
        testing::stop_of([&] { read_given_record(deck, FixedText<4>("NAKX"), "SITE-1", [&] { return c.previous; }); });
    EXPECT_TRUE(stop.stopped) << c.record;
    EXPECT_EQ(stop.report, crlf({"", std::string("   ") + c.message}));
    EXPECT_EQ(stop.console, stop.report) << "the same message, report first, then console";
    // The check comes between the two reads, so the deck still stands at the ordinate line.
    EXPECT_EQ(testing::next_line(deck), "1 2 3") << "no ordinate read";
  }
}

TEST(GivenRead, HundredOrdinatesFit) {
  // The repeat form 100*0.25 gives a hundred items of 0.25, enough to fill the highest count
  // accepted.
  LineSource deck("T.DAT", "1 1 100\n100*0.25\n");
  GivenRecord r = read_given_record(deck, FixedText<4>("OBS1"), "SITE-1", [] { return 0; });
  EXPECT_EQ(r.count, 100);
  EXPECT_EQ(r.ordinates[99], 0.25f);
}

TEST(GivenCompute, NullItemsKeepThePreviousUnitHydrograph) {
  PointValues v;
  v.rain.unit_time = 2.0f;
  v.previous = testing::left_over(4, 9.0f);
  GivenRecord rec;
  rec.line_code = 5;
  rec.colour = 6;
  rec.ordinates[0] = 1.0f;
  rec.ordinates[2] = 12.0f;  // ordinates 2 and 4 null: 9 from the previous one

  GivenResult r = compute_given(rec, v.method_point());
  EXPECT_EQ(r.step.unit.ordinate_count, 4) << "null count: the previous count";
  // The fifth value lies beyond the count of 4 and shows that the slot after the last ordinate
  // also keeps its previous 9.
  const float expected[] = {1.0f, 9.0f, 12.0f, 9.0f, 9.0f};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(r.step.unit.ordinates[k], expected[k]) << k + 1;
  EXPECT_EQ(r.step.storage_constant, 6.0f) << "largest at k = 3: 3 dt";
  EXPECT_FALSE(r.step.check.has_value()) << "no check value is listed";
  EXPECT_EQ(r.step.name.view(), "INPUT      ");
  EXPECT_EQ(r.step.line_code, 5);
  EXPECT_EQ(r.step.colour, 6);

  // The 12 at k = 3 is still in the record but now lies beyond the count, so it must not win: the
  // largest is 9 at k = 2, and 2 * 2 h = 4 h.
  rec.count = 2;
  r = compute_given(rec, v.method_point());
  EXPECT_EQ(r.step.unit.ordinate_count, 2) << "a given count";
  EXPECT_EQ(r.step.storage_constant, 4.0f) << "the largest of ordinates 1..2: 9 at k = 2";
}

TEST(GivenStorage, TimeOfTheFirstLargestOrdinate) {
  struct Case {
    std::vector<float> ordinates;
    float dt, tq;
    const char* why;
  };
  // The search has to start from 0 and accept only a strictly larger ordinate: that gives the
  // first of equal maxima, and time 0 when nothing is positive.
  const Case cases[] = {
      {{1.0f, 3.0f, 2.0f}, 2.0f, 4.0f, "largest at k = 2: TQ = 2 dt"},
      {{1.0f, 3.0f, 3.0f, 2.0f}, 1.0f, 2.0f, "equal maxima: the first wins"},
      {{0.0f, -1.0f}, 1.0f, 0.0f, "no positive ordinate: 0"},
      {{}, 1.0f, 0.0f, "no ordinate at all: 0"},
      {{0.5f, 0.2f}, 0.5f, 0.5f, "largest first"},
  };
  for (const Case& c : cases) {
    UnitHydrograph uh;
    // Only the slots are filled, not ordinate_count, since the function takes the number of
    // ordinates to search as an argument.
    for (std::size_t k = 0; k < c.ordinates.size(); ++k) uh.ordinates[k] = c.ordinates[k];
    EXPECT_EQ(time_of_largest_ordinate(uh, static_cast<int>(c.ordinates.size()), c.dt), c.tq) << c.why;
  }
}

TEST(GivenSection, KeywordInTheTitle) {
  PointValues v;
  v.point.basin_area = 12.5f;
  v.point.channel_length = 6.25f;
  v.rain.unit_time = 1.0f;
  v.rain.curve_number = 75.0f;
  GivenRecord rec;
  // Mixed case shows that the title prints the word exactly as the record holds it.
  rec.word = FixedText<4>("Rati");
  // With only the word set, count and ordinates are null and come from the previous unit
  // hydrograph; the expected block shows none of them.
  const GivenResult r = compute_given(rec, v.method_point());
  std::string actual = testing::written([&](Sink& report) { write_given_section(report, rec, r, v.method_point()); });
  std::vector<std::string> expected =
      joined(section_title("UNIT-HYDROGRAPH METHOD(Rati)", "SITE-1"),
             {"", "      AREA OF BASIN   =   12.50 (Km2)" + blanks(14) + "UNIT TIME       =    1.00 (HOUR)",
              "      CHANNEL LENGTH  =    6.25 (Km )" + blanks(14) + "CURVE NUMBER (CN)  =   75.00"});
  EXPECT_EQ(actual, crlf(expected)) << testing::diff(crlf(expected), actual);
}

}  // namespace
}  // namespace ruven
