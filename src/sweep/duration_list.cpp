#include "sweep/duration_list.h"

#include <algorithm>

#include "core/number_text.h"

namespace ruven {

namespace {

// A whole number of hours within 1 to kMaxSweepDuration: digits only, no
// sign, no decimal point. Returns 0 for anything else.
int hours_of(std::string_view digits) {
  if (digits.empty() || digits.size() > 4) return 0;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

// One item marked in `swept` (index: hours); false when it is not a
// duration, a range or a range with a step. The marks keep the list's memory
// at one flag per hour however long the text, and every hour a range covers
// is marked at most once per item.
bool add_item(std::string_view item, std::vector<bool>& swept) {
  const std::size_t dash = item.find('-');
  if (dash == std::string_view::npos) {
    const int h = hours_of(item);
    if (h == 0) return false;
    swept[static_cast<std::size_t>(h)] = true;
    return true;
  }
  std::string_view last = item.substr(dash + 1);
  int step = 1;
  if (const std::size_t colon = last.find(':'); colon != std::string_view::npos) {
    step = hours_of(last.substr(colon + 1));
    last = last.substr(0, colon);
  }
  const int from = hours_of(item.substr(0, dash));
  const int to = hours_of(last);
  if (from == 0 || to == 0 || step == 0 || from > to) return false;
  for (int h = from; h <= to; h += step) swept[static_cast<std::size_t>(h)] = true;
  return true;
}

// An item as a message quotes it: a text pasted by mistake may be megabytes.
std::string quoted_item(std::string_view item) {
  constexpr std::size_t kShown = 40;
  if (item.size() <= kShown) return "\"" + std::string(item) + "\"";
  return "\"" + std::string(item.substr(0, kShown)) + "...\" (" +
         integer_string(static_cast<int>(std::min<std::size_t>(item.size(), 999999999))) + " characters)";
}

}  // namespace

DurationList parse_duration_list(std::string_view text) {
  DurationList list;
  std::vector<bool> swept(static_cast<std::size_t>(kMaxSweepDuration) + 1, false);
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    const std::string_view item = text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
    if (!add_item(item, swept)) {
      list.fault = item.empty() ? "an empty item" : quoted_item(item);
      return list;
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  for (int h = 1; h <= kMaxSweepDuration; ++h) {
    if (swept[static_cast<std::size_t>(h)]) list.hours.push_back(h);
  }
  return list;
}

std::string duration_list_text(const std::vector<int>& hours) {
  std::string out;
  for (std::size_t i = 0; i < hours.size();) {
    std::size_t j = i;
    while (j + 1 < hours.size() && hours[j + 1] == hours[j] + 1) ++j;
    if (!out.empty()) out += ',';
    out += integer_string(hours[i]);
    if (j > i + 1) {
      out += '-' + integer_string(hours[j]);
    } else if (j == i + 1) {
      out += ',' + integer_string(hours[j]);
    }
    i = j + 1;
  }
  return out;
}

}  // namespace ruven
