// What the deck gives for one calculation point (PointInput): the point
// record, the design rain, the river network and the method calls with
// their records, as read and before anything is computed. The deck reader
// fills it; compute_point (point/point.h) takes it to a result.
#pragma once

#include <optional>
#include <vector>

#include "basin/river_network.h"
#include "core/fixed_text.h"
#include "core/stop.h"
#include "methods/methods.h"
#include "model/hydrograph.h"
#include "model/point.h"
#include "model/rain.h"

namespace ruven {

// The parts of a point in the order the deck gives them and the report shows
// them.
enum class PointPart {
  Rainfall,  // the point record, the distribution word and its records: the design storms
  Network,   // the river network: the basin values
  Methods,   // the method keywords and their records
};

// One method word and its records.
struct MethodCall {
  FixedText<4> word;
  MethodRecord record;
  int deck_line = 0;  // the deck line the records end on
};

struct PointInput {
  CalcPoint point;  // the point record; the basin values follow from the network
  DesignRain rain;  // as read: the storms are built from it
  // The previous point's rainfall as it was computed (fresh for the first
  // point): a value the deck leaves out that was computed there is taken
  // from it.
  DesignRain earlier_rain;
  RiverNetwork network;
  std::vector<MethodCall> methods;
  // The unit hydrograph the last unit-hydrograph method before this point
  // left (a unit hydrograph given in the deck keeps its values where the deck
  // gives none).
  UnitHydrograph previous_unit;

  // Where the reading of each part ended (deck lines), for the messages of
  // the checks made when the part is computed.
  int rainfall_line = 0;
  int network_line = 0;
  // The reading stopped in this part (after `methods`, in the method part).
  std::optional<RunStop> read_stop;
  PointPart read_stop_part = PointPart::Methods;
};

}  // namespace ruven
