#include "driver/not_built.h"
#include "methods/methods.h"
#include "methods/muskingum.h"

namespace ruven {

void muskingum_read(RunContext&) { not_built("the Muskingum routing (MUSK)"); }
void muskingum_route(RunContext&, int, float, std::array<float, kMaxInflowOrdinates>&) {
  not_built("the Muskingum routing (MUSK)");
}

}  // namespace ruven
