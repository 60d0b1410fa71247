// Nakayasu synthetic unit hydrograph: from the basin area and the main channel
// length, a rising limb (t/Tp)^2.4 up to the peak and a recession in three
// exponential pieces, each falling to 30 % over a longer time than the one
// before.
#include <cmath>
#include <string>

#include "core/fmath.h"
#include "core/format.h"
#include "core/reader.h"
#include "core/stop.h"
#include "driver/method_steps.h"
#include "methods/uh_frame.h"
#include "model/units.h"
#include "synthesis/synthesis.h"

namespace ruven {

namespace {

// An ordinate below this (m3/s) ends the curve, once the minimum count is reached.
constexpr float kSmallestOrdinate = 0.005f;

struct NakayasuRecord {
  std::int32_t line_code = 0;  // NOTL of the unit-hydrograph drawing
  std::int32_t colour = 0;
  float factor = 1.0f;  // applied to every ordinate
};

struct NakayasuCurve {
  float tg = 0.0f;   // time lag, h
  float t03 = 0.0f;  // time to fall from the peak to 30 % of it, h
  float tp = 0.0f;   // time to peak, h
  float qp = 0.0f;   // peak for 1 mm in one unit time, m3/s, before the factor
  std::int32_t min_count = 0;
};

NakayasuRecord read_record(RunContext& ctx) {
  NakayasuRecord r;
  FreeRead(*ctx.deck)
      .get(r.line_code, "the line type of the Nakayasu unit hydrograph (NAKA)")
      .get(r.colour, "the colour of the Nakayasu unit hydrograph (NAKA)")
      .get(r.factor, "the ordinate factor of the Nakayasu unit hydrograph (NAKA)")
      .end();
  return r;
}

// Relative discharge f(t) = Q(t) / Qp.
float shape(const NakayasuCurve& c, float t) {
  if (t <= c.tp) return fm::pow(t / c.tp, 2.4f);
  if (t <= c.tp + c.t03) return fm::pow(0.3f, (t - c.tp) / c.t03);
  if (t <= c.tp + 2.5f * c.t03) return fm::pow(0.3f, (t - c.tp + 0.5f * c.t03) / (1.5f * c.t03));
  return fm::pow(0.3f, (t - c.tp + 1.5f * c.t03) / (2.0f * c.t03));
}

// The times and the peak of the curve.
NakayasuCurve curve(float area, float length, float dt) {
  NakayasuCurve c;
  // Short channels (up to 15 km) lag by a power law, longer ones linearly.
  if (length > 15.0f) {
    c.tg = 0.4f + 0.058f * length;
  } else {
    c.tg = 0.21f * fm::pow(length, 0.7f);
  }
  c.t03 = 0.47f * fm::pow(area * length, 0.25f);
  c.tp = c.tg + 0.8f * dt;
  c.qp = kNakayasuAreaDepthToFlow * area / (0.3f * c.tp + c.t03);
  return c;
}

// At least trunc(4 Tp / dt) ordinates are kept, however small. The table
// holds 100, so a longer minimum keeps them all, and one below 1 keeps none
// by it; the count is bounded as a real before it becomes a whole number
// (Tp is finite).
std::int32_t minimum_count(float tp, float dt) {
  const float m = 4.0f * tp / dt;
  if (!(m < static_cast<float>(kMaxUnitOrdinates))) return kMaxUnitOrdinates;
  if (m < 0.0f) return 0;
  return fm::trunc_int(m);
}

// Fills all 100 slots: ordinates at dt, 2 dt, ... while they are accepted;
// the first rejected value (below 0.005 after at least the minimum count) is
// repeated in every later slot, and the count stays before it.
void fill_ordinates(UnitHydrograph& uh, NakayasuCurve& c, float dt) {
  c.min_count = minimum_count(c.tp, dt);
  uh.ordinate_count = 0;
  float t = dt;
  for (int k = 1; k <= kMaxUnitOrdinates; ++k) {
    float q = c.qp * shape(c, t);
    uh.ordinates[static_cast<std::size_t>(k - 1)] = q;
    if (q >= kSmallestOrdinate || k <= c.min_count) {
      uh.ordinate_count = k;
      t = t + dt;
    }
  }
}

void write_section(RunContext& ctx, const NakayasuCurve& c, float check) {
  static const Layout kTitle(
      "(/,/,/,3X,\"{DIAMOND} COMPUTATION OF FLOOD RUNOFF BY SYNTHETIC HYDROGRAPH METHOD(NAKAYASU) {DIAMOND}\",/,/,"
      "6X,\"CAL. POINT : \",A20)");
  static const Layout kParameters(
      "(/,6X,\"AREA OF BASIN   = \",F7.2,\" (Km2)\",13X,\"TG = \",F6.2,5X,\"TP = \",F6.2,/,"
      "6X,\"CHANNEL LENGTH  = \",F7.2,\" (Km )\",13X,\"QP = \",F7.2,/,"
      "6X,\"UNIT TIME       = \",F7.2,\" (HOUR)\",12X,\"CURVE NUMBER (CN)  = \",F7.2)");
  write_record(ctx.report, kTitle, {ctx.point.point_name.view()});
  write_record(
      ctx.report, kParameters,
      {ctx.point.basin_area, c.tg, c.tp, ctx.point.channel_length, c.qp, ctx.rain.unit_time, ctx.rain.curve_number});
  write_unit_listing(ctx, check);
}

}  // namespace

void nakayasu_unit_hydrograph(RunContext& ctx) {
  NakayasuRecord r = read_record(ctx);
  float dt = ctx.rain.unit_time;
  NakayasuCurve c = curve(ctx.point.basin_area, ctx.point.channel_length, dt);
  // A main channel of negative length (the power law of a negative number)
  // or beyond the float range gives the curve no time to peak.
  if (!std::isfinite(c.tp)) {
    stop_run({point_error_prefix(ctx.point.point_name.trimmed()) + "NAKAYASU TIME TO PEAK IS " +
              message_value(c.tp, 2, "HR") + " (THE MAIN CHANNEL LENGTH IS " +
              message_value(ctx.point.channel_length, 2, "KM") + "), EXPECTED A FINITE TIME"});
  }
  fill_ordinates(ctx.unit, c, dt);
  // The factor and the check value take all 100 slots, the repeated
  // rejected value after the count included.
  apply_factor(ctx.unit, kMaxUnitOrdinates, r.factor);
  float check = check_value(ctx.unit, kMaxUnitOrdinates, dt);
  write_section(ctx, c, check);
  // The routing of an upstream inflow defaults to the time to peak.
  synthesize_flood(ctx, UnitStep{ctx.unit, std::nullopt, FixedText<11>("NAKAYASU   "), r.line_code, r.colour, c.tp, 0.0f});
}

}  // namespace ruven
