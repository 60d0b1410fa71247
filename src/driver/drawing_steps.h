// The drawings of a point in a run: the script file's two drawings, drawn
// from the run's current point, design rainfall and hydrograph set.
#pragma once

#include "driver/context.h"

namespace ruven {

// The unit hydrographs of the current point, once per point, from the
// hydrograph set as the methods registered them.
void draw_unit_hydrographs(RunContext& ctx);

// The flood hydrographs of rainfall k (1-based), from the hydrograph set read
// back from its exchange file.
void draw_flood_hydrographs(RunContext& ctx, int k);

}  // namespace ruven
