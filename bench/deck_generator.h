// A deterministic generator of maximal decks for timing: every point with ten
// Mononobe rainfalls of 240 one-hour steps, a river network at the record
// limit (10 rivers, record numbers up to 200), the rational and Kajiyama
// formulas, an upstream inflow of 200 ordinates per rainfall and eight
// unit-hydrograph methods, the most a point takes: the five valid at a
// one-hour unit time (R.R.L, Nakayasu, Clark, K.I.C.T and SCS; IHP and M.O.C
// need two hours) and three unit hydrographs given in the deck with the full
// 100 ordinates. Every point asks for the flood drawings of its first and last
// rainfall. The same points and seed give the same deck on every machine.
#pragma once

#include <cstdint>
#include <string>

namespace ruven::bench {

std::string maximal_deck(int points, std::uint32_t seed);

}  // namespace ruven::bench
