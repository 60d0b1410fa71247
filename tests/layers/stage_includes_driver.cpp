// The stages, up to their files floor, may not see the driver: this must not
// build.
#include "report/run_results.h"
#include "driver/context.h"
