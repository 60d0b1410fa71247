// The steps of the unit-hydrograph methods SCS, Clark, Nakayasu, IHP and the
// unit hydrograph given in the deck, in the order the run has always taken
// them: read the method's record right after its keyword, compute, write the
// method's section and the unit listing, and hand the unit step to the flood
// synthesis (which makes it the run's unit hydrograph).
#include "driver/method_steps.h"
#include "methods/clark.h"
#include "methods/given.h"
#include "methods/ihp.h"
#include "methods/nakayasu.h"
#include "methods/scs.h"
#include "report/unit_listing.h"
#include "synthesis/synthesis.h"

namespace ruven {

namespace {

MethodPoint method_point(const RunContext& ctx) {
  return MethodPoint{ctx.point, ctx.rain, ctx.state.upstream_inflow_flag != 0 ? &ctx.musk : nullptr, ctx.unit};
}

}  // namespace

// `travel_formula` is the point's own (ctx.point.travel_formula), which the
// sections read from the point.
void scs_unit_hydrograph(RunContext& ctx, std::int32_t& /*travel_formula*/) {
  const MethodPoint mp = method_point(ctx);
  const ScsRecord rec = read_scs_record(*ctx.deck);
  const ScsResult r = compute_scs(rec, mp);
  write_scs_section(ctx.report, rec, r, mp);
  write_unit_listing(ctx.report, r.step);
  synthesize_flood(ctx, r.step);
}

void nakayasu_unit_hydrograph(RunContext& ctx) {
  const MethodPoint mp = method_point(ctx);
  const NakayasuRecord rec = read_nakayasu_record(*ctx.deck);
  const NakayasuResult r = compute_nakayasu(rec, mp);
  write_nakayasu_section(ctx.report, rec, r, mp);
  write_unit_listing(ctx.report, r.step);
  synthesize_flood(ctx, r.step);
}

void clark_unit_hydrograph(RunContext& ctx, std::int32_t& /*travel_formula*/) {
  const MethodPoint mp = method_point(ctx);
  const ClarkRecord rec = read_clark_record(*ctx.deck);
  const ClarkResult r = compute_clark(rec, mp);
  write_clark_section(ctx.report, rec, r, mp);
  write_unit_listing(ctx.report, r.step);
  synthesize_flood(ctx, r.step);
}

void ihp_unit_hydrograph(RunContext& ctx) {
  const MethodPoint mp = method_point(ctx);
  const IhpRecord rec = read_ihp_record(*ctx.deck);
  const IhpResult r = compute_ihp(rec, mp);
  if (!r.unit_time_fits) return;
  write_ihp_section(ctx.report, rec, r, mp);
  write_unit_listing(ctx.report, r.step);
  synthesize_flood(ctx, r.step);
}

void given_unit_hydrograph(RunContext& ctx) {
  const MethodPoint mp = method_point(ctx);
  const GivenRecord rec =
      read_given_record(*ctx.deck, ctx.state.method_word, ctx.point.point_name.trimmed(),
                        [&] { return ctx.unit.ordinate_count; });
  const GivenResult r = compute_given(rec, mp);
  write_given_section(ctx.report, rec, r, mp);
  write_unit_listing(ctx.report, r.step);
  synthesize_flood(ctx, r.step);
}

}  // namespace ruven
