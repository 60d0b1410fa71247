// Unit hydrographs and the hydrographs of one calculation point.
#pragma once

#include <array>
#include <cstdint>

#include "core/fixed_text.h"

namespace ruven {

inline constexpr int kMaxUnitOrdinates = 100;
inline constexpr int kMaxFloodOrdinates = 380;
inline constexpr int kMaxHydrographs = 8;

// Ordinate k (element k-1), m3/s for 1 mm of effective rainfall in one unit
// time, k unit times after the start of that rainfall unless the method says
// otherwise. Each unit-hydrograph method overwrites it; slots beyond the
// count are not cleared.
struct UnitHydrograph {
  std::array<float, kMaxUnitOrdinates> ordinates{};
  std::int32_t ordinate_count = 0;
};

// Up to 8 hydrographs of the point: the unit hydrographs as the methods
// registered them, later the flood hydrographs of one rainfall read back from
// its exchange file (line codes and colours stay those of the methods).
struct HydrographSet {
  std::int32_t count = 0;
  std::array<std::int32_t, kMaxHydrographs> ordinate_count{};
  std::array<std::int32_t, kMaxHydrographs> peak_ordinate{};  // 1-based, 0 when no ordinate is positive
  std::array<float, kMaxHydrographs> peak_flow{};
  std::array<FixedText<11>, kMaxHydrographs> method_name{};
  std::array<std::int32_t, kMaxHydrographs> line_code{};
  std::array<std::int32_t, kMaxHydrographs> colour{};
  std::array<std::array<float, kMaxFloodOrdinates>, kMaxHydrographs> ordinates{};
};

}  // namespace ruven
