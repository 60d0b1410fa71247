// The two drawings of the script file, line by line against drawings derived
// by hand from their documented script lines.
#include "script/drawings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/stop.h"
#include "test_support.h"

namespace ruven {
namespace {

using testing::diff;
using testing::euc;

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

class DrawingTest : public ::testing::Test {
 protected:
  DrawingTest() {
    names.base = "RIVER";
    names.site_number = 2;
    names.cad_new_version = 'Y';
    point.point_name.assign("  SITE-1");
    rain.unit_time = 1.0f;
    rain.rain_count = 3;
    rain.distribution = Distribution::Mono;
    rain.return_period = {20, 50, 100};
  }

  void draw_unit() { draw_unit_hydrographs(script, point, rain.unit_time, set, names); }
  void draw_flood(int k) { draw_flood_hydrographs(script, point, rain, k, set, names); }
  // A fresh script for the next drawing.
  void restart() { script.take(); }

  // Registers a hydrograph as the synthesis does: the peak is the first of
  // the largest ordinates.
  void add(const char* name, int code, int colour, std::initializer_list<float> ordinates) {
    HydrographSet& s = set;
    std::size_t i = static_cast<std::size_t>(s.count++);
    s.method_name[i].assign(name);
    s.line_code[i] = code;
    s.colour[i] = colour;
    s.ordinate_count[i] = static_cast<std::int32_t>(ordinates.size());
    s.peak_flow[i] = 0.0f;
    s.peak_ordinate[i] = 0;
    int j = 0;
    for (float v : ordinates) {
      s.ordinates[i][static_cast<std::size_t>(j)] = v;
      ++j;
      if (v > s.peak_flow[i]) {
        s.peak_flow[i] = v;
        s.peak_ordinate[i] = j;
      }
    }
  }

  void set_rain(int k, std::initializer_list<float> rain_steps, std::initializer_list<float> effective) {
    std::size_t i = static_cast<std::size_t>(k - 1);
    rain.step_count[i] = static_cast<std::int32_t>(rain_steps.size());
    std::copy(rain_steps.begin(), rain_steps.end(), rain.rain[i].begin());
    std::copy(effective.begin(), effective.end(), rain.effective_rain[i].begin());
  }

  // The script lines written so far; every record must be a whole line (none
  // held open for an answer on the same line).
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (const Record& r : script.records()) {
      if (r.hold_open) ADD_FAILURE() << "record held open in the script: " << r.bytes;
      out.push_back(r.bytes);
    }
    return out;
  }

  std::vector<std::string> lines_starting(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& l : lines()) {
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    }
    return out;
  }

  std::vector<std::string> lines_containing(const std::string& part) {
    std::vector<std::string> out;
    for (const std::string& l : lines()) {
      if (l.find(part) != std::string::npos) out.push_back(l);
    }
    return out;
  }

  bool contains(const std::string& line) {
    std::vector<std::string> all = lines();
    return std::find(all.begin(), all.end(), line) != all.end();
  }

  RecordBuffer script;
  CalcPoint point;
  DesignRain rain;
  HydrographSet set;
  DrawingNames names;
};

