// The storm durations of a sweep as the command line gives them: whole hours,
// as the storm records hold a duration. A list is items separated by commas;
// an item is one duration (6), a range of every hour (1-48) or a range with
// a step in hours (1-72:3, which ends at the last duration not beyond 72).
// The durations are kept in ascending order, each once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ruven {

// The longest storm a sweep takes, h: more than the 240 steps of a storm at
// any unit time a deck is likely to use, and four digits in the console table.
inline constexpr int kMaxSweepDuration = 9999;

struct DurationList {
  std::vector<int> hours;  // ascending, each once; empty when the text is refused
  std::string fault;       // what is wrong with a refused text
};

DurationList parse_duration_list(std::string_view text);

// Durations written back compactly in the notation of the list (1-4,6,12-24:6
// is written 1-4,6,12,18,24: only runs of every hour are joined), for the
// messages that name several durations.
std::string duration_list_text(const std::vector<int>& hours);

}  // namespace ruven
