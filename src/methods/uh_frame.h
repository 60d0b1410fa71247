// What all unit-hydrograph methods share: the ordinate factor, the volume
// check value, the unit-hydrograph listing of the report and the stop after a
// message about the method's input.
#pragma once

#include <initializer_list>

#include "core/format.h"
#include "driver/context.h"

namespace ruven {

// Multiplies ordinates 1..count by `factor`.
void apply_factor(UnitHydrograph& uh, int count, float factor);

// S = sum of ordinate_k * dt * 3.6 over k = 1..count, term by term in index
// order: the basin area in km2 when the unit hydrograph carries exactly 1 mm.
float check_value(const UnitHydrograph& uh, int count, float unit_time);

// The listing of ordinates 1..ordinate_count, twelve to a line, headed by the
// check value S.
void write_unit_listing(RunContext& ctx, float check);
// The same listing without the check value (unit hydrograph given in the deck).
void write_unit_listing_without_check(RunContext& ctx);

}  // namespace ruven
