/*
 * Turns doubtful values of a point into warnings, and stops the run for storm depths that are not
 * finite. The functions take values already read or computed, work out a check quantity from them
 * and append a Warning to the caller's vector, so the order of calls is the order of the list.
 * Numbers become text when the warning is added; line() joins them to the message later. The
 * storms must be built before the rainfall checks, and flood_warnings needs the floods already
 * computed.
 */
#include "point/warnings.h"

#include <cmath>

#include "core/number_text.h"
#include "model/units.h"

namespace ruven {

namespace {

std::size_t at(int k) { return static_cast<std::size_t>(k); }

// What made the depths of rainfall i: its formula, distribution or storm.
std::string depth_source(const DesignRain& rain, int i) {
  switch (rain.distribution) {
    case Distribution::Mono:
      return "MONONOBE FORMULA";
    case Distribution::Huff:
      return "HUFF DISTRIBUTION";
    case Distribution::Dens: {
      // Formula types count from 1 and the name table from 0: type 2 reads entry 1. A type outside
      // the table gets the general wording instead of an index out of range.
      const std::int32_t type = rain.formula_type[at(i)];
      if (type >= 1 && type <= kFormulaTypes) return std::string(kFormulaName[at(type - 1)]) + " FORMULA";
      return "INTENSITY FORMULA";
    }
    // Building the storms leaves both of these as they were read, so they share one description.
    case Distribution::Real:
    case Distribution::Other:
      break;
  }
  return "MEASURED STORM";
}

void add(std::vector<Warning>& out, Msg id, std::vector<std::string> items, PointPart part, std::size_t method = 0) {
  out.push_back(Warning{id, std::move(items), part, method});
}

}  // namespace

std::string Warning::line() const {
  ItemList list;
  for (const std::string& s : items) list.add(s);
  return message_line(id, list.view());
}

std::string rainfall_title(const DesignRain& rain, int i) {
  if (rain.distribution == Distribution::Real) return std::string(rain.rain_label[at(i)].trimmed());
  return integer_string(rain.return_period[at(i)]) + " YR";
}

void check_storms_finite(const DesignRain& rain, std::string_view point_name) {
  // Only these three tie the rainfall's depth to its steps; for the others the depth plays no part
  // in the storm and only the steps are tested.
  const bool synthetic = rain.distribution == Distribution::Mono || rain.distribution == Distribution::Huff ||
                         rain.distribution == Distribution::Dens;
  for (int i = 0; i < rain.rows(); ++i) {
    float bad = 0.0f;
    bool found = synthetic && !std::isfinite(rain.rain_depth[at(i)]);
    if (found) bad = rain.rain_depth[at(i)];
    // The steps need their own test even when the depth is finite: a Huff curve whose ordinates
    // are all 0 divides 0 by 0 and leaves NaN in every step.
    for (int k = 0; !found && k < rain.steps(i); ++k) {
      const float depth = rain.rain[at(i)][at(k)];
      if (!std::isfinite(depth)) {
        bad = depth;
        found = true;
      }
    }
    if (found) {
      refuse(Msg::RainfallNotFinite, {point_name, integer_string(i + 1), rainfall_title(rain, i), depth_source(rain, i),
                                      message_value(bad, 2, "MM")});
    }
  }
}

void rainfall_warnings(const DesignRain& rain, std::string_view point_name, std::vector<Warning>& out) {
  const std::string name(point_name);
  if (rain.distribution == Distribution::Other) {
    add(out, Msg::DistributionWordUnknown, {name, "\"" + std::string(rain.distribution_word.view()) + "\""},
        PointPart::Rainfall);
  }
  for (int i = 0; i < rain.rows(); ++i) {
    float total = 0.0f;
    for (int k = 0; k < rain.steps(i); ++k) total = total + rain.rain[at(i)][at(k)];
    // The comparison is exact, so a storm of 0.01 mm passes; a rainfall without steps also totals
    // 0 and is reported.
    if (total == 0.0f) {
      add(out, Msg::StormTotalZero, {name, integer_string(i + 1), rainfall_title(rain, i)}, PointPart::Rainfall);
    }
  }
}

void network_warnings(const RiverNetwork& net, const TimeAreaDiagram& diagram, std::string_view point_name,
                      std::vector<Warning>& out) {
  const std::string name(point_name);
  const int rivers = net.river_count < kMaxRivers ? net.river_count : kMaxRivers;
  if (net.velocity_given == 0) {
    for (int i = 0; i < rivers; ++i) {
      const River& r = net.rivers[at(i)];
      const float length = net.length[at(r.first)];
      const float area = net.area[at(r.first)];
      if (length != 0.0f || area != 0.0f) {
        add(out, Msg::MouthRecordNotCounted,
            {name, integer_string(r.number), number_string(length, 3), number_string(area, 3)}, PointPart::Network);
      }
    }
  }
  float sum = 0.0f;
  for (int m = 0; m < diagram.count; ++m) sum = sum + diagram.area[at(m)];
  // The larger tolerance applies: 10 km2 allows 0.05 km2, while 1 km2 would give 0.005 and so gets
  // the least value, 0.01. The two meet at 2 km2.
  const float share = kTimeAreaShare * std::fabs(net.basin_area);
  const float allowed = share > kTimeAreaLeast ? share : kTimeAreaLeast;
  // Written as a negated <= so that a NaN sum is reported too; a plain > would be false for it and
  // stay silent.
  if (!(std::fabs(sum - net.basin_area) <= allowed)) {
    add(out, Msg::TimeAreaSumDiffers,
        {name, number_string(sum, 3), number_string(net.basin_area, 3), number_string(allowed, 3)}, PointPart::Network);
  }
}

void method_warnings(const MethodResult& result, const MethodPoint& point, std::size_t index,
                     std::vector<Warning>& out) {
  const std::string name(point.point.point_name.trimmed());
  if (const std::optional<UnitTimeSkip> skip = unit_time_skip(result)) {
    add(out, Msg::MethodSkippedUnitTime,
        {name, std::string(skip->method), number_string(skip->unit_time, 2), number_string(point.rain.unit_time, 2)},
        PointPart::Methods, index);
    // A skipped method gets this one warning and no volume check.
    return;
  }
  const UnitStep* step = unit_step_of(result);
  // The area test comes before the division and also turns away a NaN area.
  if (step == nullptr || !step->check || !(point.point.basin_area > 0.0f)) return;
  // The check value S of the listing is the volume in km2 x mm.
  const float depth = *step->check / point.point.basin_area;
  if (!(depth >= kUnitVolumeLow && depth <= kUnitVolumeHigh)) {
    add(out, Msg::UnitVolumeOutOfRange,
        {name, std::string(step->name.trimmed()), number_string(depth, 3), number_string(*step->check, 2),
         number_string(point.point.basin_area, 2)},
        PointPart::Methods, index);
  }
}

void flood_warnings(const UnitStep& step, const MethodFloods& floods, const MuskingumBlock& inflow,
                    const DesignRain& rain, std::string_view point_name, std::size_t index, std::vector<Warning>& out) {
  const std::string name(point_name);
  const std::string method(step.name.trimmed());
  if (!floods.rainfalls.empty() && floods.rainfalls.front().routing) {
    // The same constants route every rainfall: one check for the method.
    const Routing& routing = *floods.rainfalls.front().routing;
    const float k = routing.storage;
    const float x = routing.ratio;
    // With K = 2 and X = 0.2 the range is 0.8 to 3.2 h: a step of 1 h passes, 0.5 h is reported.
    // For a positive K and X above 0.5 the lower bound exceeds the upper, so no step passes.
    const float lower = 2.0f * k * x;
    const float upper = 2.0f * k * (1.0f - x);
    const float dt = rain.unit_time;
    if (!(lower <= dt && dt <= upper)) {
      add(out, Msg::MuskingumUnstable,
          {name, method, number_string(k, 3), number_string(x, 3), number_string(lower, 3), number_string(upper, 3),
           number_string(dt, 2)},
          PointPart::Methods, index);
    }
  }
  // An inflow that ends while it still flows (its last ordinate above 0)
  // before the point's hydrograph ends is cut short: the composition takes it
  // as 0 from there on. One that has come back to 0 is complete.
  const std::int32_t given = inflow.inflow_count;
  // Goes on past rainfalls whose inflow is complete and reports the first one cut short.
  for (std::size_t i = 0; i < floods.rainfalls.size(); ++i) {
    const FloodHydrograph& own = floods.rainfalls[i].own;
    // The tests run left to right: with no ordinates, given - 1 would become a huge index, so the
    // count is tested before the table is read.
    const bool still_flowing =
        given > 0 && i < inflow.inflow.size() && inflow.inflow[i][static_cast<std::size_t>(given - 1)] > 0.0f;
    if (floods.rainfalls[i].routing && given < own.count && still_flowing) {
      add(out, Msg::InflowShorter,
          {name, integer_string(static_cast<std::int32_t>(i) + 1), integer_string(inflow.inflow_count), method,
           integer_string(own.count)},
          PointPart::Methods, index);
      break;  // one line for the method: the inflow is the same for every rainfall
    }
  }
}

// A new warning needs its own case here; the default hides the omission and names it "other".
std::string_view warning_name(Msg id) {
  switch (id) {
    case Msg::MouthRecordNotCounted:
      return "mouth-record-not-counted";
    case Msg::TimeAreaSumDiffers:
      return "time-area-sum";
    case Msg::UnitVolumeOutOfRange:
      return "unit-hydrograph-volume";
    case Msg::MethodSkippedUnitTime:
      return "method-skipped-unit-time";
    case Msg::StormTotalZero:
      return "storm-total-zero";
    case Msg::DistributionWordUnknown:
      return "distribution-word";
    case Msg::MuskingumUnstable:
      return "muskingum-stability";
    case Msg::InflowShorter:
      return "inflow-shorter";
    default:
      return "other";
  }
}

}  // namespace ruven
