// The input deck's records up to and including a point's rainfall data: the
// project title, and per point its name, its point record, the distribution
// word and the word's records. Reading only reads and checks: the storms are
// built from what was read (rain/storms.h), and the rainfall section of the
// report is written from them (report/rain_section.h).
#pragma once

#include <string>

#include "core/reader.h"
#include "model/point.h"
#include "model/rain.h"

namespace ruven {

// Number of unit-time steps of one synthetic storm: the storm duration over
// the unit time, rounded to the nearest whole step. The unit time must be
// positive. A count beyond the integers saturates, and every count beyond
// the tables gets the count-limit message before it is used.
std::int32_t storm_steps(const DesignRain& rain);

// Every rainfall of a synthetic storm has the storm's step count; the tables
// hold 240 steps.
void set_storm_steps(DesignRain& rain, std::int32_t steps);

// Record 1 of the deck, (A60): the project title, 60 bytes.
std::string read_title(LineSource& deck);

// The point name, the point record, the distribution word and its records,
// into `point` and `rain`, which hold the previous point's records (fresh
// records at the first point). An item the deck leaves out (a null item, or
// the items after a slash) keeps what the records hold, except where that may
// be a value the previous point computed: a design depth, the peak time and a
// step depth of a measured storm are then marked kNotGiven (rain/storms.h),
// for the storm construction to take over. After a word that is not a
// distribution word nothing more is read.
//
// The read-time checks stop the run (a RunStop): a count beyond its table
// (the count-limit message for the console, or a line naming the point), the
// ranks (their messages for the report and the console, all of them in one
// stop, then the total), and the values the documented checks leave open
// (every fault of the point in lines naming it).
void read_point_block(LineSource& deck, CalcPoint& point, DesignRain& rain);

}  // namespace ruven
