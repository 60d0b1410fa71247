// The rainfall section of the report: the point's title line with its
// distribution label, then the design rainfalls as the distribution word gives
// them (measured storms step by step; return periods, depths and formula
// names; the Huff distribution).
#pragma once

#include "core/format.h"
#include "model/point.h"
#include "model/rain.h"

namespace ruven {

void write_rain_section(Sink& report, const CalcPoint& point, const DesignRain& rain);

}  // namespace ruven
