/*
 * Builds the report as one HTML string. report_page() writes the head, the contents list and the
 * summary table, then runs a PointWriter over the points in turn, and each writer appends its
 * sections to the same string. Curves, legends and table swatches agree because they take their
 * style from one index, given by Methods for floods and by swept() for the duration sweep. Text
 * from the results is escaped once, when a name or title is formed, and is then joined in as it
 * is. The point numbers tie the links of the contents and the summary to the sections.
 */
#include "report/report_page.h"

#include <algorithm>
#include <cstdio>

#include "core/paper_palette.h"
#include "report/page_chart.h"

namespace ruven {

namespace {

using page::Chart;
using page::LineStyle;
using page::escape;
using page::fixed;

// Units and signs as HTML references, so the source stays ASCII.
constexpr std::string_view kM3s = "m&#179;/s";
constexpr std::string_view kKm2 = "km&#178;";
// Fills a cell that has no value, so that a row keeps its full count of columns.
constexpr std::string_view kDash = "&#8212;";

// A text of the results for the page.
std::string text(std::string_view utf8) { return escape(utf8); }

// The return period wins over the label, and the 1-based index is the last resort. A period of 25
// gives "25-year rainfall"; a series with neither period nor label at place 3 gives "rainfall 3".
std::string rainfall_title(const RainfallSeries& r) {
  if (r.return_period > 0) return std::to_string(r.return_period) + "-year rainfall";
  if (!r.label.empty()) return "rainfall " + text(r.label);
  return "rainfall " + std::to_string(r.index);
}

// The curves of a method keep one style at a point, picked by its place
// among the point's unit hydrographs; its name is the summary's label, with
// a number where two methods share one (several unit hydrographs given in
// the deck are all labelled alike).
struct Methods {
  std::vector<std::string> names;  // escaped UTF-8, by unit index

