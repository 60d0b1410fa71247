#include "rain/rainfall.h"

#include "driver/not_built.h"

namespace ruven {

float mononobe_depth(float, std::int32_t, float, float) { not_built("the Mononobe formula"); }
float formula_intensity(const DesignRain&, int, float) { not_built("the intensity formulas"); }
float formula_depth(const DesignRain&, int, float) { not_built("the intensity formulas"); }
float design_depth_for_duration(int, const std::array<Hyetograph, kMaxRainfalls>&, int, float, float, int) {
  not_built("the design depth for a duration");
}
void check_count_limit(Sink&, int, int, int) { not_built("the count-limit guard"); }

}  // namespace ruven
