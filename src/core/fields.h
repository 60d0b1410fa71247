// The field conversions: one value into the text of one field descriptor,
// Iw (integers), Fw.d (reals) and Aw (texts), always exactly w bytes, a
// number too wide for its field written as w asterisks.
//
// Fw.d rounds the exact stored value: a float is m * 2^e with m < 2^24, so
// |v| * 10^p is an integer shifted right by -e bits, and rounding it halfway
// away from zero needs only the bits shifted out. With at most 7 significant
// digits the rounded value is below 10^8 and becomes 8 digit bytes in one
// 64-bit word. An ordinary field (at most 16 bytes of text, no zeros beyond
// the 7 digits) is then assembled in two 64-bit words and stored with a few
// plain stores; everything else goes through a scratch area, a little slower
// but the same in every byte.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/decimal.h"

namespace ruven {

// Field conversions, each writing exactly `width` bytes to `out`.
void format_int(std::string& out, std::int32_t value, int width);
void format_real(std::string& out, float value, int width, int decimals);
void format_text(std::string& out, std::string_view value, int width);

// The same conversions into `width` bytes at `field`.
void put_int(char* field, std::int32_t value, int width);
void put_real(char* field, float value, int width, int decimals);

// ---------------------------------------------------------------------------
// Fields converted in place, side by side (the record writer's runs of
// numeric fields). These are inline so that a run of fields is converted
// without a call per field.

namespace fields {

using decimal::eight_digits;
using decimal::kPow10;
using decimal::kZeroDigits;

constexpr std::uint64_t kBlankWord = 0x2020202020202020ull;  // 8 blanks

// Bytes that a padded conversion may change after its field.
constexpr std::size_t kPad = 8;

// The lowest `bytes` bytes (0 ... 7) of a word.
inline std::uint64_t low_bytes(int bytes) { return (std::uint64_t{1} << (8 * bytes)) - 1; }

// Stores the field [field, field + width) whose last 16 bytes are the words
// `low` and `high` (blanks before them): a field shorter than 16 bytes takes
// the end of the pair and may change up to 8 bytes after it.
inline void store_window(char* field, int width, std::uint64_t low, std::uint64_t high) {
  char* end = field + width;
  if (width >= 16) {
    for (char* at = field; at < end - 16; at += 8) std::memcpy(at, &kBlankWord, 8);
    std::memcpy(end - 16, &low, 8);
  } else if (width > 8) {
    std::uint64_t tail = low >> (8 * (16 - width));
    std::memcpy(field, &tail, 8);
  } else if (width < 8) {
    high >>= 8 * (8 - width);
    std::memcpy(field, &high, 8);
    return;
  }
  std::memcpy(end - 8, &high, 8);
}

// A number too wide for its field (a field of no bytes stays empty).
inline void fill_asterisks(char* field, int width) {
  if (width > 0) std::memset(field, '*', static_cast<std::size_t>(width));
}

// The one assembly of a number's text, for the fields and for the numbers
// inside longer texts (number_text.h): `scaled` = |v| * 10^p rounded, then
// `zeros` more decimal places written as 0, so [-]digits.decimals with
// p + zeros decimals. The integer digits are those of scaled / 10^p after
// their leading zeros, but at least `min_whole` of them (0 or 1: Fw.d writes
// .50, a longer text 0.50); the sign goes before the first digit kept. The
// text ends at `end`; returns where it starts. A value below 10^8 with p <= 7
// is built from its 8 digit bytes in one word; then the 16 bytes before the
// point may be written (blanks before the text) and up to 8 bytes after
// `end`. Other values are written digit by digit, the text alone.
char* long_decimal_text_before(char* end, std::uint64_t scaled, int p, int zeros, int min_whole, bool negative);

inline char* decimal_text_before(char* end, std::uint64_t scaled, int p, int zeros, int min_whole, bool negative) {
  if (scaled >= kPow10[8] || p > 7) return long_decimal_text_before(end, scaled, p, zeros, min_whole, negative);
  // The 8 digits stored so that their 8 - p integer places end at the point,
  // then the point and the p decimals over the last ones; blanks over the
  // leading zeros of the integer places.
  char* point = end - zeros - p - 1;
  std::uint64_t digits = eight_digits(static_cast<std::uint32_t>(scaled));
  int whole = 8 - p - (std::countr_zero(digits) >> 3);  // countr_zero(0) is 64
  if (whole < min_whole) whole = min_whole;
  std::uint64_t ascii = digits + kZeroDigits;
  std::uint64_t after_point = '.' | (((ascii >> (8 * (7 - p))) >> 8) << 8);
  std::memcpy(point - (8 - p), &ascii, 8);
  std::memcpy(point - whole - 8, &kBlankWord, 8);
  std::memcpy(point, &after_point, 8);  // its zero bytes fall on the zeros or the slack
  if (zeros > 0) std::memset(point + 1 + p, '0', static_cast<std::size_t>(zeros));
  char* at = point - whole;
  if (negative) *--at = '-';
  return at;
}

// Fw.d fields of one descriptor, converted in place; each conversion may
// change up to kPad bytes after its field. The constants of the descriptor
// are worked out once for a whole run of fields, and the ordinary field
// (|v| < 2^23, no zeros beyond the 7 significant digits) is built in two
// 64-bit words, the last 16 bytes of the field: the p = d decimals ending the
// high word, the point before them, then the 8 - d integer places, the first
// of which ends the low word; their leading zeros become blanks (all of them
// when d > 0, all but the units place when d = 0) and the sign goes in the
// blank before the first digit kept. Anything else goes through put_real.
class RealFields {
 public:
  RealFields(int width, int decimals) : width_(width), decimals_(decimals) {
    if (decimals > 7) return;  // every value takes put_real
    biased_limit_ = 150;
    scale_ = kPow10[decimals];
    int_limit_ = kPow10[7 - decimals];
    int_mask_ = ~std::uint64_t{0} >> (8 * decimals);
    point_ = std::uint64_t{'.'} << (8 * (7 - decimals));
    blank_limit_ = decimals == 0 ? 7 : 8 - decimals;
  }

