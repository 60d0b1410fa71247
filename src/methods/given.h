// A unit hydrograph typed into the deck (for example derived from a measured
// flood), used like a computed one. Every method keyword that is not one of
// the system's own words names such a unit hydrograph.
#pragma once

#include <cstdint>

#include "driver/context.h"

namespace ruven {

struct GivenRecord {
  std::int32_t line_code = 0;
  std::int32_t colour = 0;
};

// Reads the line type, colour and count n, then the n ordinates straight into
// `ctx.unit` (count included). A count outside 0..100 writes its message to
// the report and the console and stops the run. With n = 0 the second
// statement has no values and consumes one line.
GivenRecord read_given_unit_hydrograph(RunContext& ctx);

// Time (h) of the first occurrence of the largest positive ordinate among
// ordinates 1..count, ordinate k lying at k * dt; 0 when no ordinate is
// positive.
float time_of_largest_ordinate(const UnitHydrograph& uh, int count, float unit_time);

// Title and parameter block of the report section; the title carries the
// keyword as read.
void write_given_section(RunContext& ctx);

}  // namespace ruven
