#include "driver/not_built.h"
#include "methods/methods.h"

namespace ruven {

void kajiyama_formula(RunContext&) { not_built("the Kajiyama formula (KAJI)"); }

}  // namespace ruven
