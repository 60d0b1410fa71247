#include "core/fields.h"

#include <cmath>

namespace ruven {

namespace {

using namespace decimal;
using fields::fill_asterisks;
using fields::kBlankWord;
using fields::kPad;
using fields::put_int_padded;
using fields::RealFields;

// Room for the longest field text: sign, 17 integer digits, point and 18
// decimals.
constexpr int kScratch = 48;

// A field text composed right-aligned, ending at end(), blanks before it;
// the bytes after end() are slack for wide stores and never copied.
struct Scratch {
  char bytes[kScratch + 8];
  Scratch() { std::memset(bytes, ' ', sizeof bytes); }
  char* end() { return bytes + kScratch; }

  // The field: the last `width` bytes, blanks before them if it is wider.
  void copy_to(char* field, int width) {
    if (width <= kScratch) {
      std::memcpy(field, end() - width, static_cast<std::size_t>(width));
      return;
    }
    std::memset(field, ' ', static_cast<std::size_t>(width - kScratch));
    std::memcpy(field + (width - kScratch), bytes, kScratch);
  }
};

// Fw.d of 1e7 <= |v| < 1e16: rounded to 7 significant digits, the places
// after them written as 0.
void put_large_real(char* field, float value, int width, int decimals) {
  Binary b = decompose(value);
  int p = 7 - digit_count(integer_part(b));  // negative: rounding to tens, hundreds ...
  Scratch s;
  char* text = fields::decimal_text_before(s.end(), round_scaled(b, p) * kPow10[-p], 0, decimals, 1, value < 0);
  if (s.end() - text > width) {
    fill_asterisks(field, width);
    return;
  }
  s.copy_to(field, width);
}

// A value rounded for Fw.d: |v| * 10^p rounded, below 10^8, with p <= d
// decimals kept (p < d when the 7 significant digits end before the last
// decimal place).
struct Rounded {
  std::uint32_t scaled;
  int p;
  bool negative;
};

// Rounds a value for Fw.d; false when it is not finite, when d > 18 or when
// |v| >= 1e7 (those fields are written by put_unusual_real).
bool round_for_field(float value, int decimals, Rounded& r) {
  if (!std::isfinite(value) || decimals > 18) return false;
  Binary b = decompose(value);
  if (b.exponent > 0) return false;  // |v| >= 2^24
  std::uint64_t int_part = integer_part(b);
  if (int_part >= kPow10[7]) return false;

  // At most 7 significant digits: d decimals are kept while the integer
  // digits plus d do not exceed 7, otherwise p = 7 - (integer digits).
  int p = decimals;
  if (decimals > 7 || int_part >= kPow10[7 - decimals]) {
    int int_digits = int_part == 0 ? 0 : digit_count(int_part);
    if (int_digits + decimals > 7) p = 7 - int_digits;
  }
  std::uint64_t q = round_scaled_small(b, p);  // p <= 7, |v| < 10^7: q <= 10^7
  r = {static_cast<std::uint32_t>(q), p, std::signbit(value)};
  return true;
}

void put_unusual_real(char* field, float value, int width, int decimals) {
  if (!std::isfinite(value) || decimals > 18 || std::fabs(value) >= 1.0e16f) {
    fill_asterisks(field, width);
  } else {
    put_large_real(field, value, width, decimals);
  }
}

// Fw.d through the scratch area: any field that round_for_field accepts.
void put_rounded_real(char* field, const Rounded& r, int width, int decimals) {
  bool sign = r.negative && r.scaled != 0;  // a value that rounds to zero counts as positive
  Scratch s;
  char* text = fields::decimal_text_before(s.end(), r.scaled, r.p, decimals - r.p, decimals == 0 ? 1 : 0, sign);
  if (s.end() - text > width) {
    fill_asterisks(field, width);
    return;
  }
  s.copy_to(field, width);
}

}  // namespace

namespace fields {

// decimal_text_before for the values of more than 8 digits or more than 7
// decimals: right to left, the zeros, the decimals, the point, the integer
// digits and the sign.
char* long_decimal_text_before(char* end, std::uint64_t scaled, int p, int zeros, int min_whole, bool negative) {
  char* at = end - zeros;
  std::memset(at, '0', static_cast<std::size_t>(zeros));
  std::uint64_t int_part = scaled / kPow10[p];
  std::uint64_t frac = scaled - int_part * kPow10[p];
  for (int i = 0; i < p; ++i) {
    *--at = static_cast<char>('0' + frac % 10);
    frac /= 10;
  }
  *--at = '.';
  if (int_part != 0 || min_whole > 0) at = digits_before(at, int_part);
  if (negative) *--at = '-';
  return at;
}

}  // namespace fields

void put_int(char* field, std::int32_t value, int width) {
  Scratch s;
  std::uint32_t mag = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  char* begin = digits_before(s.end(), mag);
  if (value < 0) *--begin = '-';
  if (s.end() - begin > width) {
    fill_asterisks(field, width);
    return;
  }
  s.copy_to(field, width);
}

void put_real(char* field, float value, int width, int decimals) {
  Rounded r;
  if (!round_for_field(value, decimals, r)) {
    put_unusual_real(field, value, width, decimals);
    return;
  }
  put_rounded_real(field, r, width, decimals);
}

void format_int(std::string& out, std::int32_t value, int width) {
  std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(width) + kPad);
  put_int_padded(out.data() + at, value, width);
  out.resize(at + static_cast<std::size_t>(width));
}

void format_real(std::string& out, float value, int width, int decimals) {
  std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(width) + kPad);
  RealFields(width, decimals).put(out.data() + at, value);
  out.resize(at + static_cast<std::size_t>(width));
}

void format_text(std::string& out, std::string_view value, int width) {
  if (width <= 0) {
    out.append(value);
    return;
  }
  std::size_t w = static_cast<std::size_t>(width);
  if (w > value.size()) {
    out.append(w - value.size(), ' ');
    out.append(value);
  } else {
    out.append(value.data(), w);
  }
}

}  // namespace ruven
