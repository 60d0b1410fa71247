// The report page from results built by hand: the curves in their palette
// styles, the drawn peaks against the table, texts that never overlap,
// escaping and Korean texts, and a point the run stopped in.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "report/page_chart.h"
#include "report/report_page.h"

namespace ruven {
namespace {

// A point with an upstream inflow: two rainfalls, `methods` unit-hydrograph
// methods, the rational formula beside them. Method m's own flood for
// rainfall r rises to 10*(m+1)*r at ordinate 3 and falls; the routed inflow
// peaks later (ordinate 6) and higher, so the composed peak (ordinate 5 or
// 6) is not the own one.
RunResults river(int methods) {
  RunResults run;
  run.deck = "TEST.DAT";
  run.title = "TEST BASIN";
  run.year = 2026, run.month = 12, run.day = 17;
  run.complete = true;
  PointResults p;
  p.name = "DAM";
  p.unit_time = 2.0f;
  p.curve_number = 75.0f;
  p.distribution = "MONO";
  p.basin = true;
  p.area = 42.5f, p.channel_length = 12.0f, p.travel_time = 3.5f, p.velocity = 0.95f;
  p.time_area = {10.0f, 20.0f, 12.5f};
  for (int r = 1; r <= 2; ++r) {
    RainfallSeries s;
    s.index = r;
    s.return_period = 50 * r;
    s.rain = {5.0f, 20.0f, 10.0f};
    s.effective = {0.0f, 12.0f, 8.0f};
    p.rainfalls.push_back(s);
  }
  for (int m = 0; m < methods; ++m) {
    std::string name = "METHOD" + std::to_string(m);
    UnitCurve u;
    u.order = m;
    u.method = name;
    u.ordinates = {1.0f, 3.0f, 2.0f, 0.5f};
    p.units.push_back(u);
    for (int r = 1; r <= 2; ++r) {
      FloodSeries f;
      f.method = name;
      f.rainfall = r;
      f.unit = m;
      float top = 10.0f * static_cast<float>((m + 1) * r);
      f.own = {0.2f * top, 0.7f * top, top, 0.6f * top, 0.3f * top, 0.1f * top, 0.0f, 0.0f};
      f.routed = {0.0f, 5.0f, 10.0f, 20.0f, 40.0f, 60.0f, 30.0f, 10.0f};
      for (std::size_t n = 0; n < f.own.size(); ++n) f.composed.push_back(f.own[n] + f.routed[n]);
      float best = 0.0f;
      int at = 0;
      for (std::size_t n = 0; n < f.composed.size(); ++n) {
        if (f.composed[n] > best) best = f.composed[n], at = static_cast<int>(n) + 1;
      }
      f.peak = best;
      f.time_of_peak = 2.0f * static_cast<float>(at);
      f.volume = 1.2345f;
      p.floods.push_back(f);
    }
  }
  FormulaPeaks rational;
  rational.order = methods;
  rational.method = "RATIONAL";
  rational.peak = {55.5f, 66.6f};
  p.formulas.push_back(rational);
  p.complete = true;
  run.points.push_back(p);
  return run;
}

struct Curve {
  std::string kind, id, stroke, dash;
  std::vector<std::pair<double, double>> points;  // chart units
  double map[4];                                   // x0 sx y0 sy of its chart
};

// Every polyline of the page with the scales of the chart it stands in.
std::vector<Curve> curves(const std::string& page) {
  std::vector<Curve> out;
  std::regex svg_re("<svg class=\"chart\"[^>]*data-map=\"([^\"]*)\"");
  std::regex line_re("<polyline ([^>]*)>");
  auto attribute = [](const std::string& tag, const std::string& name) {
    std::smatch m;
    std::regex_search(tag, m, std::regex(" " + name + "=\"([^\"]*)\""));
    return m.empty() ? std::string() : m[1].str();
  };
  std::size_t at = 0;
  while (true) {
    std::size_t s = page.find("<svg class=\"chart\"", at);
    if (s == std::string::npos) break;
    std::size_t e = page.find("</svg>", s);
    std::string chart = page.substr(s, e - s);
    std::smatch m;
    std::regex_search(chart, m, svg_re);
    double map[4];
    std::istringstream(m[1].str()) >> map[0] >> map[1] >> map[2] >> map[3];
    for (auto it = std::sregex_iterator(chart.begin(), chart.end(), line_re); it != std::sregex_iterator(); ++it) {
      std::string tag = " " + (*it)[1].str();
      Curve c{attribute(tag, "class"), attribute(tag, "data-curve"), attribute(tag, "stroke"),
              attribute(tag, "stroke-dasharray"), {}, {map[0], map[1], map[2], map[3]}};
      std::istringstream pts(attribute(tag, "points"));
      double x, y;
      char comma;
      while (pts >> x >> comma >> y) c.points.push_back({x, y});
      out.push_back(c);
    }
    at = e;
  }
  return out;
}

TEST(ReportPage, EveryMethodIsDrawnInItsPaletteStyle) {
  // Nine methods: the ninth takes the first style again. The last two share
  // the summary's label, as unit hydrographs given in the deck do.
  RunResults run = river(9);
  for (UnitCurve& u : run.points[0].units) {
    if (u.method == "METHOD7" || u.method == "METHOD8") u.method = "INPUT";
  }
  for (FloodSeries& f : run.points[0].floods) {
    if (f.method == "METHOD7" || f.method == "METHOD8") f.method = "INPUT";
  }
  std::string page = report_page(run);
  EXPECT_NE(page.find(">INPUT #1 with inflow</text>"), std::string::npos);
  EXPECT_NE(page.find(">INPUT #2 with inflow</text>"), std::string::npos);
  std::vector<Curve> all = curves(page);
  for (int m = 0; m < 9; ++m) {
    PaperStyle want = paper_series(m);
    int unit = 0, composed = 0, own = 0;
    for (const Curve& c : all) {
      if (c.id.ends_with("-m" + std::to_string(m)) == false) continue;
      EXPECT_EQ(c.stroke, want.colour) << c.id;
      // The dashes are the palette's, scaled by the stroke width.
      EXPECT_EQ(c.dash.empty(), want.dash.empty()) << c.id;
      if (c.kind == "unit") ++unit;
      if (c.kind == "composed") ++composed;
      if (c.kind == "own") ++own;
    }
    EXPECT_EQ(unit, 1) << "method " << m;
    EXPECT_EQ(composed, 2) << "method " << m;
    EXPECT_EQ(own, 2) << "method " << m;
  }
  // METHOD1 (vermilion, "6 3") composed at width 2.4: dashes 14.4 7.2.
  EXPECT_NE(page.find("data-curve=\"p1-r1-m1\" fill=\"none\" stroke-linejoin=\"round\" stroke=\"#d55e00\" "
                      "stroke-width=\"2.4\" stroke-dasharray=\"14.4 7.2\""),
            std::string::npos);
}

TEST(ReportPage, TablePeaksAreTheDrawnMaximaOfTheComposedCurves) {
  RunResults run = river(3);
  std::string page = report_page(run);
  std::vector<Curve> all = curves(page);
  std::regex cell_re("<td class=\"n qp\" data-curve=\"([^\"]+)\" data-kind=\"([a-z]+)\">([0-9.]+)</td>"
                     "<td class=\"n\">([0-9.]+)</td>");
  int cells = 0;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), cell_re); it != std::sregex_iterator(); ++it) {
    ++cells;
    std::string id = (*it)[1], kind = (*it)[2];
    EXPECT_EQ(kind, "composed") << id;
    double peak = std::stod((*it)[3]), time = std::stod((*it)[4]);
    const Curve* drawn = nullptr;
    for (const Curve& c : all) {
      if (c.id == id && c.kind == kind) drawn = &c;
    }
    ASSERT_NE(drawn, nullptr) << id;
    // Hydrographs start from 0 at t = 0.
    EXPECT_NEAR((drawn->map[2] - drawn->points.front().second) / drawn->map[3], 0.0, 1e-9);
    EXPECT_NEAR((drawn->points.front().first - drawn->map[0]) / drawn->map[1], 0.0, 1e-9);
    double best = -1, at = 0;
    for (auto [x, y] : drawn->points) {
      double v = (drawn->map[2] - y) / drawn->map[3];
      if (v > best + 1e-9) best = v, at = (x - drawn->map[0]) / drawn->map[1];
    }
    // Points are written to 0.01 chart units.
    EXPECT_NEAR(best, peak, 0.006 / drawn->map[3] + 0.005) << id;
    EXPECT_NEAR(at, time, 0.006 / drawn->map[1]) << id;
  }
  EXPECT_EQ(cells, 6);
  // METHOD0, rainfall 1: its own flood peaks at 10 at ordinate 3 (6 h); with
  // the inflow 3 + 40 = 43 at 10 h and 1 + 60 = 61 at 12 h: 61.00 at 12 h.
  EXPECT_NE(page.find("data-curve=\"p1-r1-m0\" data-kind=\"composed\">61.00</td><td class=\"n\">12.00</td>"),
            std::string::npos);
  // The rational peak beside them, without time and volume.
  EXPECT_NE(page.find("<td>RATIONAL</td><td class=\"n\">66.60</td><td class=\"n\">&#8212;</td>"), std::string::npos);
}

