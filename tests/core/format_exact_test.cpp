// The fast field conversions against a slow reference built from the written
// rules: the exact decimal expansion of the stored float (a float is exactly
// a double, and the C library prints every digit of a double when asked for
// enough), rounded as a decimal string. Every conversion path is checked:
// format_real (fields built in place), put_real (the general path), the
// layout executor (runs of fields side by side), and the number texts.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/decimal.h"
#include "core/format.h"
#include "core/number_text.h"

namespace ruven {
namespace {

// |v| as "integer digits" and "fraction digits" (160 of them: enough for the
// smallest subnormal), without a sign.
struct Expansion {
  std::string integer;  // no leading zeros; empty below 1
  std::string fraction;
};

Expansion expand(float v) {
  static char buf[512];
  std::snprintf(buf, sizeof buf, "%.160f", std::fabs(static_cast<double>(v)));
  std::string s(buf);
  std::size_t dot = s.find('.');
  Expansion e{s.substr(0, dot), s.substr(dot + 1)};
  e.integer.erase(0, e.integer.find_first_not_of('0'));
  if (e.integer.find_first_not_of('0') == std::string::npos) e.integer.clear();
  return e;
}

// The first `keep` digits of digits, rounded halfway away from zero on the
// digit after them, as a decimal string without leading zeros ("0" for zero).
std::string round_digits(const std::string& digits, std::size_t keep) {
  std::string r = digits.substr(0, keep);
  if (keep < digits.size() && digits[keep] >= '5') {
    int i = static_cast<int>(r.size()) - 1;
    while (i >= 0 && r[static_cast<std::size_t>(i)] == '9') r[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      r.insert(r.begin(), '1');
    } else {
      ++r[static_cast<std::size_t>(i)];
    }
  }
  r.erase(0, r.find_first_not_of('0'));
  return r.empty() ? "0" : r;
}

// Fw.d by the rules: round to d decimals, or to 7 significant digits when
// the integer digits plus d exceed 7 (the places after them written as 0);
// no sign when every digit is 0; no leading 0 except "0." for d = 0;
// right-justified, asterisks when too wide.
std::string reference_real(float v, const Expansion& e, int w, int d) {
  if (!std::isfinite(v)) return std::string(static_cast<std::size_t>(w), '*');
  int int_digits = static_cast<int>(e.integer.size());
  int p = int_digits + d > 7 ? 7 - int_digits : d;
  std::string r = round_digits(e.integer + e.fraction, static_cast<std::size_t>(int_digits + p));
  bool zero = r == "0";
  std::string integer;
  std::string fraction;
  if (p >= 0) {
    std::string padded = std::string(static_cast<std::size_t>(p) + 1 > r.size() ? p + 1 - r.size() : 0, '0') + r;
    integer = padded.substr(0, padded.size() - static_cast<std::size_t>(p));
    fraction =
        padded.substr(padded.size() - static_cast<std::size_t>(p)) + std::string(static_cast<std::size_t>(d - p), '0');
  } else {
    integer = r + std::string(static_cast<std::size_t>(-p), '0');
    fraction = std::string(static_cast<std::size_t>(d), '0');
  }
  integer.erase(0, integer.find_first_not_of('0'));
  if (integer.find_first_not_of('0') == std::string::npos) integer.clear();
  if (integer.empty() && d == 0) integer = "0";
  std::string text = (v < 0 && !zero ? "-" : "") + integer + "." + fraction;
  if (static_cast<int>(text.size()) > w) return std::string(static_cast<std::size_t>(w), '*');
  return std::string(static_cast<std::size_t>(w) - text.size(), ' ') + text;
}

std::string reference_real(float v, int w, int d) { return reference_real(v, expand(v), w, d); }

std::string fast_real(float v, int w, int d) {
  std::string s;
  format_real(s, v, w, d);
  return s;
}

std::string general_real(float v, int w, int d) {
  std::string s(static_cast<std::size_t>(w), '?');
  put_real(s.data(), v, w, d);
  return s;
}

struct Descriptor {
  int width;
  int decimals;
};

// The real descriptors of the system's layouts, and some beyond them.
const Descriptor kDescriptors[] = {{8, 2},  {10, 3}, {8, 1},  {7, 2},  {9, 2},  {10, 2}, {11, 2}, {12, 2},
                                   {13, 2}, {14, 2}, {6, 3},  {6, 4},  {8, 3},  {10, 0}, {3, 0},  {2, 2},
                                   {1, 0},  {5, 1},  {16, 7}, {15, 6}, {18, 5}, {20, 9}, {24, 4}, {40, 12}};

// Random floats over the whole range that matters: every exponent from the
// subnormals to 10^16, each sign, plus whole runs of values at the scale of
// the system's results.
std::vector<float> sample_values() {
  std::mt19937 rng(20261217);
  std::vector<float> values;
  std::uniform_int_distribution<std::uint32_t> mantissa(0, 0x7fffff);
  std::uniform_int_distribution<std::uint32_t> exponent(0, 127 + 53);  // up to about 1e16
  for (int i = 0; i < 40000; ++i) {
    std::uint32_t bits = (exponent(rng) << 23) | mantissa(rng) | ((i & 1) ? 0x80000000u : 0u);
    values.push_back(std::bit_cast<float>(bits));
  }
  std::uniform_real_distribution<float> flows(-20.0f, 12000.0f);
  for (int i = 0; i < 20000; ++i) values.push_back(flows(rng));
  return values;
}

// Decimal ties and their neighbours: k / 2^j is exact in a float, and with
// j <= 8 it has at most 8 decimals, so many of these end in a 5 just after
// the last place kept.
std::vector<float> tie_values() {
  std::vector<float> values;
  for (int j = 1; j <= 8; ++j) {
    for (int k = 1; k < 3000; k += 2) {
      float t = std::ldexp(static_cast<float>(k), -j);
      for (float v : {t, -t, std::nextafter(t, 0.0f), std::nextafter(t, 1.0e30f)}) values.push_back(v);
    }
  }
  // 7 significant digits: halves at the seventh digit.
  for (float t : {1234567.5f, 123456.75f, 99999.95f, 999999.94f, 9999999.5f, 8388607.5f, 12345.678f, 9999.9996f}) {
    for (float v : {t, -t, std::nextafter(t, 0.0f), std::nextafter(t, 1.0e30f)}) values.push_back(v);
  }
  return values;
}

// Values that round to zero, zeros, subnormals, and the limits of the range.
std::vector<float> edge_values() {
  return {0.0f,
          -0.0f,
          std::numeric_limits<float>::denorm_min(),
          -std::numeric_limits<float>::denorm_min(),
          std::numeric_limits<float>::min(),
          -std::numeric_limits<float>::min(),
          1.0e-30f,
          -1.0e-30f,
          -0.004f,
          -0.005f,
          -0.0049f,
          0.0049999998f,
          0.005f,
          -0.00049f,
          -0.0000004f,
          0.5f,
          -0.5f,
          0.05f,
          9.5f,
          99.5f,
          9.996f,
          99999.95f,
          8388608.0f,
          8388607.0f,
          9999999.0f,
          10000000.0f,
          16777216.0f,
          123456789.0f,
          9.99999e15f,
          std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity(),
          std::numeric_limits<float>::quiet_NaN()};
}

void check_all(const std::vector<float>& values, const char* set) {
  int failures = 0;
  for (float v : values) {
    if (std::isfinite(v) && std::fabs(v) >= 1.0e16f) continue;  // beyond every field of the system
    Expansion e = std::isfinite(v) ? expand(v) : Expansion{};
    for (const Descriptor& f : kDescriptors) {
      std::string expected = reference_real(v, e, f.width, f.decimals);
      std::string fast = fast_real(v, f.width, f.decimals);
      std::string general = general_real(v, f.width, f.decimals);
      if ((fast != expected || general != expected) && ++failures <= 20) {
        ADD_FAILURE() << set << ": F" << f.width << "." << f.decimals << " of " << std::hexfloat << v
                      << std::defaultfloat << " (" << v << "): expected [" << expected << "], in place [" << fast
                      << "], general [" << general << "]";
      }
    }
  }
  EXPECT_EQ(failures, 0) << set;
}

TEST(FormatRealExact, RandomValuesOverTheWholeRange) { check_all(sample_values(), "random"); }

TEST(FormatRealExact, DecimalTiesAndTheirNeighbours) { check_all(tie_values(), "ties"); }

TEST(FormatRealExact, ZerosSubnormalsOverflowAndNonFinite) { check_all(edge_values(), "edges"); }

TEST(FormatRealExact, TheSevenDigitRule) {
  // Integer digits plus d above 7: rounded to 7 significant digits, zeros after.
  EXPECT_EQ(fast_real(12345.678f, 10, 3), " 12345.680");
  EXPECT_EQ(fast_real(1234567.5f, 12, 2), "  1234568.00") << "exact tie at the seventh digit";
  EXPECT_EQ(fast_real(123456.75f, 10, 3), "123456.800") << "tie at the seventh digit, away from zero";
  EXPECT_EQ(fast_real(-123456.75f, 11, 3), "-123456.800");
  EXPECT_EQ(fast_real(9999999.5f, 12, 2), " 10000000.00") << "stored as 10000000: eight integer digits";
  EXPECT_EQ(fast_real(99999.95f, 8, 1), "100000.0");
  EXPECT_EQ(fast_real(0.12345678f, 12, 9), "  .123456800");
  EXPECT_EQ(fast_real(9999.9996f, 10, 3), " 10000.000") << "4 + 3 digits: no cut, the carry makes 8";
}

TEST(FormatRealExact, LayoutRunsMatchSingleFields) {
  // The executor converts a run of fields side by side, each in place; the
  // record must be the fields one after the other.
  std::vector<float> values = sample_values();
  values.resize(1200);
  for (const char* text : {"(12F8.2)", "(10F10.3)", "(3X,7F5.1)", "(12F8.1)", "(4F2.2)", "(6F16.7)"}) {
    Layout layout = Layout::parse(text);
    const Layout::Node* f = nullptr;
    for (const Layout::Node& n : layout.nodes())
      if (n.op == Layout::Op::Real) f = &n;
    ASSERT_NE(f, nullptr);
    ItemList items;
    items.add_reals(values);
    std::vector<std::string> records = format_records(layout, items.view());
    std::string joined;
    for (const std::string& r : records) joined += r;
    std::string expected;
    std::size_t per_line = static_cast<std::size_t>(f->repeat);
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i % per_line == 0 && layout.nodes().front().op == Layout::Op::Skip) expected += "   ";
      expected += reference_real(values[i], f->width, f->decimals);
    }
    EXPECT_EQ(joined, expected) << text;
  }
}

