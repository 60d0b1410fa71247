// The steps of the runoff methods in a run, one per method keyword of the
// deck. Each reads the method's records right after its keyword, computes,
// writes the method's report section and, for the unit-hydrograph methods,
// hands over to the flood synthesis.
#pragma once

#include <cstdint>

#include "driver/context.h"
#include "methods/method.h"

namespace ruven {

void muskingum_read(RunContext& ctx);                                        // MUSK
void rational_formula(RunContext& ctx, std::int32_t& travel_formula);        // RATI
void scs_unit_hydrograph(RunContext& ctx, std::int32_t& travel_formula);     // SCSU
void rrl_method(RunContext& ctx, std::int32_t& travel_formula);              // RRL
void kajiyama_formula(RunContext& ctx);                                      // KAJI
void nakayasu_unit_hydrograph(RunContext& ctx);                              // NAKA
void clark_unit_hydrograph(RunContext& ctx, std::int32_t& travel_formula);   // CLAR
void ihp_unit_hydrograph(RunContext& ctx);                                   // IHP
void moc_unit_hydrograph(RunContext& ctx);                                   // MOC
void kict_unit_hydrograph(RunContext& ctx);                                  // KICT
void given_unit_hydrograph(RunContext& ctx);                                 // any other word

// The flood synthesis of a unit-hydrograph method's step; it becomes the
// point's current unit hydrograph.
void synthesize_flood(RunContext& ctx, const UnitStep& step);

}  // namespace ruven
