// Single computations for notebooks: one unit hydrograph, one design storm,
// one Muskingum routing, one flood hydrograph, each by the stages' own
// functions, so the values are the program's to the last bit.
//
// A value outside what the computation takes (the bounds a deck's values are
// held to, and the computation's own) throws ValueRefused with the
// catalogue's message naming the value, as does a result that is not finite
// (values too large for single precision); a fault the stage itself finds
// throws its RunStop, as it would stop the run.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ruven::python {

struct ValueRefused {
  std::string message;
};

struct UnitHydrographInput {
  std::string method;  // NAKA, SCSU, CLAR or RRL (the deck's keywords, any letter case)
  float dt = 0.0f;     // unit time, h
  std::optional<float> area;           // basin area, km2 (NAKA, SCSU)
  std::optional<float> length;         // main channel length, km (NAKA)
  std::optional<float> travel_time;    // h (SCSU, CLAR)
  std::vector<float> time_area;        // km2 per band of one unit time of travel (CLAR, RRL)
  std::optional<float> storage_ratio;  // R = K / travel time (CLAR)
  float factor = 1.0f;                 // applied to every ordinate (NAKA, SCSU, CLAR)
};

// Ordinate n (element n-1) as the point's unit hydrograph holds it, m3/s for
// 1 mm of effective rainfall in one unit time.
std::vector<float> unit_hydrograph(const UnitHydrographInput& in);

struct StormInput {
  std::string distribution;  // MONO or HUFF
  float depth = 0.0f;        // mm over the storm
  int duration = 0;          // h
  float dt = 0.0f;           // h
  float curve_number = 0.0f;
  std::optional<float> exponent;   // MONO: the Mononobe exponent
  std::optional<float> peak_time;  // MONO: h from the start of the storm
  std::vector<float> huff;         // HUFF: one ordinate per step
};

struct Storm {
  std::vector<float> rain;       // mm in step k (element k-1)
  std::vector<float> effective;  // mm of it that runs off (SCS curve number)
};

Storm design_storm(const StormInput& in);

// The outflow at the point of an inflow routed down the channel, one ordinate
// per unit time (all 200 the program computes; the first is 0).
std::vector<float> route_muskingum(const std::vector<float>& inflow, float storage, float ratio, float dt);

struct Flood {
  std::vector<float> discharge;  // ordinate n (element n-1) at n * dt, m3/s
  float peak = 0.0f;             // m3/s
  float time_of_peak = 0.0f;     // h
  float volume = 0.0f;           // million m3
};

// The convolution of an effective rainfall (mm per step) with a unit
// hydrograph (m3/s per mm).
Flood flood_hydrograph(const std::vector<float>& unit, const std::vector<float>& effective, float dt);

}  // namespace ruven::python
