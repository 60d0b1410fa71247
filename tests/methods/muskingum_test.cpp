// Muskingum routing of the upstream inflow: reading the block, the routing
// coefficients with the clamp of C0, the outflow series and the report
// section, and the refusals.
#include "methods/muskingum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/memo.h"
#include "core/output.h"
#include "core/stop.h"
#include "model/point.h"
#include "model/rain.h"
#include "test_support.h"

namespace ruven {
namespace {

using testing::crlf;
using testing::diff;
using testing::euc;
using testing::read_file;

using Outflow = std::array<float, kMaxInflowOrdinates>;

// The records the routing reads and the files it writes, as a run holds them.
struct TestRun {
  explicit TestRun(Console& c) : console(c) {}
  // Held by reference, so the console has to outlive the run; RoutingHarness declares its console
  // ahead of ctx, which ensures that.
  Console& console;
  FileSink report;
  StatementMemo report_tables;
  DesignRain rain;
  CalcPoint point;
  MuskingumBlock musk;
  // Null until the harness's deck() fills it. muskingum_read dereferences it, so a test that reads
  // calls deck() first.
  std::unique_ptr<LineSource> deck;
};

// Reads a block after "MUSK" into the run's block, as a run does.
void muskingum_read(TestRun& ctx) {
  // The present block goes in and the result replaces it. That is how a null value in the deck can
  // keep the ordinate of the block before.
  ctx.musk = read_muskingum_block(*ctx.deck, ctx.musk, ctx.rain.rows(), ctx.point.point_name.trimmed());
}

// Members are destroyed in reverse order, so ctx with its open report goes before the console and
// the temporary directory that holds T.OUT.
struct RoutingHarness {
  testing::TempDir dir;
  Console console{nullptr, nullptr};
  std::string shown;
  TestRun ctx{console};

  RoutingHarness() {
    console.capture(&shown);
    ctx.report.open((dir / "T.OUT").string());
    ctx.rain.rain_count = 1;
    ctx.rain.unit_time = 1.0f;
    ctx.point.point_name.assign("SITE-1");
  }

  // The rainfall index counts from 0 here, while route() counts from 1: a block filled with the
  // default 0 is routed by route(1, ...). Slots past the given inflow are left as they are.
  void block(float storage, float ratio, std::vector<float> inflow, int rainfall = 0) {
    ctx.musk.storage = storage;
    ctx.musk.ratio = ratio;
    ctx.musk.inflow_count = static_cast<std::int32_t>(inflow.size());
    for (std::size_t n = 0; n < inflow.size(); ++n) ctx.musk.inflow[static_cast<std::size_t>(rainfall)][n] = inflow[n];
  }

  // Routes the inflow of rainfall i and writes the routing section.
  void route(int i, float default_storage, Outflow& o) {
    // A refusal is thrown from route_inflow, before o is set or the section written, so the report
    // then holds the message alone.
    const Routing c = route_inflow(ctx.musk, i, ctx.rain.unit_time, default_storage, ctx.point.point_name.trimmed());
    o = c.outflow;
    write_routing_section(ctx.report, ctx.report_tables, ctx.musk, c);
  }

  void deck(const std::string& text) { ctx.deck = std::make_unique<LineSource>("T.DAT", text); }

