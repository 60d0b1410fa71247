/*
 * Turns the time-area bands of a point into its 1 mm unit hydrograph, one ordinate per band plus a
 * closing zero. The deck record goes to compute_rrl, which makes the coefficient a fraction,
 * refuses input too large for the table or the method name, and then fills the ordinates. The
 * strict test against 0.1 picks the name, the refusal message and the report row, so all three
 * must keep using the same constant.
 */
#include "methods/rrl.h"

#include <array>
#include <cmath>
#include <string>

#include "basin/river_network.h"
#include "core/fmath.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "methods/uh_frame.h"
#include "model/units.h"

namespace ruven {

namespace {

// Coefficients up to this select the curve-number effective rainfall.
constexpr float kCurveNumberMode = 0.1f;
// Room for the number in the method name.
constexpr int kNameDigits = 3;

}  // namespace

RrlRecord read_rrl_record(LineSource& deck) {
  RrlRecord r;
  FreeRead(deck)
      .get(r.line_code, "the line type of the R.R.L unit hydrograph")
      .get(r.colour, "the colour of the R.R.L unit hydrograph")
      .get(r.runoff_coeff, "the runoff coefficient of the R.R.L method")
      .end();
  return r;
}

RrlResult compute_rrl(const RrlRecord& record, const MethodPoint& mp) {
  RrlResult r;
  r.coefficient = rrl_coefficient(record.runoff_coeff);
  const CalcPoint& pt = mp.point;
  const std::string_view point_name = pt.point_name.trimmed();

  // 99 bands and the closing zero fill the 100 ordinates. The test has to come before
  // rrl_ordinates, which cuts a larger count to 99 and would drop the last areas without a
  // message.
  if (pt.time_area_count > kMaxRrlBands) {
    refuse(Msg::RrlTooManyBands, {point_name, integer_string(kMaxRrlBands), integer_string(pt.time_area_count)});
  }
  const RrlName name = rrl_method_name(r.coefficient, mp.rain.curve_number);
  if (!name.fits) {
    if (r.coefficient > kCurveNumberMode) {
      refuse(Msg::RrlCoefficientBeyondName, {point_name, whole_number_string(name.rounded)});
    }
    refuse(Msg::RrlCurveNumberBeyondName, {point_name, whole_number_string(name.rounded)});
  }

  const float dt = mp.rain.unit_time;
  UnitHydrograph& uh = r.step.unit;
  uh = mp.previous_unit;  // slots beyond the new count keep their values
  r.peak = rrl_ordinates(pt, dt, uh);
  r.step.check = check_value(uh, uh.ordinate_count, dt);
  r.step.name = name.text;
  r.step.line_code = record.line_code;
  r.step.colour = record.colour;
  r.step.storage_constant = pt.travel_time;
  r.step.runoff_coeff = r.coefficient;
  return r;
}

// 65 becomes 0.65. Exactly 1 stays 1 and so means 100 per cent, not one, and 10 becomes 0.1, which
// is not above the threshold and leaves the curve number in force.
float rrl_coefficient(float as_read) { return as_read > 1.0f ? as_read / 100.0f : as_read; }

float rrl_ordinates(const CalcPoint& point, float unit_time, UnitHydrograph& uh) {
  int bands = point.time_area_count;
  if (bands < 0) bands = 0;
  if (bands > kMaxRrlBands) bands = kMaxRrlBands;
  float peak = 0.0f;
  for (int k = 0; k < bands; ++k) {
    // km2 * 1 mm per unit time -> m3/s: / 3.6 / dt.
    float q = point.time_area[static_cast<std::size_t>(k)] / kKm2MmPerHourPerM3s / unit_time;
    // A band of 36 km2 at a unit time of 0.5 h gives 36 / 3.6 / 0.5 = 20 m3/s.
    uh.ordinates[static_cast<std::size_t>(k)] = q;
    if (q > peak) peak = q;
  }
  // bands is at most 99 here, so the index stays inside the table. With no bands this zero is the
  // only ordinate and the peak is 0.
  uh.ordinates[static_cast<std::size_t>(bands)] = 0.0f;
  uh.ordinate_count = bands + 1;
  return peak;
}

RrlName rrl_method_name(float coeff, float curve_number) {
  RrlName name;
  std::string_view prefix;
  if (coeff > kCurveNumberMode) {
    prefix = "R.R.L  f";
    // The half added here makes the later cut to an integer round: 0.65 gives 65.5 and so the
    // number 65.
    name.rounded = coeff * 100.0f + 0.5f;
  } else {
    prefix = "R.R.L CN";
    name.rounded = curve_number + 0.5f;
  }
  name.text.assign(prefix);
  // A value beyond the 32-bit integers needs far more than three
  // characters: it is not cut to an integer.
  if (!(std::fabs(name.rounded) < 2147483648.0f)) {
    // The negated test also brings NaN here, which a plain "too large" comparison would let
    // through to the integer cut.
    name.fits = false;
    return name;
  }
  name.number = fm::trunc_int(name.rounded);
  std::array<char, 5> digits{};
  int end = integer_text(name.number, digits, static_cast<int>(digits.size()), 0);
  name.fits = end <= kNameDigits;
  if (name.fits) {
    for (int i = 0; i < end; ++i)
      name.text[prefix.size() + static_cast<std::size_t>(i)] = digits[static_cast<std::size_t>(i)];
  }
  return name;
}

void write_rrl_section(Sink& report, const RrlRecord&, const RrlResult& result, const MethodPoint& mp) {
  static const Layout kTitle(
      "(/,/,/,3X,\"{DIAMOND} COMPUTATION OF FLOOD RUNOFF BY R.R.L METHOD {DIAMOND}\",/,/,6X,\"CAL. POINT : \",A20)");
  static const Layout kBasin(
      "(/,6X,\"AREA OF BASIN   = \",F7.2,\" (Km2) \",5X,\"CHANNEL LENGTH  = \",F7.2,\" (Km ) \",/,"
      "6X,\"UNIT HYDRO-QP   = \",F7.2,\" (CMS) \",5X,\"UNIT TIME       = \",F7.2,\" (HOUR)\")");
  static const Layout kWithCoefficient(
      "(6X,\"COEF. OF RUNOFF = \",F7.2,\"       \",5X,\"TRAVEL TIME     = \",F7.2,\" (HOUR)\",/,"
      "36X,\"Cal. by \",A8,\" formula\")");
  static const Layout kWithCurveNumber(
      "(6X,\"CURVE NUMBER    = \",F7.2,\"       \",5X,\"TRAVEL TIME     = \",F7.2,\" (HOUR)\",/,"
      "36X,\"Cal. by \",A8,\" formula\")");
  const CalcPoint& p = mp.point;
  const std::string_view formula = travel_formula_name(p.travel_formula);
  write_record(report, kTitle, {p.point_name.view()});
  write_record(report, kBasin, {p.basin_area, p.channel_length, result.peak, mp.rain.unit_time});
  // Values meet the layout by position. The coefficient is printed as the fraction in use, so 65
  // in the deck shows as 0.65.
  if (result.coefficient > kCurveNumberMode) {
    write_record(report, kWithCoefficient, {result.coefficient, p.travel_time, formula});
  } else {
    write_record(report, kWithCurveNumber, {mp.rain.curve_number, p.travel_time, formula});
  }
}

}  // namespace ruven
