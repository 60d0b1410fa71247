// The points of a deck, from the deck to the files. The deck is read in
// order, as each point hands items on to the next; each point is computed
// and formatted into its outcome (point_outcome.h), on one of `jobs` threads
// or, with one job, on the calling thread between reading and writing; and
// the calling thread alone puts the outcomes in place, in deck order, ending
// at the first stop. Every file is the same at every job count, a stop
// included: the records before it are written and nothing of the points
// after it.
//
// What waits between the threads is bounded: at most two points more than
// there are threads are read ahead of the point being put in place, each
// holding its records in memory, so a deck of any length runs in the memory
// of that many points.
#pragma once

#include <functional>

#include "driver/context.h"

namespace ruven {

// Runs the deck's points from the next one to its end. `before_point` is
// called before each point is put in place (it may end the deck by raising),
// `point_done` after each point that ends. A stop is raised once the records
// before it are in the files, with every thread ended.
void run_points(RunContext& ctx, int jobs, const std::function<void()>& before_point,
                const std::function<void()>& point_done);

}  // namespace ruven
