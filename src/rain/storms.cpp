#include "rain/storms.h"

#include "driver/not_built.h"

namespace ruven {

void effective_rainfall(DesignRain&) { not_built("the effective rainfall"); }

}  // namespace ruven
