// The input deck's records up to and including a point's rainfall data, and
// the rainfall section of the report.
#pragma once

#include "driver/context.h"

namespace ruven {

// Record 1 of the deck, (A60), into the project title.
void read_title(RunContext& ctx);
// The point name, the point record, the distribution word and its records;
// the rank checks, the peak time and the storm construction.
void read_point_block(RunContext& ctx);
// The rainfall section of the report.
void write_rain_section(RunContext& ctx);

}  // namespace ruven
