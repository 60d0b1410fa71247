// Flood hydrograph synthesis: the unit hydrograph a method has built is
// registered among the point's unit hydrographs, convolved with the effective
// rainfall of every design rainfall and, when the point has an upstream
// inflow, composed with the routed inflow. Pure computation: the report
// sections, the summary line and the handover to the drawings are written
// from the result.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/stop.h"
#include "methods/method.h"
#include "methods/muskingum.h"
#include "model/hydrograph.h"

namespace ruven {

// Registers the step's unit hydrograph in the next slot of the point's set;
// a ninth one in a point stops the run.
void register_unit(HydrographSet& units, const UnitStep& step);

// Convolution of the effective rainfall of rainfall i (0-based) with the unit
// hydrograph u: ordinate m + k - 1 receives u(m) * e(k); nothing beyond 380
// ordinates is formed. `runoff_coeff` above 0.1 replaces the curve-number
// effective rainfall by coefficient * rainfall.
FloodHydrograph convolve(const DesignRain& rain, int i, std::span<const float> u, float runoff_coeff);

// One design rainfall under one method.
struct RainfallFlood {
  FloodHydrograph own;             // as the method made it
  std::optional<Routing> routing;  // the upstream inflow routed to the point, when the point has one
  FloodHydrograph composed;        // own plus the routed outflow, when routed
  const FloodHydrograph& final() const { return routing ? composed : own; }
};

// The floods of one method, rainfall by rainfall.
struct MethodFloods {
  std::vector<RainfallFlood> rainfalls;
  // The routing stopped at the last rainfall, after its own hydrograph was
  // formed: what came before is written, then the stop is raised.
  std::optional<RunStop> stop;
};

MethodFloods synthesize_floods(const UnitStep& step, const DesignRain& rain, const MuskingumBlock* inflow,
                               std::string_view point_name);

}  // namespace ruven
