// The steps of a deck's first records in a run: the project title, and per
// point its point block with the design storms built from it, the rainfall
// section of the report, and the river network with the basin section. Each
// reads, computes and writes as the run has them, in that order.
#pragma once

#include <cstdint>

#include "driver/context.h"

namespace ruven {

// Record 1 of the deck into the project title.
void read_title(RunContext& ctx);
// The point block into the point and its design rainfall, then the design
// storms; items the deck leaves out keep the previous point's values.
void read_point_block(RunContext& ctx);
// The rainfall section of the report.
void write_rain_section(RunContext& ctx);
// The network records; the basin fields of the point; the basin section.
// `travel_formula` is the point's formula index: what a formula left out of
// the deck keeps, and then the one read (in velocity mode one outside 1 to 6
// becomes 6, "Given Vel.").
void river_network(RunContext& ctx, float unit_time, std::int32_t& travel_formula);

}  // namespace ruven
