// The sweep of storm durations: the design flood of a point is the largest
// peak over a range of storm durations, and the duration that gives it is the
// critical duration. For each duration the point's storms are rebuilt as a
// deck edited to that duration builds them, and every method of the point is
// run on them (compute_point: no file is read or written). The deck's own
// result stays as it is; the sweep only adds.
//
// What changes with the duration D' (the deck's is D):
//   - the storm duration and the step count, by the deck's rule;
//   - "MONO", "DENS": the peak time, kept at the same fraction of the
//     storm: peak_time * D' / D, of the peak time placed in the deck's storm;
//   - "MONO": the depth, R * (D'/D)^(1-n) by the same Mononobe relation
//     (mononobe_depth with t = D'), unless the depths file gives it; at D the
//     deck's own depth;
//   - "HUFF": the depth from the depths file (required), and the deck's
//     dimensionless curve resampled to the new step count (resample_huff);
//     at D the deck's curve untouched;
//   - "DENS": nothing else: the intensity formulas give the depth.
// Storms arranged by ranks (which fit the deck's step count only) and
// measured storms are not swept.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/messages.h"
#include "model/rain.h"
#include "point/point.h"
#include "report/run_results.h"
#include "sweep/depth_table.h"

namespace ruven {

struct SweepSettings {
  std::vector<int> durations;          // h, ascending
  const DepthTable* depths = nullptr;  // --depths; null without it
};

// A console line about the sweep of a point: why it is not swept, durations
// left out, or (a warning) a depths file that disagrees with the deck.
struct SweepNote {
  Msg id;
  std::vector<std::string> items;
  bool warning() const { return message_entry(id).route == Route::Warning; }
  ItemList item_list() const;
  // A warning's console line.
  std::string line() const;
};

struct PointSweep {
  bool swept = false;
  int deck_duration = 0;              // h
  std::vector<int> durations;         // h, the durations swept (those left out are not)
  std::vector<DurationSweep> sweeps;  // per method with peaks and rainfall, in the order of the summary
  std::vector<SweepNote> notes;       // in the order they are shown
};

// Sweeps the point the deck gave as `input`, whose own result is `result`
// (computed without a stop).
PointSweep sweep_point(const PointInput& input, const PointResult& result, const SweepSettings& settings);

// A Huff curve of n ordinates resampled to n2 steps. The ordinates divided
// by their sum are the shares of the n equal parts of the storm, so their
// running sums give the cumulative fraction F at the ends of the parts (0 at
// the start), with straight lines between; step k of n2 receives
// F(k/n2) - F((k-1)/n2). The new ordinates add up to 1 (within rounding);
// the Huff storm scales them to the depth.
std::array<float, kMaxSteps> resample_huff(const std::array<float, kMaxSteps>& curve, int n, int n2);

// The rainfall as read of a deck edited to `duration` hours, with the depth
// of each rainfall at that duration (`depth`, ignored for "DENS"). `read` is
// the rainfall as the deck's point read it, `built` as its storms were built.
DesignRain rain_for_duration(const DesignRain& read, const DesignRain& built, int duration,
                             const std::array<float, kMaxRainfalls>& depth);

}  // namespace ruven
