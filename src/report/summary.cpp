/*
 * Formats the run header, the point heads and the peak lines of the summary as fixed-column text,
 * each through a Layout and write_record. The functions keep no state between calls, so lines
 * stand in the order the caller makes them: header first, then each point's head before its
 * methods. Peaks carry no rainfall index and belong to the heading in the same column, so both
 * must list the rainfalls in the same order.
 */
#include "report/summary.h"

#include <array>
#include <span>

namespace ruven {

namespace {

const Layout kHeader = Layout(
    "(\"V.A.R.D  Presentation\",38X,\"RUN DATE : \",I4,\"/\",I2,\"/\",I2,/,/,"
    "27X,\"** SUMMARY OF DESIGN RUNOFF CALCULATION **\",/,/,1X,\"{PROJECT} NAME OF PROJECT : \",A60)");
const Layout kPoint = Layout(
    "(/,2X,\"{DIAMOND} CAL. POINT : \",A20,/,5X,\"AREA OF BASIN  = \",F7.2,\" (Km2),\",2X,"
    "\"CHANNEL LENGTH  = \",F7.2,\" (Km )\")");
const Layout kRealLabels = Layout("(4X,\"<REAL-RAIN> \",12(1X,A9))");
// The lead-in is 4 + 12 = 16 columns and each field 7 + 3 = 10, matching 5X,A11 and F10.2 in
// kFloodLine, so a period ends above the last digit of its peak; a width changed here must change
// there too.
const Layout kPeriods = Layout("(4X,\"<R.PERIOD>  \",12(I7,\" YR\"))");
const Layout kRationalByCoefficient = Layout("(5X,\"{RATIONAL} f\",I2,1X,10F10.2)");
const Layout kRationalByCurveNumber = Layout("(5X,\"{RATIONAL}CN\",I2,1X,10F10.2)");
const Layout kKajiyama = Layout("(5X,\"KAJIYAMA   \",10F10.2)");
const Layout kFloodLine = Layout("(5X,A11,10F10.2)");

std::span<const float> first(const float* values, int count) {
  return std::span<const float>(values, static_cast<std::size_t>(count));
}

}  // namespace

void write_summary_header(Sink& summary, std::int16_t year, std::int16_t month, std::int16_t day,
                          std::string_view project_title) {
  write_record(summary, kHeader, {year, month, day, project_title});
}

void write_summary_point(Sink& summary, const CalcPoint& point, const DesignRain& rain) {
  write_record(summary, kPoint, {point.point_name.view(), point.basin_area, point.channel_length});
  ItemList heads;
  int count = rain.rows();
  if (rain.distribution == Distribution::Real) {
    for (int i = 0; i < count; ++i) heads.add(rain.rain_label[static_cast<std::size_t>(i)].view());
    write_record(summary, kRealLabels, heads);
  } else {
    for (int i = 0; i < count; ++i) heads.add(rain.return_period[static_cast<std::size_t>(i)]);
    write_record(summary, kPeriods, heads);
  }
}

void write_formula_summary(Sink& summary, const MethodResult& result) {
  if (const auto* r = std::get_if<RationalResult>(&result)) {
    ItemList items;
    items.add(r->label_number);
    items.add_reals(first(r->adopted.peak.data(), r->adopted.count));
    // The mode changes only the label: a label_number of 80 prints as CN80 in curve-number mode
    // and as f80 otherwise.
    write_record(summary, r->curve_number_mode ? kRationalByCurveNumber : kRationalByCoefficient, items);
  }
  if (const auto* r = std::get_if<KajiyamaResult>(&result)) {
    ItemList items;
    items.add_reals(first(r->chosen.peak.data(), r->chosen.count));
    write_record(summary, kKajiyama, items);
  }
}

void write_flood_summary_line(Sink& summary, const FixedText<11>& name, const MethodFloods& floods) {
  std::array<float, kMaxRainfalls> peaks{};
  // Capped at the array's size, so rainfalls beyond kMaxRainfalls are left out of the line.
  std::size_t n = floods.rainfalls.size() < peaks.size() ? floods.rainfalls.size() : peaks.size();
  for (std::size_t i = 0; i < n; ++i) peaks[i] = floods.rainfalls[i].final().peak.flow;
  write_record(summary, kFloodLine, ItemList().add(name.view()).add_reals(first(peaks.data(), static_cast<int>(n))));
}

}  // namespace ruven
