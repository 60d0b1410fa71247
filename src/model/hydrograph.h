// Unit hydrographs and the hydrographs of one calculation point.
#pragma once

#include <array>
#include <cstdint>

#include "core/fixed_text.h"
#include "model/rain.h"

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

  // The ordinates a reader may use: the count kept within the table.
  int count() const {
    return ordinate_count < 0 ? 0 : (ordinate_count > kMaxUnitOrdinates ? kMaxUnitOrdinates : ordinate_count);
  }
};

// The largest ordinate of a hydrograph: strictly greater than the running
// maximum that starts at 0, so the first of equal maxima wins.
struct Peak {
  float flow = 0.0f;
  std::int32_t index = 0;  // 1-based; 0 when no ordinate is positive
};

// One design rainfall turned into a flood hydrograph by one unit hydrograph:
// ordinate n (1-based) is the discharge (m3/s) at n unit times.
struct FloodHydrograph {
  std::array<float, kMaxSteps> effective{};  // e(k), mm per unit time
  float rain_sum = 0.0f;                     // R, mm
  float effective_sum = 0.0f;                // E, mm
  std::array<float, kMaxFloodOrdinates> q{};
  std::int32_t count = 0;
  Peak peak;
  float volume = 0.0f;  // million m3
};

// The curves of one drawing, up to 8: the unit hydrographs of a point as the
// methods registered them, or the flood hydrographs of one rainfall as the
// methods handed them over (line codes and colours are those of the methods).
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
