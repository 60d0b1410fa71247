// Single-precision elementary functions. Every real of the system is a float
// and every operation rounds to float, so the transcendental functions must be
// the float versions too. Call these, never std::pow(float, int) (which widens
// to double) or the double overloads.
#pragma once

#include <cmath>

namespace ruven::fm {

inline float pow(float base, float exponent) { return ::powf(base, exponent); }
inline float log10(float x) { return ::log10f(x); }
inline float exp(float x) { return ::expf(x); }
inline float sqrt(float x) { return ::sqrtf(x); }
inline float abs(float x) { return ::fabsf(x); }

// Truncation toward zero of a float, as a 32-bit integer. A value beyond the
// integer range saturates and a NaN gives 0, so a hostile deck cannot make the
// conversion undefined.
inline int trunc_int(float x) {
  if (x != x) return 0;
  if (x >= 2147483648.0f) return 2147483647;
  if (x <= -2147483648.0f) return -2147483647 - 1;
  return static_cast<int>(x);
}

}  // namespace ruven::fm
