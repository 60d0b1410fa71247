#include "driver/not_built.h"
#include "methods/methods.h"

namespace ruven {

void rational_formula(RunContext&, std::int32_t&) { not_built("the rational formula (RATI)"); }

}  // namespace ruven
