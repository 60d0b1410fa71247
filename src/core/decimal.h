// Exact decimal rounding of single-precision values. A float is exactly
// mantissa * 2^exponent, so |v| * 10^p can be rounded from that exact value
// with integer arithmetic, halfway cases away from zero, without going
// through a general-purpose conversion.
#pragma once

#include <bit>
#include <cstdint>

namespace ruven::decimal {

using u128 = unsigned __int128;

inline constexpr std::uint64_t kPow10[20] = {1ull,
                                             10ull,
                                             100ull,
                                             1000ull,
                                             10000ull,
                                             100000ull,
                                             1000000ull,
                                             10000000ull,
                                             100000000ull,
                                             1000000000ull,
                                             10000000000ull,
                                             100000000000ull,
                                             1000000000000ull,
                                             10000000000000ull,
                                             100000000000000ull,
                                             1000000000000000ull,
                                             10000000000000000ull,
                                             100000000000000000ull,
                                             1000000000000000000ull,
                                             10000000000000000000ull};

// |v| = mantissa * 2^exponent exactly (v finite).
struct Binary {
  std::uint32_t mantissa;
  int exponent;
};

inline Binary decompose(float v) {
  std::uint32_t bits = std::bit_cast<std::uint32_t>(v) & 0x7fffffffu;
  std::uint32_t biased = bits >> 23;
  std::uint32_t fraction = bits & 0x7fffffu;
  if (biased == 0) return {fraction, -149};
  return {fraction | 0x800000u, static_cast<int>(biased) - 150};
}

// Integer part of |v|; requires |v| < 2^64.
inline std::uint64_t integer_part(Binary b) {
  if (b.exponent >= 0) return static_cast<std::uint64_t>(b.mantissa) << b.exponent;
  if (b.exponent <= -24) return 0;
  return b.mantissa >> -b.exponent;
}

inline int digit_count(std::uint64_t n) {
  int c = 1;
  while (n >= 10) {
    n /= 10;
    ++c;
  }
  return c;
}

// |v| * 10^p rounded to an integer, halfway cases away from zero. Requires
// |v| < 1e16, -19 <= p <= 19 and a result below 2^64.
inline std::uint64_t round_scaled(Binary b, int p) {
  if (b.mantissa == 0) return 0;
  if (p >= 0) {
    u128 num = static_cast<u128>(b.mantissa) * kPow10[p];
    if (b.exponent >= 0) return static_cast<std::uint64_t>(num << b.exponent);
    int k = -b.exponent;
    if (k > 120) return 0;
    u128 q = num >> k;
    u128 r = num - (q << k);
    if (r >= (static_cast<u128>(1) << (k - 1))) ++q;
    return static_cast<std::uint64_t>(q);
  }
  u128 num = b.mantissa;
  u128 den = kPow10[-p];
  if (b.exponent >= 0) {
    num <<= b.exponent;
  } else {
    if (-b.exponent > 60) return 0;
    den <<= -b.exponent;
  }
  u128 q = num / den;
  u128 r = num - q * den;
  if (2 * r >= den) ++q;
  return static_cast<std::uint64_t>(q);
}

// The same with 64-bit integers only, for the common case: 0 <= p <= 9 and
// |v| < 2^30, so that m * 10^p < 2^54 and its shift left stays below 2^60.
inline std::uint64_t round_scaled_small(Binary b, int p) {
  std::uint64_t num = static_cast<std::uint64_t>(b.mantissa) * kPow10[p];
  if (b.exponent >= 0) return num << b.exponent;
  int k = -b.exponent;
  if (k > 54) return 0;  // below one half of the last place kept
  std::uint64_t q = num >> k;
  std::uint64_t rest = num - (q << k);
  if (rest >= (std::uint64_t{1} << (k - 1))) ++q;
  return q;
}

// Writes the decimal digits of n (at least one) and returns their count.
inline int write_digits(char* buf, std::uint64_t n) {
  char tmp[24];
  int len = 0;
  do {
    tmp[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  for (int i = 0; i < len; ++i) buf[i] = tmp[len - 1 - i];
  return len;
}

}  // namespace ruven::decimal
