// One calculation point as data: what the deck gives for it (PointInput,
// point/point_input.h) and what it yields (PointResult), and the computation
// from the one to the other, without files. The run reads a point, computes
// it and writes its sections from the result; a program or a test may build
// the input in code.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "basin/river_network.h"
#include "core/stop.h"
#include "methods/methods.h"
#include "model/hydrograph.h"
#include "model/point.h"
#include "model/rain.h"
#include "point/point_input.h"
#include "point/warnings.h"
#include "synthesis/synthesis.h"

namespace ruven {

// One method's outcome.
struct MethodOutcome {
  MethodResult result;
  // The upstream inflow the method saw: index of the "MUSK" call before it
  // in this point, if any.
  std::optional<std::size_t> inflow_call;
  // The unit hydrograph the methods before it left.
  UnitHydrograph previous_unit;
  // A unit-hydrograph method's floods, once its unit hydrograph is
  // registered (a ninth one in a point stops instead: `stop` is set, and
  // the method's section and listing come before it).
  std::optional<MethodFloods> floods;
  std::optional<RunStop> stop;
};

struct PointResult {
  CalcPoint point;  // with its basin values
  DesignRain rain;  // the design storms and the effective rainfall
  bool basin_done = false;
  TravelTimes travel;
  TimeAreaDiagram diagram;
  std::vector<MethodOutcome> methods;  // in the deck's order, up to a stop
  HydrographSet units;                 // the unit hydrographs registered
  UnitHydrograph last_unit;            // what the next point's given unit hydrograph keeps
  // The first stop of the point, in the order of the report, and the part it
  // falls in; a stop within a method is in its outcome.
  std::optional<RunStop> stop;
  PointPart stop_part = PointPart::Methods;
  // The warnings of the parts computed, in the order of the report.
  std::vector<Warning> warnings;
};

// How much of a point is computed: all of it, or only what the next point
// takes from it (the storms, the basin values and the last unit hydrograph),
// leaving out the flood synthesis, which is most of the work. The values
// computed are the same either way, up to a stop in the synthesis.
enum class PointScope { Whole, Carried };

// Builds the design storms and the effective rainfall, evaluates the river
// network and runs every method with the flood synthesis. Writes nothing; a
// check that fails ends the computation with the stop in the result.
PointResult compute_point(const PointInput& input, PointScope scope = PointScope::Whole);

// Whether the computation found a stop, in the point or in one of its
// methods: the deck ends with this point.
bool stops(const PointResult& r);

// Method i's view of the point (its records are input.methods[i]).
MethodPoint method_point(const PointResult& result, const PointInput& input, std::size_t i);

}  // namespace ruven
