// The model may not see the stages: this must not build.
#include "model/point.h"
#include "methods/method.h"
