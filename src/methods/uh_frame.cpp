#include "methods/uh_frame.h"

#include "driver/not_built.h"

namespace ruven {

void apply_factor(UnitHydrograph&, int, float) { not_built("the unit-hydrograph frame"); }
float check_value(const UnitHydrograph&, int, float) { not_built("the unit-hydrograph frame"); }
void write_unit_listing(RunContext&, float) { not_built("the unit-hydrograph frame"); }
void write_unit_listing_without_check(RunContext&) { not_built("the unit-hydrograph frame"); }

}  // namespace ruven
