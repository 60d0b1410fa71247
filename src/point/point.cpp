/*
 * Computes one calculation point in deck order: storms and effective rainfall, then the river
 * network, then the methods with their flood hydrographs. Each part fills the PointResult that the
 * next one reads, and the last unit hydrograph passes from method to method. The first stop ends
 * the work and the partial result is returned, with the stop in the result or in the outcome of
 * the method concerned. A stop met in reading waits until its part is reached, so a computing stop
 * in an earlier part goes first.
 */
#include "point/point.h"

#include <utility>

#include "rain/storms.h"

namespace ruven {

namespace {

// Runs `step`; a stop it makes is kept in `stop`. False after a stop.
template <class F>
bool keep_stop(std::optional<RunStop>& stop, F step) {
  // Only a RunStop is kept; another exception passes on to the caller.
  try {
    step();
  } catch (RunStop& s) {
    stop = std::move(s);
    return false;
  }
  return true;
}

// A stop found in computing a part came when the deck had been read up to
// that part's last line.
RunStop at_line(RunStop stop, int line) {
  if (stop.deck_line < 0) stop.deck_line = line;
  return stop;
}

}  // namespace

MethodPoint method_point(const PointResult& result, const PointInput& input, std::size_t i) {
  const MethodOutcome& m = result.methods[i];
  // inflow_call is an index into input.methods, so input must be the one the result was computed
  // from.
  const MuskingumBlock* inflow =
      m.inflow_call ? &std::get<MuskingumBlock>(input.methods[*m.inflow_call].record) : nullptr;
  return MethodPoint{result.point, result.rain, inflow, m.previous_unit};
}

bool stops(const PointResult& r) {
  if (r.stop) return true;
  for (const MethodOutcome& m : r.methods) {
    if (m.stop) return true;
  }
  return false;
}

PointResult compute_point(const PointInput& input, PointScope scope) {
  PointResult r;
  r.point = input.point;
  r.rain = input.rain;
  r.last_unit = input.previous_unit;

  // The design storms and the effective rainfall.
  std::optional<RunStop> stop;
  if (input.read_stop && input.read_stop_part == PointPart::Rainfall) {
    r.stop = input.read_stop;
    r.stop_part = PointPart::Rainfall;
    return r;
  }
  const std::string_view name = r.point.point_name.trimmed();
  const bool storms = keep_stop(stop, [&] {
    build_design_storms(r.rain, input.earlier_rain);
    check_storms_finite(r.rain, name);
  });
  if (!storms) {
    r.stop = at_line(std::move(*stop), input.rainfall_line);
    r.stop_part = PointPart::Rainfall;
    return r;
  }
  effective_rainfall(r.rain);
  rainfall_warnings(r.rain, name, r.warnings);

  // The river network.
  if (input.read_stop && input.read_stop_part == PointPart::Network) {
    r.stop = input.read_stop;
    r.stop_part = PointPart::Network;
    return r;
  }
  const bool basin = keep_stop(stop, [&] {
    r.travel = compute_travel_times(input.network, name);
    r.diagram = compute_time_area(input.network, r.travel, r.rain.unit_time, name);
  });
  if (!basin) {
    r.stop = at_line(std::move(*stop), input.network_line);
    r.stop_part = PointPart::Network;
    return r;
  }
  // The methods take area, travel time and bands from r.point, so this has to come before their
  // loop.
  put_basin_values(input.network, r.travel, r.diagram, r.point);
  r.basin_done = true;
  network_warnings(input.network, r.diagram, name, r.warnings);

  // The methods, one after the other; a "MUSK" block is the upstream inflow
  // of the methods after it in the point.
  std::optional<std::size_t> inflow_call;
  r.methods.reserve(input.methods.size());
  for (std::size_t i = 0; i < input.methods.size(); ++i) {
    const MethodCall& call = input.methods[i];
    const MuskingumBlock* inflow =
        inflow_call ? &std::get<MuskingumBlock>(input.methods[*inflow_call].record) : nullptr;
    const MethodPoint mp{r.point, r.rain, inflow, r.last_unit};
    std::optional<MethodResult> result;
    if (!keep_stop(stop, [&] { result.emplace(compute_method(call.record, mp)); })) {
      // This call has no outcome yet, so the stop goes into the result itself.
      r.stop = at_line(std::move(*stop), call.deck_line);
      r.stop_part = PointPart::Methods;
      return r;
    }
    // Stores the inflow and the unit hydrograph this call started from, before inflow_call and
    // r.last_unit move on; method_point needs them to rebuild the call's input.
    MethodOutcome& m = r.methods.emplace_back(MethodOutcome{std::move(*result), inflow_call, r.last_unit, {}, {}});
    method_warnings(m.result, mp, i, r.warnings);
    // Set after the outcome is stored, so a block is not its own inflow. A later block replaces an
    // earlier one.
    if (std::holds_alternative<MuskingumBlock>(m.result)) inflow_call = i;
    const UnitStep* step = unit_step_of(m.result);
    if (step == nullptr) continue;
    r.last_unit = step->unit;
    if (!keep_stop(stop, [&] { register_unit(r.units, *step); })) {
      // The outcome already exists, so the stop is kept there and r.stop stays empty; stops()
      // looks in both places.
      m.stop = at_line(std::move(*stop), call.deck_line);
      return r;
    }
    // The unit hydrograph is already registered and carried on at this point; this scope leaves
    // out only the floods.
    if (scope == PointScope::Carried) continue;
    m.floods = synthesize_floods(*step, r.rain, inflow, name);
    if (inflow != nullptr) flood_warnings(*step, *m.floods, *inflow, r.rain, name, i, r.warnings);
    if (m.floods->stop) {
      m.stop = at_line(std::move(*m.floods->stop), call.deck_line);
      m.floods->stop.reset();
      return r;
    }
  }
  // Comes last so that the methods read before the stop are computed first.
  if (input.read_stop) {
    r.stop = input.read_stop;
    r.stop_part = PointPart::Methods;
  }
  return r;
}

}  // namespace ruven