// Rainfall 3 of point 2 of RIVER.DAT, 48 steps of 1 h (dx 4.375), two curves:
// the peak-label example of the documentation (523.4 m3/s at step 12 under
// an axis top of 600) and a Clark curve whose name is padded with blanks. The
// rainfall peaks at 23.7 mm (axis top 30, step 10, three intervals); its third
// step is dry (no bar, but counted) and the loss of the fourth is 0.0005 mm
// (no filled part).
TEST_F(DrawingTest, FloodDrawingWholeScript) {
  point.flood_graph_steps = 48;
  add("NAKAYASU", 41, 1, {0, 10, 40, 90, 160, 250, 330, 400, 450, 490, 515, 523.4f, 500});
  add("CLARK      ", 0, 3, {0, 50, 100.25f, 20});
  set_rain(3, {5.0f, 23.7f, 0.0f, 10.0f}, {1.0f, 18.7f, 0.0f, 9.9995f});
  draw_flood(3);
  const std::vector<std::string> expected = {
      "1 RIVERBC",
      "COLOR 7",
      euc("STYLE 굴림 굴림 0 1 0 N N"),
      "LTSCALE 0.2",
      "FILL ON",
      "LINETYPE S CONTINUOUS",
      "",
      "LIMITS 0,0 250.000,160 ZOOM A",
      "LINE 0,0 0,160 250.000,160 250.000,0 C",
      "TEXT 25,4 3.5 0 Time in Hours",
      " 8,20 3.5 90 Flood Discharge in CMS",
      " R 8,150.0 3.5 90 Rainfall(mm)",
      euc("TEXT R 235.0,4 4.0 0 [SITE-1 홍수량도 : 100년 빈도]"),
      "LINE",
      "29.375,20.000",
      "29.375,18.800",
      "",
      "ARRAY 29.375,18.800  R  48 4.375",
      "LINE",
      "25.000,23.250",
      "23.800,23.250",
      "",
      "ARRAY 23.800,23.250  R 30  3.250",
      "LINE",
      "25.000,18.000",
      "25.000,150.000",
      "",
      "ARRAY 25.000,150.000  R  13 17.500",
      "LINE",
      "23.000,20.000",
      "235.000,20.000",
      "",
      "ARRAY 23.000,20.000  R 7  16.250",
      "LINE",
      "25.000,150.000",
      "235.000,150.000",
      "",
      "LINE",
      "25.000,150.000",
      "23.000,150.000",
      "",
      "ARRAY 23.000,150.000  R 3  -10.833",
      "TEXT C 25.00,13.50 2.5 0 0",
      "TEXT C 42.50,13.50 2.5 0 4",
      "TEXT C 60.00,13.50 2.5 0 8",
      "TEXT C 77.50,13.50 2.5 0 12",
      "TEXT C 95.00,13.50 2.5 0 16",
      "TEXT C 112.50,13.50 2.5 0 20",
      "TEXT C 130.00,13.50 2.5 0 24",
      "TEXT C 147.50,13.50 2.5 0 28",
      "TEXT C 165.00,13.50 2.5 0 32",
      "TEXT C 182.50,13.50 2.5 0 36",
      "TEXT C 200.00,13.50 2.5 0 40",
      "TEXT C 217.50,13.50 2.5 0 44",
      "TEXT C 235.00,13.50 2.5 0 48",
      "TEXT R 21.00,18.50 2.5 0 0",
      "TEXT R 21.00,34.75 2.5 0 100",
      "TEXT R 21.00,51.00 2.5 0 200",
      "TEXT R 21.00,67.25 2.5 0 300",
      "TEXT R 21.00,83.50 2.5 0 400",
      "TEXT R 21.00,99.75 2.5 0 500",
      "TEXT R 21.00,116.00 2.5 0 600",
      "TEXT R 21.00,148.50 2.5 0 0",
      "TEXT R 21.00,137.67 2.5 0 10",
      "TEXT R 21.00,126.83 2.5 0 20",
      "LINE 25.000,150 25.000,144.583 29.375,144.583 29.375,150",
      "",
      "TEXT C 27.188,141.708 0.87500",
      "0 5.00",
      "LINE 29.375,150 29.375,124.325 33.750,124.325 33.750,150",
      "",
      "TEXT C 31.563,121.450 0.87500",
      "0 23.70",
      "LINE 38.125,150 38.125,139.167 42.500,139.167 42.500,150",
      "",
      "TEXT C 40.313,136.292 0.87500",
      "0 10.00",
      "PLINE 27.188,150 W 4.37500  27.188,145.667",
      "",
      "PLINE 31.563,150 W 4.37500  31.563,144.583",
      "",
      "TEXT 29.375,153 2.5 0 R(SUM) = 38.70 mm",
      "TEXT 79.375,153 2.5 0 R(LOSS) = 9.00 mm",
      "TEXT 129.375,153 2.5 0 R(EFF.) = 29.70 mm",
      "COLOR 1",
      "LINETYPE S DASHED2",
      "",
      "PLINE 25,20 W 0 0",
      "29.375,20.000",
      "33.750,21.625",
      "38.125,26.500",
      "42.500,34.625",
      "46.875,46.000",
      "51.250,60.625",
      "55.625,73.625",
      "60.000,85.000",
      "64.375,93.125",
      "68.750,99.625",
      "73.125,103.688",
      "77.500,105.052",
      "81.875,101.250",
      "",
      "PEDIT L L ON",
      "",
      "LINETYPE S CONTINUOUS",
      "",
      "LINE",
      "86.250,105.052",
      "156.250,105.052",
      "",
      "TEXT R 154.250,106.552 2.5 0 Qp = 523.4 CMS (NAKAYASU)",
      "COLOR 3",
      "LINETYPE S CONTINUOUS",
      "",
      "PLINE 25,20 W 0 0",
      "29.375,20.000",
      "33.750,28.125",
      "38.125,36.291",
      "42.500,23.250",
      "",
      "PEDIT L L ON",
      "",
      "LINETYPE S CONTINUOUS",
      "",
      "LINE",
      "46.875,36.291",
      "109.375,36.291",
      "",
      "TEXT R 107.375,37.791 2.5 0 Qp = 100.3 CMS (CLARK)",
      "SAVE RIVERBC",

  };
  EXPECT_EQ(lines(), expected) << diff(joined(expected), joined(lines()));
}

