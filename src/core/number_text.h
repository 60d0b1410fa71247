// Numbers turned into text inside longer texts: exchange-file names, the
// per-river columns of the time-area table, the R.R.L method name and every
// number of the drawing script. Unlike the field layouts, these write no
// leading blanks, always write a decimal point for reals and keep the 0 in
// front of the point below 1.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ruven {

// Blanks positions 1..n of `buf` (1-based positions; position p is buf[p-1]),
// then writes v with d decimals from position k + 1 on and returns the last
// position written. The digits are the exact decimal rounding of the stored
// float, halfway cases away from zero; the sign comes from v itself, so
// -0.0001 with 3 decimals is -0.000. Nothing is written past the buffer's end.
int number_text(float v, std::span<char> buf, int n, int d, int k);

// The same for an integer: its digits with a leading minus sign when negative.
int integer_text(std::int32_t m, std::span<char> buf, int n, int k);

// Nd(v) and I(m): the texts above as strings, from start position 0.
std::string number_string(float v, int d);
std::string integer_string(std::int32_t m);

// The whole part of v (cut toward zero) as digits with a leading minus sign,
// without a point, at any magnitude: within the 32-bit range through the
// integer, beyond it from the digits of the float itself, so no value turns
// into a wrong number. A value that is not finite gives "0".
std::string whole_number_string(float v);

// The shortest decimal that reads back as the same float ("0.1", "523.4",
// "1e+20"): the form of the tables and workbooks beside the documented files,
// where two different values are never shown alike.
std::string shortest_string(float v);

// The same texts appended to `out` (longer texts built in one piece).
void append_number(std::string& out, float v, int d);
void append_integer(std::string& out, std::int32_t m);

}  // namespace ruven
