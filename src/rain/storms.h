// Design storms and effective rainfall of the current point.
#pragma once

#include "rain/design_rain.h"

namespace ruven {

// SCS curve-number effective rainfall of every rainfall of the point.
void effective_rainfall(DesignRain& rain);

}  // namespace ruven