// The unit hydrographs of point 2 with automatic steps: the example peak of
// 12.34 gives a step of 5, axis top 15 and labels at 18.50, 61.83, 105.17 and
// 148.50. The last ordinate above 12.34 / 40 is the 6th of SCS and the 5th of
// UH1, so n = 6, extended to 8 (per 4); the SCS ordinates 9 and 10 are not
// drawn. CAD answer N gives LTSCALE 10.
TEST_F(DrawingTest, UnitHydrographDrawingWholeScript) {
  names.cad_new_version = 'N';
  point.point_name.assign("  DAM SITE");
  add("SCS", 22, 5, {1.5f, 6.0f, 12.34f, 9.0f, 4.0f, 1.0f, 0.3f, 0.2f, 0.2f, 0.1f});
  add("UH1", 1, 2, {2.0f, 5.5f, 3.0f, 0.5f, 0.31f});
  draw_unit();
  const std::vector<std::string> expected = {
      "1 RIVERB",
      "COLOR 7",
      euc("STYLE 굴림 굴림 0 1 0 N N"),
      "LTSCALE 10",
      "FILL ON",
      "LINETYPE S CONTINUOUS",
      "",
      "LIMITS 0,0 250.000,160 ZOOM A",
      "LINE 0,0 0,160 250.000,160 250.000,0 C",
      "TEXT 25,4 3.5 0 Time in Hours",
      " 8,20 3.5 90 Unit - Hydrograph Discharge (CMS)",
      euc("TEXT R 235.0,4 4.0 0 [DAM SITE 단위도]"),
      "LINE",
      "51.250,20.000",
      "51.250,18.800",
      "",
      "ARRAY 51.250,18.800  R  8 26.250",
      "LINE",
      "25.000,28.667",
      "23.800,28.667",
      "",
      "ARRAY 23.800,28.667  R 15  8.667",
      "LINE",
      "25.000,18.000",
      "25.000,150.000",
      "",
      "ARRAY 25.000,150.000  R  3 105.000",
      "LINE",
      "23.000,20.000",
      "235.000,20.000",
      "",
      "ARRAY 23.000,20.000  R 4  43.333",
      "TEXT C 25.00,13.50 2.5 0 0",
      "TEXT C 130.00,13.50 2.5 0 4",
      "TEXT C 235.00,13.50 2.5 0 8",
      "TEXT R 21.00,18.50 2.5 0 0",
      "TEXT R 21.00,61.83 2.5 0 5",
      "TEXT R 21.00,105.17 2.5 0 10",
      "TEXT R 21.00,148.50 2.5 0 15",
      "COLOR 5",
      "LINETYPE S CENTERX2",
      "",
      "PLINE 25,20 W 0 0",
      "51.250,33.000",
      "77.500,72.000",
      "103.750,126.947",
      "130.000,98.000",
      "156.250,54.667",
      "182.500,28.667",
      "208.750,22.600",
      "235.000,21.733",
      "",
      "PEDIT L L ON",
      "",
      "LINETYPE S CONTINUOUS",
      "",
      "LINE",
      "156.250,126.947",
      "211.250,126.947",
      "",
      "TEXT R 209.250,128.447 2.5 0 Qp = 12.34 CMS (SCS)",
      "COLOR 2",
      "LINETYPE S CONTINUOUS",
      "",
      "PLINE 25,20 W 0 0",
      "51.250,37.333",
      "77.500,67.667",
      "103.750,46.000",
      "130.000,24.333",
      "156.250,22.687",
      "",
      "PEDIT L L ON",
      "",
      "LINETYPE S CONTINUOUS",
      "",
      "LINE",
      "130.000,67.667",
      "182.500,67.667",
      "",
      "TEXT R 180.500,69.167 2.5 0 Qp = 5.50 CMS (UH1)",
      "SAVE RIVERB",

  };
  EXPECT_EQ(lines(), expected) << diff(joined(expected), joined(lines()));
}

struct StepCase {
  int steps;
  float unit_time;
  const char* ticks;       // minor time ticks: first tick, n, dx
  const char* grid;        // vertical grid: nlab + 1 lines at dlab
  const char* last_label;  // time label at the end of the axis
  const char* why;
};

