// The two drawings of the script file.
#pragma once

#include "driver/context.h"

namespace ruven {

// The unit hydrographs of the point, once per point.
void draw_unit_hydrographs(RunContext& ctx);
// The flood hydrographs of rainfall k (1-based) under its rainfall bars.
void draw_flood_hydrographs(RunContext& ctx, int k);

}  // namespace ruven
