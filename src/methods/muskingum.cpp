#include "driver/not_built.h"
#include "methods/methods.h"

namespace ruven {

void muskingum_read(RunContext&) { not_built("the Muskingum routing (MUSK)"); }

}  // namespace ruven