  explicit Methods(const PointResults& p) {
    for (const UnitCurve& u : p.units) {
      // `same` counts the units with this label, itself included, and `before` those ahead of it.
      // Comparing addresses gives the order because both references point into the one vector.
      // Labels A, B, A become "A #1", "B", "A #2".
      int same = 0, before = 0;
      for (const UnitCurve& v : p.units) {
        if (v.method == u.method) ++same;
        if (&v < &u && v.method == u.method) ++before;
      }
      names.push_back(same > 1 ? text(u.method) + " #" + std::to_string(before + 1) : text(u.method));
    }
  }
  // The style index of a flood's method: its unit hydrograph's place, or
  // after the unit hydrographs when it has none.
  int of(const FloodSeries& f) const {
    // With three unit hydrographs the places are 0 to 2, and a flood whose unit is negative or out
    // of range gets 3. All such floods share that one style.
    return f.unit >= 0 && f.unit < static_cast<int>(names.size()) ? f.unit : static_cast<int>(names.size());
  }
  std::string name(const FloodSeries& f) const {
    int k = of(f);
    // The names are escaped already and must not pass through text() again; only the fallback
    // label still needs it.
    return k < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(k)] : text(f.method);
  }
};

// Colour and dash follow from the index alone, while the caller sets width and opacity. A thin own
// curve and a thick composed one therefore still read as the same method when both pass the same
// k.
LineStyle method_style(int k, double width, double opacity = 1.0) {
  PaperStyle p = paper_series(k);
  return {p.colour, p.dash, width, opacity};
}

// The largest ordinate and its place (1-based; 0 when none is positive),
// the first of equal maxima, as the summary takes it.
struct Top {
  float value = 0.0f;
  int n = 0;
};
Top top_of(const std::vector<float>& v) {
  Top t;
  for (std::size_t i = 0; i < v.size(); ++i) {
    // The strict comparison keeps the first of equal maxima, and the start at zero leaves n at 0
    // for an empty vector or one without a positive value. The ordinates 0, 2, 5, 5 give value 5
    // and n 3.
    if (v[i] > t.value) t = {v[i], static_cast<int>(i) + 1};
  }
  return t;
}

// How far the time axis of a chart of hydrographs runs: to the last ordinate
// that is still 1 % of the chart's largest value, and one more for the fall,
// so the floods fill the chart instead of a tail that lasts for days.
// Volumes stand in the tables.
struct Extent {
  float most = 0.0f;
  double dt = 1;
  double length = 0;
  // Every curve of the chart has to go through add() before the first reach(), because reach()
  // measures against the largest value of them all. Mixing the two would cut curves by a threshold
  // that is still too low.
  void add(const std::vector<float>& v) { most = std::max(most, top_of(v).value); }
  void reach(const std::vector<float>& v) {
    for (std::size_t n = v.size(); n > 0; --n) {
      if (v[n - 1] > 0.01f * most) {
        // Searching from the end finds the last ordinate above the threshold. With a largest value
        // of 200 the threshold is 2; if ordinate 6 of 10 is the last above it and dt is 0.5 h, the
        // axis must reach 7 * 0.5 = 3.5 h. The min() stops at the end of the curve, and a curve
        // that never passes the threshold leaves the length alone.
        length = std::max(length, dt * static_cast<double>(std::min(n + 1, v.size())));
        return;
      }
    }
  }
};

// The deck's own storm duration across a chart of peaks against durations:
// thin, black and finely dashed, apart from the methods' curves.
constexpr LineStyle kDeckLine{kPaperInk, "3 3", 1.0, 1.0};

// A short sample of a curve's style for a table cell.
std::string swatch(const LineStyle& style) {
  // The viewBox has the same 30 by 8 size as the swatch rule in the style sheet, so the line is
  // drawn at its true width. It is hidden from screen readers because the method's name stands
  // beside it.
  return "<svg class=\"swatch\" viewBox=\"0 0 30 8\" aria-hidden=\"true\"><line x1=\"1\" y1=\"4\" x2=\"29\" y2=\"4\"" +
         page::stroke(style) + "/></svg>";
}

// The class names here are the ones the writers below put on their elements, so a rename has to be
// made in both places. On paper each point starts a new sheet, and figures and groups are kept in
// one piece where the browser can do so. The "contents" links are dropped in print, where they
// lead nowhere.
constexpr std::string_view kStyle = R"(@page { size: A4; margin: 15mm; }
html { color: #000; background: #fff; font-family: "Nanum Gothic", NanumGothic, "Malgun Gothic", "Apple SD Gothic Neo", "Noto Sans CJK KR", "Noto Sans KR", sans-serif; }
body { max-width: 960px; margin: 0 auto; padding: 12px 16px; font-size: 14px; line-height: 1.35; }
h1 { font-size: 22px; margin: 0 0 4px; }
h2 { font-size: 18px; margin: 18px 0 8px; border-bottom: 1.5px solid #000; }
h3 { font-size: 15px; margin: 14px 0 6px; }
h2, h3 { break-after: avoid; }
.meta { margin: 0 0 10px; }
.stopped { border: 1.5px solid #000; padding: 4px 8px; font-weight: bold; }
nav ol { columns: 3; margin: 0; padding-left: 28px; }
nav a, td a { color: inherit; }
table { border-collapse: collapse; font-size: 13px; margin: 4px 0 12px; }
th, td { border: 1px solid #8c8c8c; padding: 2px 7px; text-align: left; vertical-align: top; }
thead th { background: #eeeeee; }
td.n { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
figure { margin: 0 0 10px; break-inside: avoid; }
figcaption { font-size: 13px; margin-top: 2px; }
svg.chart { display: block; width: 100%; height: auto; }
svg.swatch { width: 30px; height: 8px; margin-right: 6px; vertical-align: middle; }
.group { break-inside: avoid; }
.basin { display: flex; gap: 16px; align-items: flex-start; }
.basin table { flex: none; }
.basin figure { flex: 1; min-width: 0; }
section.point { break-before: page; }
ul.warnings { font-size: 13px; padding-left: 20px; }
a.up { float: right; font-size: 12px; font-weight: normal; color: #555555; }
@media print {
  body { max-width: none; padding: 0; font-size: 10pt; }
  a.up { display: none; }
  .basin { display: block; }
}
)";

// Added to the style only for a page with a sweep, so a page without one
// stays as it was: a method's swatch and name on one line.
constexpr std::string_view kSweepStyle = "table.sweep td:first-child { white-space: nowrap; }\n";

// Writes the section of one point. It is filled as an aggregate, so the order of the first four
// members is the order of the values in report_page(). The results and the output string are held
// by reference and must outlive the writer.
struct PointWriter {
  const PointResults& p;
  int number;  // 1-based place of the point on the page
  std::string& out;
  Methods methods;
  int figure = 0;

  // Rainfall indices start at 1, so units() can use 0 for the unit hydrographs without meeting a
  // flood's id. Point 2, rainfall 3, method 1 gives "p2-r3-m1".
  std::string id(int rainfall, int method) const {
    return "p" + std::to_string(number) + "-r" + std::to_string(rainfall) + "-m" + std::to_string(method);
  }

  void caption(std::string_view what) {
    // The counter goes up as the caption is written, so figures are numbered in the order they
    // reach the page: the first of point 2 is "Figure 2.1". The caption text is put in unescaped,
    // and callers pass it ready for HTML.
    out += "<figcaption>Figure " + std::to_string(number) + "." + std::to_string(++figure) + " ";
    out.append(what);
    out += "</figcaption>\n";
  }

  // The order of these calls is the order of the sections and so also fixes the figure numbers.
  // Each section leaves itself out when it has nothing to show, except the basin table, which has
  // the unit time and curve number in every case.
  void write() {

    out += "<section class=\"point\" id=\"p" + std::to_string(number) + "\">\n<h2>" + std::to_string(number) + ". " +
           text(p.name) + " <a class=\"up\" href=\"#contents\">contents</a></h2>\n";
    if (!p.complete) {
      out += "<p class=\"stopped\">The run stopped within this point: it shows only what was computed before the "
             "stop.</p>\n";
    }
    basin();
    rainfalls();
    units();
    floods();
    sweeps();
    warnings();
    out += "</section>\n";
  }

  void basin() {
    out += "<div class=\"basin group\">\n<table>\n<thead><tr><th colspan=\"2\">Basin</th></tr></thead>\n<tbody>\n";
    // Both strings go in as they are, since names may hold HTML references; a value that comes
    // from the deck has to be escaped by the caller, as the distribution is.
    auto row = [&](std::string_view name, const std::string& value) {
      out += "<tr><th scope=\"row\">";
      out.append(name);
      out += "</th><td class=\"n\">" + value + "</td></tr>\n";
    };
    // The flag tells whether the basin's figures were recorded at all. Without it the fields would
    // print as if they were measured values.
    if (p.basin) {
      row("Area (" + std::string(kKm2) + ")", fixed(p.area, 2));
      row("Channel length (km)", fixed(p.channel_length, 2));
      row("Travel time (h)", fixed(p.travel_time, 2));
      row("Velocity (m/s)", fixed(p.velocity, 2));
    }
    row("Unit time (h)", fixed(p.unit_time, 2));
    row("Curve number", fixed(p.curve_number, 1));
    if (!p.distribution.empty()) row("Rainfall distribution", text(p.distribution));
    out += "</tbody>\n</table>\n";
    if (p.basin && !p.time_area.empty()) {
      double dt = p.unit_time;
      // Dereferencing the result needs at least one band, which the condition above ensures.
      float most = *std::max_element(p.time_area.begin(), p.time_area.end());
      Chart c(150, dt * static_cast<double>(p.time_area.size()), "Travel time (h)", most,
              "Area (" + std::string(kKm2) + ")");
      for (std::size_t m = 0; m < p.time_area.size(); ++m) {
        // Band m runs from m to m + 1 unit times: with 0.5 h, band 3 covers 1.5 to 2.0 h.
        double t0 = dt * static_cast<double>(m);
        c.bar(t0, t0 + dt, 0, p.time_area[m], kPaperBand);
      }
      out += "<figure>\n";
      c.svg(out);
      caption("Time-area diagram: the area (" + std::string(kKm2) + ") reaching the point within each band of travel time");
      out += "</figure>\n";
    }
    out += "</div>\n";
  }

  void rainfalls() {
    if (p.rainfalls.empty()) return;
    out += "<h3>Rainfall</h3>\n";
    double dt = p.unit_time;
    for (const RainfallSeries& r : p.rainfalls) {
      float most = 0.0f, total = 0.0f, effective = 0.0f;
      for (float v : r.rain) {
        most = std::max(most, v);
        total += v;
      }
      for (float v : r.effective) effective += v;
      Chart c(130, dt * static_cast<double>(r.rain.size()), "Time (h)", most, "Rainfall (mm)");
      for (std::size_t k = 0; k < r.rain.size(); ++k) {
        float rain = r.rain[k];
        // A step past the end of the effective series counts as zero, and the cap at the rain
        // keeps the loss bar from having a negative height. Rain of 12 mm with 8 mm effective
        // gives one bar from 0 to 8 and another from 8 to 12.
        float eff = k < r.effective.size() ? std::min(r.effective[k], rain) : 0.0f;
        double t0 = dt * static_cast<double>(k);
        c.bar(t0, t0 + dt, 0, eff, kPaperEffective);
        c.bar(t0, t0 + dt, eff, rain, kPaperLoss);
      }
      c.legend_box(kPaperEffective, "Effective rainfall");
      c.legend_box(kPaperLoss, "Loss");
      out += "<figure>\n";
      c.svg(out);
      caption("Hyetograph, " + rainfall_title(r) + ": " + fixed(total, 1) + " mm in " + std::to_string(r.rain.size()) +
              " steps of " + fixed(dt, 2) + " h, " + fixed(effective, 1) + " mm effective");
      out += "</figure>\n";
    }
  }

  void units() {
    if (p.units.empty()) return;
    out += "<h3>Unit hydrographs</h3>\n";
    double dt = p.unit_time;
    Extent e{0.0f, dt, 0};
    // Two passes, because the cut-off depends on the largest ordinate of all the units.
    for (const UnitCurve& u : p.units) e.add(u.ordinates);
    for (const UnitCurve& u : p.units) e.reach(u.ordinates);
    Chart c(220, e.length, "Time (h)", e.most, "Unit hydrograph (" + std::string(kM3s) + "/mm)");
    for (std::size_t i = 0; i < p.units.size(); ++i) {
      const UnitCurve& u = p.units[i];
      int k = static_cast<int>(i);
      LineStyle style = method_style(k, 1.8);
      // The constructor of Methods adds one name for each unit in the same order, so the index
      // fits both lists.
      const std::string& name = methods.names[i];
      c.curve(u.ordinates, dt, style, "unit", id(0, k), name);
      int entry = c.legend_line(style, name);
      Top t = top_of(u.ordinates);
      // n is 0 when no ordinate is positive, and then there is no peak to mark. Ordinates count
      // from 1, so ordinate 4 at 0.5 h stands at 2 h.
      if (t.n > 0) {
        c.peak(dt * t.n, t.value, style.colour, fixed(t.value, 2),
               name + ": " + fixed(t.value, 2) + " " + std::string(kM3s) + "/mm at " + fixed(dt * t.n, 2) + " h", entry);
      }
    }
    out += "<figure class=\"group\">\n";
    c.svg(out);
    caption("Unit hydrographs (" + std::string(kM3s) + " per mm of effective rainfall in one unit time of " +
            fixed(dt, 2) + " h)");
    out += "</figure>\n";
  }

  void floods() {
    bool any = !p.floods.empty();
    // Formula peaks alone are enough for the section: such a point gets tables without charts.
    for (const FormulaPeaks& f : p.formulas) any = any || !f.peak.empty();
    if (!any) return;
    out += "<h3>Flood hydrographs and peaks</h3>\n";
    for (const RainfallSeries& r : p.rainfalls) flood_rainfall(r);
  }

  void flood_rainfall(const RainfallSeries& r) {
    double dt = p.unit_time;
    std::vector<const FloodSeries*> floods;
    bool inflow = false;
    for (const FloodSeries& f : p.floods) {
      if (f.rainfall != r.index) continue;
      // Pointers into the point's own list avoid copying the ordinates, and they hold because the
      // results do not change while the page is written.
      floods.push_back(&f);
      inflow = inflow || f.routed_flood();
    }
    bool formulas = false;
    // Formula peaks are stored by rainfall from 1 up, so a formula covers rainfall 3 only when it
    // has at least three peaks.
    for (const FormulaPeaks& f : p.formulas) formulas = formulas || static_cast<int>(f.peak.size()) >= r.index;
    if (floods.empty() && !formulas) return;

    out += "<div class=\"group\">\n";
    if (!floods.empty()) {
      Extent e{0.0f, dt, 0};
      // Own and composed curves share one scale. An empty composed curve adds nothing to the
      // maximum or to the length.
      for (const FloodSeries* f : floods) e.add(f->own), e.add(f->composed);
      for (const FloodSeries* f : floods) e.reach(f->own), e.reach(f->composed);
      Chart c(240, e.length, "Time (h)", e.most, "Discharge (" + std::string(kM3s) + ")");
      bool pairs = true;
      // The legend is set in pairs only when every flood is routed, since each then adds exactly
      // two entries, composed and own. One flood without inflow would shift the pairs after it.
      for (const FloodSeries* f : floods) pairs = pairs && f->routed_flood();
      if (pairs) c.legend_groups(2);
      // Own hydrographs under the composed ones, thin and light where an
      // upstream inflow is added; the composed in the method's full style.
      for (const FloodSeries* f : floods) {
        // The own and the composed curve get the same index and id; the kind, "own" or "composed",
        // tells them apart.
        int k = methods.of(*f);
        std::string name = methods.name(*f);
        if (f->routed_flood()) {
          LineStyle own = method_style(k, 1.2, 0.6);
          c.curve(f->own, dt, own, "own", id(r.index, k), name + ", own hydrograph");
        }
      }
      for (const FloodSeries* f : floods) {
        int k = methods.of(*f);
        std::string name = methods.name(*f);
        bool routed = f->routed_flood();
        LineStyle style = method_style(k, routed ? 2.4 : 1.8);
        c.curve(f->final_flood(), dt, style, routed ? "composed" : "own", id(r.index, k),
                routed ? name + ", with the routed upstream inflow" : name);
        int entry = c.legend_line(style, routed ? name + " with inflow" : name);
        if (routed) c.legend_line(method_style(k, 1.2, 0.6), name + " own");
        Top t = top_of(f->final_flood());
        if (t.n > 0) {
          // The mark sits at the curve's highest ordinate, while its label prefers the recorded
          // peak, the number the table prints. A flood whose routing was stopped has no recorded
          // peak and falls back on the ordinate.
          std::string value = fixed(f->peak ? *f->peak : t.value, 2);
          c.peak(dt * t.n, t.value, style.colour, value,
                 name + ": " + value + " " + std::string(kM3s) + " at " + fixed(dt * t.n, 2) + " h", entry);
        }
      }
      out += "<figure>\n";
      c.svg(out);
      caption("Flood hydrographs, " + rainfall_title(r) +
              (inflow ? " (thick: with the upstream inflow routed to the point; thin: the point's own)" : "") +
              "; the time axis ends where every hydrograph has fallen below 1 % of the highest");
      out += "</figure>\n";
    }
    // Called even when there is no chart, because the formula peaks appear only in the table.
    peak_table(r, floods, inflow);
    out += "</div>\n";
  }

  void peak_table(const RainfallSeries& r, const std::vector<const FloodSeries*>& floods, bool inflow) {
    out += "<table class=\"peaks\">\n<thead><tr><th>Method</th><th>Peak (" + std::string(kM3s) +
           ")</th><th>Time of peak (h)</th><th>Volume (million m&#179;)</th>";
    if (inflow) out += "<th>Own peak (" + std::string(kM3s) + ")</th>";
    out += "</tr></thead>\n<tbody>\n";
    for (const FloodSeries* f : floods) {
      int k = methods.of(*f);
      bool routed = f->routed_flood();
      out += "<tr><td>" + swatch(method_style(k, routed ? 2.4 : 1.8)) + methods.name(*f);
      if (routed) out += " with inflow";
      out += "</td>";
      // A missing peak marks the rainfall in which the run stopped. The note spans the peak, time
      // and volume columns, and the own peak can still follow it.
      if (f->peak) {
        // The cell carries the id and kind given to the matching curve of the chart, so the two
        // sets of arguments have to stay the same.
        out += "<td class=\"n qp\" data-curve=\"" + id(r.index, k) + "\" data-kind=\"" + (routed ? "composed" : "own") +
               "\">" + fixed(*f->peak, 2) + "</td><td class=\"n\">" + fixed(f->time_of_peak, 2) +
               "</td><td class=\"n\">" + page::significant(f->volume, 4) + "</td>";
      } else {
        out += "<td colspan=\"3\">the run stopped in the routing of this rainfall</td>";
      }
      // The own peak is taken from the ordinates, since the recorded peak of a routed flood
      // includes the inflow.
      if (inflow) out += "<td class=\"n\">" + fixed(top_of(f->own).value, 2) + "</td>";
      out += "</tr>\n";
    }
    for (const FormulaPeaks& f : p.formulas) {
      // The check comes before the read: rainfall 3 takes peak[2], which a shorter list does not
      // have.
      if (static_cast<int>(f.peak.size()) < r.index) continue;
      out += "<tr><td>" + text(f.method) + "</td><td class=\"n\">" + fixed(f.peak[static_cast<std::size_t>(r.index) - 1], 2) +
             "</td><td class=\"n\">" + std::string(kDash) + "</td><td class=\"n\">" + std::string(kDash) + "</td>";
      if (inflow) out += "<td class=\"n\">" + std::string(kDash) + "</td>";
      out += "</tr>\n";
    }
    out += "</tbody>\n</table>\n";
    // Without floods no figure caption names the rainfall, so this line does.
    if (floods.empty()) {
      out += "<p>Peaks of the " + rainfall_title(r) + " (formulas without a hydrograph).</p>\n";
    }
  }

  // A method of the sweep with its style and name as the flood charts have
  // them: a unit-hydrograph method keeps its unit hydrograph's place (the
  // j-th swept method of a label is the j-th unit hydrograph of that label),
  // a peak formula takes the styles after the unit hydrographs in the order
  // of the point's formulas.
  struct Swept {
    // Points into the sweeps of the point, which therefore have to outlive the list.
    const DurationSweep* sweep;
    int style;
    std::string name;
  };

  // Splits the sweep entries into runs, one for each method, and gives every entry of a run the
  // same style and name. The result has one element for each sweep, in the same order.
  std::vector<Swept> swept() const {
    std::vector<Swept> out;
    std::vector<std::pair<std::string, bool>> begun;  // the methods so far
    const DurationSweep* previous = nullptr;
    int style = 0, unmatched = 0;
    std::string name;
    const int units = static_cast<int>(p.units.size());
    const int formulas = static_cast<int>(p.formulas.size());
    for (const DurationSweep& s : p.sweeps) {
      // A method's entries follow one another, rainfall by rainfall.
      bool begins = previous == nullptr || s.rainfall <= previous->rainfall || s.method != previous->method ||
                    s.hydrograph != previous->hydrograph;
      if (begins) {
        std::pair<std::string, bool> key{s.method, s.hydrograph};
        // Counts the earlier runs with this label and kind before the new one is added. The second
        // run of A gets 1 and so looks for the second unit hydrograph labelled A.
        int before = static_cast<int>(std::count(begun.begin(), begun.end(), key));
        begun.push_back(key);
        style = -1;
        int same = 0;
        if (s.hydrograph) {
          for (int i = 0; i < units && style < 0; ++i) {
            // `same` goes up only on a matching label, because && does not reach it otherwise. The
            // loop ends as soon as a style is found.
            if (p.units[static_cast<std::size_t>(i)].method == s.method && same++ == before) {
              style = i;
              name = methods.names[static_cast<std::size_t>(i)];
            }
          }
        } else {
          for (int i = 0; i < formulas && style < 0; ++i) {
            if (p.formulas[static_cast<std::size_t>(i)].method == s.method && same++ == before) {
              style = units + i;
              name = text(s.method);
            }
          }
        }
        // A run without a partner takes a place after both lists, so it does not borrow the style
        // of a known method. With 3 units and 2 formulas the first such run gets 5 and the next 6.
        if (style < 0) {
          style = units + formulas + unmatched++;
          name = text(s.method);
        }
      }
      // An entry that continues a run takes the style and name left by the entry that began it.
      out.push_back({&s, style, name});
      previous = &s;
    }
    return out;
  }

  // The critical storm duration: per rainfall the peak of every method
  // against the storm duration, then the console's table.
  void sweeps() {
    if (p.sweeps.empty()) return;
    std::vector<Swept> all = swept();
    std::vector<int> rainfalls;
    for (const DurationSweep& s : p.sweeps) {
      if (std::find(rainfalls.begin(), rainfalls.end(), s.rainfall) == rainfalls.end()) rainfalls.push_back(s.rainfall);
    }
    // The entries come method by method, so the rainfalls are gathered without repeats and sorted
    // to put the charts in order of rainfall.
    std::sort(rainfalls.begin(), rainfalls.end());
    out += "<h3>Critical storm duration</h3>\n";
    for (int r : rainfalls) sweep_chart(r, all);
    sweep_table(all);
  }

  std::string rainfall_of(int index, int return_period) const {
    for (const RainfallSeries& r : p.rainfalls) {
      if (r.index == index) return rainfall_title(r);
    }
    // Used when the point has no series with this index; the title is then made from the sweep's
    // own return period.
    return return_period > 0 ? std::to_string(return_period) + "-year rainfall" : "rainfall " + std::to_string(index);
  }

  void sweep_chart(int rainfall, const std::vector<Swept>& all) {
    std::vector<const Swept*> curves;
    std::vector<int> durations, decks;
    float most = 0.0f;
    for (const Swept& w : all) {
      if (w.sweep->rainfall != rainfall || w.sweep->peaks.empty()) continue;
      curves.push_back(&w);
      for (const SweptPeak& q : w.sweep->peaks) {
        most = std::max(most, q.peak);
        // The durations are the union over the methods, each listed once, because the caption
        // counts them and names the smallest and largest.
        if (std::find(durations.begin(), durations.end(), q.duration) == durations.end())
          durations.push_back(q.duration);
      }
      if (std::find(decks.begin(), decks.end(), w.sweep->deck_duration) == decks.end()) {
        decks.push_back(w.sweep->deck_duration);
      }
    }
    // Past this line there is at least one curve with a peak, so neither durations nor decks is
    // empty, as back() and max_element() need.
    if (curves.empty()) return;
    std::sort(durations.begin(), durations.end());
    // The axis has to reach the deck's line too: with 24 h as the longest duration swept and a
    // deck of 48 h, it runs to 48.
    int longest = std::max(durations.back(), *std::max_element(decks.begin(), decks.end()));
    Chart c(220, longest, "Storm duration (h)", most, "Peak discharge (" + std::string(kM3s) + ")");
    c.opaque_values();
    std::string deck_hours;
    // The methods normally share one duration, but each distinct value gets its own line, and the
    // legend lists them all.
    for (int d : decks) {
      c.vertical(d, kDeckLine, "The deck's storm duration, " + std::to_string(d) + " h");
      deck_hours += (deck_hours.empty() ? "" : ", ") + std::to_string(d);
    }
    for (const Swept* w : curves) {
      const DurationSweep& s = *w->sweep;
      LineStyle style = method_style(w->style, 1.6);
      std::vector<std::pair<double, double>> points;
      for (const SweptPeak& q : s.peaks) points.push_back({static_cast<double>(q.duration), q.peak});
      c.points(points, style, 2.0, "sweep", sweep_id(rainfall, w->style), w->name);
      int entry = c.legend_line(style, w->name);
      // The marked value comes from critical(), the same choice the table makes, so chart and
      // table name the same duration even where peaks are equal in print.
      if (const SweptPeak* q = s.critical()) {
        std::string value = fixed(q->peak, 2);
        c.peak(
            q->duration, q->peak, style.colour, value + " (" + std::to_string(q->duration) + " h)",
            w->name + ": critical duration " + std::to_string(q->duration) + " h, " + value + " " + std::string(kM3s),
            entry, sweep_id(rainfall, w->style));
      }
    }
    // Added after the methods, so that it closes the legend.
    c.legend_line(kDeckLine, "Deck's duration (" + deck_hours + " h)");
    out += "<figure class=\"group\">\n";
    c.svg(out);
    std::string swept = durations.size() == 1
                            ? std::to_string(durations.front()) + " h only"
                            : std::to_string(durations.size()) + " durations from " +
                                  std::to_string(durations.front()) + " to " + std::to_string(durations.back()) + " h";
    caption("Peak discharge against storm duration, " + rainfall_of(rainfall, curves.front()->sweep->return_period) +
            ": each method's peak at each duration swept (dots; " + swept +
            "), the largest marked with its peak and critical duration; the vertical line is the deck's own "
            "duration");
    out += "</figure>\n";
  }

  // The "-s" in place of "-r" keeps these ids apart from those of the flood curves, which may have
  // the same numbers. The last part is the style index from swept().
  std::string sweep_id(int rainfall, int style) const {
    return "p" + std::to_string(number) + "-s" + std::to_string(rainfall) + "-m" + std::to_string(style);
  }

  // The console's table: the critical duration of each method and return
  // period with its peak, the deck's duration and its peak beside them.
  void sweep_table(const std::vector<Swept>& all) {
    out +=
        "<table class=\"sweep\">\n<thead><tr><th>Method</th><th>Return period (yr)</th><th>Critical duration "
        "(h)</th><th>Peak (" +
        std::string(kM3s) + ")</th><th>Deck's duration (h)</th><th>Deck's peak (" + std::string(kM3s) +
        ")</th></tr></thead>\n<tbody>\n";
    for (const Swept& w : all) {
      const DurationSweep& s = *w.sweep;
      const SweptPeak* q = s.critical();
      // An entry without peaks has no critical duration and gets no row.
      if (q == nullptr) continue;
      out += "<tr><td>" + swatch(method_style(w.style, 1.6)) + w.name + "</td><td class=\"n\">" +
             std::to_string(s.return_period) + "</td><td class=\"n qc\" data-curve=\"" + sweep_id(s.rainfall, w.style) +
             "\">" + std::to_string(q->duration) + "</td><td class=\"n\">" + fixed(q->peak, 2) +
             "</td><td class=\"n\">" + std::to_string(s.deck_duration) + "</td><td class=\"n\">" +
             fixed(s.deck_peak, 2) + "</td></tr>\n";
    }
    out += "</tbody>\n</table>\n";
  }

  void warnings() {
    if (p.warnings.empty()) return;
    out += "<h3>Warnings</h3>\n<ul class=\"warnings\">\n";
    for (const PointWarning& w : p.warnings) {
      out += "<li>" + text(w.text) + "</li>\n";
    }
    out += "</ul>\n";
  }
};

// The head's table: the highest flood peak of each rainfall at each point.
void summary(const RunResults& results, std::string& out) {
  out += "<section class=\"summary\">\n<h2>Peaks</h2>\n<table>\n<thead><tr><th>Point</th><th>Area (" +
         std::string(kKm2) + ")</th><th>Rainfall</th><th>Highest flood peak (" + std::string(kM3s) +
         ")</th><th>Method</th><th>Time of peak (h)</th></tr></thead>\n<tbody>\n";
  for (std::size_t i = 0; i < results.points.size(); ++i) {
    const PointResults& p = results.points[i];
    // The point and area cells span all rows of the point. A point without rainfalls still needs
    // one row, since a rowspan of 0 has another meaning in HTML.
    std::size_t rows = std::max<std::size_t>(1, p.rainfalls.size());
    out += "<tr><td rowspan=\"" + std::to_string(rows) + "\"><a href=\"#p" + std::to_string(i + 1) + "\">" +
           text(p.name) + "</a>" + (p.complete ? "" : " (stopped)") + "</td><td class=\"n\" rowspan=\"" +
           std::to_string(rows) + "\">" + (p.basin ? fixed(p.area, 2) : std::string(kDash)) + "</td>";
    if (p.rainfalls.empty()) out += "<td colspan=\"4\">" + std::string(kDash) + "</td></tr>\n";
    for (std::size_t k = 0; k < p.rainfalls.size(); ++k) {
      const RainfallSeries& r = p.rainfalls[k];
      // The first rainfall goes on in the row that the point's cells opened; only the later ones
      // open a row of their own.
      if (k > 0) out += "<tr>";
      const FloodSeries* best = nullptr;
      for (const FloodSeries& f : p.floods) {
        // Floods without a peak are passed over, so best->peak can be read wherever best is set.
        // The strict comparison keeps the first method among equal peaks. Formula peaks do not
        // take part.
        if (f.rainfall == r.index && f.peak && (!best || *f.peak > *best->peak)) best = &f;
      }
      out += "<td>" + rainfall_title(r) + "</td>";
      if (best) {
        // Going through Methods gives the numbered name, such as "A #2", that the point's section
        // uses.
        out += "<td class=\"n\">" + fixed(*best->peak, 2) + "</td><td>" + Methods(p).name(*best) + "</td><td class=\"n\">" +
               fixed(best->time_of_peak, 2) + "</td></tr>\n";
      } else {
        out += "<td class=\"n\">" + std::string(kDash) + "</td><td></td><td></td></tr>\n";
      }
    }
  }
  out += "</tbody>\n</table>\n</section>\n";
}

}  // namespace

std::string report_page(const RunResults& results) {
  // Room for the page at once: some 30 bytes an ordinate of every curve
  // (own and composed), a little more for each chart.
  std::size_t ordinates = 0;
  for (const PointResults& p : results.points) {
    for (const FloodSeries& f : p.floods) ordinates += f.own.size() + f.composed.size();
    for (const UnitCurve& u : p.units) ordinates += u.ordinates.size();
    for (const RainfallSeries& r : p.rainfalls) ordinates += 4 * r.rain.size();
  }
  std::string out;
  // Only a reserve to save reallocations: the string still grows if the page turns out longer.
  out.reserve((1 << 16) + 16 * ordinates + 40000 * results.points.size());
  std::string title = text(results.title);
  std::string deck = text(results.deck);
  char date[32];
  // Zero-padded to the ISO order, so 2031, 4, 7 gives "2031-04-07".
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", results.year, results.month, results.day);

  out += "<!DOCTYPE html>\n<html lang=\"ko\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         (title.empty() ? deck : title + " - " + deck) + "</title>\n<style>\n";
  out += kStyle;
  bool swept = false;
  for (const PointResults& p : results.points) swept = swept || !p.sweeps.empty();
  if (swept) out += kSweepStyle;
  out += "</style>\n</head>\n<body>\n<header>\n<h1>" + (title.empty() ? deck : title) + "</h1>\n<p class=\"meta\">Design floods of " +
         std::to_string(results.points.size()) + (results.points.size() == 1 ? " calculation point" : " calculation points") +
         ", deck " + deck + ", run date " + date + ".</p>\n";
  // This is the flag of the whole run. A point has its own, which puts a similar note in its
  // section.
  if (!results.complete) {
    out += "<p class=\"stopped\">The run stopped before the end of the deck; the page shows the points as far as "
           "the run came.</p>\n";
  }
  out += "</header>\n<nav id=\"contents\">\n<h2>Contents</h2>\n<ol>\n";
  for (std::size_t i = 0; i < results.points.size(); ++i) {
    // The anchor counts from 1, as the number handed to PointWriter below does. Both have to
    // change together.
    out += "<li><a href=\"#p" + std::to_string(i + 1) + "\">" + text(results.points[i].name) + "</a></li>\n";
  }
  out += "</ol>\n</nav>\n";
  summary(results, out);
  for (std::size_t i = 0; i < results.points.size(); ++i) {
    PointWriter w{results.points[i], static_cast<int>(i) + 1, out, Methods(results.points[i])};
    w.write();
  }
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace ruven
