// The river network: reach travel times, start times at junctions, the
// travel time of the basin, the time-area diagram and the basin section.
#include "basin/river_network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/output.h"
#include "core/stop.h"
#include "test_support.h"

namespace ruven {
namespace {

using testing::crlf;
using testing::euc;

// The network records of a point named SITE-1, given as deck text, read,
// computed and written as the run does; each run takes the flags left out of
// its first record from the run before.
class NetworkRun {
 public:
  explicit NetworkRun(const std::string& deck) : deck("T.DAT", deck) {}

  // Reads, computes and writes one network with unit time `dt`.
  void run(float dt) {
    const RiverNetwork net = read_river_network(deck, "SITE-1", earlier);
    const TravelTimes times = compute_travel_times(net, "SITE-1");
    const TimeAreaDiagram diagram = compute_time_area(net, times, dt, "SITE-1");
    put_basin_values(net, times, diagram, point);
    earlier = {point.velocity_given, point.travel_formula};
    write_basin_section(section_, net, times, diagram, dt);
  }

  // Runs it expecting a stop; returns the console lines the stop carries.
  std::string run_to_stop(float dt) {
    try {
      run(dt);
    } catch (const RunStop& stop) {
      stop_ = stop;
      std::string lines;
      for (const std::string& l : stop.console_lines) lines += l + "\n";
      return lines;
    }
    ADD_FAILURE() << "the run did not stop";
    return {};
  }

  // The sections written, as the report holds them: each record and CR LF.
  std::string report() const {
    std::string bytes;
    for (const Record& r : section_.records()) bytes += r.bytes + "\r\n";
    return bytes;
  }

  // The console's bytes of the messages the stop carries.
  std::string shown() const {
    Console console(nullptr, nullptr);
    std::string bytes;
    console.capture(&bytes);
    replay(console, stop_.console_records);
    return bytes;
  }

  LineSource deck;
  EarlierNetwork earlier;
  CalcPoint point;

