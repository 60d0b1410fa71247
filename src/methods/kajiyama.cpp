/*
 * Computes a peak discharge for each design rainfall and each of five coefficients, and picks one
 * column of them for the summary. day_rainfall first brings the rainfall to 24 hours in the way
 * its distribution requires, then kajiyama_peak applies the formula. The column number is tested
 * on reading because compute_kajiyama relies on it as an index. The section prints the whole table
 * from the result and takes the return periods from the rain data.
 */
#include "methods/kajiyama.h"

#include <span>
#include <string>

#include "core/fmath.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "model/units.h"
#include "rain/rainfall.h"

namespace ruven {

namespace {

// The regional coefficient f, by table column.
constexpr std::array<float, kKajiyamaColumns> kRegionalCoefficient = {0.0072f, 0.0080f, 0.0088f, 0.0096f, 0.0104f};
// Basins above this area (km2) take the large-basin form.
constexpr float kLargeBasinArea = 42.91f;

// The 24-hour rainfall (mm) of rainfall i (0-based), by distribution word.
float day_rainfall(const DesignRain& rain, int i) {
  const std::size_t at = static_cast<std::size_t>(i);
  // The mean intensity over the storm is carried to 24 h by a power law and turned back into a
  // depth. 120 mm in 12 h with an exponent of 2/3 gives 24 * 10 * 0.5^(2/3), about 151 mm; a
  // 24-hour storm returns its own depth.
  if (rain.distribution == Distribution::Mono) {
    const float d = static_cast<float>(rain.storm_duration);
    return kHoursPerDay * (rain.rain_depth[at] / d) * fm::pow(d / kHoursPerDay, rain.mononobe_exponent);
  }
  // formula_intensity is asked for the duration in minutes and gives an hourly rate, hence the
  // factor. Rainfalls are numbered from 1 in this call and the next, so i + 1 is passed.
  if (rain.distribution == Distribution::Dens) return kHoursPerDay * formula_intensity(rain, i + 1, kMinutesPerDay);
  // The result is already a depth and is not multiplied by the hours.
  return design_depth_for_duration(i + 1, rain.rain, rain.step_count[at], kHoursPerDay, rain.unit_time, kDepthMode);
}

float kajiyama_peak(float f, float day_rain, float area, float length) {
  const float shape = area / (length * length) + 4.0f;
  // At 42.91 km2 the exponents are about 0.662 here and 0.831 below, and the factor 1.886 makes up
  // the difference, so limit, factor and exponents must change together. With f = 0.0072, 200 mm,
  // 100 km2 and 20 km, the shape term is 4.25 and the peak about 610 m3/s.
  if (area > kLargeBasinArea) {
    return 1.886f * f * (day_rain + 310.0f) * fm::pow(area, 0.6784f - 0.0101f * fm::log10(area)) * shape;
  }
  return f * (day_rain + 310.0f) * fm::pow(area, 1.016f - 0.1135f * fm::log10(area)) * shape;
}

}  // namespace

KajiyamaRecord read_kajiyama_record(LineSource& deck, std::string_view point_name) {
  KajiyamaRecord r;
  FreeRead(deck).get(r.column, "the coefficient column of the Kajiyama formula for the summary (1 to 5)").end();
  if (r.column < 1 || r.column > kKajiyamaColumns) {
    refuse(Msg::KajiyamaColumnUnknown, {point_name, integer_string(r.column), integer_string(kKajiyamaColumns)});
  }
  return r;
}

KajiyamaResult compute_kajiyama(const KajiyamaRecord& record, const MethodPoint& mp) {
  const CalcPoint& point = mp.point;
  KajiyamaResult r;
  r.count = mp.rain.rows();
  for (int i = 0; i < r.count; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    r.day_rain[at] = day_rainfall(mp.rain, i);
    for (int j = 0; j < kKajiyamaColumns; ++j) {
      r.peak[at][static_cast<std::size_t>(j)] = kajiyama_peak(kRegionalCoefficient[static_cast<std::size_t>(j)],
                                                              r.day_rain[at], point.basin_area, point.channel_length);
    }
    // The column counts from 1: column 3 takes index 2, the peaks for f = 0.0088.
    r.chosen.peak[at] = r.peak[at][static_cast<std::size_t>(record.column - 1)];
  }
  r.chosen.count = r.count;
  r.chosen.label = "KAJIYAMA";
  return r;
}

void write_kajiyama_section(Sink& report, const KajiyamaRecord&, const KajiyamaResult& r, const MethodPoint& mp) {
  static const Layout kTitle(
      "(/,/,/,3X,\"{DIAMOND} COMPUTATION OF FLOOD RUNOFF BY MAX. KAJIYAMA FORMULA {DIAMOND}\",/,/,"
      "6X,\"CAL. POINT : \",A20)");
  static const Layout kTitleExceptUpperBasin(
      "(/,/,/,3X,\"{DIAMOND} COMPUTATION OF FLOOD RUNOFF BY MAX. KAJIYAMA FORMULA {DIAMOND}\",/,/,"
      "6X,\"CAL. POINT : \",A20,3X,\"(EXCEPT UPPER-BASIN)\")");
  static const Layout kBasin(
      "(/,6X,\"AREA OF BASIN   = \",F7.2,\" (Km2)\",10X,\"CHANNEL LENGTH  = \",F7.2,\" (Km )\")");
  // The coefficients in the heading are plain text and must follow kRegionalCoefficient, as must
  // the five fields of kRow.
  static const Layout kTableHead(
      "(/,5X,87(\"=\"),/,"
      "7X,\"R.P(yr)   RAINF(mm/d)     f=0.0072    f=0.0080    f=0.0088    f=0.0096    f=0.0104\",/,"
      "5X,87(\"-\"))");
  static const Layout kRow("(9X,I3,F14.2,3X,5F12.2)");
  static const Layout kTableEnd("(5X,87(\"=\"))");

  const CalcPoint& point = mp.point;
  write_record(report, mp.inflow != nullptr ? kTitleExceptUpperBasin : kTitle, {point.point_name.view()});
  write_record(report, kBasin, {point.basin_area, point.channel_length});
  write_record(report, kTableHead, {});
  for (int i = 0; i < r.count; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    ItemList row;
    row.add(mp.rain.return_period[at]).add(r.day_rain[at]).add_reals(r.peak[at]);
    write_record(report, kRow, row);
  }
  write_record(report, kTableEnd, {});
}

}  // namespace ruven
