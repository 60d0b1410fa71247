/*
 * Copies the numbers of a calculated point into plain vectors and UTF-8 strings that no longer
 * depend on the calculation's fixed arrays. point_results() adds the rainfalls first, then the
 * basin, the methods and the warnings, each as far as the extent allows. Formulas and unit
 * hydrographs go into separate lists, and a shared order number lets peak_rows() put them back in
 * sequence. DurationSweep::critical() picks the critical duration from a sweep's peaks.
 */
#include "report/run_results.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>
#include <utility>

#include "basin/river_network.h"
#include "core/encoding.h"
#include "core/fields.h"
#include "core/number_text.h"
#include "methods/method.h"
#include "methods/methods.h"
#include "model/inflow.h"
#include "point/point.h"
#include "point/warnings.h"
#include "synthesis/synthesis.h"

namespace ruven {

namespace {

std::string trim(std::string_view text) {
  std::size_t b = text.find_first_not_of(' ');
  // A text of spaces only gives an empty string. Other white space is kept.
  if (b == std::string_view::npos) return {};
  std::size_t e = text.find_last_not_of(' ');
  return std::string(text.substr(b, e - b + 1));
}

// A negative count gives an empty vector. The upper limit is up to the caller, which must not ask
// for more than the array holds.
std::vector<float> first(const float* values, int count) {
  return std::vector<float>(values, values + std::max(count, 0));
}

std::string_view distribution_name(Distribution d) {
  switch (d) {
    case Distribution::Real: return "REAL";
    case Distribution::Mono: return "MONO";
    case Distribution::Huff: return "HUFF";
    case Distribution::Dens: return "DENS";
    case Distribution::Other: break;
  }
  // The empty name makes the page leave out the distribution row.
  return "";
}

// A deck text (EUC-KR) of the results, trimmed, in UTF-8.
std::string table_text(std::string_view euc_kr) { return deck_text_utf8(trim(euc_kr)); }

void add_rainfalls(PointResults& p, const CalcPoint& point, const DesignRain& rain) {
  p.name = table_text(point.point_name.view());
  p.unit_time = rain.unit_time;
  p.curve_number = rain.curve_number;
  p.distribution = distribution_name(rain.distribution);
  for (int i = 0; i < rain.rows(); ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    RainfallSeries& s = p.rainfalls.emplace_back();
    s.index = i + 1;
    // Real storms are known by a label, the others by a return period. RainfallSeries::name()
    // tells them apart by a period of 0.
    if (rain.distribution == Distribution::Real) {
      s.label = table_text(rain.rain_label[at].view());
    } else {
      s.return_period = rain.return_period[at];
    }
    s.rain = first(rain.rain[at].data(), rain.steps(i));
    s.effective = first(rain.effective_rain[at].data(), rain.steps(i));
  }
}

void add_basin(PointResults& p, const CalcPoint& point, const TimeAreaDiagram& diagram) {
  p.basin = true;
  p.area = point.basin_area;
  p.channel_length = point.channel_length;
  p.travel_time = point.travel_time;
  p.velocity = point.stream_velocity;
  // The clamp keeps the copy within the array, whatever the count says.
  p.time_area = first(diagram.area.data(), std::clamp(diagram.count, 0, kMaxTimeAreaBands));
}

void add_formula(PointResults& p, const PeakLine& line) {
  FormulaPeaks& f = p.formulas.emplace_back();
  // The new entry is already counted, so taking one off gives its place among formulas and units
  // together. A formula, a unit and a formula get 0, 1 and 2.
  f.order = static_cast<int>(p.formulas.size() + p.units.size()) - 1;
  f.method = deck_text_utf8(plain_method_name(line.label));
  f.peak = first(line.peak.data(), std::clamp(line.count, 0, kMaxRainfalls));
}

// The floods of a unit-hydrograph method. When `stopped`, the routing stopped
// at the last rainfall, which then has its own hydrograph only.
void add_floods(PointResults& p, const UnitStep& step, const DesignRain& rain, const MuskingumBlock* inflow,
                const MethodFloods& floods, bool stopped) {
  const std::string method = deck_text_utf8(plain_method_name(step.name.view()));
  // Read before the new curve is added, so it is that curve's index, by which the floods refer to
  // it.
  const int unit = static_cast<int>(p.units.size());
  UnitCurve& u = p.units.emplace_back();
  u.order = static_cast<int>(p.formulas.size() + p.units.size()) - 1;
  u.method = method;
  u.ordinates = first(step.unit.ordinates.data(), step.unit.count());
  u.line_code = step.line_code;
  u.colour = step.colour;
  const float dt = rain.unit_time;
  for (std::size_t n = 0; n < floods.rainfalls.size(); ++n) {
    const RainfallFlood& f = floods.rainfalls[n];
    FloodSeries& s = p.floods.emplace_back();
    s.unit = unit;
    s.method = method;
    s.rainfall = static_cast<int>(n) + 1;
    s.line_code = step.line_code;
    s.colour = step.colour;
    s.own = first(f.own.q.data(), f.own.count);
    s.rain_sum = f.own.rain_sum;
    s.effective_sum = f.own.effective_sum;
    // Leaves the peak unset for this rainfall, which is how the page and peak_rows() recognise the
    // stop.
    if (stopped && n + 1 == floods.rainfalls.size()) break;
    if (f.routing) {
      const Routing& r = *f.routing;
      s.storage = r.storage;
      s.ratio = r.ratio;
      // The routing's rainfall counts from 1 and is checked before it serves as an index.
      if (inflow != nullptr && r.rainfall >= 1 && r.rainfall <= kMaxRainfalls) {
        s.upstream = first(inflow->inflow[static_cast<std::size_t>(r.rainfall - 1)].data(), r.shown);
      }
      // The routed inflow over the ordinates the report lists and those it
      // adds to.
      s.routed = first(r.outflow.data(), std::max(r.shown, std::min(f.composed.count, kMaxInflowOrdinates)));
      s.composed = first(f.composed.q.data(), f.composed.count);
    }
    const FloodHydrograph& h = f.final();
    s.peak = h.peak.flow;
    s.time_of_peak = static_cast<float>(h.peak.index) * dt;
    s.volume = h.volume;
  }
}

}  // namespace

std::string plain_method_name(std::string_view text) {
  std::string out;
  for (char c : trim(text)) {
    // Drops a space that follows a space, so labels padded to a width compare equal to unpadded
    // ones.
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

const SweptPeak* DurationSweep::critical() const {
  // Peaks are compared as the table prints them, to 0.01 m3/s: peaks that
  // differ only by the rounding of the storm's arithmetic (a formula that
  // reads the depth-duration relation itself, whatever the storm's length)
  // are equal, and among equal peaks the deck's own duration stays critical,
  // else the shortest.
  auto printed = [](float peak) {
    std::string text;
    format_real(text, peak, 14, 2);
    // The printed text becomes whole hundredths: 12.341 and 12.344 both give 1234 and count as
    // equal. A text with an asterisk holds no number for stod(), so it ranks above every other
    // value.
    return text.find('*') == std::string::npos ? std::llround(std::stod(text) * 100.0) : LLONG_MAX;
  };
  const SweptPeak* best = nullptr;
  long long best_value = 0;
  for (const SweptPeak& p : peaks) {
    const long long value = printed(p.peak);
    // On a tie only the deck's duration replaces the earlier choice. Otherwise the first entry
    // stays, which is the shortest when the peaks are listed by rising duration.
    if (best == nullptr || value > best_value || (value == best_value && p.duration == deck_duration)) {
      best = &p;
      best_value = value;
    }
  }
  return best;
}

std::string RainfallSeries::name() const { return return_period == 0 ? label : integer_string(return_period); }

std::optional<PointResults> point_results(const PointInput& in, const PointResult& r, const ReportExtent& extent) {
  // Without rainfalls there is nothing to report for the point, and the caller gets no value
  // rather than an empty one.
  if (!extent.rainfall) return std::nullopt;
  std::optional<PointResults> kept(std::in_place);
  PointResults& p = *kept;
  add_rainfalls(p, r.point, r.rain);
  if (extent.basin) add_basin(p, r.point, r.diagram);
  // Each method as its sections show it: a formula's peaks, a unit
  // hydrograph with its floods (a ninth unit hydrograph has none).
  for (std::size_t i = 0; i < std::min(extent.methods, r.methods.size()); ++i) {
    const MethodOutcome& m = r.methods[i];
    // The index i still counts the methods passed over, because method_point() needs the place in
    // the full list.
    if (produced_nothing(m.result)) continue;
    if (const PeakLine* line = peak_line_of(m.result)) add_formula(p, *line);
    const UnitStep* step = unit_step_of(m.result);
    // A unit hydrograph is kept only together with its floods, so no curve appears without them.
    if (step == nullptr || !m.floods) continue;
    add_floods(p, *step, r.rain, method_point(r, in, i).inflow, *m.floods, m.stop.has_value());
  }
  for (std::size_t w : extent.warnings) {
    if (w >= r.warnings.size()) continue;
    const Warning& warning = r.warnings[w];
    p.warnings.push_back(table_warning(warning_name(warning.id), warning.line()));
  }
  return kept;
}

PointWarning table_warning(std::string_view name, std::string_view console_line) {
  return {std::string(name), table_text(console_line)};
}

std::vector<DurationSweep> sweep_results(std::vector<DurationSweep> sweeps) {
  // Converts from EUC-KR, so it must run once only. The page then matches these labels exactly
  // with those of the units and formulas.
  for (DurationSweep& s : sweeps) s.method = deck_text_utf8(s.method);
  return sweeps;
}

std::vector<PeakRow> peak_rows(const PointResults& p) {
  std::vector<PeakRow> rows;
  std::size_t formula = 0;
  std::size_t flood = 0;
  for (std::size_t u = 0; formula < p.formulas.size() || u < p.units.size();) {
    // Merges two lists that are each in rising order; the test for the end of the units comes
    // before units[u] is read. Formulas with orders 0 and 2 and a unit with 1 come out as formula,
    // unit, formula.
    if (formula < p.formulas.size() && (u == p.units.size() || p.formulas[formula].order < p.units[u].order)) {
      const FormulaPeaks& f = p.formulas[formula++];
      for (std::size_t i = 0; i < f.peak.size(); ++i) rows.push_back({f.method, static_cast<int>(i) + 1, f.peak[i], {}, {}});
      continue;
    }
    // The floods lie in the order of their units, so one cursor passes through them once. A flood
    // without a peak is stepped over but gives no row.
    for (; flood < p.floods.size() && p.floods[flood].unit == static_cast<int>(u); ++flood) {
      const FloodSeries& s = p.floods[flood];
      if (s.peak) rows.push_back({s.method, s.rainfall, *s.peak, s.time_of_peak, s.volume});
    }
    ++u;
  }
  return rows;
}

}  // namespace ruven
