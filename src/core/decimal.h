// Exact decimal rounding of single-precision values, and the way back. A
// float is exactly mantissa * 2^exponent, so |v| * 10^p can be rounded from
// that exact value with integer arithmetic, halfway cases away from zero,
// without going through a general-purpose conversion.
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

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

// The 8 decimal digits of n < 10^8 (leading zeros included), one per byte
// of a 64-bit word, the most significant in the lowest byte (first in memory
// on a little-endian machine): the halves n / 10^4 and n % 10^4 are split
// into hundreds and then tens, all lanes at once, each division by 100 or 10
// done as a multiplication. Add kZeroDigits for the characters.
inline std::uint64_t eight_digits(std::uint32_t n) {
  std::uint64_t merged = (n / 10000u) | (static_cast<std::uint64_t>(n % 10000u) << 32);
  std::uint64_t hundreds = ((merged * 10486u) >> 20) & 0x0000007F0000007Full;  // lane / 100
  std::uint64_t pairs = ((merged - 100u * hundreds) << 16) + hundreds;         // 16-bit lanes < 100
  std::uint64_t tens = ((pairs * 103u) >> 10) & 0x000F000F000F000Full;         // lane / 10
  return tens + ((pairs - 10u * tens) << 8);
}

inline constexpr std::uint64_t kZeroDigits = 0x3030303030303030ull;  // "00000000"

// Digit bytes are moved as 64-bit words whose lowest byte comes first.
static_assert(std::endian::native == std::endian::little);

// The decimal digits of n, at least one, ending just before `end`; returns
// where they start.
inline char* digits_before(char* end, std::uint64_t n) {
  do {
    *--end = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  return end;
}

// 10^0 to 10^10, all exact as floats.
inline constexpr float kPow10f[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

// The nearest float to [-] D / 10^k: trailing zeros are dropped only as far
// as the range needs (D / 10^k is the same number with or without them);
// once D <= 2^24 and k <= 10 both are exact floats and one correctly rounded
// division gives the nearest float. False when that cannot be reached.
inline bool nearest_float(std::uint64_t digits, int decimals, bool negative, float& value) {
  while ((digits > (std::uint64_t{1} << 24) || decimals > 10) && decimals > 0 && digits % 10 == 0) {
    digits /= 10;
    --decimals;
  }
  if (digits > (std::uint64_t{1} << 24) || decimals > 10) return false;
  float v = static_cast<float>(digits) / kPow10f[decimals];
  value = negative ? -v : v;
  return true;
}

// Reading a real back: a plain decimal text ([sign] digits with or without a
// point, no exponent) as the nearest float, without a general-purpose
// conversion (see nearest_float). Returns false, leaving `value` alone, for
// any other text (the caller converts it in general).
//
// A fixed field (parse_fixed) must have a point and may have blanks anywhere,
// which are ignored; a free-format value (parse_plain) has no blanks and may
// be a whole number.
inline bool parse_decimal(std::string_view text, bool fixed_field, float& value) {
  std::uint64_t digits = 0;
  int decimals = 0;
  int count = 0;
  bool point = false;
  bool negative = false;
  bool sign = false;
  std::size_t start = 0;
  if (fixed_field) {  // a right-aligned field starts with its blanks
    while (start < text.size() && text[start] == ' ') ++start;
  }
  for (char c : text.substr(start)) {
    if (c >= '0' && c <= '9') {
      if (digits >= kPow10[17]) return false;
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      ++count;
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else if ((c == '-' || c == '+') && !sign && count == 0 && !point) {
      sign = true;
      negative = c == '-';
    } else if (c != ' ' || !fixed_field) {
      return false;
    }
  }
  if ((fixed_field && !point) || count == 0) return false;
  return nearest_float(digits, decimals, negative, value);
}

inline bool parse_fixed(std::string_view text, float& value) { return parse_decimal(text, true, value); }
inline bool parse_plain(std::string_view text, float& value) { return parse_decimal(text, false, value); }

// A field as Fw.d writes it, with d <= 10 decimals: blanks, an optional
// minus, the integer digits (perhaps none), the point d places from the end
// and d digits. The same value as parse_fixed gives, found without looking at
// every byte twice; false for any other text.
inline bool parse_written_field(std::string_view text, int decimals, float& value) {
  const int width = static_cast<int>(text.size());
  const int point = width - decimals - 1;
  if (decimals > 10 || point < 0 || text[static_cast<std::size_t>(point)] != '.') return false;
  std::uint64_t digits = 0;
  for (int i = point + 1; i < width; ++i) {
    unsigned d = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) - static_cast<unsigned>('0');
    if (d > 9) return false;
    digits = digits * 10 + d;
  }
  std::uint64_t whole = 0;
  std::uint64_t place = 1;
  int i = point - 1;
  for (; i >= 0 && place <= kPow10[7]; --i, place *= 10) {
    unsigned d = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]) - static_cast<unsigned>('0');
    if (d > 9) break;
    whole += d * place;
  }
  if (decimals == 0 && place == 1) return false;  // no digit at all
  bool negative = i >= 0 && text[static_cast<std::size_t>(i)] == '-';
  if (negative) --i;
  for (; i >= 0; --i) {
    if (text[static_cast<std::size_t>(i)] != ' ') return false;
  }
  return nearest_float(digits + whole * kPow10[decimals], decimals, negative, value);
}

}  // namespace ruven::decimal
