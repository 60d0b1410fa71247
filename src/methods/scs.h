// SCS unit hydrograph: the SCS dimensionless unit hydrograph scaled to the
// point (time to peak from the travel time, peak from the basin area) and read
// off by linear interpolation at every unit time from t = 0 on.
#pragma once

#include <cstdint>

#include "driver/context.h"

namespace ruven {

struct ScsRecord {
  std::int32_t line_code = 0;
  std::int32_t colour = 0;
  float ordinate_factor = 0.0f;
};

struct ScsScale {
  float tp = 0.0f;  // time to peak, h: dt / 2 + travel time
  float qp = 0.0f;  // peak of 1 mm, m3/s: 0.2084 A / Tp
};

ScsScale scs_scale(float area, float travel_time, float unit_time);

// Fills `uh` (before the factor): n = trunc(5 Tp / dt) ordinates, at most
// 100, ordinate k at t = (k - 1) dt, so the first is 0.
ScsScale scs_ordinates(float area, float travel_time, float unit_time, UnitHydrograph& uh);

// Title and parameter block of the report section.
void write_scs_section(RunContext& ctx, std::int32_t travel_formula);

}  // namespace ruven
