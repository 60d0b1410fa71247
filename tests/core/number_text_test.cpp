// Number texts inside longer texts: exact decimal digits of the stored float.
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <array>

namespace ruven {
namespace {

struct Case {
  float value;
  int decimals;
  const char* expected;
};

TEST(NumberText, ExamplesAndEdges) {
  const Case cases[] = {
      {250.0f, 3, "250.000"},   {18.8f, 3, "18.800"},      {0.04f, 2, "0.04"},     {-3.456f, 1, "-3.5"},
      {9.996f, 2, "10.00"},     {0.875f, 5, "0.87500"},    {-0.0001f, 3, "-0.000"}, {0.0f, 3, "0.000"},
      {0.0f, 0, "0."},          {99.9996f, 3, "100.000"},  {5.0f, 0, "5."},        {13.5f, 2, "13.50"},
      {523.4f, 1, "523.4"},     {12.34f, 2, "12.34"},      {4.375f, 3, "4.375"},   {29.375f, 3, "29.375"},
      {-0.0f, 2, "0.00"},       {0.0005f, 3, "0.001"},     {2.0192308f, 3, "2.019"},
  };
  for (const Case& c : cases) EXPECT_EQ(number_string(c.value, c.decimals), c.expected) << c.value;
}

TEST(NumberText, PeakLabelRoundsTheStoredFloatExactly) {
  // 523.4 * 0.1625 + 20 + 1.5 in single precision is 106.55249..., which a
  // rounding step in single precision would turn into 106.553.
  float y = 523.4f * 0.1625f + 20.0f + 1.5f;
  EXPECT_LT(static_cast<double>(y), 106.5525);
  EXPECT_EQ(number_string(y, 3), "106.552");
}

TEST(NumberText, BlankCountAndStartPosition) {
  std::array<char, 20> buf;
  buf.fill('#');
  int e = number_text(1.5f, buf, 8, 2, 4);
  EXPECT_EQ(e, 8);
  EXPECT_EQ(std::string(buf.data(), 10), std::string("    1.50##"));
}

TEST(IntegerText, DigitsAndSign) {
  EXPECT_EQ(integer_string(0), "0");
  EXPECT_EQ(integer_string(9), "9");
  EXPECT_EQ(integer_string(10), "10");
  EXPECT_EQ(integer_string(48), "48");
  EXPECT_EQ(integer_string(100), "100");
  EXPECT_EQ(integer_string(-7), "-7");
  EXPECT_EQ(integer_string(-120), "-120");
  std::array<char, 5> buf;
  buf.fill('#');
  EXPECT_EQ(integer_text(70, buf, 5, 0), 2);
  EXPECT_EQ(std::string(buf.data(), 5), "70   ");
}

TEST(NumberText, AppendedAfterOtherTextAsTheStringsAre) {
  // A script line built in one piece: each number as its own text gives it.
  std::string line = "LINE ";
  append_number(line, 25.0f, 3);
  line += ',';
  append_number(line, -0.0001f, 3);
  line += ' ';
  append_integer(line, -2147483647 - 1);
  line += ' ';
  append_integer(line, 0);
  line += ' ';
  append_number(line, -3.0e9f, 2);
  EXPECT_EQ(line, "LINE 25.000,-0.000 -2147483648 0 " + number_string(-3.0e9f, 2));
  EXPECT_EQ(number_string(-3.0e9f, 2), "-3000000000.00");
}

// The whole part of a real, cut toward zero, at any magnitude: through the
// integer up to 2147483520 (the largest float below 2^31), from the float's
// own digits beyond.
TEST(WholeNumberText, CutTowardZeroAtAnyMagnitude) {
  struct Whole {
    float value;
    const char* expected;
  };
  const Whole cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {4.99f, "4"},
      {-9.99999f, "-9"},
      {-0.5f, "0"},
      {999.5f, "999"},
      {2147483520.0f, "2147483520"},
      {-2147483520.0f, "-2147483520"},
      {2147483648.0f, "2147483648"},
      {-2147483648.0f, "-2147483648"},
      {3.0e9f, "3000000000"},
      {1.0e30f, "1000000015047466219876688855040"},
      {-3.4028235e38f, "-340282346638528859811704183484516925440"},
  };
  for (const Whole& c : cases) EXPECT_EQ(whole_number_string(c.value), c.expected) << c.value;
}

TEST(IntegerText, NeverWritesPastTheBuffer) {
  std::array<char, 3> buf;
  int e = integer_text(123456, buf, 3, 0);
  EXPECT_EQ(e, 6);
  EXPECT_EQ(std::string(buf.data(), 3), "123");
}

}  // namespace
}  // namespace ruven
