// The checks of a point that do not stop the run: values the computation can
// go on with, but that an engineer should look at before trusting the
// floods. The computation records each as a warning (a message of the
// catalogue with its items) together with the part of the point, or the
// method, it belongs to; the run prints it on the console when it writes
// that part. The documented files never show a warning.
//
// Also here: the one rainfall check that stops, a design storm whose depths
// are not finite numbers (a formula outside its domain), made before the
// rainfall section is written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "basin/river_network.h"
#include "core/messages.h"
#include "methods/methods.h"
#include "model/inflow.h"
#include "model/rain.h"
#include "point/point_input.h"
#include "synthesis/synthesis.h"

namespace ruven {

struct Warning {
  Msg id;
  std::vector<std::string> items;  // as the message prints them, the point's name first
  PointPart part = PointPart::Rainfall;
  std::size_t method = 0;  // in PointPart::Methods: the method's index in the point

  // The console line.
  std::string line() const;
};

// The tolerances of the checks.
// The time-area bands may differ from the basin area by 0.5 per cent of it,
// or by 0.01 km2 for a small basin: what rounding of the band shares leaves.
inline constexpr float kTimeAreaShare = 0.005f;
inline constexpr float kTimeAreaLeast = 0.01f;  // km2
// A unit hydrograph holds 1 mm over the basin; 0.9 to 1.1 mm passes.
inline constexpr float kUnitVolumeLow = 0.9f;   // mm
inline constexpr float kUnitVolumeHigh = 1.1f;  // mm

// How a rainfall is named in a message: its label for a measured storm,
// otherwise its return period ("100 YR"). `i` is 0-based.
std::string rainfall_title(const DesignRain& rain, int i);

// Stops the run when a rainfall of the built storms has a depth, or a step
// depth, that is not a finite number, naming the rainfall and its formula.
void check_storms_finite(const DesignRain& rain, std::string_view point_name);

// The rainfall part: a distribution word that is none of the four; a
// rainfall whose storm adds up to 0 mm.
void rainfall_warnings(const DesignRain& rain, std::string_view point_name, std::vector<Warning>& out);

// The network part: in slope mode a river's first record (its mouth or
// junction point, which no reach holds) with a length or an area; bands of
// the time-area diagram that do not add up to the basin area.
void network_warnings(const RiverNetwork& net, const TimeAreaDiagram& diagram, std::string_view point_name,
                      std::vector<Warning>& out);

// Method `index`: a regional method skipped for its unit time; a unit
// hydrograph whose volume is not about 1 mm over the basin.
void method_warnings(const MethodResult& result, const MethodPoint& point, std::size_t index,
                     std::vector<Warning>& out);

// The floods of method `index` below an upstream inflow: Muskingum constants
// outside the stability range 2KX <= dt <= 2K(1-X); an inflow with fewer
// ordinates than the method's flood hydrograph.
void flood_warnings(const UnitStep& step, const MethodFloods& floods, const MuskingumBlock& inflow,
                    const DesignRain& rain, std::string_view point_name, std::size_t index, std::vector<Warning>& out);

// A short name of a warning's message for the tables (letters and hyphens).
std::string_view warning_name(Msg id);

}  // namespace ruven
