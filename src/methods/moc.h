// M.O.C unit hydrograph: a regional synthetic unit hydrograph for a 2-hour
// unit time with one coefficient set for each of three river basins (1 Han,
// 2 Nakdong, 3 Geum). The shape is a polyline through six points.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/format.h"
#include "core/reader.h"
#include "methods/method.h"
#include "methods/shape_sampling.h"

namespace ruven {

struct MocRecord {
  std::int32_t line_code = 0;
  std::int32_t colour = 0;
  std::int32_t river = 0;  // 1 to 3
  float length_factor = 0.0f;
  float ordinate_factor = 0.0f;
};

struct MocParameters {
  float x = 0.0f;     // basin length parameter, km
  float tp = 0.0f;    // time to peak, h
  float qp10 = 0.0f;  // peak of 10 mm, m3/s
  float tb = 0.0f;    // base time, h
  float t50 = 0.0f;
  float t75 = 0.0f;
  float w50 = 0.0f;
  float w75 = 0.0f;
};

// Reads the record after the keyword: line type, colour, river basin, length
// factor, ordinate factor. A river other than 1 to 3 stops the run with its
// message (report, then console).
MocRecord read_moc_record(LineSource& deck);

struct MocResult {
  // False when the unit time is not 2 h: the method then writes nothing and
  // hands nothing on, and the unit hydrograph stays as it was.
  bool computed = false;
  MocParameters parameters;
  UnitStep step;  // the unit hydrograph of 1 mm, its check value and the river's name
};

// The parameters, the sampled unit hydrograph after the ordinate factor and
// its check value. A basin length X or an area that is not positive stops the
// run with its message (report, then console).
MocResult compute_moc(const MocRecord& record, const MethodPoint& point);

// Title and parameter block of the report section (not the unit listing).
void write_moc_section(Sink& report, const MocRecord& record, const MocResult& result, const MethodPoint& point);

bool moc_river_known(std::int32_t river);
inline constexpr float kMocUnitTime = 2.0f;  // h, the unit time of its formulas
bool moc_unit_time_fits(float unit_time);

// `river` must be known.
MocParameters moc_parameters(std::int32_t river, float channel_length, float length_factor, float area);

// The six points (0,0), (TP,1), (0.75 T75 + W75,.75), (0.5 T50 + W50,.5),
// (0.5 T50 + W50 + 0.7 TP,.25), (TB,0), discharges as multiples of QP10.
Shape moc_shape(const MocParameters& p);

// Samples the shape (first segment ending at or after t) into `uh`, before
// the factor.
void moc_ordinates(const MocParameters& p, float unit_time, UnitHydrograph& uh);

// "MOC /" and the 6-byte river name; `river` must be known.
FixedText<11> moc_method_name(std::int32_t river);

}  // namespace ruven