  std::string report() {
    // Flushed first because the file is read back by name while the sink still has it open.
    ctx.report.flush();
    return read_file(dir / "T.OUT");
  }
};

TEST(MuskingumRoute, DocumentedExampleWithItsReportSection) {
  // dt = 1 h, Ks = 1 h, X = 0.2: C0 = 0.3/1.3 = 0.2308, C1 = 0.7/1.3 = 0.5385,
  // C2 = 0.2308. Inflow 0, 10, 20, 10, 0 gives O(2) = 2.308,
  // O(3) = 0.2308*20 + 0.5385*10 + 0.2308*2.308 = 10.53, O(4) = 15.51,
  // O(5) = 0.5385*10 + 0.2308*15.51 = 8.96.
  RoutingHarness r;
  r.block(1.0f, 0.2f, {0.0f, 10.0f, 20.0f, 10.0f, 0.0f});
  Outflow o{};
  // The 7 h is the method's default and must not show up, as the block brings its own 1 h. O(n) is
  // stored in o[n - 1], for example o[3] = 0.2308 * 10 + 0.5385 * 20 + 0.2308 * 10.53 = 15.51.
  r.route(1, 7.0f, o);
  EXPECT_EQ(o[0], 0.0f);
  EXPECT_NEAR(o[1], 2.308f, 0.001f);
  EXPECT_NEAR(o[2], 10.53f, 0.01f);
  EXPECT_NEAR(o[3], 15.51f, 0.01f);
  EXPECT_NEAR(o[4], 8.963f, 0.001f);

  std::string expected = crlf({
      "",
      "",
      "",
      "   " + euc("◈") + " COMPUTATION OF FLOOD ROUTING IN CAHNNEL BY MUSKINGUM METHOD " + euc("◈"),
      "",
      "           STORAGE CONSTANT =  1.000 (hr)          RATIO CONSTANT   =   .200",
      "           C0 VALUE         =   .231               C1 VALUE         =   .538",
      "           C2 VALUE         =   .231",
      "",
      "       [ UPPERSITE INFLOW (CMS) ]",
      "       --------------------------",
      "     .00   10.00   20.00   10.00     .00",
      "",
      "       [ UPPERSITE OUTFLOW (CMS) ]",
      "       ---------------------------",
      "     .00    2.31   10.53   15.51    8.96",
  });
  EXPECT_EQ(r.report(), expected) << diff(expected, r.report());
}

TEST(MuskingumRoute, NegativeC0IsClampedAndC2TakesTheRest) {
  // dt = 1 h, Ks = 2 h, X = 0.4: C0 = (0.5 - 0.8)/1.7 = -0.176 becomes 0;
  // C1 = 1.3/1.7 = 0.7647; C2 = 1 - 0 - 0.7647 = 0.2353.
  RoutingHarness r;
  // C2 is the remainder to 1 and not a quotient of its own, which would be (1.2 - 0.5) / 1.7 =
  // 0.412. With C0 raised to 0 the three would then add up to 1.176; the remainder keeps the sum
  // at 1, so a steady inflow is not amplified.
  r.block(2.0f, 0.4f, {0.0f, 10.0f});
  Outflow o{};
  r.route(1, 7.0f, o);
  EXPECT_EQ(o[1], 0.0f);  // C0 * 10 with C0 = 0
  EXPECT_NEAR(o[2], 7.647f, 0.001f);
  EXPECT_NEAR(o[3], 0.2353f * 7.647f, 0.001f);
  std::string report = r.report();
  EXPECT_NE(report.find(crlf({"           STORAGE CONSTANT =  2.000 (hr)          RATIO CONSTANT   =   .400",
                              "           C0 VALUE         =   .000               C1 VALUE         =   .765",
                              "           C2 VALUE         =   .235"})),
            std::string::npos)
      << report;
}

TEST(MuskingumRoute, StorageConstantOfTheBlockCountsOnlyAboveOneHundredth) {
  struct Case {
    float block;
    const char* printed;
    const char* why;
  };
  const Case cases[] = {
      {0.0f, "STORAGE CONSTANT =  3.000 (hr)", "0 leaves it to the method"},
      {0.01f, "STORAGE CONSTANT =  3.000 (hr)", "0.01 still leaves it to the method"},
      {-1.0f, "STORAGE CONSTANT =  3.000 (hr)", "a negative value too"},
      {0.0101f, "STORAGE CONSTANT =   .010 (hr)", "just above 0.01 is the block's own"},
      {1.5f, "STORAGE CONSTANT =  1.500 (hr)", "the block's own"},
  };
  for (const Case& c : cases) {
    RoutingHarness r;
    r.block(c.block, 0.2f, {0.0f, 1.0f});
    Outflow o{};
    r.route(1, 3.0f, o);
    EXPECT_NE(r.report().find(c.printed), std::string::npos) << c.why;
  }
}

TEST(MuskingumRoute, NegativeOutflowBecomesZeroAndTheNextStepUsesTheZero) {
  // Ks = 2 h, X = 0.8: C0 = 0 (clamped), C1 = 2.1/0.9 = 2.333, C2 = -1.333.
  // Inflow 0, 10, 0: O(3) = 23.33, O(4) = -1.333 * 23.33 < 0 becomes 0, and
  // O(5) = C2 * 0 = 0 (with the negative value it would be +41.5).
  RoutingHarness r;
  r.block(2.0f, 0.8f, {0.0f, 10.0f, 0.0f});
  Outflow o{};
  r.route(1, 1.0f, o);
  // Before the cut at zero O(4) is -31.1, and C2 is negative too, so carrying that value on would
  // make the next outflow positive with no inflow behind it.
  EXPECT_NEAR(o[2], 23.33f, 0.01f);
  EXPECT_EQ(o[3], 0.0f);
  EXPECT_EQ(o[4], 0.0f);
}

TEST(MuskingumRoute, FirstOutflowIsZeroEvenWithInflow) {
  RoutingHarness r;
  r.block(1.0f, 0.2f, {50.0f, 50.0f});
  Outflow o{};
  // The zero start also holds down the next step: O(2) = (0.2308 + 0.5385) * 50 + 0.2308 * 0 =
  // 38.5, not yet the steady 50.
  r.route(1, 1.0f, o);
  EXPECT_EQ(o[0], 0.0f);
  EXPECT_GT(o[1], 0.0f);
}

TEST(MuskingumRoute, FiveInflowOrdinatesListFiveButRouteAllTwoHundredSteps) {
  // Ks = 10 h, X = 0.1: C0 = 0 (clamped), C1 = 1.5/9.5, C2 = 0.842: after the
  // inflow has ended the outflow recedes as O(n) = C2 * O(n - 1).
  RoutingHarness r;
  r.block(10.0f, 0.1f, {0.0f, 40.0f, 80.0f, 40.0f, 10.0f});
  Outflow o{};
  r.route(1, 1.0f, o);
  // Written in float, including the subtraction of the clamped C0, because the loop below compares
  // for exact equality.
  float c1 = (10.0f * 0.1f + 0.5f) / (10.0f * (1.0f - 0.1f) + 0.5f);
  float c2 = 1.0f - 0.0f - c1;
  EXPECT_GT(o[199], 0.0f);
  // The last inflow sits in slot 4 and still reaches o[5] through C1; o[6] is the first value fed
  // by C2 alone.
  for (std::size_t n = 6; n < o.size(); ++n) EXPECT_EQ(o[n], c2 * o[n - 1]) << n;
  std::string report = r.report();
  std::string outflow_head = crlf({"       [ UPPERSITE OUTFLOW (CMS) ]", "       ---------------------------"});
  std::size_t at = report.find(outflow_head);
  ASSERT_NE(at, std::string::npos);
  std::string values = report.substr(at + outflow_head.size());
  // One line of five values, nothing after it.
  EXPECT_EQ(values.size(), 5u * 8u + 2u) << values;
}

TEST(MuskingumRoute, ZeroDenominatorStopsWithAMessage) {
  // dt = 1 h, Ks = 1 h, X = 1.5: Ks (1 - X) + dt/2 = -0.5 + 0.5 = 0.
  RoutingHarness r;
  r.block(1.0f, 1.5f, {0.0f, 1.0f});
  Outflow o{};
  EXPECT_TRUE(testing::stops_writing(r.ctx.report, r.ctx.console, [&] { r.route(1, 1.0f, o); }));
  std::string message = crlf({"",
                              "   INPUT ERROR : POINT SITE-1 : MUSKINGUM STORAGE CONSTANT    1.000 (hr) AND RATIO "
                              "CONSTANT  1.500",
                              "   GIVE K*(1-X)+DT/2 = 0 : NO ROUTING IS POSSIBLE !"});
  EXPECT_EQ(r.report(), message);
  EXPECT_NE(r.shown.find("  INPUT ERROR : POINT SITE-1 : MUSKINGUM STORAGE CONSTANT"), std::string::npos);
}

TEST(MuskingumRead, OneReadPerRainfallRunningOverLines) {
  RoutingHarness r;
  r.ctx.rain.rain_count = 2;
  r.ctx.musk.inflow[1][7] = 99.0f;  // beyond the count of the new block
  // The second rainfall runs over two lines, with commas or blanks between values. Each rainfall's
  // read begins on a fresh line and drops what is left of its last one.
  r.deck("5 0.2 1.5\n0 10 20 10 0\n1,2,3\n4 5 6\nNAKA\n");
  muskingum_read(r.ctx);
  EXPECT_EQ(r.ctx.musk.inflow_count, 5);
  EXPECT_EQ(r.ctx.musk.ratio, 0.2f);
  EXPECT_EQ(r.ctx.musk.storage, 1.5f);
  const std::vector<float> first = {0.0f, 10.0f, 20.0f, 10.0f, 0.0f};
  const std::vector<float> second = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
  for (std::size_t n = 0; n < 5; ++n) {
    EXPECT_EQ(r.ctx.musk.inflow[0][n], first[n]);
    EXPECT_EQ(r.ctx.musk.inflow[1][n], second[n]);
  }
  EXPECT_EQ(r.ctx.musk.inflow[1][5], 0.0f) << "the 6 after the fifth value is discarded with its line";
  EXPECT_EQ(r.ctx.musk.inflow[1][7], 0.0f) << "ordinates beyond the count are no inflow";
  EXPECT_EQ(read_text(*r.ctx.deck, 4, "the next keyword"), "NAKA");
}

TEST(MuskingumRead, NullValueKeepsTheOrdinateOfTheEarlierBlock) {
  RoutingHarness r;
  // The empty place between the commas keeps this 7.0, unlike slots past the count, which are set
  // to 0.
  r.ctx.musk.inflow[0][1] = 7.0f;
  r.deck("3 0.2 0\n1,,3\n");
  muskingum_read(r.ctx);
  EXPECT_EQ(r.ctx.musk.inflow[0][0], 1.0f);
  EXPECT_EQ(r.ctx.musk.inflow[0][1], 7.0f);
  EXPECT_EQ(r.ctx.musk.inflow[0][2], 3.0f);
}

TEST(MuskingumRead, ZeroOrdinatesStillConsumeOneLinePerRainfall) {
  RoutingHarness r;
  r.ctx.rain.rain_count = 2;
  // With a count of 0 each of the two rainfalls still takes its blank line; skipping the reads
  // would leave a blank line where the keyword is expected.
  r.deck("0 0.2 1\n\n\nNAKA\n");
  muskingum_read(r.ctx);
  EXPECT_EQ(read_text(*r.ctx.deck, 4, "the next keyword"), "NAKA");
}

TEST(MuskingumRead, CountOutsideTheTableStopsBeforeAnyInflowIsRead) {
  struct Case {
    const char* deck;
    const char* message;
  };
  // 201 and -1 are the nearest values outside 0 to 200. Neither deck has an inflow line, so a read
  // attempted before the check would run into the end of the deck.
  const Case cases[] = {
      {"201 0.2 1\n",
       "   INPUT ERROR : POINT SITE-1 : NO. OF UPPERSITE INFLOW ORDINATES IS   201, EXPECTED 0 TO 200 !"},
      {"-1 0.2 1\n", "   INPUT ERROR : POINT SITE-1 : NO. OF UPPERSITE INFLOW ORDINATES IS    -1, EXPECTED 0 TO 200 !"},
  };
  for (const Case& c : cases) {
    RoutingHarness r;
    r.deck(c.deck);
    EXPECT_TRUE(testing::stops_writing(r.ctx.report, r.ctx.console, [&] { muskingum_read(r.ctx); }));
    EXPECT_EQ(r.report(), crlf({"", c.message}));
    EXPECT_EQ(r.shown, "\n" + std::string(c.message).substr(1));
  }
}

TEST(MuskingumRead, TwoHundredOrdinatesFit) {
  RoutingHarness r;
  // 200*2.5 is a repeat count and stands for 200 values of 2.5. Slot 199 is the last one a full
  // block fills.
  r.deck("200 0.2 1\n200*2.5\n");
  muskingum_read(r.ctx);
  EXPECT_EQ(r.ctx.musk.inflow[0][199], 2.5f);
}

TEST(MuskingumRead, MalformedCountStopsTheRun) {
  RoutingHarness r;
  // A count with a decimal point is refused, not truncated to 5. The test asks only for the stop
  // and leaves the wording of the message open.
  r.deck("5.0 0.2 1\n");
  EXPECT_TRUE(testing::stops_writing(r.ctx.report, r.ctx.console, [&] { muskingum_read(r.ctx); }));
}

}  // namespace
}  // namespace ruven
