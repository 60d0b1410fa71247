#include "report/report_page.h"

namespace ruven {

std::string report_page(const RunResults& /*results*/) { return "<!DOCTYPE html>\n"; }

}  // namespace ruven