  void put(char* field, float value) const {
    // The stores through `field` may alias anything, so the constants are
    // taken into locals first.
    const int width = width_;
    std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    std::uint32_t biased = (bits >> 23) & 0xffu;
    if (biased >= biased_limit_) {  // |v| >= 2^23, not finite, or d > 7
      put_real(field, value, width, decimals_);
      return;
    }
    const std::uint64_t int_mask = int_mask_;
    const std::uint64_t point = point_;
    const int blank_limit = blank_limit_;
    // |v| = mantissa * 2^-shift. Zero and the subnormals round to 0 like
    // every value below 2^-39, which is what capping the shift at 63 gives.
    std::uint64_t mantissa = (bits & 0x7fffffu) | (biased != 0 ? 0x800000u : 0u);
    int shift = 150 - static_cast<int>(biased);
    if (shift > 63) shift = 63;
    if ((mantissa >> shift) >= int_limit_) {  // more than 7 significant digits
      put_real(field, value, width, decimals_);
      return;
    }
    // |v| * 10^d rounded halfway away from zero: add one half of the last
    // place kept, then drop the bits below it (below 2^48 + 2^62).
    std::uint64_t num = mantissa * scale_;
    std::uint64_t q = (num + (std::uint64_t{1} << (shift - 1))) >> shift;

    std::uint64_t digits = eight_digits(static_cast<std::uint32_t>(q));
    int leading_zeros = std::countr_zero(digits) >> 3;  // countr_zero(0) is 64
    int blanks = leading_zeros < blank_limit ? leading_zeros : blank_limit;
    bool sign = (bits >> 31) != 0 && q != 0;    // a value that rounds to zero counts as positive
    if ((sign ? 1 : 0) + 9 - blanks > width) {  // sign, 8 - d - blanks integer digits, point, d decimals
      put_real(field, value, width, decimals_);
      return;
    }
    std::uint64_t ascii = digits + kZeroDigits;
    std::uint64_t ints = ascii & int_mask;
    std::uint64_t high = (ints >> 8) | point | (ascii & ~int_mask);
    std::uint64_t low = (ints << 56) | (kBlankWord >> 8);
    // Bytes 0 ... 6 + blanks of the 16 are blanks: the whole low word once
    // its last byte (the first integer place) is a leading zero, and then
    // blanks - 1 bytes of the high word.
    low = blanks > 0 ? kBlankWord : low;
    std::uint64_t high_blanks = kHighBlanks[blanks];
    high = (high & ~high_blanks) | (kBlankWord & high_blanks);
    store_window(field, width, low, high);
    if (sign) field[width - 10 + blanks] = '-';  // byte 6 + blanks of the 16
  }

 private:
  // The bytes of the high word that are blanks, for 0 ... 7 leading blanks.
  static constexpr std::uint64_t kHighBlanks[8] = {0,        0,          0xff,         0xffff,
                                                   0xffffff, 0xffffffff, 0xffffffffff, 0xffffffffffff};

  int width_;
  int decimals_;
  std::uint32_t biased_limit_ = 0;  // exponents from here on take put_real
  int blank_limit_ = 0;             // leading zeros that may become blanks
  std::uint64_t scale_ = 0;         // 10^d
  std::uint64_t int_limit_ = 0;     // 10^(7 - d): integer parts from here on keep fewer decimals
  std::uint64_t int_mask_ = 0;      // the integer places of the 8 digit bytes
  std::uint64_t point_ = 0;         // the point in the high word
};

// Iw in place; may change up to kPad bytes after the field.
inline void put_int_padded(char* field, std::int32_t value, int width) {
  std::uint32_t mag = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  if (mag >= kPow10[8] || width > 16) {
    put_int(field, value, width);
    return;
  }
  std::uint64_t digits = eight_digits(mag);
  int lead = std::countr_zero(digits) >> 3;  // leading zeros; 8 for 0
  if (lead == 8) lead = 7;                   // zero is written as one 0
  int len = (value < 0 ? 1 : 0) + 8 - lead;
  if (len > width) {
    fill_asterisks(field, width);
    return;
  }
  std::uint64_t high = digits + kZeroDigits;
  std::uint64_t m = low_bytes(lead);
  high = (high & ~m) | (kBlankWord & m);
  std::uint64_t low = kBlankWord;
  store_window(field, width, low, high);
  if (value < 0) field[width - (8 - lead) - 1] = '-';
}

}  // namespace fields

}  // namespace ruven
