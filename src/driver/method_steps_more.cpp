// The run's steps for the M.O.C, K.I.C.T and R.R.L unit hydrographs and the
// rational and Kajiyama formulas: each reads its record from the deck,
// computes, writes its report section and then hands over, to the flood
// synthesis (unit hydrographs) or to the summary and the tables beside the
// documented files (peak formulas).
#include <cstdint>

#include "driver/method_steps.h"
#include "methods/kajiyama.h"
#include "methods/kict.h"
#include "methods/moc.h"
#include "methods/rational.h"
#include "methods/rrl.h"
#include "report/unit_listing.h"
#include "synthesis/synthesis.h"

namespace ruven {

namespace {

MethodPoint method_point(const RunContext& ctx) {
  return {ctx.point, ctx.rain, ctx.state.upstream_inflow_flag != 0 ? &ctx.musk : nullptr, ctx.unit};
}

// The peaks of a formula without a hydrograph, one per design rainfall.
void log_peaks(RunContext& ctx, const PeakLine& line) {
  if (ctx.results == nullptr) return;
  for (int i = 0; i < line.count; ++i) {
    ctx.results->peak(ctx.point.point_name.view(), line.label, rainfall_name(ctx.rain, i),
                      line.peak[static_cast<std::size_t>(i)], false, 0.0f, 0.0f);
  }
}

}  // namespace

void moc_unit_hydrograph(RunContext& ctx) {
  const MethodPoint mp = method_point(ctx);
  const MocRecord rec = read_moc_record(*ctx.deck);
  const MocResult r = compute_moc(rec, mp);
  if (!r.computed) return;  // another unit time than 2 h: nothing is written
  write_moc_section(ctx.report, rec, r, mp);
  write_unit_listing(ctx.report, r.step);
  synthesize_flood(ctx, r.step);
}

void kict_unit_hydrograph(RunContext& ctx) {
  const MethodPoint mp = method_point(ctx);
  const KictRecord rec = read_kict_record(*ctx.deck);
  const KictResult r = compute_kict(rec, mp);
  if (!r.computed) return;  // another unit time than 1 h: nothing is written
  write_kict_section(ctx.report, rec, r, mp);
  write_unit_listing(ctx.report, r.step);
  synthesize_flood(ctx, r.step);
}

void rrl_method(RunContext& ctx, std::int32_t&) {
  const MethodPoint mp = method_point(ctx);
  const RrlRecord rec = read_rrl_record(*ctx.deck);
  const RrlResult r = compute_rrl(rec, mp);
  write_rrl_section(ctx.report, rec, r, mp);
  write_unit_listing(ctx.report, r.step);
  synthesize_flood(ctx, r.step);
}

void rational_formula(RunContext& ctx, std::int32_t&) {
  const MethodPoint mp = method_point(ctx);
  const RationalRecord rec = read_rational_record(*ctx.deck, ctx.point.point_name.trimmed());
  const RationalResult r = compute_rational(rec, mp);
  write_rational_section(ctx.report, rec, r, mp);
  write_rational_summary(ctx.summary, r, mp);
  log_peaks(ctx, r.adopted);
}

void kajiyama_formula(RunContext& ctx) {
  const MethodPoint mp = method_point(ctx);
  const KajiyamaRecord rec = read_kajiyama_record(*ctx.deck, ctx.point.point_name.trimmed());
  const KajiyamaResult r = compute_kajiyama(rec, mp);
  write_kajiyama_section(ctx.report, rec, r, mp);
  write_kajiyama_summary(ctx.summary, r, mp);
  log_peaks(ctx, r.chosen);
}

}  // namespace ruven
