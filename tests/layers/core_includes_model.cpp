// The core may not see the model: this must not build.
#include "model/point.h"
