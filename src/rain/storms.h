// Design storms and effective rainfall of the current point: the step depths
// of each design rainfall (the increments of a depth-duration formula, or a
// given dimensionless distribution), their arrangement in time, and the SCS
// curve-number loss that turns rainfall into effective rainfall.
#pragma once

#include <array>
#include <cmath>
#include <limits>

#include "model/rain.h"

namespace ruven {

// A rainfall value the deck leaves out (a null item) where the value the
// point before had may have been computed rather than read: a design depth
// (the intensity formulas compute theirs), the peak time (placed inside the
// storm) and a step depth of a measured storm (the synthetic storms compute
// theirs). The reader marks such an item with this value, which no deck
// number can give; building the storms takes the earlier value over.
inline constexpr float kNotGiven = std::numeric_limits<float>::quiet_NaN();
inline bool is_given(float value) { return !std::isnan(value); }

// The design storms of a point as the reader left its rainfall: every value
// marked kNotGiven takes the value `earlier` holds (the previous point's
// rainfall, as computed), the peak block is placed inside the storm ("MONO",
// "DENS": peak_time and peak_step) and the step depths are built ("MONO",
// "HUFF", "DENS"). The counts and values have been checked by the reader.
void build_design_storms(DesignRain& rain, const DesignRain& earlier);

// The step depths (mm) of one rainfall in the order the formula yields them:
// element k-1 falls in the k-th unit time from the start of the storm. For
// the formulas used here the first is the largest.
using Increments = std::array<float, kMaxSteps>;

// "MONO": Mononobe increments of every rainfall, arranged around the peak
// step, or by the ranks when ranks are given.
void mononobe_storm(DesignRain& rain);
// "DENS": increments of each rainfall's intensity formula, arranged as for
// "MONO"; rain_depth becomes the total of the formula storm.
void formula_storm(DesignRain& rain);
// "HUFF": the given distribution scaled to each rainfall's depth.
void huff_storm(DesignRain& rain);

// Row i (1-based) of `rain`, steps 1..n: increment 1 at the peak step, then
// alternately one step further left and one further right; once one side is
// full the rest continue on the other side. Nothing outside 1..n is written.
void arrange_around_peak(DesignRain& rain, int i, int n, int peak_step, const Increments& increment);
// Row i (1-based) of `rain`, steps 1..n: step k receives increment rank(k).
// The ranks must have been checked to lie in 1..n.
void arrange_by_rank(DesignRain& rain, int i, int n, const Increments& increment);

// SCS curve-number effective rainfall of every rainfall of the point, each
// over its own step count.
void effective_rainfall(DesignRain& rain);

}  // namespace ruven
