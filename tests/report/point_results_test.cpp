// The numbers of the tables built from a point's input and result, as far as
// its report got: the rainfalls, the basin, each method's unit hydrograph and
// floods, the warnings shown, and the deck's texts in UTF-8 with their control
// bytes blanked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "point/point.h"
#include "report/run_results.h"
#include "test_support.h"

namespace ruven {
namespace {

using testing::euc;

// A point named "댐<ESC>A" with a measured storm "태풍" of 10 and 20 mm and one
// of 0 mm (a warning of the rainfall part), 1 h steps, all of it effective,
// over a basin of 2 km2 whose river takes 1 h; an upstream inflow of 0 and
// 5 m3/s routed with K = 1 h and X = 0.5 (the outflow is the inflow one unit
// time later), shorter than the floods (a warning of the method), then the
// unit hydrograph 1, 2, 1 m3/s per mm given for the point.
PointInput korean_point() {
  PointInput in;
  in.point.point_name.assign(euc("댐") + "\x1b" + "A");
  in.rain.distribution = Distribution::Real;
  in.rain.rain_count = 2;
  in.rain.unit_time = 1.0f;
  in.rain.curve_number = 100.0f;
  in.rain.step_count[0] = 2;
  in.rain.rain[0][0] = 10.0f;
  in.rain.rain[0][1] = 20.0f;
  in.rain.rain_label[0].assign(euc("태풍"));
  in.rain.step_count[1] = 2;
  in.rain.rain_label[1].assign("DRY");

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

  MuskingumBlock inflow;
  inflow.inflow_count = 2;
  inflow.ratio = 0.5f;
  inflow.storage = 1.0f;
  inflow.inflow[0][1] = 5.0f;
  in.methods.push_back({FixedText<4>("MUSK"), inflow, 0});

  GivenRecord given;
  given.word.assign("OBS1");
  given.count = 3;
  given.line_code = 1;
  given.colour = 2;
  given.ordinates[0] = 1.0f;
  given.ordinates[1] = 2.0f;
  given.ordinates[2] = 1.0f;
  in.methods.push_back({FixedText<4>("OBS1"), given, 0});
  return in;
}

std::vector<std::size_t> all_warnings(const PointResult& r) {
  std::vector<std::size_t> all;
  for (std::size_t k = 0; k < r.warnings.size(); ++k) all.push_back(k);
  return all;
}

std::vector<std::string> names_of(const std::vector<PointWarning>& warnings) {
  std::vector<std::string> names;
  for (const PointWarning& w : warnings) names.push_back(w.name);
  return names;
}

TEST(PointResults, TheWholePointWithItsTextsInUtf8) {
  const PointInput in = korean_point();
  const PointResult r = compute_point(in);
  ASSERT_FALSE(stops(r));
  const std::optional<PointResults> kept = point_results(in, r, {true, true, r.methods.size(), all_warnings(r)});
  ASSERT_TRUE(kept.has_value());
  const PointResults& p = *kept;

  EXPECT_EQ(p.name, "댐 A") << "the escape blanked, the text in UTF-8";
  EXPECT_EQ(p.distribution, "REAL");
  EXPECT_EQ(p.unit_time, 1.0f);
  ASSERT_EQ(p.rainfalls.size(), 2u);
  EXPECT_EQ(p.rainfalls[0].label, "태풍");
  EXPECT_EQ(p.rainfalls[0].name(), "태풍");
  EXPECT_EQ(p.rainfalls[0].rain, (std::vector<float>{10.0f, 20.0f}));
  EXPECT_EQ(p.rainfalls[0].effective, (std::vector<float>{10.0f, 20.0f}));
  EXPECT_EQ(p.rainfalls[1].label, "DRY");
  EXPECT_TRUE(p.basin);
  EXPECT_EQ(p.area, 2.0f);
  EXPECT_EQ(p.travel_time, 1.0f);

  EXPECT_TRUE(p.formulas.empty());
  ASSERT_EQ(p.units.size(), 1u);
  EXPECT_EQ(p.units[0].method, "INPUT") << "the summary's label without its padding";
  EXPECT_EQ(p.units[0].ordinates, (std::vector<float>{1.0f, 2.0f, 1.0f}));
  EXPECT_EQ(p.units[0].line_code, 1);
  ASSERT_EQ(p.floods.size(), 2u);
  const FloodSeries& f = p.floods[0];
  EXPECT_EQ(f.method, "INPUT");
  EXPECT_EQ(f.own, (std::vector<float>{10.0f, 40.0f, 50.0f, 20.0f}));
  EXPECT_EQ(f.upstream, (std::vector<float>{0.0f, 5.0f}));
  // The routed inflow over the hydrograph's four ordinates, as composed.
  EXPECT_EQ(f.routed, (std::vector<float>{0.0f, 0.0f, 5.0f, 0.0f}));
  EXPECT_EQ(f.composed, (std::vector<float>{10.0f, 40.0f, 55.0f, 20.0f}));
  ASSERT_TRUE(f.peak.has_value());
  EXPECT_EQ(*f.peak, 55.0f) << "the summary's peak: of the composed hydrograph";
  EXPECT_EQ(f.time_of_peak, 3.0f);
  EXPECT_FLOAT_EQ(f.volume, 125.0f * 0.0036f);
  EXPECT_EQ(p.floods[1].rainfall, 2);

  // The rows of the warnings table: each warning's name and its console line
  // in UTF-8 (the console keeps the EUC-KR line).
  ASSERT_EQ(names_of(p.warnings), (std::vector<std::string>{"storm-total-zero", "inflow-shorter"}));
  for (std::size_t k = 0; k < p.warnings.size(); ++k) {
    EXPECT_EQ(p.warnings[k].text.rfind("WARNING : POINT 댐 A : ", 0), 0u) << p.warnings[k].text;
    EXPECT_NE(r.warnings[k].line().find(euc("댐")), std::string::npos);
  }
  EXPECT_FALSE(p.complete) << "a point is complete once it is in place";
}

// The results hold what the report holds: each part once its section is
// written, the warnings shown and no others.
TEST(PointResults, FollowHowFarTheReportGot) {
  const PointInput in = korean_point();
  const PointResult r = compute_point(in);
  ASSERT_EQ(r.methods.size(), 2u);
  ASSERT_EQ(r.warnings.size(), 2u);
  struct Case {
    ReportExtent extent;
    bool kept;
    std::size_t rainfalls;
    bool basin;
    std::size_t floods;
    std::vector<std::string> warnings;
    const char* why;
  };
  const Case cases[] = {
      {{}, false, 0, false, 0, {}, "a stop in the rainfall part: nothing of the point"},
      {{true, false, 0, {}}, true, 2, false, 0, {}, "the rainfall section only"},
      {{true, false, 0, {0}}, true, 2, false, 0, {"storm-total-zero"}, "--strict at the rainfall's warning"},
      {{true, true, 1, {0}}, true, 2, true, 0, {"storm-total-zero"}, "the inflow block: no floods yet"},
      {{true, true, 2, {0, 1}}, true, 2, true, 2, {"storm-total-zero", "inflow-shorter"}, "the whole point"},
      {{true, true, 2, {1}}, true, 2, true, 2, {"inflow-shorter"}, "the warnings shown, whichever they are"},
      {{true, true, 5, {0, 1, 7}}, true, 2, true, 2, {"storm-total-zero", "inflow-shorter"},
       "no more than the point has"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::optional<PointResults> p = point_results(in, r, c.extent);
    ASSERT_EQ(p.has_value(), c.kept);
    if (!p) continue;
    EXPECT_EQ(p->rainfalls.size(), c.rainfalls);
    EXPECT_EQ(p->basin, c.basin);
    EXPECT_EQ(p->area, c.basin ? 2.0f : 0.0f);
    EXPECT_EQ(p->units.size(), c.floods > 0 ? 1u : 0u);
    EXPECT_EQ(p->floods.size(), c.floods);
    EXPECT_EQ(names_of(p->warnings), c.warnings);
  }
}

TEST(PointResults, SweepsAndWarningsOfTheTablesAreInUtf8) {
  DurationSweep s;
  s.method = euc("합리식") + " f70";
  s.peaks = {{6, 1.5f, 0.0f, 0.0f}};
  const std::vector<DurationSweep> swept = sweep_results({s});
  ASSERT_EQ(swept.size(), 1u);
  EXPECT_EQ(swept[0].method, "합리식 f70");
  EXPECT_EQ(swept[0].peaks[0].peak, 1.5f);

  const PointWarning w = table_warning("sweep-depth-differs", " WARNING : POINT " + euc("댐") + "\r : X ");
  EXPECT_EQ(w.name, "sweep-depth-differs");
  EXPECT_EQ(w.text, "WARNING : POINT 댐  : X");
}

}  // namespace
}  // namespace ruven
