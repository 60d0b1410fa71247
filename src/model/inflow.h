// The upstream inflow of a point, as the Muskingum block gives it.
#pragma once

#include <array>
#include <cstdint>

#include "model/rain.h"

namespace ruven {

inline constexpr int kMaxInflowOrdinates = 200;

struct MuskingumBlock {
  std::int32_t inflow_count = 0;  // NIN
  float ratio = 0.0f;             // X
  float storage = 0.0f;           // K, h; 0.01 or less: the method's default
  // inflow[i][n]: rainfall i+1, ordinate n+1 (m3/s, one per unit time).
  std::array<std::array<float, kMaxInflowOrdinates>, kMaxRainfalls> inflow{};
};

}  // namespace ruven
