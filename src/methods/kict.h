// K.I.C.T unit hydrograph: a regional synthetic unit hydrograph for a 1-hour
// unit time with one coefficient set for each of six regions (the Han,
// Nakdong, Geum, Seomjin and Yeongsan basins and the rest of the country).
// The shape is the eleven-point polyline of the IHP method.
#pragma once

#include <cstdint>

#include "driver/context.h"
#include "methods/shape_sampling.h"

namespace ruven {

struct KictRecord {
  std::int32_t line_code = 0;
  std::int32_t colour = 0;
  std::int32_t region = 0;  // 1 to 6; any other value counts as 6
  float length_factor = 0.0f;
  float ordinate_factor = 0.0f;
};

// The region used: r itself when 1 to 6, otherwise 6 (the rest of the country).
std::int32_t kict_region(std::int32_t as_read);

bool kict_unit_time_fits(float unit_time);

// `region` must be 1 to 6.
RegionalParameters kict_parameters(std::int32_t region, float channel_length, float length_factor, float area);

// Samples the eleven-point shape (first segment ending at or after t) into
// `uh`, before the factor.
void kict_ordinates(const RegionalParameters& p, float unit_time, UnitHydrograph& uh);

// "KICT/" and the 6-byte region name; `region` must be 1 to 6.
FixedText<11> kict_method_name(std::int32_t region);

// Title and parameter block of the report section.
void write_kict_section(RunContext& ctx, const RegionalParameters& p);

}  // namespace ruven
