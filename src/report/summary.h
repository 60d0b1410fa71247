// The summary file (.SUM), every line of it: the run's header, each point's
// head (its name, area and length, then the rainfalls' return periods or
// labels), and one line of peaks per method (the rational formula, Kajiyama,
// and each unit-hydrograph method's final floods).
#pragma once

#include <cstdint>
#include <string_view>

#include "core/fixed_text.h"
#include "core/format.h"
#include "methods/methods.h"
#include "model/point.h"
#include "model/rain.h"
#include "synthesis/synthesis.h"

namespace ruven {

// The header the summary starts with: the run date and the project title.
void write_summary_header(Sink& summary, std::int16_t year, std::int16_t month, std::int16_t day,
                          std::string_view project_title);

// The head of a point: its name, area and length, and the rainfalls' labels
// (measured storms) or return periods.
void write_summary_point(Sink& summary, const CalcPoint& point, const DesignRain& rain);

// The line of a peak formula (the rational formula, Kajiyama); nothing for
// another method.
void write_formula_summary(Sink& summary, const MethodResult& result);

// A unit-hydrograph method's line: its name and the final peak of every
// rainfall.
void write_flood_summary_line(Sink& summary, const FixedText<11>& name, const MethodFloods& floods);

}  // namespace ruven
