// The computation may not see the files floor of the stages (reading the
// deck, the report, the script, the sweep): this must not build.
#include "point/point.h"
#include "deck/point_reader.h"
