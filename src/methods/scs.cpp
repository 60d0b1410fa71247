/*
 * Scales a fixed dimensionless hydrograph to the point and reads it at equal time steps to get the
 * 1 mm unit hydrograph. scs_scale gives the time to peak and the peak flow, scs_ordinates
 * stretches the table by them and interpolates, and compute_scs applies the ordinate factor from
 * the deck. The check value is taken after the factor, so it describes the ordinates that are
 * handed on.
 */
#include "methods/scs.h"

#include "basin/river_network.h"
#include "core/fmath.h"
#include "methods/uh_frame.h"

namespace ruven {

namespace {

// The SCS dimensionless unit hydrograph (NRCS National Engineering Handbook
// 630, Chapter 16, Table 16-1): t/Tp and q/Qp.
constexpr int kScsPoints = 33;
// Entry j here belongs to entry j of kFlowRatio. The times must rise strictly, because
// scs_ordinates divides by the difference of neighbours.
constexpr float kTimeRatio[kScsPoints] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f,
                                          1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 1.9f, 2.0f, 2.2f,
                                          2.4f, 2.6f, 2.8f, 3.0f, 3.2f, 3.4f, 3.6f, 3.8f, 4.0f, 4.5f, 5.0f};
constexpr float kFlowRatio[kScsPoints] = {0.000f, 0.030f, 0.100f, 0.190f, 0.310f, 0.470f, 0.660f, 0.820f, 0.930f,
                                          0.990f, 1.000f, 0.990f, 0.930f, 0.860f, 0.780f, 0.680f, 0.560f, 0.460f,
                                          0.390f, 0.330f, 0.280f, 0.207f, 0.147f, 0.107f, 0.077f, 0.055f, 0.040f,
                                          0.029f, 0.021f, 0.015f, 0.011f, 0.005f, 0.000f};

}  // namespace

ScsRecord read_scs_record(LineSource& deck) {
  ScsRecord r;
  FreeRead(deck)
      .get(r.line_code, "the line type of the SCS unit hydrograph")
      .get(r.colour, "the colour of the SCS unit hydrograph")
      .get(r.ordinate_factor, "the ordinate factor of the SCS unit hydrograph")
      .end();
  return r;
}

ScsScale scs_scale(float area, float travel_time, float unit_time) {
  ScsScale s;
  // Tp is a divisor below, so the unit time and the travel time must not both be 0. With dt = 1,
  // travel time 2.5 and area 30, Tp = 3 and Qp = 0.2084 * 30 / 3 = 2.084.
  s.tp = 0.5f * unit_time + travel_time;
  s.qp = 0.2084f * area / s.tp;
  return s;
}

ScsScale scs_ordinates(float area, float travel_time, float unit_time, UnitHydrograph& uh) {
  const ScsScale s = scs_scale(area, travel_time, unit_time);
  float t_point[kScsPoints];
  float q_point[kScsPoints];
  for (int j = 0; j < kScsPoints; ++j) {
    t_point[j] = kTimeRatio[j] * s.tp;
    q_point[j] = kFlowRatio[j] * s.qp;
  }

  // With Tp = 3 and dt = 1, n is 15 and the last ordinate lies at t = 14, so the zero at 5 Tp is
  // not stored. Beyond 100 ordinates the tail is cut off.
  int n = fm::trunc_int(t_point[kScsPoints - 1] / unit_time);
  if (n > kMaxUnitOrdinates) n = kMaxUnitOrdinates;
  if (n < 0) n = 0;

  // j is the 0-based end of the segment; t only grows, so the search for
  // one step starts where the previous one ended.
  int j = 1;
  for (int k = 1; k <= n; ++k) {
    float t = static_cast<float>(k - 1) * unit_time;
    while (j < kScsPoints - 1 && !(t_point[j] >= t)) ++j;
    // With Tp = 3, Qp = 2.084 and t = 1, t / Tp = 0.333 lies between 0.3 and 0.4, so the flow is
    // (0.19 + 0.12 / 3) * 2.084, about 0.48.
    uh.ordinates[static_cast<std::size_t>(k) - 1] =
        q_point[j - 1] + (q_point[j] - q_point[j - 1]) * (t - t_point[j - 1]) / (t_point[j] - t_point[j - 1]);
  }
  uh.ordinate_count = n;
  return s;
}

ScsResult compute_scs(const ScsRecord& rec, const MethodPoint& mp) {
  const float dt = mp.rain.unit_time;
  ScsResult r;
  UnitHydrograph& uh = r.step.unit;
  uh = mp.previous_unit;
  r.scale = scs_ordinates(mp.point.basin_area, mp.point.travel_time, dt, uh);
  const int count = uh.ordinate_count;
  apply_factor(uh, count, rec.ordinate_factor);
  r.step.check = check_value(uh, count, dt);
  r.step.name = FixedText<11>("SCS-UNIT   ");
  r.step.line_code = rec.line_code;
  r.step.colour = rec.colour;
  r.step.storage_constant = mp.point.travel_time;
  return r;
}

// The values come from the point and the rain alone; the ordinate factor and the scaled peak do
// not appear in this block.
void write_scs_section(Sink& report, const ScsRecord&, const ScsResult&, const MethodPoint& mp) {
  static const Layout kTitle(
      "(/,/,/,3X,\"{DIAMOND} COMPUTATION OF FLOOD RUNOFF BY SCS-UNIT\",\" METHOD {DIAMOND}\",/,/,"
      "6X,\"CAL. POINT : \",A20)");
  static const Layout kParameters(
      "(/,6X,\"AREA OF BASIN    = \",F7.2,\" (Km2) \",13X,\"CHANNEL LENGTH   = \",F7.2,\" (Km )\",/,"
      "6X,\"CURVE NUMBER(CN) = \",F7.2,\"       \",13X,\"TRAVEL TIME      = \",F7.2,\" (HOUR)\",/,"
      "6X,\"UNIT TIME        = \",F7.2,\" (HOUR)\",13X,\"Cal. by \",A10,\" formula\")");
  const CalcPoint& p = mp.point;
  write_record(report, kTitle, {p.point_name.view()});
  write_record(report, kParameters,
               {p.basin_area, p.channel_length, mp.rain.curve_number, p.travel_time, mp.rain.unit_time,
                travel_formula_name(p.travel_formula)});
}

}  // namespace ruven
