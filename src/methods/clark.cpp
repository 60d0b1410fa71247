/*
 * Builds a unit hydrograph by routing a point's time-area diagram through a linear reservoir, and
 * prints its report heading. The record read from the deck supplies the storage ratio and the
 * ordinate factor; compute_clark() derives the coefficients, routes, scales and checks, and its
 * result carries the coefficients on to the report.
 */
#include "methods/clark.h"

#include "basin/river_network.h"
#include "core/fmath.h"
#include "methods/uh_frame.h"
#include "model/units.h"

namespace ruven {

namespace {

// An ordinate below this (m3/s) after the first m ends the recession.
constexpr float kSmallOrdinate = 0.005f;

}  // namespace

// The reads follow the order of the values in the deck, so reordering them would put numbers into
// the wrong fields.
ClarkRecord read_clark_record(LineSource& deck) {
  ClarkRecord r;
  FreeRead(deck)
      .get(r.line_code, "the line type of the Clark unit hydrograph")
      .get(r.colour, "the colour of the Clark unit hydrograph")
      .get(r.storage_ratio, "the storage ratio R (storage constant / travel time) of the Clark method")
      .get(r.ordinate_factor, "the ordinate factor of the Clark unit hydrograph")
      .end();
  return r;
}

ClarkRouting clark_routing(float storage_ratio, float travel_time, float unit_time) {
  ClarkRouting r;
  // With R = 1, a travel time of 2 h and a unit time of 1 h, c0 = 1/5 = 0.2, c2 = 0.6 and
  // min_count = 6. The three coefficients add up to 1, so a steady inflow ends as an equal
  // outflow.
  r.c0 = unit_time / (2.0f * storage_ratio * travel_time + unit_time);
  r.c1 = r.c0;
  r.c2 = 1.0f - 2.0f * r.c0;
  r.min_count = fm::trunc_int(3.0f * travel_time / unit_time);
  return r;
}

ClarkRouting clark_ordinates(const CalcPoint& point, float unit_time, float storage_ratio, UnitHydrograph& uh) {
  ClarkRouting r = clark_routing(storage_ratio, point.travel_time, unit_time);

  // Inflow of 1 mm falling on band k of the time-area diagram: km2 * mm / h
  // = 1/3.6 m3/s per hour of the unit time.
  int bands = point.time_area_count;
  // The count is held to 0..kMaxUnitOrdinates so the loop stays inside the array; slots past the
  // last band remain zero inflow.
  if (bands < 0) bands = 0;
  if (bands > kMaxUnitOrdinates) bands = kMaxUnitOrdinates;
  std::array<float, kMaxUnitOrdinates> inflow{};
  for (int k = 0; k < bands; ++k) {
    inflow[static_cast<std::size_t>(k)] =
        point.time_area[static_cast<std::size_t>(k)] / (kKm2MmPerHourPerM3s * unit_time);
  }

  uh.ordinate_count = 0;
  float in_before = 0.0f;   // I(k-1)
  float out_before = 0.0f;  // O(k-1)
  for (int k = 1; k <= kMaxUnitOrdinates; ++k) {
    float in_now = inflow[static_cast<std::size_t>(k) - 1];
    // With c0 = c1 = 0.2, c2 = 0.6 and inflows 1, 0, 0 the outflows are 0.2, 0.32 and 0.192: once
    // inflow has ceased, each is c2 times the one before.
    float out_now = r.c0 * in_now + r.c1 * in_before + r.c2 * out_before;
    uh.ordinates[static_cast<std::size_t>(k) - 1] = out_now;
    // Small values within the first min_count ordinates, such as a slow rise, do not end the loop.
    // The negated form also stops on a NaN after them.
    if (!(out_now >= kSmallOrdinate || k <= r.min_count)) break;
    uh.ordinate_count = k;
    in_before = in_now;
    out_before = out_now;
  }
  return r;
}

ClarkResult compute_clark(const ClarkRecord& rec, const MethodPoint& mp) {
  const float dt = mp.rain.unit_time;
  ClarkResult r;
  UnitHydrograph& uh = r.step.unit;
  // Copied before routing, which overwrites only the slots it reaches.
  uh = mp.previous_unit;
  r.routing = clark_ordinates(mp.point, dt, rec.storage_ratio, uh);
  const int count = uh.ordinate_count;
  // The factor comes before the check value, which therefore describes the scaled ordinates.
  apply_factor(uh, count, rec.ordinate_factor);
  r.step.check = check_value(uh, count, dt);
  r.step.name = FixedText<11>("CLARK      ");
  r.step.line_code = rec.line_code;
  r.step.colour = rec.colour;
  r.step.storage_constant = mp.point.travel_time;
  return r;
}

void write_clark_section(Sink& report, const ClarkRecord&, const ClarkResult& r, const MethodPoint& mp) {
  static const Layout kTitle(
      "(/,/,/,3X,\"{DIAMOND} COMPUTATION OF FLOOD RUNOFF BY AREA-ROUTING METHOD(CLARK) {DIAMOND}\",/,/,"
      "6X,\"CAL. POINT : \",A20)");
  static const Layout kParameters(
      "(/,6X,\"AREA OF BASIN   = \",F7.2,\" (Km2)\",13X,\"C0 = C1 = \",F6.4,5X,\"C2 = \",F6.4,/,"
      "6X,\"CHANNEL LENGTH  = \",F7.2,\" (Km )\",13X,\"CURVE NUMBER (CN)  = \",F7.2,/,"
      "6X,\"TRAVEL TIME     = \",F7.2,\" (HOUR)\",12X,\"UNIT TIME       = \",F7.2,\" (HOUR)\",/,"
      "6X,\"Cal. by \",A10,\" formula\")");
  const CalcPoint& p = mp.point;
  write_record(report, kTitle, {p.point_name.view()});
  // Values must match the layout's fields in order, row by row; c0 is passed once because it is
  // printed for both C0 and C1.
  write_record(report, kParameters,
               {p.basin_area, r.routing.c0, r.routing.c2, p.channel_length, mp.rain.curve_number, p.travel_time,
                mp.rain.unit_time, travel_formula_name(p.travel_formula)});
}

}  // namespace ruven
