// Nakayasu synthetic unit hydrograph: from the basin area and the main channel
// length, a rising limb (t/Tp)^2.4 up to the peak and a recession in three
// exponential pieces, each falling to 30 % over a longer time than the one
// before.
#pragma once

#include <cstdint>

#include "core/reader.h"
#include "core/writer.h"
#include "methods/method.h"

namespace ruven {

// The record after the keyword NAKA.
struct NakayasuRecord {
  std::int32_t line_code = 0;  // NOTL of the unit-hydrograph drawing
  std::int32_t colour = 0;
  float factor = 1.0f;  // applied to every ordinate
};

// The times and the peak of the curve.
struct NakayasuCurve {
  float tg = 0.0f;             // time lag, h
  float t03 = 0.0f;            // time to fall from the peak to 30 % of it, h
  float tp = 0.0f;             // time to peak, h
  float qp = 0.0f;             // peak for 1 mm in one unit time, m3/s, before the factor
  std::int32_t min_count = 0;  // ordinates kept however small: trunc(4 Tp / dt), within 0..100
};

struct NakayasuResult {
  NakayasuCurve curve;
  UnitStep step;  // "NAKAYASU   "; storage constant: the time to peak
};

NakayasuRecord read_nakayasu_record(LineSource& deck);

// All 100 slots of the unit hydrograph: ordinates at dt, 2 dt, ... while they
// are accepted; the first rejected value (below 0.005 m3/s after at least the
// minimum count) is repeated in every later slot, and the count stays before
// it. The factor and the check value take all 100 slots. A main channel that
// gives no finite time to peak stops the run.
NakayasuResult compute_nakayasu(const NakayasuRecord& rec, const MethodPoint& mp);

// Title and parameter block of the report section.
void write_nakayasu_section(Sink& report, const NakayasuRecord& rec, const NakayasuResult& r, const MethodPoint& mp);

}  // namespace ruven
