// The unit hydrograph given in the deck: reading the count and ordinates,
// the refusal of counts that do not fit, the time of the largest ordinate and
// the parameter block with the keyword in the title.
#include "methods/given.h"

#include <gtest/gtest.h>

#include "core/stop.h"
#include "unit_method_context.h"

namespace ruven {
namespace {

using testing::blanks;
using testing::crlf;
using testing::joined;
using testing::MethodContext;
using testing::section_title;

TEST(GivenRead, OrdinatesOverSeveralLines) {
  MethodContext m;
  m.ctx.state.method_word.assign("OBS1");
  m.deck("4 3 5\n0.5 1.5\n\n2.5, 1.0\n0.2\nNEXT\n");
  GivenRecord r = read_given_unit_hydrograph(m.ctx);
  EXPECT_EQ(r.line_code, 4);
  EXPECT_EQ(r.colour, 3);
  ASSERT_EQ(m.ctx.unit.ordinate_count, 5);
  const float expected[] = {0.5f, 1.5f, 2.5f, 1.0f, 0.2f};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(m.ctx.unit.ordinates[k], expected[k]) << k + 1;
  EXPECT_EQ(m.next_deck_line(), "NEXT");
}

TEST(GivenRead, ZeroOrdinatesStillConsumeOneLine) {
  MethodContext m;
  m.ctx.unit.ordinate_count = 7;
  m.deck("1 1 0\n\nNEXT\n");
  read_given_unit_hydrograph(m.ctx);
  EXPECT_EQ(m.ctx.unit.ordinate_count, 0);
  EXPECT_EQ(m.next_deck_line(), "NEXT") << "the empty list took the empty line";
}

TEST(GivenRead, CountsOutsideTheTableAreRefused) {
  struct Case {
    const char* record;
    const char* message;
  };
  const Case cases[] = {
      {"1 1 101\n", "INPUT ERROR : POINT SITE-1 : UNIT HYDROGRAPH NAKX HAS 101 ORDINATES, EXPECTED 0 TO 100 !"},
      {"1 1 -1\n", "INPUT ERROR : POINT SITE-1 : UNIT HYDROGRAPH NAKX HAS -1 ORDINATES, EXPECTED 0 TO 100 !"},
  };
  for (const Case& c : cases) {
    MethodContext m;
    m.ctx.state.method_word.assign("NAKX");
    m.ctx.unit.ordinate_count = 3;
    m.deck(std::string(c.record) + "1 2 3\n");
    EXPECT_TRUE(testing::stops_writing(m.ctx.report, m.ctx.console, [&] { read_given_unit_hydrograph(m.ctx); })) << c.record;
    EXPECT_EQ(m.report(), crlf({"", std::string("   ") + c.message}));
    EXPECT_NE(m.shown.find(std::string("  ") + c.message), std::string::npos) << m.shown;
    EXPECT_EQ(m.ctx.unit.ordinate_count, 3) << "nothing stored";
  }
}

TEST(GivenRead, HundredOrdinatesFit) {
  MethodContext m;
  m.deck("1 1 100\n100*0.25\n");
  read_given_unit_hydrograph(m.ctx);
  EXPECT_EQ(m.ctx.unit.ordinate_count, 100);
  EXPECT_EQ(m.ctx.unit.ordinates[99], 0.25f);
}

TEST(GivenStorage, TimeOfTheFirstLargestOrdinate) {
  struct Case {
    std::vector<float> ordinates;
    float dt, tq;
    const char* why;
  };
  const Case cases[] = {
      {{1.0f, 3.0f, 2.0f}, 2.0f, 4.0f, "largest at k = 2: TQ = 2 dt"},
      {{1.0f, 3.0f, 3.0f, 2.0f}, 1.0f, 2.0f, "equal maxima: the first wins"},
      {{0.0f, -1.0f}, 1.0f, 0.0f, "no positive ordinate: 0"},
      {{}, 1.0f, 0.0f, "no ordinate at all: 0"},
      {{0.5f, 0.2f}, 0.5f, 0.5f, "largest first"},
  };
  for (const Case& c : cases) {
    UnitHydrograph uh;
    for (std::size_t k = 0; k < c.ordinates.size(); ++k) uh.ordinates[k] = c.ordinates[k];
    EXPECT_EQ(time_of_largest_ordinate(uh, static_cast<int>(c.ordinates.size()), c.dt), c.tq) << c.why;
  }
}

TEST(GivenSection, KeywordInTheTitle) {
  MethodContext m;
  m.ctx.state.method_word.assign("Rati");
  m.ctx.point.basin_area = 12.5f;
  m.ctx.point.channel_length = 6.25f;
  m.ctx.rain.unit_time = 1.0f;
  m.ctx.rain.curve_number = 75.0f;
  write_given_section(m.ctx);
  std::vector<std::string> expected =
      joined(section_title("UNIT-HYDROGRAPH METHOD(Rati)", "SITE-1"),
             {"", "      AREA OF BASIN   =   12.50 (Km2)" + blanks(14) + "UNIT TIME       =    1.00 (HOUR)",
              "      CHANNEL LENGTH  =    6.25 (Km )" + blanks(14) + "CURVE NUMBER (CN)  =   75.00"});
  std::string actual = m.report();
  EXPECT_EQ(actual, crlf(expected)) << testing::diff(crlf(expected), actual);
}

}  // namespace
}  // namespace ruven
