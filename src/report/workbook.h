// The workbook (BASE.xlsx): the results of a deck for a spreadsheet, numbers
// as numbers: a summary sheet of every peak and one sheet per point with its
// rainfall, unit hydrographs and flood hydrographs, and a line chart of the
// floods of each rainfall.
#pragma once

#include <string>

#include "report/run_results.h"

namespace ruven {

// False when the program was built without the workbook library.
bool workbook_built();

// Writes the workbook to `path` (a file the caller has created for it, which
// is overwritten). Returns an empty text on success, else what failed.
std::string write_workbook(const RunResults& results, const std::string& path);

}  // namespace ruven
