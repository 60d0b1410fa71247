// The river network of a point: travel times, stream velocity and the
// time-area diagram, with the basin section of the report.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "driver/context.h"

namespace ruven {

// Reads the network records, fills the basin fields of the point and writes
// the basin section. `travel_formula` is the point's formula index, as read.
void river_network(RunContext& ctx, float unit_time, std::int32_t& travel_formula);

}  // namespace ruven
