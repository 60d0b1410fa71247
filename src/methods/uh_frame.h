// What the unit-hydrograph methods share in computing: the ordinate factor
// and the volume check value of the listing (report/unit_listing.h).
#pragma once

#include "model/hydrograph.h"

namespace ruven {

// Multiplies ordinates 1..count by `factor`.
void apply_factor(UnitHydrograph& uh, int count, float factor);

// S = sum of ordinate_k * dt * 3.6 over k = 1..count, term by term in index
// order: the basin area in km2 when the unit hydrograph carries exactly 1 mm.
float check_value(const UnitHydrograph& uh, int count, float unit_time);

}  // namespace ruven
