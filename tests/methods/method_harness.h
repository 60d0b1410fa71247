// For the tests of the methods that compute without a run: a point and its
// design rainfall filled by hand, the deck a record is read from, the records
// a section writes, and the stop a refusal throws.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/reader.h"
#include "core/stop.h"
#include "methods/method.h"
#include "section_lines.h"
#include "test_support.h"

namespace ruven::method_testing {

using testing::blanks;
using testing::euc;
using testing::joined;
using testing::name20;
using testing::section_title;

// The values a method sees of its point. `after_inflow` stands for an
// upstream inflow block read before the method in the point.
struct PointValues {
  PointValues() { point.point_name.assign("SITE-1"); }

  CalcPoint point;
  DesignRain rain;
  MuskingumBlock inflow;
  bool after_inflow = false;
  UnitHydrograph previous_unit;

  MethodPoint view() const { return {point, rain, after_inflow ? &inflow : nullptr, previous_unit}; }
};

// A deck holding `text`, read from its first line.
inline LineSource deck_of(const std::string& text) { return LineSource("T.DAT", text); }

// The bytes of the records, one string each.
inline std::vector<std::string> lines(const std::vector<Record>& records) {
  std::vector<std::string> out;
  for (const Record& r : records) out.push_back(r.bytes);
  return out;
}

// What a writer wrote into a record buffer, one string per record.
template <class F>
std::vector<std::string> written(F write) {
  RecordBuffer buffer;
  write(buffer);
  return lines(buffer.records());
}

// The stop `f` throws; none when it returns.
template <class F>
std::optional<RunStop> stop_of(F f) {
  try {
    f();
  } catch (const RunStop& stop) {
    return stop;
  }
  return std::nullopt;
}


// A unit step made from sampled ordinates: each times the ordinate factor,
// the slots after the count keeping the earlier unit hydrograph's 7.0, the
// check value summed term by term, and the step's name, line type, colour
// and storage constant.
inline void expect_sampled_step(const UnitStep& step, const UnitHydrograph& sampled, float factor, float unit_time,
                                const std::string& name, std::int32_t line_code, std::int32_t colour,
                                float storage_constant) {
  const int n = sampled.ordinate_count;
  ASSERT_EQ(step.unit.ordinate_count, n);
  ASSERT_GT(n, 2);
  ASSERT_LT(n, 100);
  float check = 0.0f;
  for (int k = 0; k < n; ++k) {
    EXPECT_EQ(step.unit.ordinates[k], sampled.ordinates[k] * factor) << k + 1;
    check = check + step.unit.ordinates[k] * unit_time * 3.6f;
  }
  EXPECT_EQ(step.unit.ordinates[n], 7.0f) << "slots after the count keep the previous values";
  ASSERT_TRUE(step.check);
  EXPECT_EQ(*step.check, check);
  EXPECT_EQ(step.name.view(), name);
  EXPECT_EQ(step.line_code, line_code);
  EXPECT_EQ(step.colour, colour);
  EXPECT_EQ(step.storage_constant, storage_constant) << "the default Muskingum K is the time to peak";
  EXPECT_EQ(step.runoff_coeff, 0.0f);
}

}  // namespace ruven::method_testing
