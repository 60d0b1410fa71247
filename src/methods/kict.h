// K.I.C.T unit hydrograph: a regional synthetic unit hydrograph for a 1-hour
// unit time with one coefficient set for each of six regions (the Han,
// Nakdong, Geum, Seomjin and Yeongsan basins and the rest of the country).
// The shape is the eleven-point polyline of the IHP method.
#pragma once

#include <cstdint>

#include "core/format.h"
#include "core/reader.h"
#include "methods/method.h"
#include "methods/shape_sampling.h"

namespace ruven {

struct KictRecord {
  std::int32_t line_code = 0;
  std::int32_t colour = 0;
  std::int32_t region = 0;  // 1 to 6; any other value counts as 6
  float length_factor = 0.0f;
  float ordinate_factor = 0.0f;
};

// Reads the record after the keyword: line type, colour, region, length
// factor, ordinate factor.
KictRecord read_kict_record(LineSource& deck);

struct KictResult {
  // False when the unit time is not 1 h: the method then writes nothing and
  // hands nothing on, and the unit hydrograph stays as it was.
  bool computed = false;
  RegionalParameters parameters;
  UnitStep step;  // the unit hydrograph of 1 mm, its check value and the region's name
};

// The parameters of the region used, the sampled unit hydrograph after the
// ordinate factor and its check value. A basin length X or an area that is
// not positive stops the run with its message (report, then console).
KictResult compute_kict(const KictRecord& record, const MethodPoint& point);

// Title and parameter block of the report section (not the unit listing).
void write_kict_section(Sink& report, const KictRecord& record, const KictResult& result, const MethodPoint& point);

// The region used: r itself when 1 to 6, otherwise 6 (the rest of the country).
std::int32_t kict_region(std::int32_t as_read);

inline constexpr float kKictUnitTime = 1.0f;  // h, the unit time of its formulas
bool kict_unit_time_fits(float unit_time);

// `region` must be 1 to 6.
RegionalParameters kict_parameters(std::int32_t region, float channel_length, float length_factor, float area);

// Samples the eleven-point shape (first segment ending at or after t) into
// `uh`, before the factor.
void kict_ordinates(const RegionalParameters& p, float unit_time, UnitHydrograph& uh);

// "KICT/" and the 6-byte region name; `region` must be 1 to 6.
FixedText<11> kict_method_name(std::int32_t region);

}  // namespace ruven