TEST(ReportPage, PlacedLabelsNeverOverlap) {
  // Forty labels that all want the same few places.
  page::LabelPlacer placer({0, 0, 200, 100});
  std::vector<page::Box> placed;
  int refused = 0;
  for (int i = 0; i < 40; ++i) {
    std::vector<page::Box> candidates;
    for (int dx : {0, 30, -30, 60})
      for (int dy : {0, 14, -14}) candidates.push_back({90.0 + dx + i % 3, 40.0 + dy, 130.0 + dx + i % 3, 52.0 + dy});
    if (auto b = placer.place(candidates)) placed.push_back(*b);
    else ++refused;
  }
  EXPECT_GT(refused, 0);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_TRUE(placed[i].inside({0, 0, 200, 100}));
    for (std::size_t j = i + 1; j < placed.size(); ++j) EXPECT_FALSE(placed[i].overlaps(placed[j])) << i << " " << j;
  }

  // A chart of equal peaks: each value is written once, beside its marker
  // or, where there is no room, in the legend.
  page::Chart chart(60, 10, "Time (h)", 100, "Q");
  for (int m = 0; m < 8; ++m) {
    int entry = chart.legend_line({paper_series(m).colour, paper_series(m).dash}, "M" + std::to_string(m));
    chart.peak(5, 100, paper_series(m).colour, "1" + std::to_string(m) + ".00", {}, entry);
  }
  std::string svg;
  chart.svg(svg);
  for (int m = 0; m < 8; ++m) {
    std::string value = "1" + std::to_string(m) + ".00";
    bool beside = svg.find("class=\"peak\" paint-order=\"stroke\" stroke=\"#ffffff\" stroke-width=\"3\">" + value) !=
                  std::string::npos;
    bool in_legend = svg.find(">M" + std::to_string(m) + ", peak " + value + "<") != std::string::npos;
    EXPECT_NE(beside, in_legend) << value;
  }
}