TEST_F(DrawingTest, StepsPerLabelledInterval) {
  const StepCase cases[] = {
      {30, 1.0f, "ARRAY 31.563,18.800  R  32 6.563", "ARRAY 25.000,150.000  R  9 26.250",
       "TEXT C 235.00,13.50 2.5 0 32", "1 h, 30 steps: per 4, nlab 8, n 32"},
      {30, 2.0f, "ARRAY 32.000,18.800  R  30 7.000", "ARRAY 25.000,150.000  R  11 21.000",
       "TEXT C 235.00,13.50 2.5 0 60", "2 h, 30 steps: per 3, nlab 10, n 30"},
      {100, 0.5f, "ARRAY 27.019,18.800  R  104 2.019", "ARRAY 25.000,150.000  R  14 16.154",
       "TEXT C 235.00,13.50 2.5 0 52.0", "0.5 h, 100 steps: per 8, nlab 13, n 104, one decimal"},
      {60, 1.0f, "ARRAY 28.500,18.800  R  60 3.500", "ARRAY 25.000,150.000  R  11 21.000",
       "TEXT C 235.00,13.50 2.5 0 60", "1 h, 60 steps: per 6"},
      {24, 1.0f, "ARRAY 33.750,18.800  R  24 8.750", "ARRAY 25.000,150.000  R  7 35.000",
       "TEXT C 235.00,13.50 2.5 0 24", "1 h, 24 steps: per 4"},
      {25, 1.0f, "ARRAY 32.500,18.800  R  28 7.500", "ARRAY 25.000,150.000  R  8 30.000",
       "TEXT C 235.00,13.50 2.5 0 28", "1 h, 25 steps rounded up to 28"},
      {72, 1.0f, "ARRAY 27.917,18.800  R  72 2.917", "ARRAY 25.000,150.000  R  13 17.500",
       "TEXT C 235.00,13.50 2.5 0 72", "1 h, 72 steps: still per 6"},
      {73, 1.0f, "ARRAY 27.625,18.800  R  80 2.625", "ARRAY 25.000,150.000  R  11 21.000",
       "TEXT C 235.00,13.50 2.5 0 80", "1 h, 73 steps: per 8"},
      {24, 2.0f, "ARRAY 33.750,18.800  R  24 8.750", "ARRAY 25.000,150.000  R  13 17.500",
       "TEXT C 235.00,13.50 2.5 0 48", "2 h, 24 steps: per 2"},
      {25, 2.0f, "ARRAY 32.778,18.800  R  27 7.778", "ARRAY 25.000,150.000  R  10 23.333",
       "TEXT C 235.00,13.50 2.5 0 54", "2 h, 25 steps: per 3, n 27"},
      {37, 2.0f, "ARRAY 30.250,18.800  R  40 5.250", "ARRAY 25.000,150.000  R  11 21.000",
       "TEXT C 235.00,13.50 2.5 0 80", "2 h, 37 steps: per 4"},
      {73, 2.0f, "ARRAY 27.763,18.800  R  76 2.763", "ARRAY 25.000,150.000  R  20 11.053",
       "TEXT C 235.00,13.50 2.5 0 152", "2 h, 73 steps: per 4"},
      {30, 1.00001f, "ARRAY 31.563,18.800  R  32 6.563", "ARRAY 25.000,150.000  R  9 26.250",
       "TEXT C 235.00,13.50 2.5 0 32", "1.00001 h still counts as up to 1 h"},
      {30, 1.00002f, "ARRAY 32.000,18.800  R  30 7.000", "ARRAY 25.000,150.000  R  11 21.000",
       "TEXT C 235.00,13.50 2.5 0 30", "1.00002 h is above 1 h; labels cut to 3, 6, ..."},
  };
  for (const StepCase& c : cases) {
    restart();
    set.count = 0;
    add("X", 0, 1, {1.0f, 2.0f});
    point.uh_graph_steps = c.steps;
    rain.unit_time = c.unit_time;
    draw_unit();
    std::vector<std::string> arrays = lines_starting("ARRAY ");
    ASSERT_EQ(arrays.size(), 4u) << c.why;
    EXPECT_EQ(arrays[0], c.ticks) << c.why;
    EXPECT_EQ(arrays[2], c.grid) << c.why;
    std::vector<std::string> labels = lines_starting("TEXT C ");
    ASSERT_FALSE(labels.empty()) << c.why;
    EXPECT_EQ(labels.back(), c.last_label) << c.why;
  }
}

