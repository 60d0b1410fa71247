// The workbook (BASE.xlsx): the results of a deck for a spreadsheet, numbers
// as numbers: a summary sheet of every peak and one sheet per point with its
// rainfall, unit hydrographs and flood hydrographs, and a line chart of the
// floods of each rainfall; after a sweep of storm durations the critical
// durations, every swept peak, and on each swept point's sheet a chart of the
// peaks against the duration per return period.
#pragma once

#include <string>

#include "report/run_results.h"

namespace ruven {

// False when the program was built without the workbook library.
bool workbook_built();
// The version of the workbook library ("1.1.4"); empty when built without it.
std::string workbook_library_version();
// Why the workbook library cannot be used here (it is loaded when first
// asked for: not installed, or not the library the program was built
// against); empty when it can.
std::string workbook_library_missing();

// Writes the workbook to `path` (a file the caller has created for it, which
// is overwritten). Returns an empty text on success, else what failed.
std::string write_workbook(const RunResults& results, const std::string& path);

}  // namespace ruven