TEST(ReportPage, AxesShowEveryTickValueAndBothTitles) {
  // Six-digit values beside the turned title: 0 to 250000 by 50000 (6
  // values), 0 to 240 h by 20 (13 values), and the two titles.
  page::Chart chart(120, 240, "Time (h)", 250000, "Discharge (m&#179;/s)");
  std::string svg;
  chart.svg(svg);
  std::size_t texts = 0;
  for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) ++texts;
  EXPECT_EQ(texts, 21u);
  EXPECT_NE(svg.find(">250000</text>"), std::string::npos);
  EXPECT_NE(svg.find(">0</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Discharge (m&#179;/s)</text>"), std::string::npos);
}

TEST(ReportPage, TextsAreEscaped) {
  RunResults run = river(1);
  run.points[0].name = "A<&\"B";
  // "태풍 루사" (typhoon Rusa), a measured storm's label.
  run.points[0].rainfalls[1].return_period = 0;
  run.points[0].rainfalls[1].label = "\xED\x83\x9C\xED\x92\x8D\x20\xEB\xA3\xA8\xEC\x82\xAC";
  std::string page = report_page(run);
  EXPECT_EQ(page.find("A<&\"B"), std::string::npos);
  EXPECT_NE(page.find("<h2>1. A&lt;&amp;&quot;B <a"), std::string::npos);
  EXPECT_NE(page.find(">A&lt;&amp;&quot;B</a>"), std::string::npos);
  EXPECT_NE(page.find("Flood hydrographs, rainfall \xED\x83\x9C\xED\x92\x8D\x20\xEB\xA3\xA8\xEC\x82\xAC"),
            std::string::npos);
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
}

