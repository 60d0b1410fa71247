// The report page (BASE.html): the results of a deck as one self-contained
// HTML page for a design report, drawn from the numbers in memory rather than
// from the drawing script. UTF-8; charts as inline SVG; no script or font is
// fetched, so the page opens offline and prints on A4.
#pragma once

#include <string>

#include "report/run_results.h"

namespace ruven {

std::string report_page(const RunResults& results);

}  // namespace ruven
