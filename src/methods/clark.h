// Clark (area-routing) unit hydrograph: the time-area diagram of the point,
// turned into the inflow of 1 mm of effective rainfall per unit time, routed
// through one linear reservoir whose storage constant is K = R * travel time.
#pragma once

#include <cstdint>

#include "core/reader.h"
#include "core/writer.h"
#include "methods/method.h"

namespace ruven {

// The record after the keyword CLAR.
struct ClarkRecord {
  std::int32_t line_code = 0;  // NOTL of the unit-hydrograph drawing
  std::int32_t colour = 0;
  float storage_ratio = 0.0f;  // R = K / travel time
  float ordinate_factor = 0.0f;
};

// Muskingum-type coefficients of the linear reservoir over one unit time and
// the number of ordinates always kept (three travel times).
struct ClarkRouting {
  float c0 = 0.0f;
  float c1 = 0.0f;
  float c2 = 0.0f;
  std::int32_t min_count = 0;
};

struct ClarkResult {
  ClarkRouting routing;
  UnitStep step;  // "CLARK      "; storage constant: the travel time
};

ClarkRecord read_clark_record(LineSource& deck);

// c0 = c1 = dt / (2 R TT + dt), c2 = 1 - 2 c0, m = trunc(3 TT / dt).
ClarkRouting clark_routing(float storage_ratio, float travel_time, float unit_time);

// Routes the time-area diagram of `point` and fills `uh` (before the factor):
// ordinate k is the outflow at the end of unit time k; the ordinates run until
// the first one below 0.005 m3/s after the first m, which is stored but not
// counted, or to 100.
ClarkRouting clark_ordinates(const CalcPoint& point, float unit_time, float storage_ratio, UnitHydrograph& uh);

// The unit hydrograph of the point after the ordinate factor, and its check
// value. Slots beyond the stored ordinates keep the previous unit
// hydrograph's values.
ClarkResult compute_clark(const ClarkRecord& rec, const MethodPoint& mp);

// Title and parameter block of the report section.
void write_clark_section(Sink& report, const ClarkRecord& rec, const ClarkResult& r, const MethodPoint& mp);

}  // namespace ruven
