// The stages may not see the driver: this must not build.
#include "methods/method.h"
#include "driver/context.h"
