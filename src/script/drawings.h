// The two drawings of the script file: the unit hydrographs of a point, and
// the flood hydrographs of one of its rainfalls under the rainfall bars. Each
// is drawn from the hydrograph set it is given and written to the script;
// nothing else is read or written.
#pragma once

#include <cstdint>
#include <string>

#include "core/writer.h"
#include "model/hydrograph.h"
#include "model/point.h"
#include "model/rain.h"

namespace ruven {

// What names a drawing and opens it. A drawing is named after the deck: the
// base (drive and folders included) followed by the point's mark and, for a
// flood drawing, the rainfall's mark (letters A to Z, then the number).
struct DrawingNames {
  std::string base;              // the deck path up to the end of its base name, at most 50 bytes
  std::int32_t site_number = 0;  // the point's number in its deck, 1-based
  char cad_new_version = 'Y';    // 'Y': CAD version 14 or later
};

// The unit hydrographs of `set` on one sheet, the time axis in steps of
// `unit_time` (h). Nothing is written when the graph cannot be scaled (no
// hydrograph, no positive discharge, no time step). A stop when a discharge is
// too large for the axis (before anything is written) or a line type code is
// strange (error 6, the drawing left as far as it was written).
void draw_unit_hydrographs(Sink& script, const CalcPoint& point, float unit_time, const HydrographSet& set,
                           const DrawingNames& names);

// The flood hydrographs of `set` for rainfall k (1-based) of `rain`, under its
// rainfall bars, with its total, lost and effective depths. Nothing is written
// for a k outside 1 to 10 or a graph that cannot be scaled; stops as for the
// unit hydrographs, and when a step depth is too large for the rainfall axis.
void draw_flood_hydrographs(Sink& script, const CalcPoint& point, const DesignRain& rain, int k,
                            const HydrographSet& set, const DrawingNames& names);

}  // namespace ruven
