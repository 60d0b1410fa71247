#include "driver/not_built.h"
#include "methods/methods.h"

namespace ruven {

void kict_unit_hydrograph(RunContext&) { not_built("the K.I.C.T unit hydrograph (KICT)"); }

}  // namespace ruven
