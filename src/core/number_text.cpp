#include "core/number_text.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/decimal.h"

namespace ruven {

namespace {

// Digits of |v| with d decimals and the point, without sign, far outside
// what the drawings produce: the float is an integer here (or d is huge), so
// there is no halfway case to round.
std::string large_magnitude_text(float a, int d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", d > 12 ? 12 : d, static_cast<double>(a));
  std::string s(buf);
  if (d == 0) s += '.';
  return s;
}

int place(std::span<char> buf, int n, int k, const std::string& text) {
  int size = static_cast<int>(buf.size());
  for (int p = 1; p <= n && p <= size; ++p) buf[p - 1] = ' ';
  int pos = k;
  for (char c : text) {
    ++pos;
    if (pos >= 1 && pos <= size) buf[pos - 1] = c;
  }
  return pos;
}

}  // namespace

void append_number(std::string& out, float v, int d) {
  if (d < 0) d = 0;
  if (!std::isfinite(v)) v = 0.0f;
  float a = std::fabs(v);
  if (d > 9 || a >= 1.0e9f) {
    if (v < 0) out.push_back('-');
    out += large_magnitude_text(a, d);
    return;
  }
  using namespace decimal;
  std::uint64_t scaled = round_scaled_small(decompose(a), d);
  if (scaled < kPow10[8] && d <= 7) {
    // The 8 digits stored so that their 8 - d integer places end at the
    // point, then the point and the d decimals over the last ones; the
    // integer part starts after its leading zeros but keeps at least one 0.
    std::uint64_t digits = eight_digits(static_cast<std::uint32_t>(scaled));
    int int_places = 8 - d;
    int whole = int_places - (std::countr_zero(digits) >> 3);  // countr_zero(0) is 64
    if (whole < 1) whole = 1;
    std::uint64_t ascii = digits + kZeroDigits;
    std::uint64_t after_point = '.' | (((ascii >> (8 * (int_places - 1))) >> 8) << 8);
    char buf[32];
    char* point = buf + 16;
    std::memcpy(point - int_places, &ascii, 8);
    std::memcpy(point, &after_point, 8);
    char* at = point - whole;
    if (v < 0) *--at = '-';
    out.append(at, point + 1 + d);
    return;
  }
  std::uint64_t int_part = scaled / kPow10[d];
  std::uint64_t frac = scaled - int_part * kPow10[d];
  // Built right to left: decimals, point, integer digits (at least one), sign.
  char buf[32];
  char* end = buf + sizeof buf;
  char* at = end;
  for (int i = 0; i < d; ++i) {
    *--at = static_cast<char>('0' + frac % 10);
    frac /= 10;
  }
  *--at = '.';
  at = digits_before(at, int_part);
  if (v < 0) *--at = '-';
  out.append(at, end);
}

void append_integer(std::string& out, std::int32_t m) {
  char buf[12];
  char* end = buf + sizeof buf;
  std::uint32_t mag = m < 0 ? 0u - static_cast<std::uint32_t>(m) : static_cast<std::uint32_t>(m);
  char* at = decimal::digits_before(end, mag);
  if (m < 0) *--at = '-';
  out.append(at, end);
}

std::string number_string(float v, int d) {
  std::string s;
  append_number(s, v, d);
  return s;
}

std::string integer_string(std::int32_t m) {
  std::string s;
  append_integer(s, m);
  return s;
}

std::string whole_number_string(float v) {
  // 2147483520 is the largest float below 2^31.
  if (std::fabs(v) <= 2147483520.0f) return integer_string(static_cast<std::int32_t>(v));
  std::string s = number_string(std::trunc(v), 0);
  s.pop_back();  // the decimal point of a whole number
  return s;
}

int number_text(float v, std::span<char> buf, int n, int d, int k) { return place(buf, n, k, number_string(v, d)); }

int integer_text(std::int32_t m, std::span<char> buf, int n, int k) { return place(buf, n, k, integer_string(m)); }

}  // namespace ruven