TEST(ReportPage, StoppedPointSaysSo) {
  RunResults run = river(1);
  run.points.push_back(run.points[0]);
  run.points[1].name = "WEIR";
  run.points[1].complete = false;
  run.points[1].floods.back().peak.reset();
  // A point the run stopped in before its basin: its name and nothing else.
  PointResults bare;
  bare.name = "INTAKE";
  run.points.push_back(bare);
  run.complete = false;
  std::string page = report_page(run);
  std::size_t second = page.find("<section class=\"point\" id=\"p2\">");
  ASSERT_NE(second, std::string::npos);
  const std::string note = "The run stopped within this point";
  EXPECT_EQ(page.find(note), page.find(note, second));  // not at the first point
  EXPECT_NE(page.find(note, second), std::string::npos);
  EXPECT_NE(page.find("the run stopped in the routing of this rainfall", second), std::string::npos);
  EXPECT_NE(page.find("The run stopped before the end of the deck"), std::string::npos);
  EXPECT_NE(page.find(">WEIR</a> (stopped)"), std::string::npos);
  std::size_t third = page.find("<section class=\"point\" id=\"p3\">");
  ASSERT_NE(third, std::string::npos);
  EXPECT_NE(page.find(note, third), std::string::npos);
  EXPECT_EQ(page.find("<svg", third), std::string::npos);  // nothing to draw
  EXPECT_NE(page.find("</html>", third), std::string::npos);
}

// The sweep of river(3) over durations 1, 2, 3, 6 and 12 h, the deck's 6 h:
// METHOD0 to METHOD2 and the rational formula, in the summary's order
// (method by method, rainfall by rainfall). `peaks[k]` are method k's peaks
// at those durations; rainfall 2 has them doubled.
void add_sweep(PointResults& p, const std::vector<std::vector<float>>& peaks) {
  const int durations[] = {1, 2, 3, 6, 12};
  const char* names[] = {"METHOD0", "METHOD1", "METHOD2", "RATIONAL"};
  for (int k = 0; k < 4; ++k) {
    for (int r = 1; r <= 2; ++r) {
      DurationSweep s;
      s.method = p.units.size() > static_cast<std::size_t>(k) ? p.units[static_cast<std::size_t>(k)].method : names[k];
      s.rainfall = r;
      s.return_period = 50 * r;
      s.hydrograph = k < 3;
      s.deck_duration = 6;
      s.deck_peak = peaks[static_cast<std::size_t>(k)][3] * static_cast<float>(r);
      for (int d = 0; d < 5; ++d) {
        s.peaks.push_back({durations[d],
                           peaks[static_cast<std::size_t>(k)][static_cast<std::size_t>(d)] * static_cast<float>(r),
                           0.0f, 0.0f});
      }
      p.sweeps.push_back(s);
    }
  }
}

// A chart value back from its drawn place.
std::pair<double, double> value_of(const Curve& c, std::pair<double, double> point) {
  return {(point.first - c.map[0]) / c.map[1], (c.map[2] - point.second) / c.map[3]};
}

