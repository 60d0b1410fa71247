// Muskingum routing of the upstream inflow of a point.
#pragma once

#include <array>

#include "driver/context.h"

namespace ruven {

// Routes the inflow of rainfall i (1-based) with the block's storage
// constant, or `default_storage` when the block gives 0.01 h or less; fills
// all 200 outflow ordinates and writes the routing section of the report.
void muskingum_route(RunContext& ctx, int i, float default_storage,
                     std::array<float, kMaxInflowOrdinates>& outflow);

}  // namespace ruven
