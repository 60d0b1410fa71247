// SCS unit hydrograph: the SCS dimensionless unit hydrograph scaled to the
// point (time to peak from the travel time, peak from the basin area) and read
// off by linear interpolation at every unit time from t = 0 on.
#pragma once

#include <cstdint>

#include "core/reader.h"
#include "core/writer.h"
#include "methods/method.h"

namespace ruven {

// The record after the keyword SCSU.
struct ScsRecord {
  std::int32_t line_code = 0;  // NOTL of the unit-hydrograph drawing
  std::int32_t colour = 0;
  float ordinate_factor = 0.0f;
};

struct ScsScale {
  float tp = 0.0f;  // time to peak, h: dt / 2 + travel time
  float qp = 0.0f;  // peak of 1 mm, m3/s: 0.2084 A / Tp
};

struct ScsResult {
  ScsScale scale;
  UnitStep step;  // "SCS-UNIT   "; storage constant: the travel time
};

ScsRecord read_scs_record(LineSource& deck);

ScsScale scs_scale(float area, float travel_time, float unit_time);

// Fills `uh` (before the factor): n = trunc(5 Tp / dt) ordinates, at most
// 100, ordinate k at t = (k - 1) dt, so the first is 0.
ScsScale scs_ordinates(float area, float travel_time, float unit_time, UnitHydrograph& uh);

// The unit hydrograph of the point after the ordinate factor, and its check
// value. Slots beyond the count keep the previous unit hydrograph's values.
ScsResult compute_scs(const ScsRecord& rec, const MethodPoint& mp);

// Title and parameter block of the report section.
void write_scs_section(Sink& report, const ScsRecord& rec, const ScsResult& r, const MethodPoint& mp);

}  // namespace ruven