TEST(ReportPage, SweepChartsDrawEveryMethodInItsFloodStyle) {
  // Two unit hydrographs share the label INPUT, as unit hydrographs given in
  // the deck do: the first swept INPUT is the first of them, the second the
  // second, each in its own style.
  RunResults run = river(3);
  PointResults& p = run.points[0];
  for (UnitCurve& u : p.units) {
    if (u.method != "METHOD0") u.method = "INPUT";
  }
  for (FloodSeries& f : p.floods) {
    if (f.method != "METHOD0") f.method = "INPUT";
  }
  add_sweep(p, {{10, 20, 30, 40, 50}, {5, 6, 7, 8, 9}, {15, 25, 35, 30, 20}, {60, 60, 60, 60, 60}});
  std::string page = report_page(run);
  std::vector<Curve> all = curves(page);
  for (int r = 1; r <= 2; ++r) {
    int drawn = 0;
    for (int k = 0; k < 4; ++k) {
      std::string id = "p1-s" + std::to_string(r) + "-m" + std::to_string(k);
      const Curve* sweep = nullptr;
      for (const Curve& c : all) {
        if (c.kind == "sweep" && c.id == id) sweep = &c;
      }
      ASSERT_NE(sweep, nullptr) << id;
      // The palette's style by the method's place: the unit hydrographs'
      // places first, the formula after them.
      PaperStyle want = paper_series(k);
      EXPECT_EQ(sweep->stroke, want.colour) << id;
      EXPECT_EQ(sweep->dash.empty(), want.dash.empty()) << id;
      // The same colour and dashes as the method's flood hydrograph.
      for (const Curve& c : all) {
        if (c.kind == "composed" && c.id == "p1-r1-m" + std::to_string(k)) {
          EXPECT_EQ(c.stroke, sweep->stroke) << id;
          EXPECT_EQ(c.dash.empty(), sweep->dash.empty()) << id;
        }
      }
      // A point at every swept duration, the peak as given.
      const std::vector<std::vector<float>> given = {
          {10, 20, 30, 40, 50}, {5, 6, 7, 8, 9}, {15, 25, 35, 30, 20}, {60, 60, 60, 60, 60}};
      const double durations[] = {1, 2, 3, 6, 12};
      ASSERT_EQ(sweep->points.size(), 5u) << id;
      for (std::size_t d = 0; d < 5; ++d) {
        auto [x, y] = value_of(*sweep, sweep->points[d]);
        EXPECT_NEAR(x, durations[d], 0.006 / sweep->map[1]) << id;
        EXPECT_NEAR(y, given[static_cast<std::size_t>(k)][d] * r, 0.006 / sweep->map[3]) << id;
      }
    }
    for (const Curve& c : all) {
      if (c.kind == "sweep" && c.id.starts_with("p1-s" + std::to_string(r) + "-")) ++drawn;
    }
    EXPECT_EQ(drawn, 4) << "rainfall " << r;  // one curve per method, no more
  }
  EXPECT_NE(page.find(">INPUT #2</text>"), std::string::npos);
  EXPECT_NE(page.find("Peak discharge against storm duration, 100-year rainfall"), std::string::npos);
  // The deck's duration across the plot, 6 h.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(page, m, std::regex("<line class=\"reference\" x1=\"([0-9.]+)\"")));
  const Curve* first = nullptr;
  for (const Curve& c : all) {
    if (c.kind == "sweep" && !first) first = &c;
  }
  EXPECT_NEAR(value_of(*first, {std::stod(m[1]), 0}).first, 6.0, 0.006 / first->map[1]);
  EXPECT_NE(page.find("Deck's duration (6 h)"), std::string::npos);
}

TEST(ReportPage, SweepMarksAndTabulatesTheCriticalDuration) {
  RunResults run = river(3);
  // Printed to 0.01 m3/s: METHOD0's 30.00 at 2 h and 30.002 at 3 h are
  // equal, the shorter is critical; METHOD1's 50.001 at 12 h equals its
  // 50.00 at the deck's 6 h, which stays; METHOD2 rises to 12 h; the rational
  // peak is the same at every duration: the deck's.
  add_sweep(run.points[0], {{10, 30, 30.002f, 20, 5}, {1, 2, 3, 50, 50.001f}, {1, 2, 3, 4, 5}, {40, 40, 40, 40, 40}});
  struct Row {
    std::string id;
    int period, critical;
    std::string peak;
    int deck;
    std::string deck_peak;
  } rows[] = {
      {"p1-s1-m0", 50, 2, "30.00", 6, "20.00"}, {"p1-s2-m0", 100, 2, "60.00", 6, "40.00"},
      {"p1-s1-m1", 50, 6, "50.00", 6, "50.00"}, {"p1-s2-m1", 100, 6, "100.00", 6, "100.00"},
      {"p1-s1-m2", 50, 12, "5.00", 6, "4.00"},  {"p1-s2-m2", 100, 12, "10.00", 6, "8.00"},
      {"p1-s1-m3", 50, 6, "40.00", 6, "40.00"}, {"p1-s2-m3", 100, 6, "80.00", 6, "80.00"},
  };
  // The table's rows are critical()'s, in the console's order.
  const std::vector<DurationSweep>& sweeps = run.points[0].sweeps;
  for (std::size_t i = 0; i < sweeps.size(); ++i) {
    ASSERT_NE(sweeps[i].critical(), nullptr);
    EXPECT_EQ(sweeps[i].critical()->duration, rows[i].critical) << rows[i].id;
  }
  std::string page = report_page(run);
  std::regex row_re(
      "<td class=\"n\">([0-9]+)</td><td class=\"n qc\" data-curve=\"([^\"]+)\">([0-9]+)</td>"
      "<td class=\"n\">([0-9.]+)</td><td class=\"n\">([0-9]+)</td><td class=\"n\">([0-9.]+)</td>");
  std::size_t i = 0;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), row_re); it != std::sregex_iterator(); ++it, ++i) {
    ASSERT_LT(i, std::size(rows));
    const Row& want = rows[i];
    EXPECT_EQ((*it)[2], want.id);
    EXPECT_EQ(std::stoi((*it)[1]), want.period) << want.id;
    EXPECT_EQ(std::stoi((*it)[3]), want.critical) << want.id;
    EXPECT_EQ((*it)[4], want.peak) << want.id;
    EXPECT_EQ(std::stoi((*it)[5]), want.deck) << want.id;
    EXPECT_EQ((*it)[6], want.deck_peak) << want.id;
  }
  EXPECT_EQ(i, std::size(rows));
  // The marked point of each curve is the table's critical duration and peak.
  std::regex mark_re("<circle class=\"peak\" data-curve=\"([^\"]+)\" cx=\"([0-9.]+)\" cy=\"([0-9.]+)\"");
  std::vector<Curve> all = curves(page);
  int marks = 0;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), mark_re); it != std::sregex_iterator(); ++it) {
    ++marks;
    const Curve* sweep = nullptr;
    for (const Curve& c : all) {
      if (c.kind == "sweep" && c.id == (*it)[1]) sweep = &c;
    }
    ASSERT_NE(sweep, nullptr) << (*it)[1];
    auto [x, y] = value_of(*sweep, {std::stod((*it)[2]), std::stod((*it)[3])});
    const Row* want = nullptr;
    for (const Row& r : rows) {
      if (r.id == (*it)[1]) want = &r;
    }
    ASSERT_NE(want, nullptr) << (*it)[1];
    EXPECT_NEAR(x, want->critical, 0.006 / sweep->map[1]) << want->id;
    EXPECT_NEAR(y, std::stod(want->peak), 0.006 / sweep->map[3] + 0.005) << want->id;
  }
  EXPECT_EQ(marks, 8);
}

