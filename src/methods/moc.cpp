/*
 * Builds a synthetic unit hydrograph for one of three river basins from channel length and basin
 * area, and prints its title and parameters. The reader refuses an unknown river number, which
 * lets the later steps index the coefficient and name tables without checking again. The
 * computation turns length and area into times, widths and a peak, lays a six-point polyline
 * through them and samples it at the unit time. The ordinate factor comes after the sampling and
 * before the check value, so the check value describes the scaled ordinates.
 */
#include "methods/moc.h"

#include <string>

#include "core/fmath.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/texts.h"
#include "methods/shape_sampling.h"
#include "methods/uh_frame.h"
#include "model/units.h"

namespace ruven {

namespace {

constexpr float kUnitTime = kMocUnitTime;  // h
constexpr float kTolerance = 0.01f;  // h
constexpr int kRivers = 3;

// Regression coefficients by river basin: TP = a X^b; QP10 = c A / TP^d
// (Han, Geum); TB = (e TP / 24 + f) days; W50 = g / q^h; W75 = i / q^j.
struct RiverCoefficients {
  float a, b, c, d, e, f, g, h, i, j;
};
// Row order is the river number less one. Nakdong has zeros for c and d because its peak comes
// from an exponential formula that uses neither.
constexpr RiverCoefficients kRiver[kRivers] = {
    {1.444f, 0.304f, 0.752f, 0.752f, 3.98f, 3.15f, 1.995f, 1.04f, 0.834f, 1.149f},    // Han
    {0.253f, 0.417f, 0.0f, 0.0f, 2.073f, 0.73f, 2.5f, 1.04f, 1.61f, 1.05f},           // Nakdong
    {0.1141f, 0.5155f, 1.0715f, 0.83f, 5.101f, 0.483f, 2.245f, 1.0f, 1.409f, 0.96f},  // Geum
};
constexpr std::string_view kRiverName[kRivers] = {text::kHanRiver, text::kNakdongRiver, text::kGeumRiver};
// A river number as read from the deck, not a table index.
constexpr int kNakdong = 2;


}  // namespace

MocRecord read_moc_record(LineSource& deck) {
  MocRecord r;
  FreeRead(deck)
      .get(r.line_code, "the line type of the M.O.C unit hydrograph")
      .get(r.colour, "the colour of the M.O.C unit hydrograph")
      .get(r.river, "the river basin number (1 to 3) of the M.O.C method")
      .get(r.length_factor, "the length factor (basin length / channel length) of the M.O.C method")
      .get(r.ordinate_factor, "the ordinate factor of the M.O.C unit hydrograph")
      .end();
  if (!moc_river_known(r.river)) refuse(Msg::MocRiverUnknown, {r.river});
  return r;
}

MocResult compute_moc(const MocRecord& record, const MethodPoint& mp) {
  MocResult r;
  const float dt = mp.rain.unit_time;
  // Leaves with `computed` false before length and area are looked at, so a point with another
  // unit time cannot stop the run here.
  if (!moc_unit_time_fits(dt)) return r;

  const CalcPoint& pt = mp.point;
  // The check takes the product X, not the bare channel length, since X is what the power law
  // receives; the area is a divisor further on.
  require_positive_length_and_area(pt, "M.O.C", pt.channel_length * record.length_factor, pt.basin_area);
  r.computed = true;
  r.parameters = moc_parameters(record.river, pt.channel_length, record.length_factor, pt.basin_area);
  UnitHydrograph& uh = r.step.unit;
  uh = mp.previous_unit;  // slots beyond the new count keep their values
  moc_ordinates(r.parameters, dt, uh);
  const int count = uh.ordinate_count;
  apply_factor(uh, count, record.ordinate_factor);
  r.step.check = check_value(uh, count, dt);
  r.step.name = moc_method_name(record.river);
  r.step.line_code = record.line_code;
  r.step.colour = record.colour;
  // Serves as the default storage constant when an upstream inflow is routed.
  r.step.storage_constant = r.parameters.tp;
  return r;
}

bool moc_river_known(std::int32_t river) { return river >= 1 && river <= kRivers; }

bool moc_unit_time_fits(float unit_time) { return !(fm::abs(unit_time - kUnitTime) > kTolerance); }

MocParameters moc_parameters(std::int32_t river, float channel_length, float length_factor, float area) {
  const RiverCoefficients& k = kRiver[river - 1];
  MocParameters p;
  p.x = channel_length * length_factor;
  p.tp = k.a * fm::pow(p.x, k.b);
  // Nakdong's peak falls exponentially with TP: for TP = 10 h the exponent is -0.52 - 0.184 =
  // -0.704, so 100 km2 gives about 19.8 m3/s.
  if (river == kNakdong) {
    p.qp10 = area * fm::pow(10.0f, -0.52f - 0.0184f * p.tp);
  } else {
    p.qp10 = k.c * area / fm::pow(p.tp, k.d);
  }
  // For Han with TP = 6 h: 3.98 * 6 / 24 + 3.15 = 4.145 days, or 99.48 h.
  p.tb = (k.e * p.tp / kHoursPerDay + k.f) * kHoursPerDay;  // the formula works in days
  p.t50 = 0.5f * p.tp;
  p.t75 = 0.75f * p.tp;
  // Both peak formulas are proportional to the area, so it cancels here and the widths depend on
  // the river and X alone.
  const float q = p.qp10 / area;  // specific peak of 10 mm, m3/s/km2
  p.w50 = k.g / fm::pow(q, k.h);
  p.w75 = k.i / fm::pow(q, k.j);
  return p;
}

Shape moc_shape(const MocParameters& p) {
  Shape s;
  s.count = 6;
  // With TP = 4, W50 = 6 and W75 = 3, T50 is 2 and T75 is 3, so the inner points fall at 4, 5.25,
  // 7 and 9.8 h.
  const float at_50 = 0.5f * p.t50 + p.w50;
  s.time[0] = 0.0f;
  s.time[1] = p.tp;
  s.time[2] = 0.75f * p.t75 + p.w75;
  s.time[3] = at_50;
  s.time[4] = at_50 + 0.7f * p.tp;
  s.time[5] = p.tb;
  s.flow[0] = 0.0f;
  s.flow[1] = 1.0f * p.qp10;
  s.flow[2] = 0.75f * p.qp10;
  s.flow[3] = 0.5f * p.qp10;
  s.flow[4] = 0.25f * p.qp10;
  s.flow[5] = 0.0f;
  return s;
}

void moc_ordinates(const MocParameters& p, float unit_time, UnitHydrograph& uh) {
  sample_shape(moc_shape(p), unit_time, SegmentRule::EndAtOrAfter, uh);
}

FixedText<11> moc_method_name(std::int32_t river) {
  return FixedText<11>(std::string("MOC /") + std::string(kRiverName[river - 1]));
}

// Does not test `computed`; a result that was not computed would print zero parameters.
void write_moc_section(Sink& report, const MocRecord&, const MocResult& result, const MethodPoint& mp) {
  static const Layout kTitle(
      "(/,/,/,3X,\"{DIAMOND} COMPUTATION OF FLOOD RUNOFF BY M.O.C UNIT-\",\"HYDROGRAPH METHOD {DIAMOND}\",/,/,"
      "6X,\"CAL. POINT : \",A20)");
  static const Layout kParameters(
      "(/,6X,\"AREA OF BASIN   = \",F7.2,\" (Km2)\",13X,\"CHANNEL LENGTH  = \",F7.2,\" (Km )\",/,"
      "6X,\"UNIT TIME       = \",F7.2,\" (HOUR)\",12X,\"CURVE NUMBER (CN)  = \",F7.2,/,"
      "6X,\"QP  =\",F8.2,5X,\"TP  =\",F8.2,5X,\"TT  =\",F8.2,/,"
      "6X,\"T50 =\",F8.2,5X,\"T75 =\",F8.2,/,"
      "6X,\"W50 =\",F8.2,5X,\"W75 =\",F8.2)");
  const CalcPoint& pt = mp.point;
  const MocParameters& p = result.parameters;
  write_record(report, kTitle, {pt.point_name.view()});
  // QP is printed for 1 mm, hence the division by ten, and without the ordinate factor; the TT
  // field carries the base time.
  write_record(report, kParameters,
               {pt.basin_area, pt.channel_length, mp.rain.unit_time, mp.rain.curve_number, p.qp10 / 10.0f, p.tp, p.tb,
                p.t50, p.t75, p.w50, p.w75});
}

}  // namespace ruven
