#include "script/drawings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/fmath.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/texts.h"
#include "script/commands.h"

namespace ruven {

namespace {

// Sheet layout in drawing units: the graph origin (time 0, discharge 0) at
// 25,20; the time axis 210 long; the rainfall axis hangs down from the line
// y = 150 with its 32.5 units of depth.
constexpr float kOriginX = 25.0f;
constexpr float kOriginY = 20.0f;
constexpr float kTimeAxis = 210.0f;
constexpr float kRainLine = 150.0f;
constexpr float kRainHeight = 32.5f;
// Height of the discharge axis above the origin: below the rainfall axis in a
// flood drawing, up to the rainfall line in a unit-hydrograph drawing.
constexpr float kFloodAxisHeight = 97.5f;
constexpr float kUnitAxisHeight = 130.0f;

const Layout kArray = Layout("(\"ARRAY \",80A1)");
const Layout kFloodAxisTitles = Layout(
    "(\"TEXT 25,4 3.5 0 Time in Hours\",/,\" 8,20 3.5 90 Flood Discharge in CMS\",/,"
    "\" R 8,150.0 3.5 90 Rainfall(mm)\")");
const Layout kUnitAxisTitles = Layout(
    "(\"TEXT 25,4 3.5 0 Time in Hours\",/,\" 8,20 3.5 90 Unit - Hydrograph Discharge (CMS)\")");
const Layout kFloodTitle = Layout("(\"TEXT R 235.0,4 4.0 0 \",100A1)");
const Layout kUnitTitle = Layout("(\"TEXT R 235.0,4 4.0 0 \",80A1)");
const Layout kBarOutline = Layout("(\"LINE \",80A1)");
const Layout kBarText = Layout("(\"TEXT C \",80A1)");
const Layout kLossPart = Layout("(\"PLINE \",80A1)");
const Layout kRainTotal = Layout("(\"TEXT \",80A1)");
const Layout kCurveColour = Layout("(\"COLOR \",10A1)");
const Layout kCurveStart = Layout("(\"PLINE 25,20 W 0 0\")");
const Layout kCurveEnd = Layout("(/,\"PEDIT L L ON\",/,/,\"LINETYPE S CONTINUOUS\",/)");
const Layout kPeakLabel = Layout("(\"TEXT R \",100A1)");

void put_text(Sink& script, const Layout& layout, std::string_view text, std::size_t limit) {
  write_record(script, layout, characters(text, limit));
}

// Letter n of the alphabet for the points and rainfalls of a deck; from the
// 27th on the number itself, so every drawing of a deck keeps its own name.
std::string mark(std::int32_t n) {
  if (n >= 1 && n <= 26) return std::string(1, static_cast<char>('A' + n - 1));
  return integer_string(n);
}

// The base of the deck name followed by the point's mark and, for a flood
// drawing (rainfall above 0), the rainfall's mark.
std::string drawing_name(const DrawingNames& names, std::int32_t rainfall) {
  std::string name = names.base;
  name += mark(names.site_number);
  if (rainfall > 0) name += mark(rainfall);
  return name;
}

// A name or label of the deck in a drawing title: control bytes made blanks,
// then the blanks at both ends left out.
std::string title_text(std::string_view field) {
  std::string text = script_text(field);
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int hydrograph_count(const HydrographSet& set) { return std::clamp(set.count, 0, kMaxHydrographs); }

int ordinate_count(const HydrographSet& set, int i) {
  return std::clamp(set.ordinate_count[static_cast<std::size_t>(i)], 0, kMaxFloodOrdinates);
}

float ordinate(const HydrographSet& set, int i, int j) {
  return set.ordinates[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
}

// The time and discharge axes of a graph.
struct Frame {
  std::int32_t n = 0;     // time steps shown
  std::int32_t per = 0;   // time steps per labelled interval
  std::int32_t nlab = 0;  // labelled time intervals
  float dx = 0.0f;        // width of one time step
  float dlab = 0.0f;      // width of one labelled interval
  float hlab = 0.0f;      // hours per labelled interval
  float qtop = 0.0f;      // top of the discharge axis, m3/s
  float stepQ = 0.0f;     // discharge label step, m3/s
  std::int32_t NQ = 0;    // discharge intervals
  std::int32_t decQ = 0;  // decimals of the discharge labels
  float sQ = 0.0f;        // drawing units per m3/s
  float dQ = 0.0f;        // drawing units per discharge interval
  float mQ = 0.0f;        // spacing of the minor discharge ticks
};

// Time steps per labelled interval, by the unit time and the steps shown.
std::int32_t steps_per_label(float unit_time, std::int32_t n) {
  static constexpr std::int32_t kShortUnit[] = {4, 4, 4, 6, 8};  // up to 1 h
  static constexpr std::int32_t kLongUnit[] = {2, 3, 4, 4, 4};   // above 1 h
  int column = n <= 24 ? 0 : n <= 36 ? 1 : n <= 48 ? 2 : n <= 72 ? 3 : 4;
  return unit_time <= 1.00001f ? kShortUnit[column] : kLongUnit[column];
}

// Scales the graph of the hydrographs in `set`: the discharge axis reaches
// beyond the largest peak (and at least to `qmax`), the time axis shows
// `steps` steps or, when that is 0, up to the last ordinate above a fortieth
// of the axis maximum, extended to whole labelled intervals. Nothing when the
// graph cannot be scaled: no hydrograph, no positive discharge, no step.
// A discharge whose axis top would lie beyond the float range stops the run
// with a message naming the point, the drawing and the discharge. `rainfall`
// is the rainfall of a flood hydrograph drawing, 0 for the unit hydrograph
// drawing.
std::optional<Frame> scale_frame(const HydrographSet& set, std::int32_t steps, float qmax, float unit_time,
                                 float axis_height, std::string_view point_name, int rainfall) {
  int count = hydrograph_count(set);
  if (count == 0) return std::nullopt;
  float q0 = qmax;
  for (int i = 0; i < count; ++i) q0 = std::max(q0, set.peak_flow[static_cast<std::size_t>(i)]);
  if (!(q0 > 0.0f) || !std::isfinite(q0)) return std::nullopt;

  std::int32_t n = steps;
  if (n == 0) {
    float threshold = q0 / 40.0f;
    for (int i = 0; i < count; ++i) {
      for (int j = ordinate_count(set, i); j >= 1; --j) {
        if (ordinate(set, i, j - 1) > threshold) {
          n = std::max(n, j);
          break;
        }
      }
    }
  }
  if (n <= 0) return std::nullopt;

  Frame f;
  AxisScale q = axis_scale(0.0f, q0, 4, 1.0f);
  if (!std::isfinite(q.high)) {
    if (rainfall == 0) refuse(Msg::UnitDischargeBeyondAxis, {point_name, number_string(q0, 2)});
    refuse(Msg::FloodDischargeBeyondAxis, {point_name, number_string(q0, 2), integer_string(rainfall)});
  }
  f.qtop = q.high;
  f.stepQ = q.step;
  f.NQ = q.intervals;
  f.decQ = q.decimals;
  f.per = steps_per_label(unit_time, n);
  long long nlab = (static_cast<long long>(n) + f.per - 1) / f.per;
  if (nlab * f.per > 2147483647LL) return std::nullopt;
  f.nlab = static_cast<std::int32_t>(nlab);
  f.n = f.nlab * f.per;
  f.dx = kTimeAxis / static_cast<float>(f.n);
  f.dlab = static_cast<float>(f.per) * f.dx;
  f.hlab = unit_time * static_cast<float>(f.per);
  f.sQ = axis_height / f.qtop;
  f.dQ = f.sQ * f.stepQ;
  f.mQ = f.dQ / 5.0f;
  // Discharges at the very ends of the float range give no usable scale.
  if (!std::isfinite(f.qtop) || !std::isfinite(f.sQ) || !(f.sQ > 0.0f) || !std::isfinite(f.mQ)) return std::nullopt;
  return f;
}

void write_array(Sink& script, std::string_view answer) { put_text(script, kArray, answer, 80); }

// Minor ticks on both axes and the grid.
void draw_grid(Sink& script, const Frame& f) {
  ScriptLine line;
  // One tick at the end of every time step, copied along the axis.
  float tx = kOriginX + f.dx;
  line_command(script, tx, kOriginY, tx, 18.8f);
  line.start().number(tx, 3).text(",").number(18.8f, 3).text("  R  ").integer(f.n).text(" ").number(f.dx, 3);
  write_array(script, line.view());
  // Five ticks per discharge interval up to the axis top, copied upwards.
  float ty = kOriginY + f.mQ;
  line_command(script, kOriginX, ty, 23.8f, ty);
  line.start().number(23.8f, 3).text(",").number(ty, 3).text("  R ").integer(5 * f.NQ).text("  ").number(f.mQ, 3);
  write_array(script, line.view());
  // A vertical grid line at every labelled time.
  line_command(script, kOriginX, 18.0f, kOriginX, kRainLine);
  line.start().number(kOriginX, 3).text(",").number(kRainLine, 3).text("  R  ").integer(f.nlab + 1).text(" ");
  line.number(f.dlab, 3);
  write_array(script, line.view());
  // A horizontal grid line at every discharge label.
  line_command(script, 23.0f, kOriginY, 235.0f, kOriginY);
  line.start().number(23.0f, 3).text(",").number(kOriginY, 3).text("  R ").integer(f.NQ + 1).text("  ").number(f.dQ, 3);
  write_array(script, line.view());
}

// Hours under the labelled grid lines; whole hours for unit times of an hour
// or more, one decimal below.
void draw_time_labels(Sink& script, const Frame& f, float unit_time) {
  std::int32_t decimals = unit_time > 0.999f ? 0 : 1;
  float x = kOriginX;
  for (std::int32_t j = 0; j <= f.nlab; ++j) {
    text_number_command(script, x, 13.5f, static_cast<float>(j) * f.hlab, decimals, 'C', "2.5");
    x = x + f.dlab;
  }
}

void draw_discharge_labels(Sink& script, const Frame& f) {
  float y = 18.5f;
  float value = 0.0f;
  for (std::int32_t j = 0; j <= f.NQ; ++j) {
    text_number_command(script, 21.0f, y, value, f.decQ, 'R', "2.5");
    y = y + f.dQ;
    value = value + f.stepQ;
  }
}

// One polyline per hydrograph in its colour and linetype, then a leader at the
// height of its peak, two steps to the right of it, with the peak value and
// the method's name.
void draw_curves(Sink& script, const HydrographSet& set, const Frame& f, std::int32_t peak_decimals) {
  ScriptLine line;
  for (int i = 0; i < hydrograph_count(set); ++i) {
    std::size_t s = static_cast<std::size_t>(i);
    put_text(script, kCurveColour, line.start().integer(set.colour[s]).view(), 10);
    linetype_command(script, set.line_code[s]);
    write_record(script, kCurveStart, {});
    int m = std::min(ordinate_count(set, i), f.n);
    float x = kOriginX;
    for (int j = 1; j <= m; ++j) {
      x = x + f.dx;
      free_line(script,
                line.start().number(x, 3).text(",").number(kOriginY + ordinate(set, i, j - 1) * f.sQ, 3).view());
    }
    write_record(script, kCurveEnd, {});

    float peak = set.peak_flow[s];
    if (!(peak > 0.0f)) continue;  // nothing to point at
    std::string_view name = set.method_name[s].rtrimmed();
    std::int32_t c = name.empty() ? 1 : static_cast<std::int32_t>(name.size());
    if (name.empty()) name = set.method_name[s].view().substr(0, 1);
    float xp = kOriginX + static_cast<float>(set.peak_ordinate[s] + 2) * f.dx;
    float yp = kOriginY + peak * f.sQ;
    float xe = xp + static_cast<float>(fm::trunc_int(fm::log10(peak)) + c + 18) * 2.5f;
    line_command(script, xp, yp, xe, yp);
    line.start().number(xe - 2.0f, 3).text(",").number(yp + 1.5f, 3).text(" 2.5 0 Qp = ");
    line.number(peak, peak_decimals).text(" CMS (").text(script_text(name)).text(")");
    put_text(script, kPeakLabel, line.view(), 100);
  }
}

// The rainfall axis of a flood drawing.
struct RainScale {
  float rtop = 0.0f;    // mm
  float stepR = 0.0f;   // mm per label
  std::int32_t NR = 0;  // rainfall intervals
  std::int32_t decR = 0;
  float hrain = 0.0f;  // text height of the bar values
  float dR = 0.0f;     // drawing units per rainfall interval
  float sR = 0.0f;     // drawing units per mm
};

// Nothing when the rainfall cannot be scaled: a largest depth of 0, or one so
// small (below about 0.0001 mm) that the bar values would get no height. A
// depth whose axis top would lie beyond the float range stops the run with a
// message naming the point, the rainfall and the depth.
std::optional<RainScale> scale_rain(const float* rain, int steps, float dx, std::string_view point_name, int k) {
  float r0 = 0.0f;
  for (int j = 0; j < steps; ++j) {
    if (rain[j] > r0) r0 = rain[j];
  }
  if (!(r0 > 0.0f) || !std::isfinite(r0)) return std::nullopt;
  AxisScale a = axis_scale(0.0f, r0, 3, 0.5f);
  if (!std::isfinite(a.high)) {
    refuse(Msg::RainDepthBeyondAxis, {point_name, number_string(r0, 2), integer_string(k)});
  }
  if (!(a.high > 0.0f)) return std::nullopt;
  RainScale r;
  r.rtop = a.high;
  r.stepR = a.step;
  r.NR = a.intervals;
  r.decR = a.decimals;
  // The top is finite and positive: its exponent lies within -45 to 38.
  std::int32_t digits = fm::trunc_int(fm::log10(r.rtop)) + 4;
  if (digits < 1) return std::nullopt;
  r.hrain = dx / static_cast<float>(digits);
  r.dR = kRainHeight / r.rtop * r.stepR;
  r.sR = kRainHeight / r.rtop;
  if (!std::isfinite(r.sR) || !std::isfinite(r.dR)) return std::nullopt;
  return r;
}

void draw_rain_axis(Sink& script, const RainScale& r) {
  // Ticks from rainfall 0 downwards; the axis top gets none.
  line_command(script, kOriginX, kRainLine, 23.0f, kRainLine);
  ScriptLine line;
  line.start().number(23.0f, 3).text(",").number(kRainLine, 3).text("  R ").integer(r.NR).text("  -").number(r.dR, 3);
  write_array(script, line.view());
}

void draw_rain_labels(Sink& script, const RainScale& r) {
  std::int32_t last = r.NR <= 1 ? 1 : r.NR - 1;
  float y = 148.5f;
  float value = 0.0f;
  for (std::int32_t j = 0; j <= last; ++j) {
    text_number_command(script, 21.0f, y, value, r.decR, 'R', "2.5");
    y = y - r.dR;
    value = value + r.stepR;
  }
}

// Each step's rainfall as a bar hanging from the rainfall line, with its depth
// written under it.
void draw_rain_bars(Sink& script, const Frame& f, const RainScale& r, const float* rain, int steps) {
  ScriptLine line;
  for (int j = 1; j <= steps; ++j) {
    float depth = rain[j - 1];
    if (!(depth > 0.0f)) continue;
    float xl = static_cast<float>(j) * f.dx + kOriginX - f.dx;
    float xr = static_cast<float>(j) * f.dx + kOriginX;
    float yb = kRainLine - depth * r.sR;
    float xc = xl + f.dx / 2.0f;
    float yt = yb - r.hrain - 2.0f;
    line.start().number(xl, 3).text(",150 ").number(xl, 3).text(",").number(yb, 3).text(" ");
    line.number(xr, 3).text(",").number(yb, 3).text(" ").number(xr, 3).text(",150");
    put_text(script, kBarOutline, line.view(), 80);
    end_command(script);
    put_text(script, kBarText, line.start().number(xc, 3).text(",").number(yt, 3).text(" ").number(r.hrain, 5).view(),
             80);
    free_line(script, line.start().text("0 ").number(depth, 2).view());
  }
}

// The loss part of each bar (rainfall minus effective rainfall), filled as a
// polyline as wide as the bar from the rainfall line down to the loss depth.
void draw_loss_parts(Sink& script, const Frame& f, const RainScale& r, const float* loss, int steps) {
  ScriptLine line;
  float xc = kOriginX - f.dx / 2.0f;
  for (int j = 1; j <= steps; ++j) {
    xc = xc + f.dx;
    if (!(loss[j - 1] > 0.001f)) continue;
    float yl = kRainLine - loss[j - 1] * r.sR;
    line.start().number(xc, 3).text(",150 W ").number(f.dx, 5).text("  ").number(xc, 3).text(",").number(yl, 3);
    put_text(script, kLossPart, line.view(), 80);
    end_command(script);
  }
}

// Total, lost and effective rainfall above the rainfall line, one after the
// other at 2.5 units per character.
void draw_rain_totals(Sink& script, const Frame& f, float total, float lost) {
  float effective = total - lost;
  std::string r = number_string(total, 2);
  std::string s = number_string(lost, 2);
  float x0 = kOriginX + f.dx;
  float x1 = x0 + static_cast<float>(static_cast<std::int32_t>(r.size()) + 15) * 2.5f;
  float x2 = x1 + static_cast<float>(static_cast<std::int32_t>(s.size()) + 16) * 2.5f;
  ScriptLine line;
  put_text(script, kRainTotal, line.start().number(x0, 3).text(",153 2.5 0 R(SUM) = ").text(r).text(" mm").view(), 80);
  put_text(script, kRainTotal, line.start().number(x1, 3).text(",153 2.5 0 R(LOSS) = ").text(s).text(" mm").view(), 80);
  line.start().number(x2, 3).text(",153 2.5 0 R(EFF.) = ").number(effective, 2).text(" mm");
  put_text(script, kRainTotal, line.view(), 80);
}

}  // namespace

void draw_unit_hydrographs(Sink& script, const CalcPoint& point, float unit_time, const HydrographSet& set,
                           const DrawingNames& names) {
  std::optional<Frame> frame = scale_frame(set, point.uh_graph_steps, point.uh_graph_qmax, unit_time, kUnitAxisHeight,
                                           point.point_name.trimmed(), 0);
  if (!frame) return;
  const Frame& f = *frame;
  std::string name = drawing_name(names, 0);

  open_drawing(script, name, names.cad_new_version);
  write_record(script, kUnitAxisTitles, {});
  ScriptLine title;
  title.start().text("[").text(title_text(point.point_name.view())).text(" ").text(text::kUnitGraph).text("]");
  put_text(script, kUnitTitle, title.view(), 80);
  draw_grid(script, f);
  draw_time_labels(script, f, unit_time);
  draw_discharge_labels(script, f);
  draw_curves(script, set, f, 2);
  close_drawing(script, name);
}

void draw_flood_hydrographs(Sink& script, const CalcPoint& point, const DesignRain& dr, int k, const HydrographSet& set,
                            const DrawingNames& names) {
  if (k < 1 || k > kMaxRainfalls) return;
  std::size_t ki = static_cast<std::size_t>(k - 1);
  std::optional<Frame> frame = scale_frame(set, point.flood_graph_steps, point.flood_graph_qmax, dr.unit_time,
                                           kFloodAxisHeight, point.point_name.trimmed(), k);
  if (!frame) return;
  const Frame& f = *frame;

  int steps = std::clamp(dr.step_count[ki], 0, kMaxSteps);
  const float* rain = dr.rain[ki].data();
  Hyetograph loss{};
  float total = 0.0f;
  float lost = 0.0f;
  for (int j = 0; j < steps; ++j) {
    loss[static_cast<std::size_t>(j)] = rain[j] - dr.effective_rain[ki][static_cast<std::size_t>(j)];
    total = total + rain[j];
    lost = lost + loss[static_cast<std::size_t>(j)];
  }
  std::optional<RainScale> rs = scale_rain(rain, steps, f.dx, point.point_name.trimmed(), k);

  std::string name = drawing_name(names, k);
  open_drawing(script, name, names.cad_new_version);
  write_record(script, kFloodAxisTitles, {});
  ScriptLine title;
  title.start().text("[").text(title_text(point.point_name.view())).text(" ").text(text::kFloodDiagram);
  title.text(" : ");
  if (dr.distribution == Distribution::Real) {
    title.text(title_text(dr.rain_label[ki].view()));
  } else {
    title.integer(dr.return_period[ki]).text(text::kYearFrequency);
  }
  title.text("]");
  put_text(script, kFloodTitle, title.view(), 100);
  draw_grid(script, f);
  line_command(script, kOriginX, kRainLine, 235.0f, kRainLine);
  if (rs) draw_rain_axis(script, *rs);
  draw_time_labels(script, f, dr.unit_time);
  draw_discharge_labels(script, f);
  if (rs) {
    draw_rain_labels(script, *rs);
    draw_rain_bars(script, f, *rs, rain, steps);
    draw_loss_parts(script, f, *rs, loss.data(), steps);
  }
  draw_rain_totals(script, f, total, lost);
  draw_curves(script, set, f, 1);
  close_drawing(script, name);
}

}  // namespace ruven
