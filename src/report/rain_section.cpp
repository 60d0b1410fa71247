/*
 * Writes the run header and the design rainfall listing through Fortran-style layouts. The title
 * line comes first for every distribution, then the distribution picks which tables follow and in
 * what order. Rainfalls are counted from 1 as they are printed, and one helper turns that number
 * into an array index.
 */
#include "report/rain_section.h"

#include <array>
#include <span>
#include <string_view>

namespace ruven {

namespace {

const Layout kPointHeader = Layout(
    "(/,/,\"V.A.R.D  Presentation\",38X,\"RUN DATE : \",I4,\"/\",I2,\"/\",I2,/,/,"
    "1X,\"{PROJECT} NAME OF PROJECT : \",A60,/)");
const Layout kSectionTitle = Layout("(2X,\"{DIAMOND} CAL. POINT : \",A20,2X,\"{ARROW} \",A15,/)");
const Layout kMeasuredLabel = Layout("(12X,\"(RAIN-\",I2,\") \",A15)");
// With no inner group the whole layout restarts when items remain, indent included: 23 steps print
// as rows of 10, 10 and 3.
const Layout kMeasuredDepths = Layout("(14X,10F7.2)");
const Layout kReturnPeriods = Layout("(9X,\"{FREQ}\",10I9)");
const Layout kDesignDepths = Layout("(9X,\"{DEPTH}  \",10F9.2)");
const Layout kFormulaNames = Layout("(9X,\"{FORMULA}  \",10(2X,A7))");
const Layout kHuffOrdinates = Layout("(9X,\"{DISTR}\",24(10F9.2,/))");

// Needs k of at least 1; 0 would wrap to a huge index.
std::size_t at(int k) { return static_cast<std::size_t>(k - 1); }

int bounded(int count, int limit) { return count < 0 ? 0 : (count > limit ? limit : count); }

// A step count below zero gives an empty row and one above kMaxSteps is cut there, so the span
// stays inside the array.
std::span<const float> first(const std::array<float, kMaxSteps>& row, int n) {
  return std::span<const float>(row.data(), static_cast<std::size_t>(bounded(n, kMaxSteps)));
}

// Here count is not clamped, so it must fit both arrays.
void write_periods_and_depths(Sink& report, const DesignRain& rain, int count) {
  const auto n = static_cast<std::size_t>(count);
  write_record(report, kReturnPeriods, ItemList().add_ints(std::span(rain.return_period.data(), n)));
  write_record(report, kDesignDepths, ItemList().add_reals(std::span(rain.rain_depth.data(), n)));
}

}  // namespace

void write_point_header(Sink& report, std::int16_t year, std::int16_t month, std::int16_t day,
                        std::string_view project_title) {
  write_record(report, kPointHeader, {year, month, day, project_title});
}

void write_rain_section(Sink& report, const CalcPoint& point, const DesignRain& rain) {
  const int count = rain.rows();
  write_record(report, kSectionTitle, {point.point_name.view(), rain.distribution_label.view()});

  // A distribution matching none of these branches gets the title line alone.
  if (rain.distribution == Distribution::Real) {
    for (int i = 1; i <= count; ++i) {
      write_record(report, kMeasuredLabel, {static_cast<std::int32_t>(i), rain.rain_label[at(i)].view()});
      write_record(report, kMeasuredDepths, ItemList().add_reals(first(rain.rain[at(i)], rain.step_count[at(i)])));
    }
  } else if (rain.distribution == Distribution::Mono || rain.distribution == Distribution::Dens) {
    write_periods_and_depths(report, rain, count);
    if (rain.distribution == Distribution::Dens) {
      ItemList names;
      for (int i = 1; i <= count; ++i) {
        const std::int32_t type = rain.formula_type[at(i)];
        // Types start at 1, so type 1 reads element 0. An unknown type adds seven blanks, the
        // width of A7, which keeps later names under their own depths.
        names.add(type >= 1 && type <= kFormulaTypes ? kFormulaName[at(type)] : std::string_view("       "));
      }
      write_record(report, kFormulaNames, names);
    }
  } else if (rain.distribution == Distribution::Huff) {
    // The one Huff curve serves all the rainfalls, and its length is taken from the first
    // rainfall's step count.
    write_record(report, kHuffOrdinates, ItemList().add_reals(first(rain.huff_curve, rain.step_count[0])));
    write_periods_and_depths(report, rain, count);
  }
}

}  // namespace ruven