TEST_F(DrawingTest, HalfHourLabelsHaveOneDecimal) {
  point.uh_graph_steps = 100;
  rain.unit_time = 0.5f;
  add("X", 0, 1, {1.0f, 2.0f});
  draw_unit();
  std::vector<std::string> labels = lines_starting("TEXT C ");
  ASSERT_EQ(labels.size(), 14u);
  EXPECT_EQ(labels[0], "TEXT C 25.00,13.50 2.5 0 0.0");
  EXPECT_EQ(labels[1], "TEXT C 41.15,13.50 2.5 0 4.0");
  EXPECT_EQ(labels[2], "TEXT C 57.31,13.50 2.5 0 8.0");
}

TEST_F(DrawingTest, GivenAxisMaximumAboveEveryPeak) {
  // flood_graph_qmax 1000 fixes the axis: step 200, top 1200, 6 intervals.
  point.flood_graph_steps = 24;
  point.flood_graph_qmax = 1000.0f;
  add("NAKAYASU", 0, 1, {100.0f, 400.0f, 200.0f});
  // A rainfall of 0.4 mm: step 1, axis top 1, a single interval.
  set_rain(1, {0.4f}, {0.2f});
  draw_flood(1);
  std::vector<std::string> labels = lines_starting("TEXT R 21.00,");
  // 7 discharge labels, then the rainfall labels 0 and 1: with one rainfall
  // interval both ends are labelled.
  ASSERT_EQ(labels.size(), 9u);
  EXPECT_EQ(labels[0], "TEXT R 21.00,18.50 2.5 0 0");
  EXPECT_EQ(labels[1], "TEXT R 21.00,34.75 2.5 0 200");
  EXPECT_EQ(labels[6], "TEXT R 21.00,116.00 2.5 0 1200");
  EXPECT_EQ(labels[7], "TEXT R 21.00,148.50 2.5 0 0");
  EXPECT_EQ(labels[8], "TEXT R 21.00,116.00 2.5 0 1");
  EXPECT_TRUE(contains("ARRAY 23.800,23.250  R 30  3.250"));
  EXPECT_TRUE(contains("ARRAY 23.000,150.000  R 1  -32.500"));
}

TEST_F(DrawingTest, DischargeLabelsOfLargePeaksAreWholeThousands) {
  point.flood_graph_steps = 24;
  add("NAKAYASU", 0, 1, {1000.0f, 5000.0f, 2000.0f});
  set_rain(1, {10.0f}, {5.0f});
  draw_flood(1);
  std::vector<std::string> labels = lines_starting("TEXT R 21.00,");
  ASSERT_GE(labels.size(), 7u);
  const char* expected[] = {
      "TEXT R 21.00,18.50 2.5 0 0",     "TEXT R 21.00,34.75 2.5 0 1000", "TEXT R 21.00,51.00 2.5 0 2000",
      "TEXT R 21.00,67.25 2.5 0 3000",  "TEXT R 21.00,83.50 2.5 0 4000", "TEXT R 21.00,99.75 2.5 0 5000",
      "TEXT R 21.00,116.00 2.5 0 6000",
  };
  for (int j = 0; j < 7; ++j) EXPECT_EQ(labels[static_cast<std::size_t>(j)], expected[j]);
  EXPECT_TRUE(contains("TEXT R 130.500,102.750 2.5 0 Qp = 5000.0 CMS (NAKAYASU)"));
}

TEST_F(DrawingTest, RealRainfallTitleUsesTheTrimmedLabel) {
  rain.distribution = Distribution::Real;
  rain.rain_label[1].assign("  1998.8.5 ");
  point.flood_graph_steps = 24;
  add("UH", 0, 1, {1.0f, 2.0f});
  set_rain(2, {10.0f}, {5.0f});
  draw_flood(2);
  EXPECT_TRUE(contains(euc("TEXT R 235.0,4 4.0 0 [SITE-1 홍수량도 : 1998.8.5]")));
  EXPECT_EQ(lines().front(), "1 RIVERBB");
  EXPECT_EQ(lines().back(), "SAVE RIVERBB");

  restart();
  point.point_name.assign("");
  rain.rain_label[1].assign("");
  draw_flood(2);
  EXPECT_TRUE(contains(euc("TEXT R 235.0,4 4.0 0 [ 홍수량도 : ]"))) << "blank name and label contribute nothing";
}

