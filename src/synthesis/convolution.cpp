#include "synthesis/convolution.h"

#include <cstddef>

// The loop below, built for AVX2 as well where the build has found that the
// target can choose between versions when the program starts.
#ifdef RUVEN_TARGET_CLONES
#define RUVEN_AVX2_CLONE [[gnu::target_clones("avx2", "default")]]
#else
#define RUVEN_AVX2_CLONE
#endif

namespace ruven {

// Each unit-hydrograph ordinate in turn spreads its response to the whole
// rainfall series over the hydrograph: every ordinate of q receives its terms
// in increasing m, and the inner loop over the rainfall steps touches each
// ordinate of q at most once, so it runs over many of them side by side.
// Each product and each sum is rounded on its own whatever the vector width,
// so the machine's widest vectors give the same ordinates as the narrowest.
RUVEN_AVX2_CLONE void convolve_ordinates(std::span<const float> u, std::span<const float> e, std::span<float> q) {
  float* out = q.data();
  const float* rain = e.data();
  const std::size_t nq = q.size();
  for (std::size_t n = 0; n < nq; ++n) out[n] = 0.0f;
  for (std::size_t m = 0; m < u.size() && m < nq; ++m) {
    const float um = u[m];
    const std::size_t steps = e.size() < nq - m ? e.size() : nq - m;
    float* at = out + m;
    for (std::size_t k = 0; k < steps; ++k) at[k] = at[k] + um * rain[k];
  }
}

}  // namespace ruven
