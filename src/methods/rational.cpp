// The rational formula: for every design rainfall of the point the peak
// discharge Q = C * I * A / 3.6 (m3/s), with I the design intensity (mm/h)
// for a duration equal to the concentration time and A the basin area (km2).
// With a coefficient of 0.1 or less the adopted peak uses the SCS
// curve-number effective rainfall of the point instead of a coefficient. The
// peaks for C = 0.5, 0.7 and 0.9 are shown beside the adopted one.
#include <array>
#include <cstdint>
#include <string>

#include "basin/river_network.h"
#include "core/fmath.h"
#include "core/number_text.h"
#include "core/stop.h"
#include "core/texts.h"
#include "driver/method_steps.h"
#include "model/units.h"
#include "rain/rainfall.h"

namespace ruven {

namespace {

// A coefficient above this is a percentage.
constexpr float kLargestCoefficient = 1.0f;
// A coefficient at or below this selects the curve-number mode.
constexpr float kCurveNumberThreshold = 0.1f;
constexpr int kComparisons = 3;

// The method record.
struct RationalRecord {
  float coefficient = 0.0f;    // C, a fraction or a percentage as given
  float inlet_minutes = 0.0f;  // overland entry time added to the travel time
};

struct RationalResult {
  float coefficient = 0.0f;  // C as a fraction
  bool curve_number_mode = false;
  float concentration_time = 0.0f;  // h
  int count = 0;
  std::array<float, kMaxRainfalls> intensity{};                             // mm/h for the concentration time
  std::array<float, kMaxRainfalls> effective{};                             // mm/h
  std::array<std::array<float, kComparisons>, kMaxRainfalls> comparison{};  // m3/s for C = 0.5, 0.7, 0.9
  std::array<float, kMaxRainfalls> adopted{};                               // m3/s
};

RationalRecord read_record(LineSource& deck) {
  RationalRecord r;
  FreeRead(deck)
      .get(r.coefficient, "the runoff coefficient of the rational formula (a fraction, or a percentage above 1)")
      .get(r.inlet_minutes, "the inlet time of the rational formula (min)")
      .end();
  return r;
}

// Design intensity (mm/h) of rainfall i (0-based) for a duration of `tc` h,
// by the point's distribution word.
float design_intensity(const DesignRain& rain, int i, float tc) {
  const std::size_t at = static_cast<std::size_t>(i);
  if (rain.distribution == Distribution::Mono) {
    const float d = static_cast<float>(rain.storm_duration);
    return (rain.rain_depth[at] / d) * fm::pow(d / tc, rain.mononobe_exponent);
  }
  if (rain.distribution == Distribution::Dens) return formula_intensity(rain, i + 1, kMinutesPerHour * tc);
  return design_depth_for_duration(i + 1, rain.rain, rain.step_count[at], tc, rain.unit_time, kIntensityMode);
}

RationalResult compute(const CalcPoint& point, const DesignRain& rain, const RationalRecord& record) {
  RationalResult r;
  r.coefficient = record.coefficient;
  if (r.coefficient > kLargestCoefficient) r.coefficient = r.coefficient / 100.0f;
  r.curve_number_mode = !(r.coefficient > kCurveNumberThreshold);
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
      r.effective[at] = design_depth_for_duration(i + 1, rain.effective_rain, rain.step_count[at], r.concentration_time,
                                                  rain.unit_time, kIntensityMode);
    }
    float c = 0.5f;
    for (int j = 0; j < kComparisons; ++j) {
      r.comparison[at][static_cast<std::size_t>(j)] = c * area * intensity / kKm2MmPerHourPerM3s;
      c = c + 0.2f;
    }
    r.adopted[at] = r.effective[at] * area / kKm2MmPerHourPerM3s;
  }
  return r;
}

void write_report(RunContext& ctx, const RationalResult& r, std::int32_t travel_formula) {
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
  static const Layout kRow("(8X,I5,F12.2,F10.2,F9.2,3F11.2,F12.2)");
  static const Layout kTableEnd("(5X,87(\"=\"))");

  const CalcPoint& point = ctx.point;
  const DesignRain& rain = ctx.rain;
  Sink& out = ctx.report;
  write_record(out, ctx.state.upstream_inflow_flag != 0 ? kTitleExceptUpperBasin : kTitle, {point.point_name.view()});
  write_record(out, kBasin, {point.basin_area, r.concentration_time, point.channel_length, point.stream_velocity});

  const bool by_velocity = point.velocity_given != 0;
  if (!r.curve_number_mode) {
    if (by_velocity) {
      write_record(out, kCoefficientByVelocity, {r.coefficient});
    } else {
      write_record(out, kCoefficientByFormula, {r.coefficient, travel_formula_name(travel_formula)});
    }
  } else {
    if (by_velocity) {
      write_record(out, kCurveNumberByVelocity, {rain.curve_number});
    } else {
      write_record(out, kCurveNumberByFormula, {rain.curve_number, travel_formula_name(travel_formula)});
    }
  }

  write_record(out, kTableHead, {});
  for (int i = 0; i < r.count; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    write_record(out, kRow,
                 {rain.return_period[at], rain.rain_depth[at], r.intensity[at], r.effective[at], r.comparison[at][0],
                  r.comparison[at][1], r.comparison[at][2], r.adopted[at]});
  }
  write_record(out, kTableEnd, {});
}

void write_summary(RunContext& ctx, const RationalResult& r) {
  static const Layout kByCoefficient("(5X,\"{RATIONAL} f\",I2,1X,10F10.2)");
  static const Layout kByCurveNumber("(5X,\"{RATIONAL}CN\",I2,1X,10F10.2)");
  ItemList items;
  if (!r.curve_number_mode) {
    items.add(fm::trunc_int(r.coefficient * 100.0f + 0.5f));  // the coefficient in per cent
  } else {
    items.add(fm::trunc_int(ctx.rain.curve_number + 0.5f));
  }
  items.add_reals(std::span<const float>(r.adopted.data(), static_cast<std::size_t>(r.count)));
  write_record(ctx.summary, r.curve_number_mode ? kByCurveNumber : kByCoefficient, items);

  if (ctx.results == nullptr) return;
  const std::string label =
      std::string(text::kRational) + (r.curve_number_mode ? "CN" : " f") + integer_string(items.view()[0].i);
  for (int i = 0; i < r.count; ++i) {
    ctx.results->peak(ctx.point.point_name.view(), label, rainfall_name(ctx.rain, i),
                      r.adopted[static_cast<std::size_t>(i)], false, 0.0f, 0.0f);
  }
}

// The summary names the adopted coefficient in whole per cent; one beyond the
// 32-bit integers has no such number, and the run stops before the section
// is written. (In the curve-number mode the curve number, within 0 to 100,
// is named instead.)
void check_coefficient(const RunContext& ctx, const RationalRecord& record, const RationalResult& r) {
  if (r.curve_number_mode || r.coefficient * 100.0f + 0.5f < 2147483648.0f) return;
  stop_run({point_error_prefix(ctx.point.point_name.trimmed()) + "RUNOFF COEFFICIENT OF THE RATIONAL FORMULA IS " +
            number_string(record.coefficient, 3) + ", TOO LARGE FOR A WHOLE NUMBER OF PERCENT IN THE SUMMARY"});
}

}  // namespace

void rational_formula(RunContext& ctx, std::int32_t& travel_formula) {
  const RationalRecord record = read_record(*ctx.deck);
  const RationalResult result = compute(ctx.point, ctx.rain, record);
  check_coefficient(ctx, record, result);
  write_report(ctx, result, travel_formula);
  write_summary(ctx, result);
}

}  // namespace ruven
