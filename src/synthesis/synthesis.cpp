#include "synthesis/synthesis.h"

#include "driver/not_built.h"

namespace ruven {

void synthesize_flood(RunContext&, std::string_view, std::int32_t, std::int32_t, float, float) {
  not_built("the flood hydrograph synthesis");
}

}  // namespace ruven