TEST(ReportPage, OnlySweptPointsHaveASweepSection) {
  RunResults run = river(3);
  std::string plain = report_page(run);
  EXPECT_EQ(plain.find("Critical storm duration"), std::string::npos);
  EXPECT_EQ(plain.find("sweep"), std::string::npos);
  EXPECT_EQ(plain.find("reference"), std::string::npos);

  // The second of two points swept: the section stands in the second point
  // only, and taking it out leaves the page of the run without a sweep.
  run.points.push_back(run.points[0]);
  std::string two = report_page(run);
  add_sweep(run.points[1], {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}});
  std::string swept = report_page(run);
  std::size_t second = swept.find("<section class=\"point\" id=\"p2\">");
  ASSERT_NE(second, std::string::npos);
  std::size_t begin = swept.find("<h3>Critical storm duration</h3>");
  ASSERT_NE(begin, std::string::npos);
  EXPECT_GT(begin, second);
  std::size_t end = swept.find("</table>\n", swept.find("<table class=\"sweep\">", begin)) + 9;
  swept.erase(begin, end - begin);
  // The style rule of the sweep's table comes with the section only.
  const std::string rule = "table.sweep td:first-child { white-space: nowrap; }\n";
  std::size_t style = swept.find(rule);
  ASSERT_LT(style, swept.find("</style>"));
  swept.erase(style, rule.size());
  EXPECT_EQ(swept, two);
}

TEST(ReportPage, TicksAndNumbers) {
  struct Case {
    double largest;
    int most;
    double step, top;
    int decimals;
  } cases[] = {
      {66.0, 6, 20, 80, 0},   // 66/6 = 11: 20 is the first of 1-2-5 that fits
      {1.0, 6, 0.2, 1, 1},    // exactly a tick
      {0.034, 6, 0.01, 0.04, 2},
      {0.0, 6, 0.2, 1, 1},    // nothing to show: 0 to 1
      {380.0, 12, 50, 400, 0},
  };
  for (const Case& c : cases) {
    page::Ticks t = page::nice_ticks(c.largest, c.most);
    EXPECT_DOUBLE_EQ(t.step, c.step) << c.largest;
    EXPECT_NEAR(t.top, c.top, 1e-12) << c.largest;
    EXPECT_EQ(t.decimals, c.decimals) << c.largest;
  }
  EXPECT_EQ(page::fixed(-0.001, 2), "0.00");
  EXPECT_EQ(page::fixed(812.345f, 2), "812.34");  // the float is 812.34497...
  EXPECT_EQ(page::significant(1.23456, 4), "1.235");
  EXPECT_EQ(page::significant(0.0123456, 4), "0.01235");
  EXPECT_EQ(page::significant(1234.56, 4), "1235");
  EXPECT_EQ(page::significant(123456.0, 4), "123456");
}

}  // namespace
}  // namespace ruven
