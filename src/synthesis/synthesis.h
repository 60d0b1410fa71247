// Flood hydrograph synthesis: the unit hydrograph a method has just built is
// registered in the hydrograph set, convolved with the effective rainfall of
// every design rainfall, composed with the routed upstream inflow when the
// point has a Muskingum block, written to the report and the exchange files,
// and summed up in the method's summary line.
#pragma once

#include <cstdint>
#include <string_view>

#include "driver/context.h"
#include "methods/method.h"

namespace ruven {

void synthesize_flood(RunContext& ctx, const UnitStep& step);

}  // namespace ruven
