// The rational formula: for every design rainfall of the point the peak
// discharge Q = C * I * A / 3.6 (m3/s), with I the design intensity (mm/h)
// for a duration equal to the concentration time and A the basin area (km2).
// With a coefficient of 0.1 or less the adopted peak uses the SCS
// curve-number effective rainfall of the point instead of a coefficient. The
// peaks for C = 0.5, 0.7 and 0.9 are shown beside the adopted one.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/format.h"
#include "core/reader.h"
#include "methods/method.h"

namespace ruven {

inline constexpr int kRationalComparisons = 3;  // C = 0.5, 0.7, 0.9

// The method record.
struct RationalRecord {
  float coefficient = 0.0f;    // C, a fraction or a percentage as given
  float inlet_minutes = 0.0f;  // overland entry time added to the travel time (min)
};

// Reads the record after the keyword. The summary names the adopted
// coefficient in whole per cent; a coefficient beyond the 32-bit integers in
// per cent has no such number and stops the run (the message names the point
// `point_name`, as messages show it; it goes to the report, and to the
// console after the line naming the deck).
RationalRecord read_rational_record(LineSource& deck, std::string_view point_name);

// The coefficient as used: a value above 1 is a percentage.
float rational_coefficient(float as_read);

struct RationalResult {
  float coefficient = 0.0f;  // C as a fraction
  bool curve_number_mode = false;
  float concentration_time = 0.0f;               // h
  int count = 0;                                 // design rainfalls
  std::array<float, kMaxRainfalls> intensity{};  // mm/h for the concentration time
  std::array<float, kMaxRainfalls> effective{};  // mm/h
  // The peaks for C = 0.5, 0.7 and 0.9, m3/s.
  std::array<std::array<float, kRationalComparisons>, kMaxRainfalls> comparison{};
  // The number the summary's label carries: the coefficient in whole per
  // cent, or in the curve-number mode the curve number, both rounded half up.
  std::int32_t label_number = 0;
  PeakLine adopted;  // the adopted peaks, m3/s
};

// The intensities, effective intensities and peaks of every design rainfall.
RationalResult compute_rational(const RationalRecord& record, const MethodPoint& point);

// The report section: title ("(EXCEPT UPPER-BASIN)" after an upstream inflow
// block), basin values, coefficient or curve number with the travel-time
// formula of the point, and the table of peaks.
void write_rational_section(Sink& report, const RationalRecord& record, const RationalResult& result,
                            const MethodPoint& point);

}  // namespace ruven
