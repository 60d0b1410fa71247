#include "driver/not_built.h"
#include "methods/methods.h"

namespace ruven {

void scs_unit_hydrograph(RunContext&, std::int32_t&) { not_built("the SCS unit hydrograph (SCSU)"); }

}  // namespace ruven
