// M.O.C unit hydrograph: a regional synthetic unit hydrograph for a 2-hour
// unit time with one coefficient set for each of three river basins (1 Han,
// 2 Nakdong, 3 Geum). The shape is a polyline through six points.
#pragma once

#include <cstdint>
#include <string_view>

#include "driver/context.h"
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

bool moc_river_known(std::int32_t river);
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

// Title and parameter block of the report section.
void write_moc_section(RunContext& ctx, const MocParameters& p);

}  // namespace ruven
