/*
 * Prints each rainfall's tables in one pass: rainfall, effective rainfall, hydrograph and peak,
 * then, where an upstream inflow was routed, the routing and the composed hydrograph. Rainfall
 * tables go through the memo shared between calls, while hydrographs and peaks are written
 * straight to the report. The peak flow picks the number format of its own hydrograph table, so
 * tables of one report can differ in decimals.
 */
#include "report/flood_sections.h"

#include <array>
#include <span>

#include "core/format.h"

namespace ruven {

namespace {

// Above this peak (m3/s) the hydrograph tables are printed with one decimal.
constexpr float kOneDecimalPeak = 9999.9f;

// The count is not clamped: it must be non-negative and within the array, as a negative one would
// turn into a huge size.
std::span<const float> first(const float* values, int count) {
  return std::span<const float>(values, static_cast<std::size_t>(count));
}

void write_peak(Sink& report, float peak) {
  static const Layout kPeak("(/,9X,\"PEAK DISCHARGE  = \",F8.2,\" C.M.S\",/,9X,32(\"=\"))");
  write_record(report, kPeak, {peak});
}

// The index i selects the label, return period, step count and depths in rain, so f must be the
// flood computed from that same rainfall.
void write_own(Sink& report, StatementMemo& tables, const DesignRain& rain, int i, const FloodHydrograph& f) {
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

  std::size_t r = static_cast<std::size_t>(i);
  int steps = rain.steps(i);
  if (rain.distribution == Distribution::Real) {
    write_record(report, kHeadingReal, {rain.rain_label[r].view()});
  } else {
    write_record(report, kHeadingPeriod, {rain.return_period[r]});
  }
  // The same rainfall under every method: formatted once.
  tables.write(report, kRainfall, ItemList().add(f.rain_sum).add_reals(first(rain.rain[r].data(), steps)));
  tables.write(report, kEffective, ItemList().add(f.effective_sum).add_reals(first(f.effective.data(), steps)));
  // F8.2 leaves a blank before 9999.90, but 10000.00 fills all eight columns and would touch its
  // neighbour; F8.1 prints 10000.0 in seven.
  write_record(report, f.peak.flow > kOneDecimalPeak ? kFloodLarge : kFlood,
               ItemList().add(f.volume).add_reals(first(f.q.data(), f.count)));
  write_peak(report, f.peak.flow);
}

void write_composition(Sink& report, const FloodHydrograph& f) {
  // The one-decimal heading carries the misspelling of the system's own text.
  static const Layout kComposed("(/,7X,\"[ FLOOD HYDROGRAPH ORDINATES BY COMPOSITION ]\",/,7X,54(\"-\"),/,(12F8.2))");
  static const Layout kComposedLarge(
      "(/,7X,\"[ FLOOD HYDROGRAPH ORDINATES BY COMPOSTIION ]\",/,7X,54(\"-\"),/,(12F8.1))");
  write_record(report, f.peak.flow > kOneDecimalPeak ? kComposedLarge : kComposed,
               ItemList().add_reals(first(f.q.data(), f.count)));
  write_peak(report, f.peak.flow);
}

}  // namespace

void write_flood_sections(Sink& report, StatementMemo& tables, const DesignRain& rain, const MuskingumBlock* inflow,
                          const MethodFloods& floods) {
  // Position i in floods must mean the same rainfall as position i in rain, which may not hold
  // fewer.
  for (std::size_t i = 0; i < floods.rainfalls.size(); ++i) {
    const RainfallFlood& r = floods.rainfalls[i];
    write_own(report, tables, rain, static_cast<int>(i), r.own);
    // Without both an inflow block and a routing result the rainfall ends after its own peak.
    if (r.routing && inflow != nullptr) {
      write_routing_section(report, tables, *inflow, *r.routing);
      write_composition(report, r.composed);
    }
  }
}

}  // namespace ruven
