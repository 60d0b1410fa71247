// The current calculation point: its name and drawing settings from the
// point record, and its basin data from the river network.
#pragma once

#include <array>
#include <cstdint>

#include "core/fixed_text.h"

namespace ruven {

inline constexpr int kMaxFloodDrawings = 10;
inline constexpr int kMaxTimeAreaBands = 100;

struct CalcPoint {
  FixedText<20> point_name;
  std::int32_t uh_graph_steps = 0;  // 0: chosen by the drawing
  float uh_graph_qmax = 0.0f;       // m3/s, lower bound of the axis top
  std::int32_t flood_graph_steps = 0;
  float flood_graph_qmax = 0.0f;
  std::int32_t flood_graph_count = 0;
  std::array<std::int32_t, kMaxFloodDrawings> flood_graph_rain{};  // 1-based rainfall indexes

  float basin_area = 0.0f;       // km2
  float channel_length = 0.0f;   // km, main channel
  float travel_time = 0.0f;      // h
  float stream_velocity = 0.0f;  // m/s
  std::int32_t velocity_given = 0;
  std::int32_t travel_formula = 0;  // 1..6
  std::int32_t time_area_count = 0;
  std::array<float, kMaxTimeAreaBands> time_area{};  // km2 per unit-time band
};

}  // namespace ruven