TEST_F(DrawingTest, RainfallWithoutDepthHasNoRainfallAxis) {
  // Nothing to scale the rainfall axis with: no ticks, labels, bars or loss
  // parts; the base line and the totals remain.
  point.flood_graph_steps = 24;
  add("UH", 0, 1, {1.0f, 2.0f});
  set_rain(1, {0.0f, 0.0f}, {0.0f, -1.0f});
  draw_flood(1);
  std::vector<std::string> all = lines();
  EXPECT_EQ(lines_starting("ARRAY ").size(), 4u) << "only the frame's arrays";
  EXPECT_EQ(lines_starting("PLINE ").size(), 1u) << "only the curve's polyline";
  EXPECT_EQ(lines_starting("LINE ").size(), 1u) << "only the sheet frame, no bar";
  EXPECT_EQ(lines_starting("TEXT C ").size(), 7u) << "only the time labels, no bar value";
  EXPECT_EQ(lines_starting("TEXT R 21.00,").size(), 4u) << "only the discharge labels 0, 1, 2, 3";
  EXPECT_TRUE(contains("TEXT 33.750,153 2.5 0 R(SUM) = 0.00 mm"));
  EXPECT_TRUE(contains("TEXT 81.250,153 2.5 0 R(LOSS) = 1.00 mm"));
  EXPECT_TRUE(contains("TEXT 131.250,153 2.5 0 R(EFF.) = -1.00 mm"));
  for (std::string l : all) {
    if (std::size_t at = l.find("Rainfall"); at != std::string::npos) l.erase(at, 8);
    EXPECT_EQ(l.find("nan"), std::string::npos) << l;
    EXPECT_EQ(l.find("inf"), std::string::npos) << l;
  }
}

TEST_F(DrawingTest, CurveWithoutPeakGetsNoLabel) {
  point.uh_graph_steps = 4;
  point.uh_graph_qmax = 10.0f;
  add("ZERO", 0, 1, {0.0f, 0.0f});
  add("", 0, 2, {1.0f, 3.0f});
  draw_unit();
  std::vector<std::string> labels = lines_containing(" Qp = ");
  ASSERT_EQ(labels.size(), 1u) << "one peak label, for the second curve";
  // A blank name counts as one character: c = 1, the label ends with ( ).
  // n = 4 (dx 52.5), axis top 12 (step 2, sQ 130 / 12): xp = 25 + 4 * 52.5 = 235,
  // xe = 235 + (0 + 1 + 18) * 2.5 = 282.5, yp = 20 + 3 * 10.833333 = 52.5.
  EXPECT_EQ(labels[0], "TEXT R 280.500,54.000 2.5 0 Qp = 3.00 CMS ( )");
  EXPECT_EQ(lines_starting("PLINE 25,20").size(), 2u) << "both curves are drawn";
}

TEST_F(DrawingTest, DrawingsThatCannotBeScaledAreLeftOut) {
  // No hydrograph at all (a point with only rational or Kajiyama blocks).
  point.uh_graph_steps = 24;
  point.uh_graph_qmax = 100.0f;
  draw_unit();
  EXPECT_TRUE(lines().empty());
  // Peaks of 0 and no axis maximum: nothing to scale the discharge with.
  add("ZERO", 0, 1, {0.0f, 0.0f});
  point.uh_graph_qmax = 0.0f;
  draw_unit();
  EXPECT_TRUE(lines().empty());
  // Automatic steps and no ordinate above q0 / 40.
  point.uh_graph_steps = 0;
  point.uh_graph_qmax = 100.0f;
  draw_unit();
  EXPECT_TRUE(lines().empty());
  set_rain(1, {10.0f}, {5.0f});
  point.flood_graph_qmax = 100.0f;
  draw_flood(1);
  EXPECT_TRUE(lines().empty());
  // A negative step count from the deck.
  point.uh_graph_steps = -5;
  draw_unit();
  EXPECT_TRUE(lines().empty());
}

TEST_F(DrawingTest, ExtremeValuesNeverGiveBrokenNumbers) {
  struct Case {
    float peak;
    float rain;
    bool drawn;
    bool rain_axis;
    const char* why;
  };
  const Case cases[] = {
      {1.0e-30f, 10.0f, true, true, "a tiny discharge still scales"},
      {1.0e-38f, 10.0f, false, false, "the discharge scale would overflow"},
      {2.5e9f, 10.0f, true, true, "labels beyond the 32-bit range"},
      {100.0f, 5.0e-5f, true, false, "a rainfall too small for the bar values"},
      {100.0f, 0.002f, true, true, "a small rainfall still scales"},
  };
  for (const Case& c : cases) {
    restart();
    set.count = 0;
    add("X", 0, 1, {c.peak * 0.5f, c.peak});
    point.flood_graph_steps = 24;
    set_rain(1, {c.rain}, {0.0f});
    draw_flood(1);
    std::vector<std::string> all = lines();
    EXPECT_EQ(!all.empty(), c.drawn) << c.why;
    EXPECT_EQ(contains("LINE") && !lines_starting("ARRAY 23.000,150.000").empty(), c.rain_axis) << c.why;
    for (std::string l : all) {
      if (std::size_t at = l.find("Rainfall"); at != std::string::npos) l.erase(at, 8);
      EXPECT_EQ(l.find("nan"), std::string::npos) << c.why << ": " << l;
      EXPECT_EQ(l.find("inf"), std::string::npos) << c.why << ": " << l;
      EXPECT_EQ(l.find("*"), std::string::npos) << c.why << ": " << l;
    }
  }
  restart();
  set.count = 0;
  add("X", 0, 1, {2.5e9f});
  draw_flood(1);
  EXPECT_TRUE(contains("TEXT R 21.00,116.00 2.5 0 3000000000"));
}

