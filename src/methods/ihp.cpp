/*
 * Turns a basin length parameter and the basin area into an eleven-point hydrograph shape, samples
 * it at the unit time and scales the ordinates. compute_ihp fixes the order: unit time test, input
 * check, ihp_parameters, ihp_ordinates, ordinate factor, check value. write_ihp_section prints the
 * parameters held in that result and works out nothing but the peak for 1 mm.
 */
#include "methods/ihp.h"

#include "core/fmath.h"
#include "methods/uh_frame.h"

namespace ruven {

namespace {

constexpr float kUnitTime = kIhpUnitTime;  // h
constexpr float kTolerance = 0.01f;  // h

}  // namespace

IhpRecord read_ihp_record(LineSource& deck) {
  IhpRecord r;
  FreeRead(deck)
      .get(r.line_code, "the line type of the IHP unit hydrograph")
      .get(r.colour, "the colour of the IHP unit hydrograph")
      .get(r.length_factor, "the length factor (basin length / channel length) of the IHP method")
      .get(r.ordinate_factor, "the ordinate factor of the IHP unit hydrograph")
      .end();
  return r;
}

// The tolerance reaches to both sides: 1.995 h and 2.005 h fit, 1.98 h does not.
bool ihp_unit_time_fits(float unit_time) { return !(fm::abs(unit_time - kUnitTime) > kTolerance); }

RegionalParameters ihp_parameters(float channel_length, float length_factor, float area) {
  RegionalParameters p;
  p.x = channel_length * length_factor;
  p.tp = 2.24f * fm::pow(p.x, 0.165f);
  // The area enters as a plain factor and is divided out again in q, so the widths depend on X
  // alone. For X = 10 km, Tp is about 3.28 h and q about 0.388 for any area, which gives a W25 of
  // about 10.1 h.
  p.qp10 = 0.669f * area * fm::pow(p.tp, -0.459f);
  p.tb = 3.368f * p.tp + 24.245f;
  p.t25 = 0.623f * fm::pow(p.x, 0.226f);
  p.t50 = 1.141f * fm::pow(p.x, 0.197f);
  p.t75 = 1.658f * fm::pow(p.x, 0.177f);
  const float q = p.qp10 / area;  // specific peak of 10 mm, m3/s/km2
  p.w25 = 4.996f * fm::pow(q, -0.743f);
  p.w50 = 2.427f * fm::pow(q, -0.882f);
  p.w75 = 0.921f * fm::pow(q, -1.146f);
  return p;
}

void ihp_ordinates(const RegionalParameters& p, float unit_time, UnitHydrograph& uh) {
  sample_shape(eleven_point_shape(p), unit_time, SegmentRule::StartAtOrBefore, uh);
}

IhpResult compute_ihp(const IhpRecord& rec, const MethodPoint& mp) {
  const float dt = mp.rain.unit_time;
  IhpResult r;
  r.unit_time_fits = ihp_unit_time_fits(dt);
  // The parameters and the step keep their defaults on this path, so the flag has to be read
  // before either is used.
  if (!r.unit_time_fits) return r;

  const CalcPoint& pt = mp.point;
  // Has to precede the formulas, which divide by the area and raise X to a power.
  require_positive_length_and_area(pt, "IHP", pt.channel_length * rec.length_factor, pt.basin_area);
  r.parameters = ihp_parameters(pt.channel_length, rec.length_factor, pt.basin_area);
  UnitHydrograph& uh = r.step.unit;
  // Copying after the sampling would overwrite the new ordinates.
  uh = mp.previous_unit;
  ihp_ordinates(r.parameters, dt, uh);
  const int count = uh.ordinate_count;
  // Scaling comes before check_value, so the check belongs to the hydrograph that is handed on.
  apply_factor(uh, count, rec.ordinate_factor);
  r.step.check = check_value(uh, count, dt);
  r.step.name = FixedText<11>("IHP        ");
  r.step.line_code = rec.line_code;
  r.step.colour = rec.colour;
  r.step.storage_constant = r.parameters.tp;
  return r;
}

void write_ihp_section(Sink& report, const IhpRecord&, const IhpResult& r, const MethodPoint& mp) {
  static const Layout kTitle(
      "(/,/,/,3X,\"{DIAMOND} COMPUTATION OF FLOOD RUNOFF BY IHP(WI) UNIT-HYDROGRAPH METHOD {DIAMOND}\",/,/,"
      "6X,\"CAL. POINT : \",A20)");
  static const Layout kParameters(
      "(/,6X,\"AREA OF BASIN   = \",F7.2,\" (Km2)\",13X,\"CHANNEL LENGTH  = \",F7.2,\" (Km )\",/,"
      "6X,\"UNIT TIME       = \",F7.2,\" (HOUR)\",12X,\"CURVE NUMBER (CN)  = \",F7.2,/,"
      "6X,\"QP  =\",F8.2,5X,\"TP  =\",F8.2,5X,\"TT  =\",F8.2,/,"
      "6X,\"T25 =\",F8.2,5X,\"T50 =\",F8.2,5X,\"T75 =\",F8.2,/,"
      "6X,\"W25 =\",F8.2,5X,\"W50 =\",F8.2,5X,\"W75 =\",F8.2)");
  const CalcPoint& pt = mp.point;
  const RegionalParameters& p = r.parameters;
  write_record(report, kTitle, {pt.point_name.view()});
  // qp10 belongs to 10 mm of rain, so a tenth of it is printed as QP; TT shows tb.
  write_record(report, kParameters,
               {pt.basin_area, pt.channel_length, mp.rain.unit_time, mp.rain.curve_number, p.qp10 / 10.0f, p.tp, p.tb,
                p.t25, p.t50, p.t75, p.w25, p.w50, p.w75});
}

}  // namespace ruven
