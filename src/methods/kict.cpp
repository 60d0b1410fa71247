/*
 * Derives the parameters of a regional hydrograph shape from power laws whose coefficients are
 * chosen by region, then samples and scales the shape. compute_kict first maps the region to a
 * usable number and tests the unit time, then runs the input check, kict_parameters,
 * kict_ordinates, the ordinate factor and the check value. The coefficient table and the name
 * table are both indexed by region number less one. The section is written from the finished
 * result.
 */
#include "methods/kict.h"

#include <string>

#include "core/fmath.h"
#include "core/number_text.h"
#include "core/stop.h"
#include "core/texts.h"
#include "methods/shape_sampling.h"
#include "methods/uh_frame.h"
#include "model/units.h"

namespace ruven {

namespace {

constexpr float kUnitTime = kKictUnitTime;  // h
constexpr float kTolerance = 0.01f;  // h
// Sizes both region tables. A further region needs a row in kRegion and in kRegionName, and
// kOtherRegion must still point at the row for the rest of the country.
constexpr int kRegions = 6;
constexpr std::int32_t kOtherRegion = 6;

// Regression coefficients by region: each value = factor * base^exponent,
// the base being X for the times, Tp for the peak (then times the area) and
// the specific peak q = Qp10 / A for the widths; TB = (e Tp / 24 + f) days.
struct Power {
  float factor, exponent;
};
// The rows of kRegion are filled by position, so the order of these members is the order of the
// numbers there; moving a member would silently reassign coefficients.
struct RegionCoefficients {
  Power tp, qp, t25, t50, t75, w25, w50, w75;
  float e, f;
};
constexpr RegionCoefficients kRegion[kRegions] = {
    // Han
    {{0.5478f, 0.3747f},
     {0.7127f, -0.7343f},
     {0.2434f, 0.311f},
     {0.2467f, 0.3759f},
     {0.4605f, 0.3421f},
     {3.6655f, -1.0321f},
     {2.8254f, -0.9143f},
     {2.2795f, -0.7358f},
     2.4925f,
     2.0544f},
    // Nakdong
    {{0.6958f, 0.3355f},
     {0.7078f, -0.6372f},
     {0.1838f, 0.3351f},
     {0.3248f, 0.3337f},
     {0.6826f, 0.2786f},
     {5.8391f, -0.7831f},
     {3.4036f, -0.7535f},
     {3.1836f, -0.4695f},
     3.58f,
     1.14f},
    // Geum
    {{0.3183f, 0.4173f},
     {1.3704f, -0.9628f},
     {0.028f, 0.54f},
     {0.0366f, 0.5779f},
     {0.0798f, 0.5299f},
     {3.6753f, -1.0288f},
     {3.085f, -0.8385f},
     {2.7959f, -0.5626f},
     11.12f,
     -1.18f},
    // Seomjin
    {{0.2607f, 0.4493f},
     {375.87f, -3.1442f},
     {3.4761e16f, -4.239f},
     {6.7279e11f, -2.934f},
     {99091.41f, -1.091f},
     {1.5496f, -1.3875f},
     {1.6228f, -1.1516f},
     {2.298f, -0.7587f},
     18.62f,
     -6.22f},
    // Yeongsan
    {{0.00397f, 1.0662f},
     {2.5673f, -1.2307f},
     {0.0034f, 0.9237f},
     {0.0117f, 0.8267f},
     {0.0131f, 0.8475f},
     {2.1548f, -0.8116f},
     {2.3911f, -0.9453f},
     {1.3687f, -0.9268f},
     11.15f,
     -1.36f},
    // the rest of the country (its peak exponent is positive)
    {{0.4964f, 0.3789f},
     {1.1791f, 0.8961f},
     {0.2121f, 0.3107f},
     {0.3201f, 0.3297f},
     {0.4951f, 0.3187f},
     {3.8093f, -0.9599f},
     {2.9273f, -0.8557f},
     {2.1849f, -0.7091f},
     4.67f,
     0.91f},
};
// Must keep the row order of kRegion, or a hydrograph would carry another region's name.
constexpr std::string_view kRegionName[kRegions] = {text::kHanRiver,     text::kNakdongRiver,  text::kGeumRiver,
                                                    text::kSeomjinRiver, text::kYeongsanRiver, text::kOtherRegion};

float power(const Power& c, float base) { return c.factor * fm::pow(base, c.exponent); }


}  // namespace

// The region is kept as read; compute_kict replaces a number outside the range.
KictRecord read_kict_record(LineSource& deck) {
  KictRecord r;
  FreeRead(deck)
      .get(r.line_code, "the line type of the K.I.C.T unit hydrograph")
      .get(r.colour, "the colour of the K.I.C.T unit hydrograph")
      .get(r.region, "the region number (1 to 6) of the K.I.C.T method")
      .get(r.length_factor, "the length factor (basin length / channel length) of the K.I.C.T method")
      .get(r.ordinate_factor, "the ordinate factor of the K.I.C.T unit hydrograph")
      .end();
  return r;
}

KictResult compute_kict(const KictRecord& record, const MethodPoint& mp) {
  KictResult r;
  // Done before the number is used as an index by kict_parameters and kict_method_name, which both
  // require 1 to 6.
  const std::int32_t region = kict_region(record.region);
  const float dt = mp.rain.unit_time;
  // The result goes back with computed false and with its parameters and step at their defaults.
  if (!kict_unit_time_fits(dt)) return r;

  const CalcPoint& pt = mp.point;
  // Placed after the unit time test, so a basin value that is not positive does not stop a run in
  // which the method is skipped anyway. It must stay ahead of kict_parameters, which divides by
  // the area.
  require_positive_length_and_area(pt, "K.I.C.T", pt.channel_length * record.length_factor, pt.basin_area);
  r.computed = true;
  r.parameters = kict_parameters(region, pt.channel_length, record.length_factor, pt.basin_area);
  UnitHydrograph& uh = r.step.unit;
  uh = mp.previous_unit;  // slots beyond the new count keep their values
  kict_ordinates(r.parameters, dt, uh);
  const int count = uh.ordinate_count;
  // The factor is applied to the sampled ordinates, not to the parameters, so the report shows QP
  // without it while the check value includes it.
  apply_factor(uh, count, record.ordinate_factor);
  r.step.check = check_value(uh, count, dt);
  r.step.name = kict_method_name(region);
  r.step.line_code = record.line_code;
  r.step.colour = record.colour;
  r.step.storage_constant = r.parameters.tp;
  return r;
}

// 3 stays 3; 0, 7 and -1 all become 6.
std::int32_t kict_region(std::int32_t as_read) { return as_read >= 1 && as_read <= kRegions ? as_read : kOtherRegion; }

// 0.995 h fits; 0.5 h and 2 h do not.
bool kict_unit_time_fits(float unit_time) { return !(fm::abs(unit_time - kUnitTime) > kTolerance); }

// The steps build on each other: X gives Tp, Tp gives the peak and the base time, and the peak per
// area gives the widths. For region 1 with X = 50 km, Tp is about 2.37 h, q about 0.378 and W25
// about 10.0 h.
RegionalParameters kict_parameters(std::int32_t region, float channel_length, float length_factor, float area) {
  const RegionCoefficients& k = kRegion[region - 1];
  RegionalParameters p;
  p.x = channel_length * length_factor;
  p.tp = power(k.tp, p.x);
  p.qp10 = power(k.qp, p.tp) * area;
  // In hours this comes to e * Tp + 24 * f: for region 1 and Tp = 2.37 h, about 5.9 + 49.3 = 55.2
  // h.
  p.tb = (k.e * p.tp / kHoursPerDay + k.f) * kHoursPerDay;  // the formula works in days
  p.t25 = power(k.t25, p.x);
  p.t50 = power(k.t50, p.x);
  p.t75 = power(k.t75, p.x);
  // Dividing the area out again leaves the power of Tp, so the widths do not depend on the area.
  const float q = p.qp10 / area;  // specific peak of 10 mm, m3/s/km2
  p.w25 = power(k.w25, q);
  p.w50 = power(k.w50, q);
  p.w75 = power(k.w75, q);
  return p;
}

void kict_ordinates(const RegionalParameters& p, float unit_time, UnitHydrograph& uh) {
  // Shape and sampling are shared with the IHP method; the segment rule is what differs.
  sample_shape(eleven_point_shape(p), unit_time, SegmentRule::EndAtOrAfter, uh);
}

FixedText<11> kict_method_name(std::int32_t region) {
  // Five bytes of prefix and six of name fill the eleven exactly, so a longer name would not fit.
  return FixedText<11>(std::string("KICT/") + std::string(kRegionName[region - 1]));
}

void write_kict_section(Sink& report, const KictRecord&, const KictResult& result, const MethodPoint& mp) {
  static const Layout kTitle(
      "(/,/,/,3X,\"{DIAMOND} COMPUTATION OF FLOOD RUNOFF BY K.I.C.T UNIT-HYDROGRAPH METHOD {DIAMOND}\",/,/,"
      "6X,\"CAL. POINT : \",A20)");
  static const Layout kParameters(
      "(/,6X,\"AREA OF BASIN   = \",F7.2,\" (Km2)\",6X,\"CHANNEL LENGTH  = \",F7.2,\" (Km )\",/,"
      "6X,\"UNIT TIME       = \",F7.2,\" (HOUR)\",12X,\"CURVE NUMBER (CN)  = \",F7.2,/,"
      "6X,\"QP  =\",F8.2,5X,\"TP  =\",F8.2,5X,\"TT  =\",F8.2,/,"
      "6X,\"T25 =\",F8.2,5X,\"T50 =\",F8.2,5X,\"T75 =\",F8.2,/,"
      "6X,\"W25 =\",F8.2,5X,\"W50 =\",F8.2,5X,\"W75 =\",F8.2)");
  const CalcPoint& pt = mp.point;
  const RegionalParameters& p = result.parameters;
  write_record(report, kTitle, {pt.point_name.view()});
  // The thirteen values must stay in the order of the fields in kParameters. QP is a tenth of
  // qp10, the peak for 1 mm, while the widths printed beside it were derived from the 10 mm peak.
  write_record(report, kParameters,
               {pt.basin_area, pt.channel_length, mp.rain.unit_time, mp.rain.curve_number, p.qp10 / 10.0f, p.tp, p.tb,
                p.t25, p.t50, p.t75, p.w25, p.w50, p.w75});
}

}  // namespace ruven
