// The maximum-flood formula of Kajiyama: a peak discharge (m3/s) from the
// basin area A (km2), the main channel length L (km) and the 24-hour design
// rainfall, for five values of the regional coefficient f. Large basins
// (above 42.91 km2) take the second form of the area exponent; the two forms
// meet at that area.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/format.h"
#include "core/reader.h"
#include "methods/method.h"

namespace ruven {

inline constexpr int kKajiyamaColumns = 5;  // f = 0.0072, 0.0080, 0.0088, 0.0096, 0.0104

struct KajiyamaRecord {
  std::int32_t column = 0;  // 1 to 5: the coefficient column whose peaks go to the summary
};

// Reads the record after the keyword. A column outside 1 to 5 stops the run
// (the message names the point `point_name`, as messages show it; it goes to
// the report, and to the console after the line naming the deck).
KajiyamaRecord read_kajiyama_record(LineSource& deck, std::string_view point_name);

struct KajiyamaResult {
  int count = 0;                                                          // design rainfalls
  std::array<float, kMaxRainfalls> day_rain{};                            // mm in 24 h
  std::array<std::array<float, kKajiyamaColumns>, kMaxRainfalls> peak{};  // m3/s, by coefficient column
  PeakLine chosen;  // the peaks of the record's column, as the summary gives them
};

// The peaks of every design rainfall; `record` as read (its column 1 to 5).
KajiyamaResult compute_kajiyama(const KajiyamaRecord& record, const MethodPoint& point);

// The report section: title ("(EXCEPT UPPER-BASIN)" after an upstream inflow
// block), basin values and the table of peaks for the five coefficients.
void write_kajiyama_section(Sink& report, const KajiyamaRecord& record, const KajiyamaResult& result,
                            const MethodPoint& point);

}  // namespace ruven
