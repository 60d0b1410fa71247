// A computation stage sees the computation, the model and the core: this
// builds.
#include "core/format.h"
#include "methods/methods.h"
#include "model/point.h"
#include "point/point.h"

int layer_probe_below() { return ruven::kMaxRainfalls; }
