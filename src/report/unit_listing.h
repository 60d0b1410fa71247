// The unit-hydrograph listing of a method's report section: the ordinates,
// twelve to a line, headed by the volume check value when the method has one.
#pragma once

#include "core/format.h"
#include "methods/method.h"

namespace ruven {

void write_unit_listing(Sink& report, const UnitStep& step);

}  // namespace ruven
