/*
 * Reads a polyline hydrograph of 10 mm at multiples of the unit time and stores it as a 1 mm unit
 * hydrograph. eleven_point_shape builds one such polyline from regional parameters; sample_shape
 * steps through the times and asks find_segment for the segment to interpolate on.
 */
#include "methods/shape_sampling.h"

#include <string>

#include "core/messages.h"
#include "core/number_text.h"

namespace ruven {

namespace {

// Discharges of the eleven points as multiples of Qp10. The recession tail
// values are 0.25 * 0.35 and 0.25 * 0.15.
constexpr float kElevenPointRatio[kMaxShapePoints] = {0.0f, 0.25f, 0.5f,    0.75f,   1.0f, 0.75f,
                                                      0.5f, 0.25f, 0.0875f, 0.0375f, 0.0f};

// Index j (0-based start of the segment j..j+1) that holds t, or -1.
int find_segment(const Shape& s, float t, SegmentRule rule) {
  for (int j = 0; j + 1 < s.count; ++j) {
    float start = s.time[static_cast<std::size_t>(j)];
    float end = s.time[static_cast<std::size_t>(j) + 1];
    if (rule == SegmentRule::StartAtOrBefore) {
      if (start <= t && t <= end) return j;
    } else if (end >= t) {
      // Earlier segments ended before t and this one starts where the last of them ended, so with
      // finite times its start is below t and the divisor in sample_shape is positive.
      return j;
    }
  }
  return -1;
}

}  // namespace

Shape eleven_point_shape(const RegionalParameters& p) {
  Shape s;
  s.count = kMaxShapePoints;
  float after_25 = p.t25 + p.w25;  // end of the width at 25 % of the peak
  // The order must match kElevenPointRatio. With T25 = 1, W25 = 6 and Tp = 3, the two recession
  // points lie at 10 and 13.
  s.time = {0.0f,          p.t25,         p.t50,    p.t75,           p.tp,
            p.t75 + p.w75, p.t50 + p.w50, after_25, after_25 + p.tp, after_25 + 2.0f * p.tp,
            p.tb};
  for (int j = 0; j < kMaxShapePoints; ++j) {
    s.flow[static_cast<std::size_t>(j)] = kElevenPointRatio[j] * p.qp10;
  }
  return s;
}

int sample_shape(const Shape& shape, float unit_time, SegmentRule rule, UnitHydrograph& uh) {
  if (shape.count < 2) {
    uh.ordinate_count = 0;
    return 0;
  }
  const float base_time = shape.time[static_cast<std::size_t>(shape.count) - 1];
  int n = 0;
  float t = 0.0f;
  for (int k = 0; k < kMaxUnitOrdinates; ++k) {
    // The step comes first, so ordinate 1 is at dt and not at 0. With dt = 1, a base time of 5.5
    // gives five ordinates and one of 5 gives four, without a closing zero.
    t = t + unit_time;
    if (t >= base_time) break;
    int j = find_segment(shape, t, rule);
    if (j < 0) break;
    const auto a = static_cast<std::size_t>(j);
    float q0 = shape.flow[a];
    float q1 = shape.flow[a + 1];
    float t0 = shape.time[a];
    float t1 = shape.time[a + 1];
    uh.ordinates[static_cast<std::size_t>(k)] = (q0 + (q1 - q0) * (t - t0) / (t1 - t0)) / 10.0f;
    n = k + 1;
  }
  uh.ordinate_count = n;
  return n;
}

void require_positive_length_and_area(const CalcPoint& point, std::string_view method, float x, float area) {
  // Written as a test for positive values so that NaN is refused as well as 0.
  if (x > 0.0f && area > 0.0f) return;
  refuse(Msg::LengthAndAreaNotPositive,
         {point.point_name.trimmed(), method, number_string(x, 2), number_string(area, 2)});
}

}  // namespace ruven
