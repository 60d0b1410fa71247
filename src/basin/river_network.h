// The river network of a point: its records read from the deck, the travel
// times, stream velocity and time-area diagram computed from them, the basin
// values the point keeps for the methods, and the basin section of the report.
//
// The deck describes the basin as a small tree of rivers. Each river is cut
// into consecutive records from its mouth upstream; a tributary joins its
// receiving river at a distance (km) measured from that river's mouth. The
// travel time of the basin is the longest time from any river's upstream end
// to the calculation point, and the time-area diagram spreads every reach's
// area over the unit-time bands of travel time that the reach spans.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/format.h"
#include "core/reader.h"
#include "model/point.h"

namespace ruven {

// Names of the travel-time formulas 1..6, 10 bytes each, as the method
// sections print them.
inline constexpr std::string_view kTravelFormulaName[6] = {"KRAVEN-1  ", "KRAVEN-2  ", "RZIHA     ",
                                                           "KIRPICH   ", "NAKAYASU  ", "Given Vel."};

// The name of formula `index` (1..6); blanks for an index outside.
inline std::string_view travel_formula_name(std::int32_t index) {
  return index >= 1 && index <= 6 ? kTravelFormulaName[index - 1] : std::string_view("          ");
}

inline constexpr int kMaxRivers = 10;
// Record numbers of all rivers together; each river also keeps one spare
// number after its last record (the upper end of its last zone).
inline constexpr int kMaxRecordNumbers = 200;

// Time (h) of one slope-mode reach of `length` km whose upper end lies `rise`
// m above its lower end, by travel-time formula 1 to 5 (KRAVEN-1, KRAVEN-2,
// RZIHA, KIRPICH, NAKAYASU). The NAKAYASU formula picks its branch by the
// point's main-channel length (km). A reach without a positive slope runs at
// 2.1 m/s under formulas 2 to 4. Any other formula gives 0.
float reach_travel_time(std::int32_t formula, float length, float rise, float channel_length);

// One river as the deck gives it.
struct River {
  std::int32_t number = 0;
  std::int32_t record_count = 0;
  std::int32_t receiving = 0;  // river it flows into; 0: the calculation point
  float junction = 0.0f;       // km along the receiving river from its mouth
  std::int32_t first = 0;      // index of its first record in the record tables
};

// The network records of a point.
struct RiverNetwork {
  std::int32_t river_count = 0;
  std::int32_t velocity_given = 0;  // 0: reach times from slopes; otherwise from velocities
  std::int32_t travel_formula = 0;
  std::array<River, kMaxRivers> rivers{};
  // Per record: length (km); elevation of its point (m) in slope mode or
  // velocity of its zone (km/h) in velocity mode; area (km2).
  std::array<float, kMaxRecordNumbers> length{};
  std::array<float, kMaxRecordNumbers> second{};
  std::array<float, kMaxRecordNumbers> area{};
  float basin_area = 0.0f;      // km2, all records of all rivers
  float channel_length = 0.0f;  // km, all records of the rivers flowing to the point

  // The deck lines that held the values, so a check can name them (0 when
  // the network was not read from a deck).
  struct Lines {
    int river_count = 0;
    int travel_formula = 0;
    std::array<int, kMaxRivers> record_count{};  // per river, in deck order
    std::array<int, kMaxRivers> receiving{};
    std::array<int, kMaxRivers> junction{};
    std::array<int, kMaxRecordNumbers> second{};  // per record: its elevation or velocity
  } lines;
};

// Travel times of a network.
struct TravelTimes {
  // Time (h) from each point to the calculation point, indexed like the
  // record tables; in velocity mode the spare index after a river's last
  // record holds the upper end of its last zone.
  std::array<float, kMaxRecordNumbers + 1> point_time{};
  std::array<float, kMaxRivers> start_time{};  // h, at each river's mouth
  float travel_time = 0.0f;                    // h, the longest
  float max_time_length = 0.0f;                // km, network distance of the river giving it
  float stream_velocity = 0.0f;                // m/s
};

// The time-area diagram: band m (0-based) covers travel times m*dt to (m+1)*dt.
struct TimeAreaDiagram {
  std::int32_t count = 0;
  std::array<float, kMaxTimeAreaBands> area{};                                  // km2 of all rivers
  std::array<std::array<float, kMaxTimeAreaBands>, kMaxRivers> river_length{};  // km per river
  std::array<std::array<float, kMaxTimeAreaBands>, kMaxRivers> river_area{};    // km2 per river
};

// What the network's first record keeps where it leaves an item out: the
// velocity flag and the travel-time formula of the previous point's network
// (as read; both 0 before the first point).
struct EarlierNetwork {
  std::int32_t velocity_given = 0;
  std::int32_t travel_formula = 0;
};

// Reading, computing and writing the network, each on its own. Those that
// can find the network unusable name `point_name` in their message and stop
// the run.
//
// The network records of the point. In velocity mode a formula outside 1 to
// 6 becomes 6 ("Given Vel."). Counts beyond the tables stop with their
// count-limit message for the console, an irregular numbering with its
// message, other unusable records with a line naming the point.
RiverNetwork read_river_network(LineSource& deck, std::string_view point_name, const EarlierNetwork& earlier);
TravelTimes compute_travel_times(const RiverNetwork& net, std::string_view point_name);
TimeAreaDiagram compute_time_area(const RiverNetwork& net, const TravelTimes& times, float unit_time,
                                  std::string_view point_name);
// The point's basin values (area, lengths, travel time, velocity, mode,
// formula and time-area bands) from its network.
void put_basin_values(const RiverNetwork& net, const TravelTimes& times, const TimeAreaDiagram& diagram,
                      CalcPoint& point);
void write_basin_section(Sink& report, const RiverNetwork& net, const TravelTimes& times,
                         const TimeAreaDiagram& diagram, float unit_time);

}  // namespace ruven
