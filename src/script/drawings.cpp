#include "script/drawings.h"

namespace ruven {

// Until the drawings are built, a point writes nothing to the script file.
void draw_unit_hydrographs(RunContext&) {}
void draw_flood_hydrographs(RunContext&, int) {}

}  // namespace ruven