TEST(FormatIntExact, AgainstDecimalText) {
  std::mt19937 rng(7);
  std::vector<std::int32_t> values = {0,
                                      1,
                                      -1,
                                      9,
                                      10,
                                      -10,
                                      99999999,
                                      100000000,
                                      -99999999,
                                      -100000000,
                                      std::numeric_limits<std::int32_t>::max(),
                                      std::numeric_limits<std::int32_t>::min()};
  std::uniform_int_distribution<std::int32_t> any(std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max());
  std::uniform_int_distribution<std::int32_t> small(-20000, 20000);
  for (int i = 0; i < 20000; ++i) values.push_back(i % 2 ? any(rng) : small(rng));
  for (std::int32_t v : values) {
    std::string digits = std::to_string(v);
    for (int w : {1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 16, 17, 20}) {
      std::string expected = static_cast<int>(digits.size()) > w
                                 ? std::string(static_cast<std::size_t>(w), '*')
                                 : std::string(static_cast<std::size_t>(w) - digits.size(), ' ') + digits;
      std::string s;
      format_int(s, v, w);
      ASSERT_EQ(s, expected) << "I" << w << " of " << v;
      std::string g(static_cast<std::size_t>(w), '?');
      put_int(g.data(), v, w);
      ASSERT_EQ(g, expected) << "I" << w << " of " << v << " (general)";
    }
  }
}

