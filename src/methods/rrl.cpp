#include "core/stop.h"
#include "methods/rrl.h"

#include <array>
#include <cmath>
#include <string>

#include "basin/river_network.h"
#include "core/fmath.h"
#include "core/number_text.h"
#include "driver/method_steps.h"
#include "methods/uh_frame.h"
#include "model/units.h"
#include "synthesis/synthesis.h"

namespace ruven {

namespace {

// Coefficients up to this select the curve-number effective rainfall.
constexpr float kCurveNumberMode = 0.1f;
// Room for the number in the method name.
constexpr int kNameDigits = 3;

RrlRecord read_rrl_record(RunContext& ctx) {
  RrlRecord r;
  FreeRead(*ctx.deck)
      .get(r.line_code, "the line type of the R.R.L unit hydrograph")
      .get(r.colour, "the colour of the R.R.L unit hydrograph")
      .get(r.runoff_coeff, "the runoff coefficient of the R.R.L method")
      .end();
  return r;
}

// A message of this method: report first, then console, then the stop.
[[noreturn]] void refuse(RunContext& ctx, const std::string& message) {
  static const Layout kMessage("(/,3X,A)");
  stop_refused(kMessage, {message});
}

}  // namespace

float rrl_coefficient(float as_read) { return as_read > 1.0f ? as_read / 100.0f : as_read; }

float rrl_ordinates(const CalcPoint& point, float unit_time, UnitHydrograph& uh) {
  int bands = point.time_area_count;
  if (bands < 0) bands = 0;
  if (bands > kMaxRrlBands) bands = kMaxRrlBands;
  float peak = 0.0f;
  for (int k = 0; k < bands; ++k) {
    // km2 * 1 mm per unit time -> m3/s: / 3.6 / dt.
    float q = point.time_area[static_cast<std::size_t>(k)] / kKm2MmPerHourPerM3s / unit_time;
    uh.ordinates[static_cast<std::size_t>(k)] = q;
    if (q > peak) peak = q;
  }
  uh.ordinates[static_cast<std::size_t>(bands)] = 0.0f;
  uh.ordinate_count = bands + 1;
  return peak;
}

RrlName rrl_method_name(float coeff, float curve_number) {
  RrlName name;
  std::string_view prefix;
  if (coeff > kCurveNumberMode) {
    prefix = "R.R.L  f";
    name.rounded = coeff * 100.0f + 0.5f;
  } else {
    prefix = "R.R.L CN";
    name.rounded = curve_number + 0.5f;
  }
  name.text.assign(prefix);
  // A value beyond the 32-bit integers needs far more than three
  // characters: it is not cut to an integer.
  if (!(std::fabs(name.rounded) < 2147483648.0f)) {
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

void write_rrl_section(RunContext& ctx, float peak, float coeff, std::int32_t travel_formula) {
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
  const CalcPoint& p = ctx.point;
  write_record(ctx.report, kTitle, {p.point_name.view()});
  write_record(ctx.report, kBasin, {p.basin_area, p.channel_length, peak, ctx.rain.unit_time});
  if (coeff > kCurveNumberMode) {
    write_record(ctx.report, kWithCoefficient, {coeff, p.travel_time, travel_formula_name(travel_formula)});
  } else {
    write_record(ctx.report, kWithCurveNumber,
                 {ctx.rain.curve_number, p.travel_time, travel_formula_name(travel_formula)});
  }
}

void rrl_method(RunContext& ctx, std::int32_t& travel_formula) {
  const RrlRecord rec = read_rrl_record(ctx);
  const float coeff = rrl_coefficient(rec.runoff_coeff);
  const float dt = ctx.rain.unit_time;
  const std::string prefix = point_error_prefix(ctx.point.point_name.trimmed());

  if (ctx.point.time_area_count > kMaxRrlBands) {
    refuse(ctx, prefix + "R.R.L METHOD TAKES AT MOST " + integer_string(kMaxRrlBands) +
                    " TIME-AREA BANDS, BUT THE POINT HAS " + integer_string(ctx.point.time_area_count) + " !");
  }
  const RrlName name = rrl_method_name(coeff, ctx.rain.curve_number);
  if (!name.fits) {
    if (coeff > kCurveNumberMode) {
      refuse(ctx, prefix + "R.R.L RUNOFF COEFFICIENT OF " + whole_number_string(name.rounded) +
                      " PERCENT DOES NOT FIT THE METHOD NAME, EXPECTED AT MOST 999 !");
    }
    refuse(ctx, prefix + "R.R.L CURVE NUMBER " + whole_number_string(name.rounded) +
                    " DOES NOT FIT THE METHOD NAME, EXPECTED -99 TO 999 !");
  }

  const float peak = rrl_ordinates(ctx.point, dt, ctx.unit);
  const float check = check_value(ctx.unit, ctx.unit.ordinate_count, dt);

  write_rrl_section(ctx, peak, coeff, travel_formula);
  write_unit_listing(ctx, check);
  synthesize_flood(ctx, UnitStep{ctx.unit, std::nullopt, FixedText<11>(name.text.view()), rec.line_code, rec.colour, ctx.point.travel_time, coeff});
}

}  // namespace ruven
