// IHP(WI) unit hydrograph: a regional synthetic unit hydrograph for a 2-hour
// unit time. Regression formulas in the basin length parameter X = L * factor
// give the eleven points of the shape (see shape_sampling.h).
#pragma once

#include <cstdint>

#include "core/reader.h"
#include "core/writer.h"
#include "methods/method.h"
#include "methods/shape_sampling.h"

namespace ruven {

// The record after the keyword IHP.
struct IhpRecord {
  std::int32_t line_code = 0;
  std::int32_t colour = 0;
  float length_factor = 0.0f;  // X = channel length * length_factor
  float ordinate_factor = 0.0f;
};

struct IhpResult {
  bool unit_time_fits = false;  // false: nothing else is computed, and the block writes nothing
  RegionalParameters parameters;
  UnitStep step;  // "IHP        "; storage constant: the time to peak
};

IhpRecord read_ihp_record(LineSource& deck);

// The formulas hold for a unit time of 2 h (within 0.01 h) only; for any
// other the block does nothing beyond reading its record.
inline constexpr float kIhpUnitTime = 2.0f;  // h, the unit time of its formulas
bool ihp_unit_time_fits(float unit_time);

RegionalParameters ihp_parameters(float channel_length, float length_factor, float area);

// Samples the eleven-point shape (first segment with T(j) <= t <= T(j+1)) into
// `uh`, before the factor.
void ihp_ordinates(const RegionalParameters& p, float unit_time, UnitHydrograph& uh);

// The unit hydrograph of the point after the ordinate factor, and its check
// value, when the unit time fits. A basin length parameter or an area that is
// not positive stops the run. Slots beyond the count keep the previous unit
// hydrograph's values.
IhpResult compute_ihp(const IhpRecord& rec, const MethodPoint& mp);

// Title and parameter block of the report section.
void write_ihp_section(Sink& report, const IhpRecord& rec, const IhpResult& r, const MethodPoint& mp);

}  // namespace ruven
