// A point's results handed to a result log (the CSV tables beside the
// documented files): the hydrographs and peaks of the unit-hydrograph
// methods, and the peaks of the formulas without a hydrograph.
#pragma once

#include "core/fixed_text.h"
#include "methods/method.h"
#include "model/rain.h"
#include "report/results.h"
#include "synthesis/synthesis.h"

namespace ruven {

// Every hydrograph of a method (its own, and composed with the upstream
// inflow), and per rainfall the peak of the summary line with its time and
// the volume of the same hydrograph. When `stopped`, the routing stopped at
// the last rainfall, which then has its own hydrograph only.
void log_floods(ResultLog& log, std::string_view point, const DesignRain& rain, const FixedText<11>& name,
                const MethodFloods& floods, bool stopped);

// The peaks of a formula without a hydrograph, one per design rainfall.
void log_peaks(ResultLog& log, std::string_view point, const DesignRain& rain, const PeakLine& line);

}  // namespace ruven