 private:
  RecordBuffer section_;
  RunStop stop_;
};

const std::string kArrow = euc("▶");
const std::string kRule17 = std::string(17, '-');

std::string blanks(std::size_t n) { return std::string(n, ' '); }

// ---------------------------------------------------------------------------
// Reach travel time

struct ReachCase {
  int formula;
  float length, rise, channel;
  double expected;  // h, worked out by hand from the formula
  const char* why;
};

TEST(ReachTravelTime, FormulasAndTheirBranches) {
  const ReachCase cases[] = {
      {1, 1.0f, 10.0f, 0, 1.0 / 12.6, "KRAVEN-1: S = 0.01 exactly runs at 3.5 m/s"},
      {1, 1.0f, 9.99f, 0, 1.0 / 10.8, "KRAVEN-1: S just below 0.01 runs at 3.0 m/s"},
      {1, 2.0f, 10.0f, 0, 2.0 / 10.8, "KRAVEN-1: S = 0.005 runs at 3.0 m/s"},
      {1, 2.0f, 9.99f, 0, 2.0 / 7.56, "KRAVEN-1: S below 0.005 runs at 2.1 m/s"},
      {1, 2.0f, -5.0f, 0, 2.0 / 7.56, "KRAVEN-1: a falling reach runs at 2.1 m/s"},
      {2, 2.0f, 20.0f, 0, 0.0074 * 2.0 / std::pow(0.01, 0.515), "KRAVEN-2"},
      {3, 2.0f, 20.0f, 0, 0.01388 * 2.0 / std::pow(0.01, 0.6), "RZIHA"},
      {4, 2.0f, 20.0f, 0, 0.06626 * std::pow(2.0, 0.77) / std::pow(0.01, 0.385), "KIRPICH"},
      {2, 3.0f, 0.0f, 0, 3.0 / 7.56, "KRAVEN-2 without slope: 2.1 m/s"},
      {3, 3.0f, -1.0f, 0, 3.0 / 7.56, "RZIHA without slope: 2.1 m/s"},
      {4, 3.0f, 0.0f, 0, 3.0 / 7.56, "KIRPICH without slope: 2.1 m/s"},
      {5, 4.0f, 20.0f, 15.0f, 0.21 * std::pow(4.0, 0.7), "NAKAYASU: a main channel of 15 km takes the power form"},
      {5, 4.0f, 20.0f, 14.99f, 0.058 * 4.0 + 0.4, "NAKAYASU: a shorter main channel takes the linear form"},
  };
  for (const ReachCase& c : cases) {
    float t = reach_travel_time(c.formula, c.length, c.rise, c.channel);
    EXPECT_NEAR(t, c.expected, 2e-6 * c.expected) << c.why;
  }
}

TEST(ReachTravelTime, FallbackDividesByTheSinglePrecisionProduct) {
  // 2.1 * 3.6 in single precision is 7.5599995, not 7.56.
  const float divisor = 2.1f * 3.6f;
  EXPECT_EQ(reach_travel_time(2, 7.5599995f, 0.0f, 0.0f), 7.5599995f / divisor);
  EXPECT_EQ(reach_travel_time(2, 7.5599995f, 0.0f, 0.0f), 1.0f);
}

TEST(ReachTravelTime, ZeroLengthReachIsComputedWithoutCrashing) {
  // The slope is infinite or undefined; each formula still gives a number.
  EXPECT_EQ(reach_travel_time(1, 0.0f, 10.0f, 0.0f), 0.0f);
  EXPECT_EQ(reach_travel_time(2, 0.0f, 10.0f, 0.0f), 0.0f);
  EXPECT_EQ(reach_travel_time(2, 0.0f, 0.0f, 0.0f), 0.0f);
  EXPECT_FLOAT_EQ(reach_travel_time(5, 0.0f, 0.0f, 3.0f), 0.4f);
}

// ---------------------------------------------------------------------------
// Velocity mode: the worked example

// One river, zones (2 km, 7.2 km/h, 3 km2) and (4 km, 14.4 km/h, 5 km2).
const char* kVelocityExample =
    "1 1 0\n"
    "1 2 0 0.0\n"
    "2.0 7.2 3.0   4.0 14.4 5.0\n";

TEST(RiverNetwork, VelocityModeExampleFillsThePoint) {
  NetworkRun t(kVelocityExample);
  t.run(0.5f);
  const CalcPoint& p = t.point;
  EXPECT_FLOAT_EQ(p.basin_area, 8.0f);
  EXPECT_FLOAT_EQ(p.channel_length, 6.0f);
  EXPECT_NEAR(p.travel_time, 0.5556f, 1e-4f) << "points at 0, 0.2778 and 0.5556 h";
  EXPECT_EQ(p.time_area_count, 2);
  EXPECT_NEAR(p.time_area[0], 7.0f, 1e-5f) << "3 km2 plus 5 (0.5 - 0.2778) / 0.2778 = 4 km2";
  EXPECT_NEAR(p.time_area[1], 1.0f, 1e-5f);
  EXPECT_EQ(p.time_area[2], 0.0f);
  EXPECT_NEAR(p.stream_velocity, 3.0f, 1e-5f) << "6 km / (0.5556 h * 3.6)";
  EXPECT_EQ(p.velocity_given, 1);
  EXPECT_EQ(p.travel_formula, 6) << "a formula of 0 in velocity mode becomes 6 (Given Vel.)";
}

TEST(RiverNetwork, VelocityModeExampleReportSection) {
  NetworkRun t(kVelocityExample);
  t.run(0.5f);
  // Band 1: 2 km of zone 1 and 0.2222 / 0.2778 of zone 2's 4 km = 5.2 km;
  // band 2 (ending at the travel time, 0.56 h): 0.8 km and 1 km2.
  const std::string expected = crlf({
      "",
      "      " + kArrow + " AREA OF BASIN    =    8.00 (Km2)",
      "      " + kArrow + " MAIN CHANNEL L.  =    6.00 (Km )      " + kArrow + " MAX TIME RIVER L.=    6.00 (Km )",
      "      " + kArrow + " TRAVEL TIME      =     .56 (hr )      " + kArrow + " AVERAGE VELOCITY =    3.00 (m/s)",
      "",
      "        CONCENTRATION       " + euc("하천") + " 1 " + euc("(본류") + " 0)",
      "     TIME(hr)   AREA(km2)   L(km)    A(km2)",
      "     -------- ----------- " + kRule17,
      "        .50         7.00     5.20      7.00",
      "        .56         1.00     0.80      1.00",
      "     -------- ----------- " + kRule17,
      "       SUM          8.00     6.00      8.00",
      "     -------- ----------- " + kRule17,
  });
  EXPECT_EQ(t.report(), expected) << testing::diff(expected, t.report());
}

TEST(RiverNetwork, VelocityModeKeepsAGivenFormulaAndReplacesOneOutside) {
  struct Case {
    int given, kept;
  };
  for (Case c : {Case{1, 1}, Case{6, 6}, Case{0, 6}, Case{7, 6}, Case{-2, 6}}) {
    NetworkRun t("1 1 " + std::to_string(c.given) + "\n1 1 0 0\n2 4 1\n");
    t.run(1.0f);
    EXPECT_EQ(t.point.travel_formula, c.kept) << "given " << c.given;
  }
}

// ---------------------------------------------------------------------------
// Slope mode: a main river and a tributary joining inside a reach

// River 1: mouth, then two reaches of 6.3 km rising 100 m (S = 0.0159, 3.5
// m/s, 0.5 h each). River 2 joins river 1 at 9.45 km, halfway up its second
// reach (start 0.75 h), and has one reach of 4.32 km rising 30 m (S =
// 0.0069, 3.0 m/s, 0.4 h): it ends at 1.15 h, 9.45 + 4.32 = 13.77 km from
// the calculation point.
const char* kSlopeNetwork =
    "2 0 1\n"
    "1 3 0 0.0\n"
    "0.0 100.0 0.0   6.3 200.0 4.0   6.3 300.0 6.0\n"
    "2 2 1 9.45\n"
    "0.0 300.0 0.0   4.32 330.0 4.0\n";

TEST(RiverNetwork, SlopeModeTimesAndJunctionInterpolation) {
  NetworkRun t(kSlopeNetwork);
  RiverNetwork net = read_river_network(t.deck, "SITE-1", t.earlier);
  TravelTimes times = compute_travel_times(net, "SITE-1");
  EXPECT_FLOAT_EQ(net.channel_length, 12.6f) << "only the main river's lengths";
  EXPECT_FLOAT_EQ(net.basin_area, 14.0f);
  EXPECT_EQ(times.point_time[0], 0.0f);
  EXPECT_NEAR(times.point_time[1], 0.5f, 1e-6f);
  EXPECT_NEAR(times.point_time[2], 1.0f, 1e-6f);
  // River 2's records are stored two places after river 1's last record.
  EXPECT_EQ(net.rivers[1].first, 4);
  EXPECT_NEAR(times.start_time[1], 0.75f, 1e-6f) << "1.0 - (12.6 - 9.45) * (1.0 - 0.5) / 6.3";
  EXPECT_NEAR(times.point_time[4], 0.75f, 1e-6f);
  EXPECT_NEAR(times.point_time[5], 1.15f, 1e-6f);
  EXPECT_NEAR(times.travel_time, 1.15f, 1e-6f);
  EXPECT_NEAR(times.max_time_length, 13.77f, 1e-5f);
  EXPECT_NEAR(times.stream_velocity, 13.77f / (1.15f * 3.6f), 1e-5f);
}

TEST(RiverNetwork, SlopeModeReportSectionWithTwoRivers) {
  NetworkRun t(kSlopeNetwork);
  t.run(0.5f);
  // Bands of 0.5 h; 1.15 h needs 3. River 2's 0.4 h span puts 0.25 / 0.4 of
  // its reach in band 2 (2.7 km, 2.5 km2) and 0.15 / 0.4 in band 3 (1.62 km,
  // 1.5 km2). Band 3 ends at the travel time.
  const std::string expected = crlf({
      "",
      "      " + kArrow + " AREA OF BASIN    =   14.00 (Km2)",
      "      " + kArrow + " MAIN CHANNEL L.  =   12.60 (Km )      " + kArrow + " MAX TIME RIVER L.=   13.77 (Km )",
      "      " + kArrow + " TRAVEL TIME      =    1.15 (hr )      " + kArrow + " AVERAGE VELOCITY =    3.33 (m/s)",
      "",
      "        CONCENTRATION       " + euc("하천") + " 1 " + euc("(본류") + " 0)   " + euc("하천") + " 2 " +
          euc("(본류") + " 1)",
      "     TIME(hr)   AREA(km2)   L(km)    A(km2)   L(km)    A(km2)",
      "     -------- ----------- " + kRule17 + " " + kRule17,
      "        .50         4.00     6.30      4.00" + blanks(18),
      "       1.00         8.50     6.30      6.00    2.70      2.50",
      "       1.15         1.50 " + blanks(18) + "    1.62      1.50",
      "     -------- ----------- " + kRule17 + " " + kRule17,
      "       SUM         14.00    12.60     10.00    4.32      4.00",
      "     -------- ----------- " + kRule17 + " " + kRule17,
  });
  EXPECT_EQ(t.report(), expected) << testing::diff(expected, t.report());
  EXPECT_EQ(t.point.time_area_count, 3);
  EXPECT_EQ(t.point.travel_formula, 1);
  EXPECT_EQ(t.point.velocity_given, 0);
}

TEST(RiverNetwork, TributaryJoiningAtZeroStartsAtTheMouthTimeInBothModes) {
  // River 2 joins river 1 at 0 km; river 3 joins river 2 at 0 km too.
  for (int velocity : {0, 1}) {
    std::string second = velocity ? "5.0" : "100.0";
    std::string deck = "3 " + std::to_string(velocity) + " 1\n" + "1 2 0 0\n0.0 " + second + " 1.0  7.2 " +
                       (velocity ? "7.2" : "200.0") + " 2.0\n" + "2 2 1 0\n0.0 " + second + " 1.0  3.6 " +
                       (velocity ? "7.2" : "200.0") + " 2.0\n" + "3 2 2 0.0\n0.0 " + second + " 1.0  3.6 " +
                       (velocity ? "7.2" : "200.0") + " 2.0\n";
    NetworkRun t(deck);
    RiverNetwork net = read_river_network(t.deck, "SITE-1", t.earlier);
    TravelTimes times = compute_travel_times(net, "SITE-1");
    EXPECT_EQ(times.start_time[1], 0.0f) << "velocity " << velocity;
    EXPECT_EQ(times.start_time[2], 0.0f) << "velocity " << velocity;
  }
}

TEST(RiverNetwork, JunctionInsideTheMouthRecordStartsAtTheMouthTime) {
  // Slope mode: river 1's record 1 is given a length of 2 km (it has no
  // reach). River 2 joins at 1 km, inside that length: it starts at river
  // 1's first point. River 3 joins at 2.0 km, the end of record 1, also
  // inside it. River 4 joins 1 km up the first reach.
  const char* deck =
      "4 0 1\n"
      "1 2 0 0\n2.0 100.0 0.0   6.3 200.0 4.0\n"
      "2 1 1 1.0\n0.0 300.0 1.0\n"
      "3 1 1 2.0\n0.0 300.0 1.0\n"
      "4 1 1 3.0\n0.0 300.0 1.0\n";
  NetworkRun t(deck);
  RiverNetwork net = read_river_network(t.deck, "SITE-1", t.earlier);
  TravelTimes times = compute_travel_times(net, "SITE-1");
  EXPECT_EQ(times.start_time[1], 0.0f);
  EXPECT_EQ(times.start_time[2], 0.0f);
  // Running total at record 2 is 8.3 km: 0.5 - (8.3 - 3.0) * 0.5 / 6.3.
  EXPECT_NEAR(times.start_time[3], 0.5f - 5.3f * 0.5f / 6.3f, 1e-6f);
  EXPECT_FLOAT_EQ(net.channel_length, 8.3f) << "record 1's length counts in the main channel";
}

TEST(RiverNetwork, VelocityModeJunctionInterpolatesWithinTheZone) {
  // River 1: zones of 10 km at 10 km/h and 10 km at 5 km/h (points at 0, 1
  // and 3 h). River 2 joins at 15 km, halfway up zone 2: 3 - 5 * 2 / 10 = 2 h.
  // River 3 joins river 2 at 2 km: its mouth lies 15 + 2 = 17 km from the
  // calculation point.
  const char* deck =
      "3 1 0\n"
      "1 2 0 0\n10 10 1   10 5 1\n"
      "2 1 1 15.0\n4 4 1\n"
      "3 1 2 2.0\n1 10 1\n";
  NetworkRun t(deck);
  RiverNetwork net = read_river_network(t.deck, "SITE-1", t.earlier);
  TravelTimes times = compute_travel_times(net, "SITE-1");
  EXPECT_FLOAT_EQ(times.start_time[1], 2.0f);
  EXPECT_FLOAT_EQ(times.point_time[net.rivers[1].first + 1], 3.0f);
  // River 3: 2 km up river 2's only zone (4 km/h): 2.5 h, then 0.1 h.
  EXPECT_FLOAT_EQ(times.start_time[2], 2.5f);
  EXPECT_FLOAT_EQ(times.travel_time, 3.0f) << "river 1 ends at 3 h, river 2 at 3 h, river 3 at 2.6 h";
  EXPECT_FLOAT_EQ(times.max_time_length, 20.0f) << "the first of the equal maxima: river 1, 20 km";
  EXPECT_EQ(net.channel_length, 20.0f);
}

TEST(RiverNetwork, NetworkDistanceAddsTheJunctionsDownTheChain) {
  // River 3 gives the largest time: it joins river 2 at 2 km, river 2 joins
  // river 1 at 15 km, so its zone of 1 km ends 15 + 2 + 1 = 18 km away.
  const char* deck =
      "3 1 0\n"
      "1 2 0 0\n10 10 1   10 5 1\n"
      "2 1 1 15.0\n4 4 1\n"
      "3 1 2 2.0\n1 0.1 1\n";
  NetworkRun t(deck);
  RiverNetwork net = read_river_network(t.deck, "SITE-1", t.earlier);
  TravelTimes times = compute_travel_times(net, "SITE-1");
  EXPECT_FLOAT_EQ(times.travel_time, 12.5f) << "2.5 h at the junction plus 10 h";
  EXPECT_FLOAT_EQ(times.max_time_length, 18.0f);
}

TEST(RiverNetwork, FirstOfEqualLargestTimesGivesTheLength) {
  // River 1: 5 km at 5 km/h; river 2 joins at 0 with 10 km at 10 km/h. Both
  // end at 1 h; the first processed keeps its 5 km.
  NetworkRun t("2 1 6\n1 1 0 0\n5 5 1\n2 1 1 0\n10 10 1\n");
  t.run(0.5f);
  EXPECT_FLOAT_EQ(t.point.travel_time, 1.0f);
  EXPECT_FLOAT_EQ(t.point.stream_velocity, 5.0f / 3.6f) << "5 km, not 10 km, over 1 h";
}

// ---------------------------------------------------------------------------
// Time-area diagram

TEST(TimeArea, BandCountIsTheCeilingOfTravelTimeOverUnitTime) {
  struct Case {
    float dt;
    int bands;
    const char* why;
  };
  // One river: zones of 1 km at 2 km/h, twice: a travel time of 1 h.
  const Case cases[] = {
      {0.5f, 2, "an exact multiple needs no extra band"},
      {0.25f, 4, "an exact multiple"},
      {0.3f, 4, "3.33 bands round up"},
      {1.0f, 1, "one band"},
      {2.0f, 1, "a unit time longer than the travel time"},
  };
  for (const Case& c : cases) {
    NetworkRun t("1 1 6\n1 2 0 0\n1 2 1  1 2 1\n");
    t.run(c.dt);
    EXPECT_EQ(t.point.time_area_count, c.bands) << c.why;
  }
}

TEST(TimeArea, ExactMultipleEndsTheLastBandAtTheTravelTime) {
  NetworkRun t("1 1 6\n1 2 0 0\n1 2 1  1 2 1\n");
  t.run(0.5f);
  std::string report = t.report();
  EXPECT_NE(report.find("\r\n        .50         1.00     1.00      1.00\r\n"
                        "       1.00         1.00     1.00      1.00\r\n     --------"),
            std::string::npos)
      << report;
}

TEST(TimeArea, BandWithOnlyTinyRiverAreasPrintsBlankRiverColumns) {
  // Zone 2 of river 1 and the whole of river 2 carry less than 0.0001 km2 per
  // band: their columns stay blank, but band 2's total still prints, and the
  // river sums count only the bands shown.
  NetworkRun t("2 1 6\n1 2 0 0\n1 2 8   1 2 0.00008\n2 1 1 0\n1 2 0.00009\n");
  t.run(0.5f);
  const std::string expected = crlf({
      "",
      "      " + kArrow + " AREA OF BASIN    =    8.00 (Km2)",
      "      " + kArrow + " MAIN CHANNEL L.  =    2.00 (Km )      " + kArrow + " MAX TIME RIVER L.=    2.00 (Km )",
      "      " + kArrow + " TRAVEL TIME      =    1.00 (hr )      " + kArrow + " AVERAGE VELOCITY =     .56 (m/s)",
      "",
      "        CONCENTRATION       " + euc("하천") + " 1 " + euc("(본류") + " 0)   " + euc("하천") + " 2 " +
          euc("(본류") + " 1)",
      "     TIME(hr)   AREA(km2)   L(km)    A(km2)   L(km)    A(km2)",
      "     -------- ----------- " + kRule17 + " " + kRule17,
      "        .50         8.00     1.00      8.00" + blanks(18),
      "       1.00          .00 " + blanks(36),
      "     -------- ----------- " + kRule17 + " " + kRule17,
      "       SUM          8.00     1.00      8.00    0.00      0.00",
      "     -------- ----------- " + kRule17 + " " + kRule17,
  });
  EXPECT_EQ(t.report(), expected) << testing::diff(expected, t.report());
  EXPECT_NEAR(t.point.time_area[0], 8.00009f, 1e-6f) << "river 2's tiny area still counts in band 1";
}

TEST(TimeArea, ShortSpansAddNothing) {
  // Zone 1 takes 0.0001 h (0.36 s): its 5 km2 reach no band.
  NetworkRun t("1 1 6\n1 2 0 0\n0.0001 1 5   1 2 3\n");
  t.run(0.5f);
  EXPECT_FLOAT_EQ(t.point.basin_area, 8.0f);
  EXPECT_FLOAT_EQ(t.point.time_area[0] + t.point.time_area[1] + t.point.time_area[2], 3.0f);
}

TEST(TimeArea, SpanOverSeveralBandsSpreadsUniformly) {
  // One zone of 10 km at 4 km/h (2.5 h) with 10 km2, bands of 1 h: 4, 4, 2.
  NetworkRun t("1 1 6\n1 1 0 0\n10 4 10\n");
  t.run(1.0f);
  const CalcPoint& p = t.point;
  ASSERT_EQ(p.time_area_count, 3);
  EXPECT_FLOAT_EQ(p.time_area[0], 4.0f);
  EXPECT_FLOAT_EQ(p.time_area[1], 4.0f);
  EXPECT_FLOAT_EQ(p.time_area[2], 2.0f);
  EXPECT_NE(t.report().find("\r\n       2.50         2.00     2.00      2.00\r\n"), std::string::npos) << t.report();
}

TEST(TimeArea, OneHundredBandsAreTheLimit) {
  // 200 records of 1 km at 1 km/h: 200 h. With 2 h bands that is 100 bands;
  // with 1.9 h it would be 106.
  const std::string deck = "1 1 6\n1 200 0 0\n600*1\n";
  NetworkRun ok(deck);
  ok.run(2.0f);
  EXPECT_EQ(ok.point.time_area_count, 100);
  EXPECT_FLOAT_EQ(ok.point.time_area[99], 2.0f);

  NetworkRun refused(deck);
  std::string message = refused.run_to_stop(1.9f);
  EXPECT_EQ(message,
            "INPUT ERROR : POINT SITE-1 : TRAVEL TIME OF 200.00 HR IS LONGER THAN 100 UNIT TIMES OF 1.90 HR\n");
  EXPECT_EQ(refused.report(), "") << "nothing of the section is written";
}

// Reaches of huge negative length bring the times back down: the travel time
// of the point may then be shorter than the time at which a reach starts. A
// start beyond the 100 bands of the diagram and after the travel time cannot
// be placed in the diagram and stops the run, naming the record and the time;
// a start within the bands is spread as written.
TEST(TimeArea, AReachStartingBeyondTheDiagramAndTheTravelTimeStops) {
  struct Case {
    const char* deck;
    const char* message;  // empty: computed as written
    const char* why;
  };
  const std::string e = "INPUT ERROR : POINT SITE-1 : ";
  const Case cases[] = {
      // KRAVEN-1 without slope: 1e30 km at 2.1 m/s (7.5599995 km/h) take
      // 1.3227515e29 h, twice that, and back to 0: the travel time is 0.
      {"1 0 1\n1 4 0 0\n0 50 0\n1e30 50 20\n1e30 50 25\n-2e30 50 30\n",
       "RIVER 1 RECORD 3 STARTS AT A TRAVEL TIME OF 132275147458180732550740180992.00 HR, BEYOND THE 100 UNIT "
       "TIMES OF 1.00 HR OF THE TIME-AREA DIAGRAM AND THE POINT'S TRAVEL TIME OF 0.00 HR",
       "slope mode: record 3 is the reach from point 2 up to point 3"},
      {"1 1 6\n1 3 0 0\n1e30 1 20\n1e30 1 25\n-2e30 1 30\n",
       "RIVER 1 RECORD 2 STARTS AT A TRAVEL TIME OF 1000000015047466219876688855040.00 HR, BEYOND THE 100 UNIT "
       "TIMES OF 1.00 HR OF THE TIME-AREA DIAGRAM AND THE POINT'S TRAVEL TIME OF 0.00 HR",
       "velocity mode: record 2 is the zone from point 2 on, 1e30 km at 1 km/h"},
      {"1 1 6\n1 3 0 0\n5 1 1\n5 1 1\n-8 1 1\n", "", "times 0, 5, 10 and 2 h: every start lies within the bands"},
  };
  for (const Case& c : cases) {
    NetworkRun t(c.deck);
    if (std::string(c.message).empty()) {
      t.run(1.0f);
      EXPECT_EQ(t.point.time_area_count, 2) << c.why;
      continue;
    }
    EXPECT_EQ(t.run_to_stop(1.0f), e + c.message + "\n") << c.why;
    EXPECT_EQ(t.report(), "") << "nothing of the section is written: " << c.why;
  }
}

TEST(TimeArea, NoPositiveTravelTimePrintsAsterisksForTheVelocity) {
  // A single slope-mode record (the mouth) has no reach: the travel time is 0
  // and the mean velocity 0 / 0.
  NetworkRun t("1 0 1\n1 1 0 0\n0 100 5\n");
  t.run(1.0f);
  EXPECT_EQ(t.point.time_area_count, 0);
  const std::string expected = crlf({
      "",
      "      " + kArrow + " AREA OF BASIN    =    5.00 (Km2)",
      "      " + kArrow + " MAIN CHANNEL L.  =     .00 (Km )      " + kArrow + " MAX TIME RIVER L.=     .00 (Km )",
      "      " + kArrow + " TRAVEL TIME      =     .00 (hr )      " + kArrow + " AVERAGE VELOCITY = ******* (m/s)",
      "",
      "        CONCENTRATION       " + euc("하천") + " 1 " + euc("(본류") + " 0)",
      "     TIME(hr)   AREA(km2)   L(km)    A(km2)",
      "     -------- ----------- " + kRule17,
      "     -------- ----------- " + kRule17,
      "       SUM          5.00     0.00      0.00",
      "     -------- ----------- " + kRule17,
  });
  EXPECT_EQ(t.report(), expected) << testing::diff(expected, t.report());
}

TEST(TimeArea, ValuesTooLargeForTheirColumnsAreAsterisks) {
  // A zone of 1e38 km at 1e38 km/h takes 1 h: every length and area is far
  // too wide for its field, the per-river columns included.
  NetworkRun t("1 1 6\n1 1 0 0\n1e38 1e38 1e30\n");
  t.run(1.0f);
  const std::string expected = crlf({
      "",
      "      " + kArrow + " AREA OF BASIN    = ******* (Km2)",
      "      " + kArrow + " MAIN CHANNEL L.  = ******* (Km )      " + kArrow + " MAX TIME RIVER L.= ******* (Km )",
      "      " + kArrow + " TRAVEL TIME      =    1.00 (hr )      " + kArrow + " AVERAGE VELOCITY = ******* (m/s)",
      "",
      "        CONCENTRATION       " + euc("하천") + " 1 " + euc("(본류") + " 0)",
      "     TIME(hr)   AREA(km2)   L(km)    A(km2)",
      "     -------- ----------- " + kRule17,
      "       1.00************* " + std::string(18, '*'),
      "     -------- ----------- " + kRule17,
      "       SUM ************* " + std::string(18, '*'),
      "     -------- ----------- " + kRule17,
  });
  EXPECT_EQ(t.report(), expected) << testing::diff(expected, t.report());
}

TEST(TimeArea, InfiniteTravelTimeIsRefused) {
  // 1 km at 1e-39 km/h overflows single precision.
  NetworkRun t("1 1 6\n1 1 0 0\n1 1e-39 1\n");
  EXPECT_EQ(t.run_to_stop(1.0f),
            "INPUT ERROR : POINT SITE-1 : TRAVEL TIME BEYOND ANY NUMBER IS LONGER THAN 100 UNIT TIMES OF 1.00 HR\n");
}

// ---------------------------------------------------------------------------
// Counts and checks

TEST(RiverNetworkChecks, MoreThanTenRiversIsReportedAndStops) {
  NetworkRun t("11 1 6\n");
  EXPECT_EQ(t.run_to_stop(1.0f), "") << "the message is the documented one alone";
  EXPECT_EQ(t.shown(),
            "\n  INPUT ERROR : MAX. NO. OF RIVER  10 ,\n  BUT INPUT RIVER NO. IS  11 !\n"
            "  SO, RE-INPUT RIVER NUMBER !");
  EXPECT_EQ(t.report(), "") << "it goes to the console only";
}

TEST(RiverNetworkChecks, RecordNumbersBeyondTwoHundredAreReportedAndStop) {
  // River 1 takes numbers 1 to 199 (and the spare 200); river 2's record
  // would be number 201.
  NetworkRun t("2 1 6\n1 199 0 0\n597*1\n2 1 1 0\n1 1 1\n");
  EXPECT_EQ(t.run_to_stop(1.0f), "");
  EXPECT_EQ(t.shown(),
            "\n  INPUT ERROR : MAX. NO. OF ZONING 200 ,\n  BUT INPUT ZONING NO. IS 201 !\n"
            "  SO, RE-INPUT ZONING NO. AFTER RE-ZOING !");
  EXPECT_EQ(t.deck.take_line().value_or("<end>"), "1 1 1") << "the records beyond were not read";
}

TEST(RiverNetworkChecks, IrregularNumberingStopsWithItsMessage) {
  struct Case {
    const char* deck;
    const char* why;
  };
  const Case cases[] = {
      {"2 1 6\n2 1 0 0\n1 1 1\n1 1 2 0\n1 1 1\n", "rivers not numbered 1, 2 in deck order"},
      {"2 1 6\n1 1 0 0\n1 1 1\n3 1 1 0\n1 1 1\n", "a number skipped"},
      {"1 1 6\n1 1 1 0\n1 1 1\n", "the main river flows into a river"},
      {"2 1 6\n1 1 0 0\n1 1 1\n2 1 2 0\n1 1 1\n", "a river flowing into itself"},
      {"3 1 6\n1 1 0 0\n1 1 1\n2 1 3 0\n1 1 1\n3 1 1 0\n1 1 1\n", "flowing into a later river"},
      {"3 1 6\n1 2 0 0\n1 1 1 1 1 1\n2 1 1 1.5\n1 1 1\n3 1 1 0.5\n1 1 1\n",
       "tributaries not in the order of their junctions"},
  };
  for (const Case& c : cases) {
    NetworkRun t(c.deck);
    std::string lines = t.run_to_stop(1.0f);
    EXPECT_EQ(lines, "") << c.why << ": the message is the documented one alone";
    EXPECT_EQ(t.shown(), "\n  RIVER NUMBERING ORDER IS IRREGULAR !") << c.why;
  }
  // Equal junction positions are in order.
  NetworkRun equal("3 1 6\n1 2 0 0\n1 1 1 1 1 1\n2 1 1 1.5\n1 1 1\n3 1 1 1.5\n1 1 1\n");
  equal.run(1.0f);
}

TEST(RiverNetworkChecks, UnusableNetworksStopWithAMessageNamingPointAndRiver) {
  struct Case {
    const char* deck;
    const char* message;
  };
  const Case cases[] = {
      {"0 1 6\n", "INPUT ERROR : POINT SITE-1 : NUMBER OF RIVERS IS 0, EXPECTED 1 TO 10"},
      {"-1 1 6\n", "INPUT ERROR : POINT SITE-1 : NUMBER OF RIVERS IS -1, EXPECTED 1 TO 10"},
      {"1 1 6\n1 0 0 0\n", "INPUT ERROR : POINT SITE-1 : RIVER 1 HAS 0 RECORDS, EXPECTED 1 OR MORE"},
      {"2 1 6\n1 1 0 0\n1 1 1\n2 1 0 0\n1 1 1\n",
       "INPUT ERROR : POINT SITE-1 : RIVER 2 FLOWS INTO RIVER 0, WHICH IS NOT ONE OF THE RIVERS BEFORE IT"},
      {"2 1 6\n1 2 0 0\n1 1 1 2 1 1\n2 1 1 3.5\n1 1 1\n",
       "INPUT ERROR : POINT SITE-1 : RIVER 2 JOINS RIVER 1 AT 3.500 KM, BEYOND ITS LENGTH OF 3.000 KM"},
      {"1 0 6\n1 2 0 0\n0 1 0 1 2 1\n",
       "INPUT ERROR : POINT SITE-1 : TRAVEL-TIME FORMULA IS 6, EXPECTED 1 TO 5 WHEN ELEVATIONS ARE GIVEN"},
      {"1 0 0\n1 2 0 0\n0 1 0 1 2 1\n",
       "INPUT ERROR : POINT SITE-1 : TRAVEL-TIME FORMULA IS 0, EXPECTED 1 TO 5 WHEN ELEVATIONS ARE GIVEN"},
      {"1 1 6\n1 2 0 0\n1 2 1 1 0 1\n",
       "INPUT ERROR : POINT SITE-1 : RIVER 1 RECORD 2 : VELOCITY IS 0.000, EXPECTED MORE THAN 0"},
      {"1 1 6\n1 1 0 0\n1 -3 1\n",
       "INPUT ERROR : POINT SITE-1 : RIVER 1 RECORD 1 : VELOCITY IS -3.000, EXPECTED MORE THAN 0"},
  };
  for (const Case& c : cases) {
    NetworkRun t(c.deck);
    EXPECT_EQ(t.run_to_stop(1.0f), std::string(c.message) + "\n") << c.deck;
    EXPECT_EQ(t.report(), "") << c.deck;
  }
}

// The first record's velocity flag and formula, left out, keep the previous
// point's network's (both 0 at the first point); in velocity mode a formula
// outside 1 to 6 is still "Given Vel.".
TEST(RiverNetwork, FlagsLeftOutKeepThoseOfTheNetworkBefore) {
  struct Case {
    const char* first_record;
    EarlierNetwork earlier;
    std::int32_t velocity_given, travel_formula;
    const char* why;
  };
  const Case cases[] = {
      {"1,,,", {1, 3}, 1, 3, "both left out"},
      {"1,0,,", {1, 3}, 0, 3, "the formula left out"},
      {"1,,0", {1, 2}, 1, 6, "the flag left out, the formula 0 in velocity mode"},
      {"1,,,", {0, 4}, 0, 4, "slope mode kept with its formula"},
      {"1,,5", {}, 0, 5, "the flag left out at the first point: slope mode"},
  };
  for (const Case& c : cases) {
    // In slope mode the one record is the mouth; in velocity mode a zone.
    LineSource deck("T.DAT", std::string(c.first_record) + "\n1 1 0 0\n1 2 1\n");
    const RiverNetwork net = read_river_network(deck, "SITE-1", c.earlier);
    EXPECT_EQ(net.velocity_given, c.velocity_given) << c.why;
    EXPECT_EQ(net.travel_formula, c.travel_formula) << c.why;
  }
}

TEST(RiverNetworkChecks, JunctionWithinTheToleranceOfTheEndIsOnTheRiver) {
  // River 1 is 3 km long; a junction at 3.0001 km is still on it.
  NetworkRun t("2 1 6\n1 2 0 0\n1 1 1 2 1 1\n2 1 1 3.0001\n1 1 1\n");
  t.run(1.0f);
  EXPECT_NEAR(t.point.travel_time, 4.0f, 1e-3f);
}

TEST(RiverNetwork, SecondPointStartsFromCleanTables) {
  // A second call with a smaller network leaves nothing of the first.
  NetworkRun t(std::string(kSlopeNetwork) + "1 1 6\n1 1 0 0\n1 2 1\n");
  t.run(0.5f);
  t.run(0.5f);
  const CalcPoint& p = t.point;
  EXPECT_FLOAT_EQ(p.basin_area, 1.0f);
  EXPECT_EQ(p.time_area_count, 1);
  EXPECT_FLOAT_EQ(p.time_area[0], 1.0f);
  EXPECT_EQ(p.time_area[1], 0.0f);
  EXPECT_EQ(p.time_area[2], 0.0f);
}

}  // namespace
}  // namespace ruven
