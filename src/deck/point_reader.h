// A calculation point's records, read from the deck in one go: the point
// block, the river network and the method keywords with their records, up to
// "NEXT", "STOP" or the end of the file. Reading writes nothing and computes
// nothing; a malformed or refused record ends the reading, and the stop is
// kept in the input, to be raised once the parts before it are written.
#pragma once

#include "core/fixed_text.h"
#include "core/reader.h"
#include "model/hydrograph.h"
#include "model/inflow.h"
#include "model/point.h"
#include "model/rain.h"
#include "point/point_input.h"

namespace ruven {

// What the points before give a point where its deck records leave an item
// out: their records and results as the run left them (fresh records before
// the first point).
struct CarriedRecords {
  CalcPoint point;
  DesignRain rain;        // as computed
  MuskingumBlock inflow;  // the "MUSK" block read last
  UnitHydrograph unit;    // the last unit hydrograph of a method
};

struct PointReading {
  PointInput input;
  // The word that ended the point: "NEXT", "STOP" (either case), or four
  // blanks at the end of the file or after a stop.
  FixedText<4> end_word;
};

PointReading read_point(LineSource& deck, const CarriedRecords& carried);

}  // namespace ruven
