// R.R.L method: the time-area diagram of the point used directly as its unit
// hydrograph. The area whose travel time falls in unit-time band k, as the
// discharge of 1 mm of rain in one unit time, is ordinate k; a closing zero
// ends it. A runoff coefficient above 0.1 replaces the curve-number effective
// rainfall in the flood synthesis.
#pragma once

#include <cstdint>

#include "core/fixed_text.h"
#include "core/format.h"
#include "core/reader.h"
#include "methods/method.h"

namespace ruven {

// The ordinates need one place more than the bands.
inline constexpr int kMaxRrlBands = kMaxUnitOrdinates - 1;

struct RrlRecord {
  std::int32_t line_code = 0;
  std::int32_t colour = 0;
  float runoff_coeff = 0.0f;  // above 1: per cent
};

// Reads the record after the keyword: line type, colour, runoff coefficient.
RrlRecord read_rrl_record(LineSource& deck);

struct RrlResult {
  float coefficient = 0.0f;  // as used (a fraction)
  float peak = 0.0f;         // QP, the largest ordinate, m3/s
  UnitStep step;             // the time-area ordinates, their check value and the method name
};

// The unit hydrograph of the point's time-area bands. A point of more than
// 99 bands, or a coefficient or curve number too wide for the method name,
// stops the run with its message (report, then console).
RrlResult compute_rrl(const RrlRecord& record, const MethodPoint& point);

// Title and parameter block of the report section (not the unit listing); the
// travel-time formula is the point's.
void write_rrl_section(Sink& report, const RrlRecord& record, const RrlResult& result, const MethodPoint& point);

// The coefficient as used: a value above 1 is a percentage.
float rrl_coefficient(float as_read);

// Fills `uh` with a(k) / 3.6 / dt for the NZ bands and a closing 0 (NZ + 1
// ordinates; the caller has checked NZ <= 99) and returns the peak QP.
float rrl_ordinates(const CalcPoint& point, float unit_time, UnitHydrograph& uh);

// The 11-byte method name: "R.R.L  f" and the coefficient in per cent when it
// exceeds 0.1, otherwise "R.R.L CN" and the curve number, both rounded half
// up, then blanks. `fits` is false when the number needs more than three
// characters; `number` is the rounded value cut to an integer (0 when it lies
// beyond the 32-bit integers), `rounded` the value before the cut.
struct RrlName {
  FixedText<11> text;
  std::int32_t number = 0;
  float rounded = 0.0f;
  bool fits = true;
};
RrlName rrl_method_name(float coeff, float curve_number);

}  // namespace ruven