TEST(NumberTextExact, AgainstDecimalRounding) {
  // number_string: |v| rounded to d decimals (no 7-digit rule), at least one
  // integer digit, a minus sign whenever v < 0.
  std::vector<float> values = tie_values();
  std::vector<float> more = sample_values();
  for (float v : more)
    if (std::fabs(v) < 1.0e8f) values.push_back(v);
  for (float v : values) {
    Expansion e = expand(v);
    for (int d = 0; d <= 7; ++d) {
      std::string r = round_digits(e.integer + e.fraction, e.integer.size() + static_cast<std::size_t>(d));
      std::string padded = std::string(r.size() < static_cast<std::size_t>(d) + 1 ? d + 1 - r.size() : 0, '0') + r;
      std::string expected = (v < 0 ? "-" : "") + padded.substr(0, padded.size() - static_cast<std::size_t>(d)) + "." +
                             padded.substr(padded.size() - static_cast<std::size_t>(d));
      ASSERT_EQ(number_string(v, d), expected)
          << std::hexfloat << v << std::defaultfloat << " (" << v << ") with " << d << " decimals";
    }
  }
}

TEST(ParseFixed, ReadsBackWhatTheFieldsWrite) {
  // Every F10.3 and F8.2 text of the samples reads back as the C library
  // reads it.
  std::vector<float> values = sample_values();
  for (float v : tie_values()) values.push_back(v);
  int fast = 0;
  for (float v : values) {
    for (const Descriptor& f : {Descriptor{10, 3}, Descriptor{8, 2}, Descriptor{12, 7}}) {
      std::string text = fast_real(v, f.width, f.decimals);
      if (text.find('*') != std::string::npos) continue;
      std::string trimmed = text.substr(text.find_first_not_of(' '));
      float expected = std::strtof(trimmed.c_str(), nullptr);
      float got = 12345.0f;
      ASSERT_TRUE(decimal::parse_fixed(text, got)) << "[" << text << "]";
      ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected)) << "[" << text << "]";
      // The shortcut for the fields as written: all of them with three
      // decimals or fewer (the seven digits fit 2^24 with their zeros).
      got = 12345.0f;
      bool shortcut = decimal::parse_written_field(text, f.decimals, got);
      if (f.decimals <= 3) {
        ASSERT_TRUE(shortcut) << "[" << text << "]";
      }
      if (shortcut) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected)) << "[" << text << "]";
      }
      ++fast;
    }
  }
  EXPECT_GT(fast, 100000);
}

