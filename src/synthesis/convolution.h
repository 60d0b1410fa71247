// The convolution of an effective-rainfall series with a unit hydrograph.
#pragma once

#include <span>

namespace ruven {

// Direct convolution: ordinate n of `q` (0-based) is the sum of u(m) * e(k)
// over m + k = n, the terms added one by one in increasing m starting from 0.
// `u` in m3/s per mm, `e` in mm per unit time, `q` in m3/s. Every element of
// `q` is written; terms that would fall beyond its end are left out.
void convolve_ordinates(std::span<const float> u, std::span<const float> e, std::span<float> q);

}  // namespace ruven
