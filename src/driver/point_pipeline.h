// The points of a deck on several cores. The deck is read in order, as the
// points hand items on to the next; each point is then computed and its
// records formatted on one of the cores, held until their turn (in scratch
// files beside the outputs where they outgrow a buffer); and the records go
// into the run's files and onto the console in deck order, with the effects
// on the folder (the exchange files) made at the same place as in a run on
// one core. Every file is the same as in that run, a stop included: the
// records before it are written and nothing of the points after it.
#pragma once

#include <functional>

#include "driver/context.h"

namespace ruven {

// Runs the deck's points from the next one to its end with `jobs` threads
// computing and formatting. Leaves the run state and the carried records as
// the points run one after the other would; `point_done` is called after each
// point that ends, once its records are in place. A stop is raised once the
// records before it are written, with every thread ended.
void run_points_in_parallel(RunContext& ctx, int jobs, const std::function<void()>& point_done);

}  // namespace ruven
