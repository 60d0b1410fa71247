#include "driver/python/entries.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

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

// A value as a message names it: "nan", "inf" and "-inf" as Python writes
// them, a number as its shortest decimal.
std::string value_text(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0.0f ? "inf" : "-inf";
  return shortest_string(value);
}

// Each value is finite and within [low, high] (NaN never is); `range` says
// so in the message.
void check_within(float value, float low, float high, const std::string& keyword, const char* range) {
  if (!(value >= low && value <= high) || !std::isfinite(value)) {
    refuse_value(Msg::LibraryValueRange, {keyword, value_text(value), range});
  }
}

constexpr float kHuge = std::numeric_limits<float>::max();

void check_finite(float value, const std::string& keyword) {
  check_within(value, -kHuge, kHuge, keyword, "A FINITE NUMBER");
}

void check_positive(float value, const std::string& keyword) {
  if (!(value > 0.0f)) refuse_value(Msg::LibraryValueRange, {keyword, value_text(value), "A POSITIVE NUMBER"});
  check_finite(value, keyword);
}

void check_not_negative(float value, const std::string& keyword) {
  check_within(value, 0.0f, kHuge, keyword, "0 OR MORE");
}

template <class Check>
void check_each(const std::vector<float>& values, const char* keyword, Check check) {
  for (std::size_t k = 0; k < values.size(); ++k) {
    check(values[k], std::string(keyword) + "[" + std::to_string(k) + "]");
  }
}

template <class Check>
void check_given(const std::optional<float>& value, const char* keyword, Check check) {
  if (value) check(*value, keyword);
}

// A result of finite values given: one that is not finite came from values
// too large for single precision (an ordinate beyond 3.4E38 m3/s).
std::vector<float> finite_result(std::vector<float> values, const char* name) {
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (!std::isfinite(values[k])) {
      refuse_value(Msg::LibraryResultNotFinite, {name, std::to_string(k), value_text(values[k])});
    }
  }
  return values;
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
  // The deck's bounds: a positive unit time, and a basin of positive area,
  // channel length and travel time; bands of the time-area diagram are
  // areas, 0 or more. Clark's R = K / travel time is 0 or more (0: the
  // translation alone), and the factor any finite number, as a deck gives
  // them.
  check_positive(in.dt, "dt");
  check_given(in.area, "area", check_positive);
  check_given(in.length, "length", check_positive);
  check_given(in.travel_time, "travel_time", check_positive);
  check_given(in.storage_ratio, "storage_ratio", check_not_negative);
  check_each(in.time_area, "time_area", check_not_negative);
  check_finite(in.factor, "factor");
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

  auto ordinates = [](const UnitStep& step) {
    return finite_result(first(step.unit.ordinates.data(), step.unit.count()), "unit_hydrograph");
  };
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
  // The deck's bounds: a positive unit time, a curve number of 0 to 100
  // (beyond, the retention S = 25400/CN - 254 turns negative), a finite
  // depth of rain that is 0 or more, and Huff ordinates that do not sum to 0.
  check_positive(in.dt, "dt");
  check_not_negative(in.depth, "depth");
  check_within(in.curve_number, 0.0f, 100.0f, "curve_number", "0 TO 100");
  check_given(in.exponent, "exponent", check_finite);
  check_given(in.peak_time, "peak_time", check_finite);
  check_each(in.huff, "huff", check_finite);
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
    float sum = 0.0f;
    for (float h : in.huff) sum += h;
    if (sum == 0.0f) refuse_value(Msg::LibraryValueRange, {"sum(huff)", "0", "OTHER THAN 0"});
    std::copy(in.huff.begin(), in.huff.end(), rain.huff_curve.begin());
  } else {
    refuse_value(Msg::LibraryUnknownStorm, {in.distribution});
  }
  build_design_storms(rain, DesignRain{});
  effective_rainfall(rain);
  return {finite_result(first(rain.rain[0].data(), steps), "rain"),
          finite_result(first(rain.effective_rain[0].data(), steps), "effective")};
}

std::vector<float> route_muskingum(const std::vector<float>& inflow, float storage, float ratio, float dt) {
  // The routing's own conditions: a positive storage constant K and unit
  // time, and a ratio constant X of 0 (a reservoir) to 0.5 (pure
  // translation). Within them 2KX <= dt <= 2K(1-X) keeps the outflow from
  // oscillating; outside it the routing is computed as a deck's would be,
  // where it is a warning.
  check_positive(storage, "k");
  check_within(ratio, 0.0f, 0.5f, "x", "0 TO 0.5");
  check_positive(dt, "dt");
  check_count(inflow.size(), kMaxInflowOrdinates, "inflow");
  check_each(inflow, "inflow", check_finite);
  MuskingumBlock block;
  block.inflow_count = static_cast<std::int32_t>(inflow.size());
  block.ratio = ratio;
  block.storage = storage;
  std::copy(inflow.begin(), inflow.end(), block.inflow[0].begin());
  // The storage constant is the one given, whatever its size (a deck's 0.01 h
  // or less would take the method's own).
  const Routing routing = route_inflow(block, 1, dt, storage, kPointName);
  return finite_result(std::vector<float>(routing.outflow.begin(), routing.outflow.end()), "outflow");
}

Flood flood_hydrograph(const std::vector<float>& unit, const std::vector<float>& effective, float dt) {
  check_positive(dt, "dt");
  check_count(unit.size(), kMaxUnitOrdinates, "unit");
  check_count(effective.size(), kMaxSteps, "effective");
  check_each(unit, "unit", check_finite);
  check_each(effective, "effective", check_finite);
  DesignRain rain;
  rain.rain_count = 1;
  rain.unit_time = dt;
  rain.step_count[0] = static_cast<std::int32_t>(effective.size());
  std::copy(effective.begin(), effective.end(), rain.rain[0].begin());
  std::copy(effective.begin(), effective.end(), rain.effective_rain[0].begin());
  const FloodHydrograph f = convolve(rain, 0, unit, 0.0f);
  std::vector<float> discharge = finite_result(first(f.q.data(), f.count), "discharge");
  finite_result({f.volume}, "volume");
  return {std::move(discharge), f.peak.flow, static_cast<float>(f.peak.index) * dt, f.volume};
}

}  // namespace ruven::python
