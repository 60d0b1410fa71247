// The driver may not see the Python module above it: this must not build.
#include "driver/run.h"
#include "python/deck_run.h"
