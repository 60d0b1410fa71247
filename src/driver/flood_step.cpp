// The flood synthesis of a unit-hydrograph method within a run: the unit
// hydrograph is registered, the floods are computed, their sections written,
// handed over for the drawings and logged beside the documented files, and
// the method's summary line closes it.
#include "core/stop.h"
#include "driver/context.h"
#include "driver/exchange.h"
#include "driver/method_steps.h"
#include "report/flood_sections.h"
#include "synthesis/synthesis.h"

namespace ruven {

namespace {

// The results besides the documented files (the CSV tables), when a log is
// attached: every hydrograph, and per rainfall the peak of the summary line
// with its time and the volume of the same hydrograph.
void log_floods(RunContext& ctx, const FixedText<11>& name, const MethodFloods& floods) {
  if (ctx.results == nullptr) return;
  const std::string_view point = ctx.point.point_name.view();
  const float dt = ctx.rain.unit_time;
  for (std::size_t n = 0; n < floods.rainfalls.size(); ++n) {
    const int i = static_cast<int>(n);
    const RainfallFlood& r = floods.rainfalls[n];
    const std::string rainfall = rainfall_name(ctx.rain, i);
    ctx.results->hydrograph(point, name.view(), rainfall, "own",
                            std::span<const float>(r.own.q.data(), static_cast<std::size_t>(r.own.count)), dt);
    // The routing stopped at this rainfall: it has no composition and no peak.
    if (floods.stop && n + 1 == floods.rainfalls.size()) break;
    if (r.routing) {
      ctx.results->hydrograph(
          point, name.view(), rainfall, "composed",
          std::span<const float>(r.composed.q.data(), static_cast<std::size_t>(r.composed.count)), dt);
    }
    const FloodHydrograph& f = r.final();
    const float time_of_peak = static_cast<float>(f.peak.index) * dt;
    ctx.results->peak(point, name.view(), rainfall, f.peak.flow, true, time_of_peak, f.volume);
  }
}

}  // namespace

void synthesize_flood(RunContext& ctx, const UnitStep& step) {
  ctx.unit = step.unit;
  register_unit(ctx.set, step);
  const MuskingumBlock* inflow = ctx.state.upstream_inflow_flag != 0 ? &ctx.musk : nullptr;
  const MethodFloods floods = synthesize_floods(step, ctx.rain, inflow, ctx.point.point_name.trimmed());
  write_flood_sections(ctx.report, ctx.report_tables, ctx.rain, inflow, floods);
  add_exchange_entries(ctx.exchange, step.name, floods);
  log_floods(ctx, step.name, floods);
  if (floods.stop) throw *floods.stop;
  write_flood_summary_line(ctx.summary, step.name, floods);
}

void muskingum_read(RunContext& ctx) {
  ctx.musk = read_muskingum_block(*ctx.deck, ctx.musk, ctx.rain.rows(), ctx.point.point_name.trimmed());
}

}  // namespace ruven
