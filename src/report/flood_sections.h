// The report sections of a unit-hydrograph method's floods, rainfall by
// rainfall (the rainfall and effective rainfall tables, the flood hydrograph
// and its peak, then the routing of the upstream inflow and the composition).
#pragma once

#include "core/memo.h"
#include "core/output.h"
#include "model/inflow.h"
#include "model/rain.h"
#include "synthesis/synthesis.h"

namespace ruven {

// The sections of every rainfall in `floods`, in order. `tables` formats the
// tables that repeat under every method of a point once.
void write_flood_sections(Sink& report, StatementMemo& tables, const DesignRain& rain, const MuskingumBlock* inflow,
                          const MethodFloods& floods);

}  // namespace ruven
