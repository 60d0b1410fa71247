// A unit hydrograph typed into the deck (for example derived from a measured
// flood), used like a computed one. Every method keyword that is not one of
// the system's own words names such a unit hydrograph.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/fixed_text.h"
#include "core/reader.h"
#include "core/writer.h"
#include "methods/method.h"

namespace ruven {

// The keyword and the two statements after it: line type, colour and count
// n, then the n ordinates, which may run over several lines.
struct GivenRecord {
  FixedText<4> word;  // the keyword as read, the unit hydrograph's name in the title
  std::int32_t line_code = 0;
  std::int32_t colour = 0;
  // None: a null count, which keeps the count of the previous unit hydrograph.
  std::optional<std::int32_t> count;
  // Ordinate k in element k-1, m3/s for 1 mm in one unit time, at k * dt.
  // None: a null ordinate or a slot beyond the count, which keeps the
  // previous unit hydrograph's value in that slot.
  std::array<std::optional<float>, kMaxUnitOrdinates> ordinates{};
};

struct GivenResult {
  UnitStep step;  // "INPUT      ", without a check value; storage constant: the time of the largest ordinate
};

// Reads the two statements after the keyword `word`. With a null count the
// ordinates statement reads `count_when_null()` ordinates, the count of the
// previous unit hydrograph: how far this record runs in the deck then depends
// on what the methods before it computed, which the caller works out only in
// that case. A count (given or kept) outside
// 0..100 stops the run with a message naming the point (`point_name`, as
// messages show it) for the report and then the console. With n = 0 the
// second statement has no values and consumes one line.
GivenRecord read_given_record(LineSource& deck, const FixedText<4>& word, std::string_view point_name,
                              const std::function<std::int32_t()>& count_when_null);

// The unit hydrograph of the record, its null items resolved from the
// previous unit hydrograph (`mp.previous_unit`).
GivenResult compute_given(const GivenRecord& rec, const MethodPoint& mp);

// Time (h) of the first occurrence of the largest positive ordinate among
// ordinates 1..count, ordinate k lying at k * dt; 0 when no ordinate is
// positive.
float time_of_largest_ordinate(const UnitHydrograph& uh, int count, float unit_time);

// Title and parameter block of the report section; the title carries the
// keyword as read.
void write_given_section(Sink& report, const GivenRecord& rec, const GivenResult& r, const MethodPoint& mp);

}  // namespace ruven
