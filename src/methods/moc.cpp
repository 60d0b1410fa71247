#include "driver/not_built.h"
#include "methods/methods.h"

namespace ruven {

void moc_unit_hydrograph(RunContext&) { not_built("the M.O.C unit hydrograph (MOC)"); }

}  // namespace ruven
