#include "driver/not_built.h"
#include "methods/methods.h"

namespace ruven {

void given_unit_hydrograph(RunContext&) { not_built("the unit hydrograph given in the deck"); }

}  // namespace ruven
