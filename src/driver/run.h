// The run: banner, one pass per deck until an empty deck name, closing line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "driver/context.h"

namespace ruven {

struct RunOptions {
  std::optional<RunDate> date;  // the run date; today's when absent
};

// Runs the dialogue on `console` and returns the exit status: 0 after the
// closing line, 1 after a stop.
int run(Console& console, const RunOptions& options);

// The date from RUVEN_RUN_DATE (YYYY-MM-DD) when set and valid, else today's.
RunDate run_date_from_environment();

}  // namespace ruven
