// One calculation point in a run: its records read from the deck, the point
// computed, and its sections written to the run's files in the order of the
// report, then the end of the point (the progress line, the drawings and the
// exchange files). A stop found in reading or computing is raised where it
// falls in that order, after everything before it is written.
#pragma once

#include "driver/context.h"

namespace ruven {

// Runs the next point of the deck; the run state's method word says what
// ended it ("NEXT", "STOP", or blanks at the end of the file).
void point_pass(RunContext& ctx);

}  // namespace ruven
