// The rainfall section of the report: the point's title line with its
// distribution label, then the design rainfalls as the distribution word gives
// them (measured storms step by step; return periods, depths and formula
// names; the Huff distribution).
#pragma once

#include <cstdint>
#include <string_view>

#include "core/format.h"
#include "model/point.h"
#include "model/rain.h"

namespace ruven {

// The header that starts every point's part of the report: the run date and
// the project title.
void write_point_header(Sink& report, std::int16_t year, std::int16_t month, std::int16_t day,
                        std::string_view project_title);

void write_rain_section(Sink& report, const CalcPoint& point, const DesignRain& rain);

}  // namespace ruven
