// One point computed from records built in code, without a deck or a file:
// the basin values from the network, the floods of a unit hydrograph given
// for the point, composed with a routed upstream inflow, and the stops kept
// in the result in the order of the report.
#include <gtest/gtest.h>

#include <vector>

#include "point/point.h"

namespace ruven {
namespace {

// A point with one measured storm of two unit times (10 and 20 mm, 1 h each)
// on a curve number of 100, so the whole rainfall is effective; one river
// of one reach, 3.6 km at a given 3.6 km/h (1 h) over 2 km2.
PointInput small_point() {
  PointInput in;
  in.point.point_name.assign("CODE POINT");
  in.rain.distribution = Distribution::Real;
  in.rain.rain_count = 1;
  in.rain.unit_time = 1.0f;
  in.rain.curve_number = 100.0f;
  in.rain.step_count[0] = 2;
  in.rain.rain[0][0] = 10.0f;
  in.rain.rain[0][1] = 20.0f;
  in.rain.rain_label[0].assign("STORM A");

  RiverNetwork& net = in.network;
  net.river_count = 1;
  net.velocity_given = 1;
  net.travel_formula = 6;
  net.rivers[0] = River{1, 1, 0, 0.0f, 0};
  net.length[0] = 3.6f;
  net.second[0] = 3.6f;
  net.area[0] = 2.0f;
  net.basin_area = 2.0f;
  net.channel_length = 3.6f;
  return in;
}

// The unit hydrograph 1, 2, 1 m3/s per mm, given for the point.
GivenRecord given_unit() {
  GivenRecord g;
  g.word.assign("OBS1");
  g.line_code = 1;
  g.colour = 2;
  g.count = 3;
  g.ordinates[0] = 1.0f;
  g.ordinates[1] = 2.0f;
  g.ordinates[2] = 1.0f;
  return g;
}

// Routing with K = 1 h and X = 0.5 at dt = 1 h gives C0 = 0, C1 = 1, C2 = 0:
// the outflow is the inflow one unit time later.
MuskingumBlock inflow_of(std::vector<float> q) {
  MuskingumBlock b;
  b.inflow_count = static_cast<std::int32_t>(q.size());
  b.ratio = 0.5f;
  b.storage = 1.0f;
  for (std::size_t n = 0; n < q.size(); ++n) b.inflow[0][n] = q[n];
  return b;
}

std::vector<float> ordinates(const FloodHydrograph& f) {
  return std::vector<float>(f.q.begin(), f.q.begin() + f.count);
}

TEST(ComputePoint, FloodsOfAPointBuiltInCode) {
  PointInput in = small_point();
  in.methods.push_back({FixedText<4>("MUSK"), inflow_of({0.0f, 5.0f}), 0});
  in.methods.push_back({FixedText<4>("OBS1"), given_unit(), 0});

  const PointResult r = compute_point(in);
  ASSERT_FALSE(r.stop.has_value());
  EXPECT_TRUE(r.basin_done);
  EXPECT_EQ(r.point.basin_area, 2.0f);
  EXPECT_EQ(r.point.channel_length, 3.6f);
  EXPECT_EQ(r.point.travel_time, 1.0f);
  EXPECT_EQ(r.rain.effective_rain[0][0], 10.0f);
  EXPECT_EQ(r.rain.effective_rain[0][1], 20.0f);

  ASSERT_EQ(r.methods.size(), 2u);
  EXPECT_FALSE(r.methods[0].floods.has_value()) << "an inflow block has no hydrograph";
  const MethodOutcome& given = r.methods[1];
  ASSERT_TRUE(given.floods.has_value());
  EXPECT_EQ(given.inflow_call, std::optional<std::size_t>(0));
  ASSERT_EQ(given.floods->rainfalls.size(), 1u);
  const RainfallFlood& f = given.floods->rainfalls[0];
  // 10 and 20 mm on 1, 2, 1: 10, 40, 50, 20 m3/s; the routed inflow adds
  // 5 m3/s at the third unit time.
  EXPECT_EQ(ordinates(f.own), (std::vector<float>{10.0f, 40.0f, 50.0f, 20.0f}));
  ASSERT_TRUE(f.routing.has_value());
  EXPECT_EQ(ordinates(f.composed), (std::vector<float>{10.0f, 40.0f, 55.0f, 20.0f}));
  EXPECT_EQ(f.final().peak.flow, 55.0f);
  EXPECT_EQ(f.final().peak.index, 3);
  EXPECT_FLOAT_EQ(f.final().volume, 125.0f * 0.0036f);

  ASSERT_EQ(r.units.count, 1);
  EXPECT_EQ(r.units.method_name[0].view(), "INPUT      ");
  EXPECT_EQ(r.units.line_code[0], 1);
  EXPECT_EQ(r.last_unit.ordinate_count, 3);
}

// A stop is kept with the part it falls in: the methods before it keep their
// results, and a stop in reading counts only after every computed part.
TEST(ComputePoint, StopsAreKeptInTheOrderOfTheReport) {
  {
    // A ninth unit hydrograph in a point: the eighth has its floods, the
    // ninth its section but no floods.
    PointInput in = small_point();
    for (int k = 0; k < 9; ++k) in.methods.push_back({FixedText<4>("OBS1"), given_unit(), 100 + k});
    const PointResult r = compute_point(in);
    ASSERT_EQ(r.methods.size(), 9u);
    EXPECT_TRUE(r.methods[7].floods.has_value());
    EXPECT_FALSE(r.methods[8].floods.has_value());
    ASSERT_TRUE(r.methods[8].stop.has_value());
    EXPECT_EQ(r.methods[8].stop->deck_line, 108) << "a check names the line its records end on";
    EXPECT_EQ(r.methods[8].stop->report_records.size(), 3u);
  }
  {
    // A travel time of 400 h needs more time-area bands than a point has at
    // 1 h: the network stops the point before any method, although the deck
    // could not be read further on.
    PointInput in = small_point();
    in.network.length[0] = 1440.0f;
    in.network.channel_length = 1440.0f;
    in.network_line = 42;
    in.methods.push_back({FixedText<4>("OBS1"), given_unit(), 50});
    in.read_stop = RunStop{{"A LATER RECORD IS MALFORMED"}, true};
    const PointResult r = compute_point(in);
    ASSERT_TRUE(r.stop.has_value());
    EXPECT_EQ(r.stop_part, PointPart::Network);
    EXPECT_FALSE(r.basin_done);
    EXPECT_EQ(r.stop->deck_line, 42);
    EXPECT_TRUE(r.methods.empty());
  }
  {
    // Without that, the methods are computed and the reading's stop follows.
    PointInput in = small_point();
    in.methods.push_back({FixedText<4>("OBS1"), given_unit(), 50});
    in.read_stop = RunStop{{"A LATER RECORD IS MALFORMED"}, true};
    const PointResult r = compute_point(in);
    ASSERT_TRUE(r.stop.has_value());
    EXPECT_EQ(r.stop_part, PointPart::Methods);
    EXPECT_EQ(r.stop->console_lines, std::vector<std::string>{"A LATER RECORD IS MALFORMED"});
    ASSERT_EQ(r.methods.size(), 1u);
    EXPECT_TRUE(r.methods[0].floods.has_value());
  }
}

}  // namespace
}  // namespace ruven
