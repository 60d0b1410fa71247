// The files floor of the stages sees the computation, the model and the
// core: this builds.
#include "core/format.h"
#include "deck/point_reader.h"
#include "model/point.h"
#include "point/point.h"
#include "report/run_results.h"

int layer_probe_files() { return ruven::kMaxRainfalls; }
