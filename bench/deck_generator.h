// A deterministic generator of maximal decks for timing: every point with ten
// Mononobe rainfalls of 240 one-hour steps, a river network at the record
// limit (10 rivers, record numbers up to 200), the rational and Kajiyama
// formulas, an upstream inflow and eight unit-hydrograph methods (those valid
// at a one-hour unit time, unit hydrographs given in the deck for the rest).
#pragma once

#include <cstdint>
#include <string>

namespace ruven::bench {

std::string maximal_deck(int points, std::uint32_t seed);

}  // namespace ruven::bench