// An axis whose rounded top lies beyond the float range has no count of
// intervals nor a label exponent: the run stops with a message naming the
// point and the value, before anything of the drawing is written.
TEST_F(DrawingTest, AxisTopsBeyondTheFloatRangeStopTheRun) {
  struct Case {
    float peak;
    float qmax;
    float rain;
    bool unit;  // the unit-hydrograph drawing, else the flood drawing of rainfall 2
    std::string message;
  };
  const std::string p = "INPUT ERROR : POINT SITE-1 : ";
  // The floats nearest 3e38 and 3.4e38, digit by digit. A discharge of 3e38
  // takes steps of 5e37 and a top of round(6 + 1) = 7 steps, 3.5e38; a depth of
  // 3.4e38 steps of 1e38 and a top of round(3.4 + 0.5) = 4 steps: both
  // beyond the float range (3.4028e38).
  const std::string three = "300000000549775575777803994281145270272.00";
  const std::string three_four = "339999995214436424907732413799364296704.00";
  const Case cases[] = {
      {3.0e38f, 0.0f, 10.0f, true,
       p + "A DISCHARGE OF " + three + " M3/S IS TOO LARGE FOR THE DISCHARGE AXIS OF THE UNIT HYDROGRAPH DRAWING"},
      {10.0f, 3.0e38f, 10.0f, false,
       p + "A DISCHARGE OF " + three +
           " M3/S IS TOO LARGE FOR THE DISCHARGE AXIS OF THE FLOOD HYDROGRAPH DRAWING OF RAINFALL 2"},
      {10.0f, 0.0f, 3.4e38f, false,
       p + "A STEP DEPTH OF " + three_four +
           " MM OF RAINFALL 2 IS TOO LARGE FOR THE RAINFALL AXIS OF ITS FLOOD HYDROGRAPH DRAWING"},
  };
  for (const Case& c : cases) {
    restart();
    set.count = 0;
    add("X", 0, 1, {c.peak * 0.5f, c.peak});
    point.uh_graph_qmax = c.qmax;
    point.flood_graph_qmax = c.qmax;
    point.uh_graph_steps = 24;
    point.flood_graph_steps = 24;
    set_rain(2, {-3.4e38f, c.rain, 1.0f}, {0.0f, 0.0f, 0.5f});
    RunStop stop;
    try {
      if (c.unit) {
        draw_unit();
      } else {
        draw_flood(2);
      }
      ADD_FAILURE() << "no stop: " << c.message;
    } catch (const RunStop& s) {
      stop = s;
    }
    EXPECT_EQ(stop.console_lines, std::vector<std::string>{c.message});
    EXPECT_TRUE(stop.report_records.empty() && stop.console_records.empty()) << "a console line only";
    EXPECT_EQ(lines(), std::vector<std::string>{}) << c.message;
  }
}

TEST_F(DrawingTest, AutomaticStepsEndAtTheLastOrdinateAboveAFortieth) {
  // q0 = 40: the threshold is 1. The first curve stays above it up to its
  // last ordinate (5); the second only up to its 3rd. n = 5, per 4, n = 8.
  add("A", 0, 1, {10.0f, 40.0f, 20.0f, 5.0f, 1.5f});
  add("B", 0, 2, {5.0f, 20.0f, 1.01f, 1.0f, 0.5f, 0.2f, 0.1f, 0.05f, 0.04f, 0.03f});
  draw_unit();
  EXPECT_EQ(lines_starting("ARRAY ")[0], "ARRAY 51.250,18.800  R  8 26.250");
  // Only the first 8 ordinates of B are drawn.
  std::vector<std::string> all = lines();
  auto second = std::find(all.begin(), all.end(), "COLOR 2");
  ASSERT_NE(second, all.end());
  auto start = std::find(second, all.end(), "PLINE 25,20 W 0 0");
  ASSERT_NE(start, all.end());
  EXPECT_EQ(*(start + 8), "235.000,20.130");
  EXPECT_EQ(*(start + 9), "");
}

