/*
 * Estimates one peak discharge per design rainfall, without a hydrograph, and prints the peaks as
 * a table. The coefficient is first brought to a fraction, and its size then decides whether
 * losses come from that coefficient or from the point's effective rainfall table. Travel time plus
 * inlet time gives the duration for which each rainfall's intensity is taken. The reader and the
 * computation share the same conversion and threshold, so the range check made on reading covers
 * the label number formed later.
 */
#include "methods/rational.h"

#include <span>
#include <string>

#include "basin/river_network.h"
#include "core/fmath.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/texts.h"
#include "model/units.h"
#include "rain/rainfall.h"

namespace ruven {

namespace {

// A coefficient above this is a percentage.
constexpr float kLargestCoefficient = 1.0f;
// A coefficient at or below this selects the curve-number mode.
constexpr float kCurveNumberThreshold = 0.1f;

// Design intensity (mm/h) of rainfall i (0-based) for a duration of `tc` h,
// by the point's distribution word.
float design_intensity(const DesignRain& rain, int i, float tc) {
  const std::size_t at = static_cast<std::size_t>(i);
  // The mean storm intensity is scaled to the shorter or longer duration: 240 mm in 24 h with
  // exponent 2/3 and tc = 3 h gives 10 * 8^(2/3) = 40 mm/h.
  if (rain.distribution == Distribution::Mono) {
    const float d = static_cast<float>(rain.storm_duration);
    return (rain.rain_depth[at] / d) * fm::pow(d / tc, rain.mononobe_exponent);
  }
  // The intensity formula takes its duration in minutes and, like the table lookup below, a
  // 1-based rainfall number.
  if (rain.distribution == Distribution::Dens) return formula_intensity(rain, i + 1, kMinutesPerHour * tc);
  return design_depth_for_duration(i + 1, rain.rain, rain.step_count[at], tc, rain.unit_time, kIntensityMode);
}

}  // namespace

RationalRecord read_rational_record(LineSource& deck, std::string_view point_name) {
  RationalRecord r;
  FreeRead(deck)
      .get(r.coefficient, "the runoff coefficient of the rational formula (a fraction, or a percentage above 1)")
      .get(r.inlet_minutes, "the inlet time of the rational formula (min)")
      .end();
  // In the curve-number mode the summary names the curve number, within 0 to
  // 100, instead.
  const float c = rational_coefficient(r.coefficient);
  // Applies the same rounding as the label, so the sum must stay below 2^31 for the later
  // conversion to a 32-bit integer to be valid.
  if (c > kCurveNumberThreshold && !(c * 100.0f + 0.5f < 2147483648.0f)) {
    refuse(Msg::RationalCoefficientTooLarge, {point_name, number_string(r.coefficient, 3)});
  }
  return r;
}

// A value of 70 becomes 0.7, while exactly 1 stays a fraction and means full runoff. A value of 5
// becomes 0.05, which is low enough to select the curve-number mode.
float rational_coefficient(float as_read) { return as_read > kLargestCoefficient ? as_read / 100.0f : as_read; }

RationalResult compute_rational(const RationalRecord& record, const MethodPoint& mp) {
  const CalcPoint& point = mp.point;
  const DesignRain& rain = mp.rain;
  RationalResult r;
  r.coefficient = rational_coefficient(record.coefficient);
  // Tested after the percentage conversion, so 10 per cent or less has the same effect as a
  // fraction of 0.1 or less.
  r.curve_number_mode = !(r.coefficient > kCurveNumberThreshold);
  // The travel time is in hours and the inlet time in minutes: 0.5 h and 15 min make 0.75 h.
  r.concentration_time = point.travel_time + record.inlet_minutes / kMinutesPerHour;
  r.count = rain.rows();

  const float area = point.basin_area;
  for (int i = 0; i < r.count; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    const float intensity = design_intensity(rain, i, r.concentration_time);
    r.intensity[at] = intensity;
    if (!r.curve_number_mode) {
      r.effective[at] = r.coefficient * intensity;
    } else {
      // Here the losses are already in the effective rainfall table, so no coefficient is applied.
      // The lookup uses this table whatever the distribution word, unlike the design intensity
      // above.
      r.effective[at] = design_depth_for_duration(i + 1, rain.effective_rain, rain.step_count[at], r.concentration_time,
                                                  rain.unit_time, kIntensityMode);
    }
    // The comparison peaks use the full design intensity in both modes. For 36 km2 and 50 mm/h, C
    // = 0.5 gives 0.5 * 36 * 50 / 3.6 = 250 m3/s.
    float c = 0.5f;
    for (int j = 0; j < kRationalComparisons; ++j) {
      r.comparison[at][static_cast<std::size_t>(j)] = c * area * intensity / kKm2MmPerHourPerM3s;
      c = c + 0.2f;
    }
    // The effective intensity already contains the coefficient or the curve-number losses, so
    // multiplying by C again would count them twice.
    r.adopted.peak[at] = r.effective[at] * area / kKm2MmPerHourPerM3s;
  }
  r.adopted.count = r.count;

  if (!r.curve_number_mode) {
    // Adding a half before truncation rounds to the nearest whole: 0.756 gives 76.1 and the label
    // shows 76.
    r.label_number = fm::trunc_int(r.coefficient * 100.0f + 0.5f);  // the coefficient in per cent
  } else {
    r.label_number = fm::trunc_int(rain.curve_number + 0.5f);
  }
  r.adopted.label = std::string(text::kRational) + (r.curve_number_mode ? "CN" : " f") + integer_string(r.label_number);
  return r;
}

void write_rational_section(Sink& report, const RationalRecord&, const RationalResult& r, const MethodPoint& mp) {
  static const Layout kTitle(
      "(/,/,/,3X,\"{DIAMOND} COMPUTATION OF FLOOD RUNOFF BY RATIONAL FORMU\",\"LA {DIAMOND}\",/,/,"
      "6X,\"CAL. POINT : \",A20)");
  static const Layout kTitleExceptUpperBasin(
      "(/,/,/,3X,\"{DIAMOND} COMPUTATION OF FLOOD RUNOFF BY RATIONAL FORMU\",\"LA {DIAMOND}\",/,/,"
      "6X,\"CAL. POINT : \",A20,3X,\"(EXCEPT UPPER-BASIN)\")");
  static const Layout kBasin(
      "(/,6X,\"AREA OF BASIN    = \",F7.2,\" (Km2)\",10X,\"CONCENT. TIME    = \",F7.2,\" (Hr )\","
      "/,6X,\"CHANNEL LENGTH   = \",F7.2,\" (Km )\",10X,\"STREAM VELOCITY  = \",F7.2,\" (m/sec)\")");
  static const Layout kCoefficientByFormula("(6X,\"COEFF. OF RUNOFF = \",F8.3,15X,\"Cal. by \",A8,\" formula\")");
  static const Layout kCoefficientByVelocity(
      "(6X,\"COEFF. OF RUNOFF = \",F8.3,15X,\"Cal. by input velocity of each zone\")");
  static const Layout kCurveNumberByFormula("(6X,\"SCS CURVE NUMBER = \",F7.2,16X,\"Cal. by \",A8,\" formula\")");
  static const Layout kCurveNumberByVelocity(
      "(6X,\"SCS CURVE NUMBER = \",F7.2,16X,\"Cal. by input velocity of each zone\")");
  static const Layout kTableHead(
      "(/,5X,87(\"=\"),/,"
      "8X,\"R.P(yr)  RAIN(mm/d)    Rt      EF.Rt      C=0.5      C=0.7      C=0.9      {ADOPTED}\",/,"
      "5X,87(\"-\"))");
  // Takes one integer and seven reals; the item list in the loop below must keep this order, with
  // the adopted peak last.
  static const Layout kRow("(8X,I5,F12.2,F10.2,F9.2,3F11.2,F12.2)");
  static const Layout kTableEnd("(5X,87(\"=\"))");

  const CalcPoint& point = mp.point;
  const DesignRain& rain = mp.rain;
  // An upstream inflow block changes only the title; the computation does not read the inflow, so
  // the peaks cover this point's basin area alone.
  write_record(report, mp.inflow != nullptr ? kTitleExceptUpperBasin : kTitle, {point.point_name.view()});
  write_record(report, kBasin, {point.basin_area, r.concentration_time, point.channel_length, point.stream_velocity});

  const bool by_velocity = point.velocity_given != 0;
  const std::string_view formula = travel_formula_name(point.travel_formula);
  // The line shows whichever quantity determined the adopted peak, and names the travel formula
  // only when velocities were not given as input.
  if (!r.curve_number_mode) {
    if (by_velocity) {
      write_record(report, kCoefficientByVelocity, {r.coefficient});
    } else {
      write_record(report, kCoefficientByFormula, {r.coefficient, formula});
    }
  } else {
    if (by_velocity) {
      write_record(report, kCurveNumberByVelocity, {rain.curve_number});
    } else {
      write_record(report, kCurveNumberByFormula, {rain.curve_number, formula});
    }
  }

  write_record(report, kTableHead, {});
  for (int i = 0; i < r.count; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    write_record(report, kRow,
                 {rain.return_period[at], rain.rain_depth[at], r.intensity[at], r.effective[at], r.comparison[at][0],
                  r.comparison[at][1], r.comparison[at][2], r.adopted.peak[at]});
  }
  write_record(report, kTableEnd, {});
}

}  // namespace ruven
