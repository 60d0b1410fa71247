// The console table of a point's sweep of storm durations, written after the
// point's SITE line: per method and return period the critical duration and
// its peak, with the deck's own duration and its peak beside it, so the
// engineer sees at once whether the deck's duration is the critical one.
//
//   CRITICAL STORM DURATION, POINT SITE-4 INTAKE (SWEPT 48 DURATIONS, 1 TO 48 HR, THE DECK'S 12 HR)
//     METHOD       R.PERIOD  CRITICAL       PEAK      DECK       PEAK
//                                (HR)     (M3/S)      (HR)     (M3/S)
//     NAKAYASU        30 YR        15      44.24        12      42.90
//     R.R.L f70       30 YR         3      86.70        12      72.75
//
// Plain ASCII, the method labels in EUC-KR as the summary has them.
#pragma once

#include <string_view>
#include <vector>

#include "core/writer.h"
#include "report/run_results.h"

namespace ruven {

// `point`: the point's name (EUC-KR, trimmed); `durations`: the durations
// swept (h, ascending). Writes nothing when no duration was swept.
void write_sweep_table(Sink& console, std::string_view point, const std::vector<int>& durations, int deck_duration,
                       const std::vector<DurationSweep>& sweeps);

}  // namespace ruven