TEST_F(DrawingTest, PointsBeyondTheAlphabetKeepTheirNumber) {
  point.uh_graph_steps = 24;
  add("X", 0, 1, {1.0f, 2.0f});
  set_rain(1, {10.0f}, {5.0f});
  struct Case {
    int site;
    int rainfall;
    const char* name;
  };
  const Case cases[] = {{1, 1, "RIVERAA"},  {26, 3, "RIVERZC"},    {27, 1, "RIVER27A"},
                        {27, 0, "RIVER27"}, {120, 2, "RIVER120B"}, {1, 0, "RIVERA"}};
  for (const Case& c : cases) {
    restart();
    names.site_number = c.site;
    point.flood_graph_steps = 24;
    if (c.rainfall == 0) {
      draw_unit();
    } else {
      draw_flood(c.rainfall);
    }
    EXPECT_EQ(lines().front(), std::string("1 ") + c.name);
    EXPECT_EQ(lines().back(), std::string("SAVE ") + c.name);
  }
}

TEST_F(DrawingTest, NameKeepsDriveAndFolders) {
  names.base = "C:\\WORK\\RIVER";
  point.uh_graph_steps = 24;
  add("X", 0, 1, {1.0f, 2.0f});
  draw_unit();
  EXPECT_EQ(lines().front(), "1 C:\\WORK\\RIVERB");
}

// A carriage return or another control byte in a deck text would end a TEXT
// line for a package that ends lines at CR, and the rest of the text would
// run as commands: in the point name, the rainfall label and the name of a
// given unit hydrograph they become blanks. A blank in the deck's path puts
// the drawing name in double quotes.
TEST_F(DrawingTest, DeckTextsReachTheScriptWithoutControlBytes) {
  names.base = "q QUIT Y/RIVER";
  rain.distribution = Distribution::Real;
  point.point_name.assign("DAM\rSHELL rm");
  rain.rain_label[1].assign(std::string("1998\n\x1B") + "SAVE");
  point.flood_graph_steps = 24;
  point.uh_graph_steps = 24;
  add("U\rH\x7F", 0, 1, {1.0f, 2.0f});
  set_rain(2, {10.0f}, {5.0f});
  draw_flood(2);
  std::vector<std::string> flood = lines();
  EXPECT_TRUE(contains(euc("TEXT R 235.0,4 4.0 0 [DAM SHELL rm 홍수량도 : 1998  SAVE]")));
  // Peak 2 at step 2 of 24 (dx 8.75) on an axis to 3 m3/s (32.5 units per
  // m3/s): the leader from 60 to 60 + (0 + 4 + 18) * 2.5, the label 2 units
  // left of its end and 1.5 above it.
  EXPECT_TRUE(contains("TEXT R 113.000,86.500 2.5 0 Qp = 2.0 CMS (U H )"));
  EXPECT_EQ(flood.front(), "1 \"q QUIT Y/RIVERBB\"");
  EXPECT_EQ(flood.back(), "SAVE \"q QUIT Y/RIVERBB\"");

  restart();
  draw_unit();
  EXPECT_TRUE(contains(euc("TEXT R 235.0,4 4.0 0 [DAM SHELL rm 단위도]")));
  EXPECT_EQ(lines().front(), "1 \"q QUIT Y/RIVERB\"");
  EXPECT_EQ(lines().back(), "SAVE \"q QUIT Y/RIVERB\"");

  // Every line of the script holds printable bytes only.
  for (const std::string& l : lines()) {
    for (char c : l) {
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << l;
    }
  }
}

TEST_F(DrawingTest, StrangeLineCodeStopsInsideTheDrawing) {
  point.uh_graph_steps = 24;
  add("GOOD", 10, 1, {1.0f, 2.0f});
  add("BAD", 13, 4, {1.0f, 2.0f});
  RunStop stop;
  try {
    draw_unit();
    ADD_FAILURE() << "line type code 13 did not stop the run";
  } catch (const RunStop& s) {
    stop = s;
  }
  std::vector<std::string> all = lines();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back(), "COLOR 4") << "the drawing stays incomplete after the colour of the bad curve";
  EXPECT_TRUE(contains("LINETYPE S BORDER"));
  // Error 6 for the report and then the console, the same records for both.
  ASSERT_EQ(stop.report_records.size(), 7u);
  EXPECT_EQ(stop.report_records[1].bytes, " ERROR 6 : Number of NOTL(13) is strange value !");
  ASSERT_EQ(stop.console_records.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(stop.console_records[i].bytes, stop.report_records[i].bytes);
}

}  // namespace
}  // namespace ruven
