#include "driver/not_built.h"
#include "methods/methods.h"

namespace ruven {

void rrl_method(RunContext&, std::int32_t&) { not_built("the R.R.L method (RRL)"); }

}  // namespace ruven
