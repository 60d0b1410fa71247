#include "methods/nakayasu.h"

#include <cmath>
#include <string>

#include "core/fmath.h"
#include "core/messages.h"
#include "methods/uh_frame.h"
#include "model/point.h"
#include "model/units.h"

namespace ruven {

namespace {

// An ordinate below this (m3/s) ends the curve, once the minimum count is reached.
constexpr float kSmallestOrdinate = 0.005f;

// Relative discharge f(t) = Q(t) / Qp.
float shape(const NakayasuCurve& c, float t) {
  if (t <= c.tp) return fm::pow(t / c.tp, 2.4f);
  if (t <= c.tp + c.t03) return fm::pow(0.3f, (t - c.tp) / c.t03);
  if (t <= c.tp + 2.5f * c.t03) return fm::pow(0.3f, (t - c.tp + 0.5f * c.t03) / (1.5f * c.t03));
  return fm::pow(0.3f, (t - c.tp + 1.5f * c.t03) / (2.0f * c.t03));
}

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

}  // namespace

NakayasuRecord read_nakayasu_record(LineSource& deck) {
  NakayasuRecord r;
  FreeRead(deck)
      .get(r.line_code, "the line type of the Nakayasu unit hydrograph (NAKA)")
      .get(r.colour, "the colour of the Nakayasu unit hydrograph (NAKA)")
      .get(r.factor, "the ordinate factor of the Nakayasu unit hydrograph (NAKA)")
      .end();
  return r;
}

NakayasuResult compute_nakayasu(const NakayasuRecord& rec, const MethodPoint& mp) {
  const float dt = mp.rain.unit_time;
  NakayasuResult r;
  r.curve = curve(mp.point.basin_area, mp.point.channel_length, dt);
  // A main channel of negative length (the power law of a negative number)
  // or beyond the float range gives the curve no time to peak.
  if (!std::isfinite(r.curve.tp)) {
    refuse(Msg::NakayasuNoPeakTime, {mp.point.point_name.trimmed(), message_value(r.curve.tp, 2, "HR"),
                                     message_value(mp.point.channel_length, 2, "KM")});
  }
  UnitHydrograph& uh = r.step.unit;
  fill_ordinates(uh, r.curve, dt);
  // The factor and the check value take all 100 slots, the repeated
  // rejected value after the count included.
  apply_factor(uh, kMaxUnitOrdinates, rec.factor);
  r.step.check = check_value(uh, kMaxUnitOrdinates, dt);
  r.step.name = FixedText<11>("NAKAYASU   ");
  r.step.line_code = rec.line_code;
  r.step.colour = rec.colour;
  // The routing of an upstream inflow defaults to the time to peak.
  r.step.storage_constant = r.curve.tp;
  return r;
}

void write_nakayasu_section(Sink& report, const NakayasuRecord&, const NakayasuResult& r, const MethodPoint& mp) {
  static const Layout kTitle(
      "(/,/,/,3X,\"{DIAMOND} COMPUTATION OF FLOOD RUNOFF BY SYNTHETIC HYDROGRAPH METHOD(NAKAYASU) {DIAMOND}\",/,/,"
      "6X,\"CAL. POINT : \",A20)");
  static const Layout kParameters(
      "(/,6X,\"AREA OF BASIN   = \",F7.2,\" (Km2)\",13X,\"TG = \",F6.2,5X,\"TP = \",F6.2,/,"
      "6X,\"CHANNEL LENGTH  = \",F7.2,\" (Km )\",13X,\"QP = \",F7.2,/,"
      "6X,\"UNIT TIME       = \",F7.2,\" (HOUR)\",12X,\"CURVE NUMBER (CN)  = \",F7.2)");
  const NakayasuCurve& c = r.curve;
  write_record(report, kTitle, {mp.point.point_name.view()});
  write_record(
      report, kParameters,
      {mp.point.basin_area, c.tg, c.tp, mp.point.channel_length, c.qp, mp.rain.unit_time, mp.rain.curve_number});
}

}  // namespace ruven
