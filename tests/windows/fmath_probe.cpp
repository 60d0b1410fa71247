// The float elementary functions of src/core/fmath.h over a spread of
// arguments like those of the computations (bases from 1e-4 to 1e6 with the
// exponents of the methods' formulas, exponents of 0.3 and 10, e^y), one line
// per argument with the results' bits in hexadecimal. tests/windows/fmath.sh
// compares the lines of the Linux build with those of the Windows build.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/fmath.h"

namespace {

std::uint32_t bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

float from_bits(std::uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

}  // namespace

int main() {
  using namespace ruven;
  // Exponents written in the methods' and the rainfall formulas.
  const float exponents[] = {0.515f, 0.6f,    0.77f,   0.385f,  0.7f, 2.4f,  0.25f,  0.165f, -0.459f, 0.226f, 0.197f,
                             0.177f, -0.743f, -0.882f, -1.146f, 0.5f, 0.75f, -0.52f, 1.5f,   0.3f,    2.0f,   3.0f};
  // Every 4093rd float between the bounds: all exponent ranges, many mantissas.
  constexpr std::uint32_t kStep = 4093;
  for (std::uint32_t u = bits(1e-4f); u <= bits(1e6f); u += kStep) {
    const float x = from_bits(u);
    std::printf("log10f %08x %08x\n", u, bits(fm::log10(x)));
    std::printf("sqrtf %08x %08x\n", u, bits(fm::sqrt(x)));
    for (float e : exponents) std::printf("powf %08x %08x %08x\n", u, bits(e), bits(fm::pow(x, e)));
  }
  for (std::uint32_t u = bits(1e-6f); u <= bits(20.0f); u += kStep / 16) {
    const float y = from_bits(u);
    std::printf("expf %08x %08x\n", u, bits(fm::exp(y)));
    std::printf("expf -%08x %08x\n", u, bits(fm::exp(-y)));
    std::printf("powf 0.3^%08x %08x\n", u, bits(fm::pow(0.3f, y)));
    std::printf("powf 10^-%08x %08x\n", u, bits(fm::pow(10.0f, -y)));
  }
  return 0;
}
