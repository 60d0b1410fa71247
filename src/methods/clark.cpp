#include "driver/not_built.h"
#include "methods/methods.h"

namespace ruven {

void clark_unit_hydrograph(RunContext&, std::int32_t&) { not_built("the Clark unit hydrograph (CLAR)"); }

}  // namespace ruven
