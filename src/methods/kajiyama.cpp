// The maximum-flood formula of Kajiyama: a peak discharge (m3/s) from the
// basin area A (km2), the main channel length L (km) and the 24-hour design
// rainfall, for five values of the regional coefficient f. Large basins
// (above 42.91 km2) take the second form of the area exponent; the two forms
// meet at that area.
#include <array>
#include <cstdint>
#include <string>

#include "core/fmath.h"
#include "core/number_text.h"
#include "core/stop.h"
#include "driver/method_steps.h"
#include "model/units.h"
#include "rain/rainfall.h"

namespace ruven {

namespace {

constexpr int kCoefficients = 5;
// The regional coefficient f, by table column.
constexpr std::array<float, kCoefficients> kRegionalCoefficient = {0.0072f, 0.0080f, 0.0088f, 0.0096f, 0.0104f};
// Basins above this area (km2) take the large-basin form.
constexpr float kLargeBasinArea = 42.91f;

struct KajiyamaResult {
  int count = 0;
  std::array<float, kMaxRainfalls> day_rain{};                         // mm in 24 h
  std::array<std::array<float, kCoefficients>, kMaxRainfalls> peak{};  // m3/s
};

// The coefficient column (1 to 5) whose peaks go to the summary.
std::int32_t read_record(RunContext& ctx) {
  std::int32_t column = 0;
  FreeRead(*ctx.deck).get(column, "the coefficient column of the Kajiyama formula for the summary (1 to 5)").end();
  if (column < 1 || column > kCoefficients) {
    stop_run({point_error_prefix(ctx.point.point_name.trimmed()) + "COEFFICIENT COLUMN OF THE KAJIYAMA FORMULA IS " +
              integer_string(column) + ", EXPECTED 1 TO " + integer_string(kCoefficients)});
  }
  return column;
}

// The 24-hour rainfall (mm) of rainfall i (0-based), by distribution word.
float day_rainfall(const DesignRain& rain, int i) {
  const std::size_t at = static_cast<std::size_t>(i);
  if (rain.distribution == Distribution::Mono) {
    const float d = static_cast<float>(rain.storm_duration);
    return kHoursPerDay * (rain.rain_depth[at] / d) * fm::pow(d / kHoursPerDay, rain.mononobe_exponent);
  }
  if (rain.distribution == Distribution::Dens) return kHoursPerDay * formula_intensity(rain, i + 1, kMinutesPerDay);
  return design_depth_for_duration(i + 1, rain.rain, rain.step_count[at], kHoursPerDay, rain.unit_time, kDepthMode);
}

float kajiyama_peak(float f, float day_rain, float area, float length) {
  const float shape = area / (length * length) + 4.0f;
  if (area > kLargeBasinArea) {
    return 1.886f * f * (day_rain + 310.0f) * fm::pow(area, 0.6784f - 0.0101f * fm::log10(area)) * shape;
  }
  return f * (day_rain + 310.0f) * fm::pow(area, 1.016f - 0.1135f * fm::log10(area)) * shape;
}

KajiyamaResult compute(const CalcPoint& point, const DesignRain& rain) {
  KajiyamaResult r;
  r.count = rain.rows();
  for (int i = 0; i < r.count; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    r.day_rain[at] = day_rainfall(rain, i);
    for (int j = 0; j < kCoefficients; ++j) {
      r.peak[at][static_cast<std::size_t>(j)] = kajiyama_peak(kRegionalCoefficient[static_cast<std::size_t>(j)],
                                                              r.day_rain[at], point.basin_area, point.channel_length);
    }
  }
  return r;
}

void write_report(RunContext& ctx, const KajiyamaResult& r) {
  static const Layout kTitle(
      "(/,/,/,3X,\"{DIAMOND} COMPUTATION OF FLOOD RUNOFF BY MAX. KAJIYAMA FORMULA {DIAMOND}\",/,/,"
      "6X,\"CAL. POINT : \",A20)");
  static const Layout kTitleExceptUpperBasin(
      "(/,/,/,3X,\"{DIAMOND} COMPUTATION OF FLOOD RUNOFF BY MAX. KAJIYAMA FORMULA {DIAMOND}\",/,/,"
      "6X,\"CAL. POINT : \",A20,3X,\"(EXCEPT UPPER-BASIN)\")");
  static const Layout kBasin(
      "(/,6X,\"AREA OF BASIN   = \",F7.2,\" (Km2)\",10X,\"CHANNEL LENGTH  = \",F7.2,\" (Km )\")");
  static const Layout kTableHead(
      "(/,5X,87(\"=\"),/,"
      "7X,\"R.P(yr)   RAINF(mm/d)     f=0.0072    f=0.0080    f=0.0088    f=0.0096    f=0.0104\",/,"
      "5X,87(\"-\"))");
  static const Layout kRow("(9X,I3,F14.2,3X,5F12.2)");
  static const Layout kTableEnd("(5X,87(\"=\"))");

  const CalcPoint& point = ctx.point;
  Sink& out = ctx.report;
  write_record(out, ctx.state.upstream_inflow_flag != 0 ? kTitleExceptUpperBasin : kTitle, {point.point_name.view()});
  write_record(out, kBasin, {point.basin_area, point.channel_length});
  write_record(out, kTableHead, {});
  for (int i = 0; i < r.count; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    ItemList row;
    row.add(ctx.rain.return_period[at]).add(r.day_rain[at]).add_reals(r.peak[at]);
    write_record(out, kRow, row);
  }
  write_record(out, kTableEnd, {});
}

void write_summary(RunContext& ctx, const KajiyamaResult& r, std::int32_t column) {
  static const Layout kSummary("(5X,\"KAJIYAMA   \",10F10.2)");
  ItemList items;
  for (int i = 0; i < r.count; ++i) {
    items.add(r.peak[static_cast<std::size_t>(i)][static_cast<std::size_t>(column - 1)]);
  }
  write_record(ctx.summary, kSummary, items);

  if (ctx.results == nullptr) return;
  for (int i = 0; i < r.count; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    ctx.results->peak(ctx.point.point_name.view(), "KAJIYAMA", rainfall_name(ctx.rain, i),
                      r.peak[at][static_cast<std::size_t>(column - 1)], false, 0.0f, 0.0f);
  }
}

}  // namespace

void kajiyama_formula(RunContext& ctx) {
  const std::int32_t column = read_record(ctx);
  const KajiyamaResult result = compute(ctx.point, ctx.rain);
  write_report(ctx, result);
  write_summary(ctx, result, column);
}

}  // namespace ruven
