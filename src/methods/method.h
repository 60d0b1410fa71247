// What a runoff method sees of its point, and what a unit-hydrograph method
// hands on to the flood synthesis. Every method has the same shape: its
// record and how it is read from the deck, a computation from the record and
// the point to a result, and its section of the report written from that
// result. A computation that finds the input unusable stops with a message
// of the catalogue (core/messages.h); it writes nothing itself.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/fixed_text.h"
#include "model/hydrograph.h"
#include "model/inflow.h"
#include "model/point.h"
#include "model/rain.h"

namespace ruven {

// The point as a method computes with it.
struct MethodPoint {
  const CalcPoint& point;        // name, drawing settings, basin values, travel formula
  const DesignRain& rain;        // design and effective rainfalls
  const MuskingumBlock* inflow;  // the upstream inflow block read before the method in this point; null: none
  // The unit hydrograph the previous unit-hydrograph method left (a unit
  // hydrograph given in the deck keeps its values where the deck gives none).
  const UnitHydrograph& previous_unit;
};

// A unit hydrograph ready for the flood synthesis.
struct UnitStep {
  UnitHydrograph unit;         // after the method's ordinate factor
  std::optional<float> check;  // the volume check value S of the listing; none: no check is printed
  FixedText<11> name;          // the method's name in the summary, the exchange files and the drawings
  std::int32_t line_code = 0;  // line type of its curves
  std::int32_t colour = 0;
  float storage_constant = 0.0f;  // the method's default Muskingum storage constant K (h)
  float runoff_coeff = 0.0f;      // above 0.1 it replaces the curve-number effective rainfall
};

// The peaks of a method without a hydrograph (the rational and Kajiyama
// formulas), one per design rainfall, as the summary line and the tables
// beside the documented files give them.
struct PeakLine {
  std::string label;  // the summary's label of the line (EUC-KR)
  std::int32_t count = 0;
  std::array<float, kMaxRainfalls> peak{};  // m3/s
};

}  // namespace ruven
