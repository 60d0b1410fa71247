#include "basin/river_network.h"

#include "driver/not_built.h"

namespace ruven {

void river_network(RunContext&, float, std::int32_t&) { not_built("the river network"); }

}  // namespace ruven
