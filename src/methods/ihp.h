// IHP(WI) unit hydrograph: a regional synthetic unit hydrograph for a 2-hour
// unit time. Regression formulas in the basin length parameter X = L * factor
// give the eleven points of the shape (see shape_sampling.h).
#pragma once

#include <cstdint>

#include "driver/context.h"
#include "methods/shape_sampling.h"

namespace ruven {

struct IhpRecord {
  std::int32_t line_code = 0;
  std::int32_t colour = 0;
  float length_factor = 0.0f;  // X = channel length * length_factor
  float ordinate_factor = 0.0f;
};

// The formulas hold for a unit time of 2 h (within 0.01 h) only; for any
// other the block does nothing beyond reading its record.
bool ihp_unit_time_fits(float unit_time);

RegionalParameters ihp_parameters(float channel_length, float length_factor, float area);

// Samples the eleven-point shape (first segment with T(j) <= t <= T(j+1)) into
// `uh`, before the factor.
void ihp_ordinates(const RegionalParameters& p, float unit_time, UnitHydrograph& uh);

// Title and parameter block of the report section.
void write_ihp_section(RunContext& ctx, const RegionalParameters& p);

}  // namespace ruven
