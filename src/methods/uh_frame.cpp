/*
 * Scales the ordinates of a unit hydrograph and sums them back to an area, both over a count cut
 * to 0..100 so that no index leaves the table.
 */
#include "methods/uh_frame.h"

#include "model/units.h"

namespace ruven {

namespace {

int clamp_count(int count) {
  if (count < 0) return 0;
  return count > kMaxUnitOrdinates ? kMaxUnitOrdinates : count;
}

}  // namespace

void apply_factor(UnitHydrograph& uh, int count, float factor) {
  int n = clamp_count(count);
  for (int k = 0; k < n; ++k)
    uh.ordinates[static_cast<std::size_t>(k)] = uh.ordinates[static_cast<std::size_t>(k)] * factor;
}

float check_value(const UnitHydrograph& uh, int count, float unit_time) {
  int n = clamp_count(count);
  float s = 0.0f;
  for (int k = 0; k < n; ++k) {
    // An ordinate of 20 m3/s over 0.5 h adds 20 * 0.5 * 3.6 = 36 km2.
    float term = uh.ordinates[static_cast<std::size_t>(k)] * unit_time * kKm2MmPerHourPerM3s;
    s = s + term;
  }
  return s;
}

}  // namespace ruven
