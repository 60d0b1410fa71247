// Flood hydrographs of a unit-hydrograph method: per design rainfall the
// effective rainfall convolved with the unit hydrograph, its peak and volume
// and, below a Muskingum block, the composition with the routed upstream
// inflow.
#include "synthesis/synthesis.h"

#include "core/format.h"
#include "core/messages.h"
#include "model/units.h"
#include "synthesis/convolution.h"

namespace ruven {

namespace {

// A runoff coefficient above this replaces the curve-number effective rainfall.
constexpr float kCoefficientThreshold = 0.1f;

// Bounds a count to 0 to high. The lower bound matters for an empty storm with an empty unit
// hydrograph, where 0 + 0 - 1 would otherwise turn into a huge std::size_t.
int clamp(int value, int high) {
  if (value < 0) return 0;
  return value > high ? high : value;
}

std::span<const float> first(const float* values, int count) {
  return std::span<const float>(values, static_cast<std::size_t>(count));
}

// The index is 1-based, and the strict comparison keeps the first of equal maxima: 2, 5, 5 gives
// index 2. When no value exceeds the starting flow, the default Peak comes back.
Peak find_peak(std::span<const float> values) {
  Peak p;
  for (std::size_t n = 0; n < values.size(); ++n) {
    if (values[n] > p.flow) {
      p.flow = values[n];
      p.index = static_cast<std::int32_t>(n) + 1;
    }
  }
  return p;
}

// V = sum of Q(n) * dt * 0.0036, in MCM.
float volume_of(std::span<const float> q, float unit_time) {
  float v = 0.0f;
  for (float value : q) {
    // For example, 100 m3/s over a step of 1 h adds 0.36 MCM.
    float term = value * unit_time * kM3sHoursToMillionM3;
    v = v + term;
  }
  return v;
}

// Adds the routed upstream outflow to the hydrograph and returns the peak of
// the sum; the peak starts at the hydrograph's own.
Peak compose(std::array<float, kMaxFloodOrdinates>& q, int count, Peak own,
             const std::array<float, kMaxInflowOrdinates>& outflow) {
  Peak peak = own;
  for (int n = 0; n < count; ++n) {
    std::size_t at = static_cast<std::size_t>(n);
    float upstream = n < kMaxInflowOrdinates ? outflow[at] : 0.0f;
    q[at] = q[at] + upstream;
    // With an own peak of 50 at ordinate 4, sums of 60 there and 63 at ordinate 5 move the peak to
    // 63 at 5; a tie leaves it where it is.
    if (q[at] > peak.flow) peak = {q[at], n + 1};
  }
  return peak;
}

}  // namespace

void register_unit(HydrographSet& set, const UnitStep& step) {
  // Raised before the check, so a refusal reports the number asked for. The first hydrograph takes
  // slot 0; the writes below rely on refuse not returning.
  set.count += 1;
  if (set.count > kMaxHydrographs) refuse(Msg::TooManyHydrographs, {kMaxHydrographs, set.count});
  int nu = step.unit.count();
  std::span<const float> u = first(step.unit.ordinates.data(), nu);
  std::size_t slot = static_cast<std::size_t>(set.count - 1);
  set.method_name[slot] = step.name;
  set.ordinate_count[slot] = static_cast<std::int32_t>(u.size());
  set.line_code[slot] = step.line_code;
  set.colour[slot] = step.colour;
  for (std::size_t k = 0; k < u.size(); ++k) set.ordinates[slot][k] = u[k];
  Peak p = find_peak(u);
  set.peak_flow[slot] = p.flow;
  set.peak_ordinate[slot] = p.index;
}

FloodHydrograph convolve(const DesignRain& rain, int i, std::span<const float> u, float runoff_coeff) {
  FloodHydrograph f;
  const Hyetograph& total = rain.rain[static_cast<std::size_t>(i)];
  const Hyetograph& curve_number = rain.effective_rain[static_cast<std::size_t>(i)];
  int steps = rain.steps(i);
  // The comparison is strict, so a coefficient of exactly 0.1 keeps the curve-number rainfall.
  bool by_coefficient = runoff_coeff > kCoefficientThreshold;

  for (int k = 0; k < steps; ++k) {
    std::size_t s = static_cast<std::size_t>(k);
    f.rain_sum = f.rain_sum + total[s];
    f.effective_sum = f.effective_sum + curve_number[s];
    f.effective[s] = by_coefficient ? runoff_coeff * total[s] : curve_number[s];
  }
  // Replaces the curve-number sum gathered in the loop, so the total matches the series used:
  // coefficient 0.5 on 10 and 20 mm gives steps of 5 and 10 and a sum of 15.
  if (by_coefficient) f.effective_sum = runoff_coeff * f.rain_sum;

  int nu = static_cast<int>(u.size());
  // A storm of 24 steps and 30 unit ordinates gives 53 ordinates. The length of the span passed
  // below is what makes the convolution drop terms beyond the cap.
  f.count = clamp(steps + nu - 1, kMaxFloodOrdinates);
  convolve_ordinates(u, first(f.effective.data(), steps),
                     std::span<float>(f.q.data(), static_cast<std::size_t>(f.count)));

  f.peak = find_peak(first(f.q.data(), f.count));
  f.volume = volume_of(first(f.q.data(), f.count), rain.unit_time);
  return f;
}

MethodFloods synthesize_floods(const UnitStep& step, const DesignRain& rain, const MuskingumBlock* inflow,
                               std::string_view point_name) {
  MethodFloods m;
  int nu = step.unit.count();
  std::span<const float> u = first(step.unit.ordinates.data(), nu);
  int rainfalls = rain.rows();
  m.rainfalls.reserve(static_cast<std::size_t>(rainfalls));
  for (int i = 0; i < rainfalls; ++i) {
    RainfallFlood& r = m.rainfalls.emplace_back();
    r.own = convolve(rain, i, u, step.runoff_coeff);
    // Routing stays empty here, so final() returns the own hydrograph.
    if (inflow == nullptr) continue;
    try {
      r.routing = route_inflow(*inflow, i + 1, rain.unit_time, step.storage_constant, point_name);
    } catch (RunStop& stop) {
      // The exception leaves routing unset, so this last entry still offers its own hydrograph
      // through final(). Later rainfalls are not computed, and the caller has to look at stop.
      m.stop = std::move(stop);
      break;
    }
    // Copied first, so the rainfall sums carry over and own keeps its ordinates; peak and volume
    // are then formed again from the summed flow.
    r.composed = r.own;
    r.composed.peak = compose(r.composed.q, r.composed.count, r.own.peak, r.routing->outflow);
    r.composed.volume = volume_of(first(r.composed.q.data(), r.composed.count), rain.unit_time);
  }
  return m;
}

}  // namespace ruven
