#include "driver/not_built.h"
#include "methods/methods.h"

namespace ruven {

void ihp_unit_hydrograph(RunContext&) { not_built("the IHP unit hydrograph (IHP)"); }

}  // namespace ruven
