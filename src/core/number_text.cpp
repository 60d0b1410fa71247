#include "core/number_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/decimal.h"
#include "core/fields.h"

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
  std::uint64_t scaled = decimal::round_scaled_small(decimal::decompose(a), d);
  char buf[48];
  char* end = buf + sizeof buf - 8;  // slack for the word stores
  out.append(fields::decimal_text_before(end, scaled, d, 0, 1, v < 0), end);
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

std::string shortest_string(float v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string();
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
