#include "driver/python/entries.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/messages.h"
#include "core/number_text.h"
#include "deck/point_block.h"
#include "methods/clark.h"
#include "methods/method.h"
#include "methods/muskingum.h"
#include "methods/nakayasu.h"
#include "methods/rrl.h"
#include "methods/scs.h"
#include "model/hydrograph.h"
#include "model/inflow.h"
#include "model/point.h"
#include "model/rain.h"
#include "rain/storms.h"
#include "synthesis/synthesis.h"

namespace ruven::python {

namespace {

// The name of the point in the stages' messages.
constexpr const char* kPointName = "PYTHON";

[[noreturn]] void refuse_value(Msg id, std::initializer_list<Item> items) { throw ValueRefused{message_line(id, items)}; }

std::string upper(std::string word) {
  for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return word;
}

float needed(const std::optional<float>& value, const std::string& method, const char* keyword) {
  if (!value) refuse_value(Msg::LibraryValueNeeded, {method, keyword});
  return *value;
}

void check_positive(float value, const char* keyword) {
  if (!(value > 0.0f) || !std::isfinite(value)) {
    refuse_value(Msg::LibraryValueRange, {keyword, shortest_string(value), "A POSITIVE NUMBER"});
  }
}

void check_count(std::size_t count, std::size_t limit, const char* keyword) {
  if (count > limit) {
    refuse_value(Msg::LibraryTooManyValues,
                 {keyword, integer_string(static_cast<int>(limit)), integer_string(static_cast<int>(count))});
  }
}

std::vector<float> first(const float* values, int count) { return std::vector<float>(values, values + std::max(count, 0)); }

}  // namespace

std::vector<float> unit_hydrograph(const UnitHydrographInput& in) {
  const std::string method = upper(in.method);
  check_positive(in.dt, "dt");
  CalcPoint point;
  point.point_name.assign(kPointName);
  check_count(in.time_area.size(), kMaxTimeAreaBands, "time_area");
  point.time_area_count = static_cast<std::int32_t>(in.time_area.size());
  float area = 0.0f;
  for (std::size_t k = 0; k < in.time_area.size(); ++k) {
    point.time_area[k] = in.time_area[k];
    area = area + in.time_area[k];
  }
  point.basin_area = in.area.value_or(area);
  point.channel_length = in.length.value_or(0.0f);
  point.travel_time = in.travel_time.value_or(0.0f);
  DesignRain rain;
  rain.unit_time = in.dt;
  const UnitHydrograph previous{};
  const MethodPoint mp{point, rain, nullptr, previous};

  auto ordinates = [](const UnitStep& step) { return first(step.unit.ordinates.data(), step.unit.count()); };
  if (method == "NAKA") {
    needed(in.area, method, "area");
    needed(in.length, method, "length");
    return ordinates(compute_nakayasu(NakayasuRecord{0, 0, in.factor}, mp).step);
  }
  if (method == "SCSU") {
    needed(in.area, method, "area");
    needed(in.travel_time, method, "travel_time");
    return ordinates(compute_scs(ScsRecord{0, 0, in.factor}, mp).step);
  }
  if (method == "CLAR") {
    if (in.time_area.empty()) refuse_value(Msg::LibraryValueNeeded, {method, "time_area"});
    needed(in.travel_time, method, "travel_time");
    const float ratio = needed(in.storage_ratio, method, "storage_ratio");
    return ordinates(compute_clark(ClarkRecord{0, 0, ratio, in.factor}, mp).step);
  }
  if (method == "RRL") {
    if (in.time_area.empty()) refuse_value(Msg::LibraryValueNeeded, {method, "time_area"});
    return ordinates(compute_rrl(RrlRecord{0, 0, 0.0f}, mp).step);
  }
  refuse_value(Msg::LibraryUnknownMethod, {in.method});
}

Storm design_storm(const StormInput& in) {
  const std::string word = upper(in.distribution);
  check_positive(in.dt, "dt");
  DesignRain rain;
  rain.rain_count = 1;
  rain.unit_time = in.dt;
  rain.curve_number = in.curve_number;
  rain.storm_duration = in.duration;
  rain.rain_depth[0] = in.depth;
  const int steps = storm_steps(rain);
  if (in.duration <= 0 || steps < 1 || steps > kMaxSteps) {
    refuse_value(Msg::LibraryStormSteps, {integer_string(in.duration), shortest_string(in.dt), integer_string(steps),
                                          integer_string(kMaxSteps)});
  }
  set_storm_steps(rain, steps);
  if (word == "MONO") {
    rain.distribution = Distribution::Mono;
    rain.mononobe_exponent = needed(in.exponent, word, "exponent");
    rain.peak_time = needed(in.peak_time, word, "peak_time");
  } else if (word == "HUFF") {
    rain.distribution = Distribution::Huff;
    if (in.huff.size() != static_cast<std::size_t>(steps)) {
      refuse_value(Msg::LibraryValueRange,
                   {"len(huff)", integer_string(static_cast<int>(in.huff.size())), "THE STEP COUNT " + integer_string(steps)});
    }
    std::copy(in.huff.begin(), in.huff.end(), rain.huff_curve.begin());
  } else {
    refuse_value(Msg::LibraryUnknownStorm, {in.distribution});
  }
  build_design_storms(rain, DesignRain{});
  effective_rainfall(rain);
  return {first(rain.rain[0].data(), steps), first(rain.effective_rain[0].data(), steps)};
}

std::vector<float> route_muskingum(const std::vector<float>& inflow, float storage, float ratio, float dt) {
  check_positive(dt, "dt");
  check_count(inflow.size(), kMaxInflowOrdinates, "inflow");
  MuskingumBlock block;
  block.inflow_count = static_cast<std::int32_t>(inflow.size());
  block.ratio = ratio;
  block.storage = storage;
  std::copy(inflow.begin(), inflow.end(), block.inflow[0].begin());
  // The storage constant is the one given, whatever its size (a deck's 0.01 h
  // or less would take the method's own).
  const Routing routing = route_inflow(block, 1, dt, storage, kPointName);
  return std::vector<float>(routing.outflow.begin(), routing.outflow.end());
}

Flood flood_hydrograph(const std::vector<float>& unit, const std::vector<float>& effective, float dt) {
  check_positive(dt, "dt");
  check_count(unit.size(), kMaxUnitOrdinates, "unit");
  check_count(effective.size(), kMaxSteps, "effective");
  DesignRain rain;
  rain.rain_count = 1;
  rain.unit_time = dt;
  rain.step_count[0] = static_cast<std::int32_t>(effective.size());
  std::copy(effective.begin(), effective.end(), rain.rain[0].begin());
  std::copy(effective.begin(), effective.end(), rain.effective_rain[0].begin());
  const FloodHydrograph f = convolve(rain, 0, unit, 0.0f);
  return {first(f.q.data(), f.count), f.peak.flow, static_cast<float>(f.peak.index) * dt, f.volume};
}

}  // namespace ruven::python
