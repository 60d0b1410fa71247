// The regional synthetic unit hydrographs (IHP, M.O.C, K.I.C.T) describe the
// unit hydrograph of 10 mm of effective rainfall as a polyline through a few
// points (time h, discharge m3/s) from time 0 to the base time. The unit
// hydrograph of 1 mm is that polyline read at every unit time and divided by
// 10. This file holds the polyline, the eleven-point shape shared by IHP and
// K.I.C.T, and the sampling.
#pragma once

#include <array>
#include <string_view>

#include "model/hydrograph.h"
#include "model/point.h"

namespace ruven {


inline constexpr int kMaxShapePoints = 11;

// Points 1..count (elements 0..count-1) in their documented order. The last
// point is the base time with discharge 0. The points need not run forwards
// in time: the falling-limb points may lie before the peak.
struct Shape {
  std::array<float, kMaxShapePoints> time{};  // h
  std::array<float, kMaxShapePoints> flow{};  // m3/s for 10 mm
  int count = 0;
};

// What the regression formulas of IHP and K.I.C.T give: the time to peak,
// the peak of 10 mm, the base time, the rising-limb times at 25, 50 and 75 %
// of the peak and the widths of the hydrograph at those levels (h, m3/s).
struct RegionalParameters {
  float x = 0.0f;     // basin length parameter, km
  float tp = 0.0f;    // time to peak
  float qp10 = 0.0f;  // peak for 10 mm of effective rainfall
  float tb = 0.0f;    // base time
  float t25 = 0.0f;
  float t50 = 0.0f;
  float t75 = 0.0f;
  float w25 = 0.0f;
  float w50 = 0.0f;
  float w75 = 0.0f;
};

// The eleven points (0,0), (T25,.25), (T50,.5), (T75,.75), (Tp,1),
// (T75+W75,.75), (T50+W50,.5), (T25+W25,.25), (T25+W25+Tp,.0875),
// (T25+W25+2Tp,.0375), (TB,0), discharges as multiples of Qp10. The two
// small recession values are a quarter of the peak times 0.35 and 0.15.
Shape eleven_point_shape(const RegionalParameters& p);

// Which segment of the polyline a time t falls on when the points do not run
// forwards everywhere.
enum class SegmentRule {
  // IHP: the first segment j with T(j) <= t <= T(j+1); segments that run
  // backwards in time are skipped.
  StartAtOrBefore,
  // M.O.C and K.I.C.T: the first segment j whose end T(j+1) is at or after t
  // (its start is then before t).
  EndAtOrAfter,
};

// Samples the shape at t = dt, 2 dt, ... (t grows by dt each step) until t
// reaches the base time or 100 ordinates are taken: ordinate k =
// (Q(j) + (Q(j+1) - Q(j)) * (t - T(j)) / (T(j+1) - T(j))) / 10. Writes
// ordinates 1..n of `uh`, sets its count to n and returns n. Sampling also
// ends where no segment holds t, which only non-finite shape values (from a
// non-positive length or area) can cause.
int sample_shape(const Shape& shape, float unit_time, SegmentRule rule, UnitHydrograph& uh);

// The regression formulas take powers of the basin length parameter X and
// of the area: both must be positive. Otherwise stops the run with a message
// naming the point and the method, for the report and then the console.
void require_positive_length_and_area(const CalcPoint& point, std::string_view method, float x, float area);

}  // namespace ruven
