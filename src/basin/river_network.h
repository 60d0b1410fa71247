// The river network of a point: travel times, stream velocity and the
// time-area diagram, with the basin section of the report.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "driver/context.h"

namespace ruven {

// Reads the network records, fills the basin fields of the point and writes
// the basin section. `travel_formula` is the point's formula index, as read.
void river_network(RunContext& ctx, float unit_time, std::int32_t& travel_formula);

}  // namespace ruven

namespace ruven {

// Names of the travel-time formulas 1..6, 10 bytes each, as the method
// sections print them.
inline constexpr std::string_view kTravelFormulaName[6] = {"KRAVEN-1  ", "KRAVEN-2  ", "RZIHA     ",
                                                           "KIRPICH   ", "NAKAYASU  ", "Given Vel."};

// The name of formula `index` (1..6); blanks for an index outside.
inline std::string_view travel_formula_name(std::int32_t index) {
  return index >= 1 && index <= 6 ? kTravelFormulaName[index - 1] : std::string_view("          ");
}

}  // namespace ruven
