// Flood hydrographs of a unit-hydrograph method: per design rainfall the
// effective rainfall convolved with the unit hydrograph, its peak and volume,
// the report sections, the exchange-file entry and, below a Muskingum block,
// the composition with the routed upstream inflow; then the method's line of
// peaks in the summary file.
#include "core/stop.h"
#include "synthesis/synthesis.h"

#include <array>
#include <span>
#include <string>

#include "core/fixed_text.h"
#include "core/format.h"
#include "driver/exchange.h"
#include "methods/muskingum.h"
#include "methods/uh_frame.h"
#include "model/units.h"
#include "synthesis/convolution.h"

namespace ruven {

namespace {

// A runoff coefficient above this replaces the curve-number effective rainfall.
constexpr float kCoefficientThreshold = 0.1f;
// Above this peak (m3/s) the hydrograph tables are printed with one decimal.
constexpr float kOneDecimalPeak = 9999.9f;

using FloodOrdinates = std::array<float, kMaxFloodOrdinates>;

struct Peak {
  float flow = 0.0f;
  std::int32_t index = 0;  // 1-based; 0 when no ordinate is positive
};

// One design rainfall turned into a flood hydrograph.
struct FloodHydrograph {
  Hyetograph effective{};      // e(k), mm per unit time
  float rain_sum = 0.0f;       // R, mm
  float effective_sum = 0.0f;  // E, mm
  FloodOrdinates q{};
  std::int32_t count = 0;  // NQ
  Peak peak;
  float volume = 0.0f;  // MCM
};

int clamp(int value, int high) {
  if (value < 0) return 0;
  return value > high ? high : value;
}

std::span<const float> first(const float* values, int count) {
  return std::span<const float>(values, static_cast<std::size_t>(count));
}

// Largest value, strictly greater than the running maximum that starts at 0,
// so the first of equal maxima wins.
Peak find_peak(std::span<const float> values) {
  Peak p;
  for (std::size_t n = 0; n < values.size(); ++n) {
    if (values[n] > p.flow) {
      p.flow = values[n];
      p.index = static_cast<std::int32_t>(n) + 1;
    }
  }
  return p;
}

// V = sum of Q(n) * dt * 0.0036, in MCM.
float volume_of(std::span<const float> q, float unit_time) {
  float v = 0.0f;
  for (float value : q) {
    float term = value * unit_time * kM3sHoursToMillionM3;
    v = v + term;
  }
  return v;
}

// Direct convolution of the effective rainfall of rainfall i (0-based) with
// the unit hydrograph u: ordinate m + k - 1 receives u(m) * e(k). Nothing
// beyond 380 ordinates is formed.
FloodHydrograph convolve(const DesignRain& rain, int i, std::span<const float> u, float runoff_coeff) {
  FloodHydrograph f;
  const Hyetograph& total = rain.rain[static_cast<std::size_t>(i)];
  const Hyetograph& curve_number = rain.effective_rain[static_cast<std::size_t>(i)];
  int steps = clamp(rain.step_count[static_cast<std::size_t>(i)], kMaxSteps);
  bool by_coefficient = runoff_coeff > kCoefficientThreshold;

  for (int k = 0; k < steps; ++k) {
    std::size_t s = static_cast<std::size_t>(k);
    f.rain_sum = f.rain_sum + total[s];
    f.effective_sum = f.effective_sum + curve_number[s];
    f.effective[s] = by_coefficient ? runoff_coeff * total[s] : curve_number[s];
  }
  if (by_coefficient) f.effective_sum = runoff_coeff * f.rain_sum;

  int nu = static_cast<int>(u.size());
  f.count = clamp(steps + nu - 1, kMaxFloodOrdinates);
  convolve_ordinates(u, first(f.effective.data(), steps), std::span<float>(f.q.data(), static_cast<std::size_t>(f.count)));

  f.peak = find_peak(first(f.q.data(), f.count));
  f.volume = volume_of(first(f.q.data(), f.count), rain.unit_time);
  return f;
}

// Registers the unit hydrograph in the next slot of the hydrograph set; a
// ninth one in a point stops the run.
void register_unit(RunContext& ctx, std::string_view name, std::int32_t line_code, std::int32_t colour,
                   std::span<const float> u) {
  static const Layout kTooMany(
      "(/,3X,\"INPUT ERROR : MAX. NO. OF EACH HYDROGRAPH :\",I2,/,3X,\"BUT INPUTED NO. IS\",I3,\" !\")");
  HydrographSet& set = ctx.set;
  set.count += 1;
  if (set.count > kMaxHydrographs) stop_refused(kTooMany, {kMaxHydrographs, set.count});
  std::size_t slot = static_cast<std::size_t>(set.count - 1);
  set.method_name[slot].assign(name);
  set.ordinate_count[slot] = static_cast<std::int32_t>(u.size());
  set.line_code[slot] = line_code;
  set.colour[slot] = colour;
  for (std::size_t k = 0; k < u.size(); ++k) set.ordinates[slot][k] = u[k];
  Peak p = find_peak(u);
  set.peak_flow[slot] = p.flow;
  set.peak_ordinate[slot] = p.index;
}

void write_peak(FileSink& report, float peak) {
  static const Layout kPeak("(/,9X,\"PEAK DISCHARGE  = \",F8.2,\" C.M.S\",/,9X,32(\"=\"))");
  write_record(report, kPeak, {peak});
}

void write_flood_sections(RunContext& ctx, int i, const FloodHydrograph& f) {
  static const Layout kHeadingReal("(/,/,4X,\"{ARROW} \",A15)");
  static const Layout kHeadingPeriod("(/,/,4X,\"{ARROW}\",I4,\"{YEAR_FREQ}\")");
  static const Layout kRainfall(
      "(/,7X,\"[ RAINFALL (mm/unit time) ].......... SUM =\",F8.2,\" mm\",/,7X,54(\"-\"),/,(12F8.2))");
  static const Layout kEffective(
      "(/,7X,\"[ EFFECTIVE RAINFALL (mm/unit time) ] SUM =\",F8.2,\" mm\",/,7X,54(\"-\"),/,(12F8.2))");
  static const Layout kFlood(
      "(/,7X,\"[ FLOOD HYDROGRAPH ORDINATES (cms) ] SUM =\",F8.3,\" MCM\",/,7X,54(\"-\"),/,(12F8.2))");
  static const Layout kFloodLarge(
      "(/,7X,\"[ FLOOD HYDROGRAPH ORDINATES (cms) ] SUM =\",F8.3,\" MCM\",/,7X,54(\"-\"),/,(12F8.1))");

  const DesignRain& rain = ctx.rain;
  std::size_t r = static_cast<std::size_t>(i);
  int steps = clamp(rain.step_count[r], kMaxSteps);
  if (rain.distribution == Distribution::Real) {
    write_record(ctx.report, kHeadingReal, {rain.rain_label[r].view()});
  } else {
    write_record(ctx.report, kHeadingPeriod, {rain.return_period[r]});
  }
  // The same rainfall under every method: formatted once.
  ctx.report_tables.write(ctx.report, kRainfall,
                          ItemList().add(f.rain_sum).add_reals(first(rain.rain[r].data(), steps)));
  ctx.report_tables.write(ctx.report, kEffective,
                          ItemList().add(f.effective_sum).add_reals(first(f.effective.data(), steps)));
  write_record(ctx.report, f.peak.flow > kOneDecimalPeak ? kFloodLarge : kFlood,
               ItemList().add(f.volume).add_reals(first(f.q.data(), f.count)));
  write_peak(ctx.report, f.peak.flow);
}

// Adds the routed upstream outflow to the hydrograph and returns the peak of
// the sum; the peak starts at the hydrograph's own.
Peak compose(FloodOrdinates& q, int count, Peak own, const std::array<float, kMaxInflowOrdinates>& outflow) {
  Peak peak = own;
  for (int n = 0; n < count; ++n) {
    std::size_t at = static_cast<std::size_t>(n);
    float upstream = n < kMaxInflowOrdinates ? outflow[at] : 0.0f;
    q[at] = q[at] + upstream;
    if (q[at] > peak.flow) peak = {q[at], n + 1};
  }
  return peak;
}

void write_composition(FileSink& report, std::span<const float> q, float peak) {
  // The one-decimal heading carries the misspelling of the system's own text.
  static const Layout kComposed("(/,7X,\"[ FLOOD HYDROGRAPH ORDINATES BY COMPOSITION ]\",/,7X,54(\"-\"),/,(12F8.2))");
  static const Layout kComposedLarge(
      "(/,7X,\"[ FLOOD HYDROGRAPH ORDINATES BY COMPOSTIION ]\",/,7X,54(\"-\"),/,(12F8.1))");
  write_record(report, peak > kOneDecimalPeak ? kComposedLarge : kComposed, ItemList().add_reals(q));
  write_peak(report, peak);
}

// The results besides the documented files (the CSV tables), when a log is
// attached: every hydrograph, and per rainfall the peak of the summary line
// with its time and the volume of the same hydrograph.
void log_hydrograph(RunContext& ctx, int i, std::string_view name, std::string_view kind, const FloodHydrograph& f) {
  if (ctx.results == nullptr) return;
  ctx.results->hydrograph(ctx.point.point_name.view(), name, rainfall_name(ctx.rain, i), kind,
                          first(f.q.data(), f.count), ctx.rain.unit_time);
}

void log_peak(RunContext& ctx, int i, std::string_view name, const FloodHydrograph& f) {
  if (ctx.results == nullptr) return;
  float time_of_peak = static_cast<float>(f.peak.index) * ctx.rain.unit_time;
  ctx.results->peak(ctx.point.point_name.view(), name, rainfall_name(ctx.rain, i), f.peak.flow, true, time_of_peak,
                    f.volume);
}

}  // namespace

void synthesize_flood(RunContext& ctx, const UnitStep& step) {
  static const Layout kSummaryLine("(5X,A11,10F10.2)");
  const FixedText<11>& name = step.name;
  const float storage_constant = step.storage_constant;
  const float runoff_coeff = step.runoff_coeff;
  ctx.unit = step.unit;
  int nu = clamp(ctx.unit.ordinate_count, kMaxUnitOrdinates);
  std::span<const float> u = first(ctx.unit.ordinates.data(), nu);

  register_unit(ctx, name.view(), step.line_code, step.colour, u);

  int rainfalls = ctx.rain.rows();
  std::array<float, kMaxRainfalls> peaks{};
  for (int i = 0; i < rainfalls; ++i) {
    FloodHydrograph f = convolve(ctx.rain, i, u, runoff_coeff);
    write_flood_sections(ctx, i, f);
    // The hydrograph as the method made it, before any upstream inflow.
    write_exchange_entry(ctx, i + 1, name.view(), first(f.q.data(), f.count), f.peak.index, f.peak.flow);
    log_hydrograph(ctx, i, name.view(), "own", f);
    if (ctx.state.upstream_inflow_flag != 0) {
      std::array<float, kMaxInflowOrdinates> outflow{};
      muskingum_route(ctx, i + 1, storage_constant, outflow);
      f.peak = compose(f.q, f.count, f.peak, outflow);
      f.volume = volume_of(first(f.q.data(), f.count), ctx.rain.unit_time);
      write_composition(ctx.report, first(f.q.data(), f.count), f.peak.flow);
      log_hydrograph(ctx, i, name.view(), "composed", f);
    }
    peaks[static_cast<std::size_t>(i)] = f.peak.flow;
    log_peak(ctx, i, name.view(), f);
  }

  write_record(ctx.summary, kSummaryLine, ItemList().add(name.view()).add_reals(first(peaks.data(), rainfalls)));
}

}  // namespace ruven
