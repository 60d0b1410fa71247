// The workbook when the program is built without its library (libxlsxwriter
// not found, or RUVEN_XLSX=OFF): the driver refuses --xlsx.
#include "report/workbook.h"

namespace ruven {

bool workbook_built() { return false; }
std::string workbook_library_version() { return {}; }
std::string workbook_library_missing() { return "the program is built without the workbook library"; }

std::string write_workbook(const RunResults& /*results*/, const std::string& /*path*/) {
  return "the program is built without the workbook library";
}

}  // namespace ruven
