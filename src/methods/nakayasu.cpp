#include "driver/not_built.h"
#include "methods/methods.h"

namespace ruven {

void nakayasu_unit_hydrograph(RunContext&) { not_built("the Nakayasu unit hydrograph (NAKA)"); }

}  // namespace ruven
