// The console table of a point's sweep of storm durations, written after the
// point's SITE line: per method and return period the critical duration and
// its peak, with the deck's own duration and its peak beside it, so the
// engineer sees at once whether the deck's duration is the critical one.
//
//    CRITICAL STORM DURATION, POINT SITE-1 DAM (SWEPT 1-48 HR, THE DECK'S 24 HR)
//      METHOD       R.PERIOD  CRITICAL       PEAK      DECK       PEAK
//                                 (HR)     (M3/S)      (HR)     (M3/S)
//      NAKAYASU        50 YR        13     592.41        24     535.80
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
