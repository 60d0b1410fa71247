// Depth-duration and intensity formulas of the design rainfall, the design
// depth for a duration, and the count-limit guard.
#pragma once

#include <array>
#include <cstdint>

#include "core/format.h"
#include "model/rain.h"

namespace ruven {

// Cumulative depth (mm) in the first t hours of a Mononobe storm whose total
// over `duration` hours is `total`: total * (duration / t)^n * t / duration.
float mononobe_depth(float total, std::int32_t duration, float exponent, float t);

// Intensity (mm/h) of rainfall i (1-based) for a duration of t minutes: the
// four formulas added, only the row of the rainfall's formula type non-zero.
float formula_intensity(const DesignRain& rain, int i, float t_minutes);
// Cumulative depth (mm) after t minutes: intensity * t / 60.
float formula_depth(const DesignRain& rain, int i, float t_minutes);

// The modes of design_depth_for_duration.
inline constexpr int kIntensityMode = 1;  // the intensity, mm/h
inline constexpr int kDepthMode = 2;      // the depth, mm

// The largest depth of rainfall i (1-based) within `duration` hours, from the
// first n steps of `table` (the rain or effective_rain table). kIntensityMode
// returns an intensity (mm/h), any other mode (kDepthMode) the depth (mm).
float design_depth_for_duration(int i, const std::array<Hyetograph, kMaxRainfalls>& table, int n, float duration,
                                float unit_time, int mode);

// The count-limit message of `code` (1 rainfalls, 3 steps, 4 rivers, 5 river
// record numbers), limit first and then the given count, on the console.
void check_count_limit(Sink& console, int code, int limit, int given);
// A count beyond its table stops the run: the stop carries the count-limit
// message of `code` for the console (none for a code without a message).
[[noreturn]] void refuse_count_limit(int code, int limit, int given);

}  // namespace ruven
