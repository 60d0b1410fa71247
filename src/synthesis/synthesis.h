// Flood hydrograph synthesis: the unit hydrograph a method has just built is
// registered in the hydrograph set, convolved with the effective rainfall of
// every design rainfall, composed with the routed upstream inflow when the
// point has a Muskingum block, written to the report and the exchange files,
// and summed up in the method's summary line.
#pragma once

#include <cstdint>
#include <string_view>

#include "driver/context.h"

namespace ruven {

// `method_name`: 11 bytes (EUC-KR syllables take two). `storage_constant`:
// the method's default Muskingum storage constant, h. `runoff_coeff` above
// 0.1 replaces the curve-number effective rainfall by coefficient * rainfall.
void synthesize_flood(RunContext& ctx, std::string_view method_name, std::int32_t line_code, std::int32_t colour,
                      float storage_constant, float runoff_coeff);

}  // namespace ruven