TEST(ParseFixed, NearestFloatOfRandomDecimals) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> ndigits(1, 12);
  std::uniform_int_distribution<int> digit(0, 9);
  for (int i = 0; i < 200000; ++i) {
    int n = ndigits(rng);
    std::string s;
    for (int k = 0; k < n; ++k) s += static_cast<char>('0' + digit(rng));
    bool point = i % 5 != 0;  // free-format values may be whole numbers
    if (point) s.insert(static_cast<std::size_t>(std::uniform_int_distribution<int>(0, n)(rng)), ".");
    if (i % 3 == 0) s.insert(s.begin(), '-');
    float expected = std::strtof(s.c_str(), nullptr);
    float got = 0.0f;
    if (decimal::parse_plain(s, got)) {  // else outside the exact range: the caller converts it
      ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected)) << s;
    }
    if (!point || !decimal::parse_fixed(s, got)) continue;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected)) << s;
  }
}

TEST(ParseWrittenField, OnlyTheShapeFwdWrites) {
  float v = 0.0f;
  EXPECT_TRUE(decimal::parse_written_field("   -12.500", 3, v));
  EXPECT_EQ(v, -12.5f);
  EXPECT_TRUE(decimal::parse_written_field("     -.000", 3, v));
  EXPECT_TRUE(std::signbit(v));
  EXPECT_TRUE(decimal::parse_written_field("   12.", 0, v));
  EXPECT_EQ(v, 12.0f);
  EXPECT_TRUE(decimal::parse_written_field(".25", 2, v));
  EXPECT_EQ(v, 0.25f);
  v = 7.0f;
  // Other texts are left to the general reading (a blank inside, a plus, no
  // digit, the point elsewhere, trailing blanks, too many digits).
  for (const char* refused :
       {"  1 2.500", "  +12.500", "     .", "  12.50 ", "1-2.500", "12345678.5", "12.5", "**********", "99999999.9"}) {
    int d = std::string_view(refused) == "     ." ? 0 : 3;
    EXPECT_FALSE(decimal::parse_written_field(refused, d, v)) << "[" << refused << "]";
  }
  EXPECT_EQ(v, 7.0f);
}

TEST(ParsePlain, WholeNumbersButNoBlanks) {
  float v = 0.0f;
  EXPECT_TRUE(decimal::parse_plain("240", v));
  EXPECT_EQ(v, 240.0f);
  EXPECT_TRUE(decimal::parse_plain("-0.6667", v));
  EXPECT_EQ(v, -0.6667f);
  EXPECT_TRUE(decimal::parse_plain("5.", v));
  EXPECT_EQ(v, 5.0f);
  v = 7.0f;
  for (const char* refused : {"", ".", "+", "1 2", " 12.5", "1.5E2", "1.5d2", "1*2", "16777217", "--1"}) {
    EXPECT_FALSE(decimal::parse_plain(refused, v)) << "[" << refused << "]";
  }
  EXPECT_EQ(v, 7.0f);
}

TEST(ParseFixed, BlanksSignsAndRefusals) {
  float v = 0.0f;
  EXPECT_TRUE(decimal::parse_fixed("   -12.500", v));
  EXPECT_EQ(v, -12.5f);
  EXPECT_TRUE(decimal::parse_fixed("  1 2.5 ", v)) << "blanks inside a field are ignored";
  EXPECT_EQ(v, 12.5f);
  EXPECT_TRUE(decimal::parse_fixed("     -.000", v));
  EXPECT_TRUE(std::signbit(v)) << "minus zero, as the C library reads it";
  EXPECT_TRUE(decimal::parse_fixed("+.5", v));
  EXPECT_EQ(v, 0.5f);
  EXPECT_TRUE(decimal::parse_fixed("16777216.", v));
  EXPECT_EQ(v, 16777216.0f);
  v = 7.0f;
  for (const char* refused : {"", "   ", ".", "-", "12", "1.2.3", "1.5E2", "1.5D2", "--1.0", "1.-5", "**********",
                              "16777217.0", "0.00000000001", "1x.0", "1234567890123456789.0"}) {
    EXPECT_FALSE(decimal::parse_fixed(refused, v)) << "[" << refused << "]";
  }
  EXPECT_EQ(v, 7.0f) << "a refused text leaves the value alone";
}

}  // namespace
}  // namespace ruven
