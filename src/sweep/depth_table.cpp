/*
 * Turns the text of a depth file into a lookup from duration and return period to a depth and the
 * line that gave it. The parser walks the text line by line: the first line that is not blank must
 * be the header and fixes which field holds which column, and later lines are split, converted and
 * added. Faults are gathered along the way and raised together at the end, so a table is returned
 * only when there were none. The number readers give 0 for text they refuse, which no accepted
 * value can be.
 */
#include "sweep/depth_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "core/messages.h"
#include "core/number_text.h"
#include "sweep/duration_list.h"

namespace ruven {

namespace {

// The order matters: rows are read through column[0], column[1] and column[2] as duration, return
// period and depth.
constexpr std::array<std::string_view, 3> kColumn = {"duration_h", "return_period_yr", "depth_mm"};
constexpr std::string_view kHeader = "duration_h,return_period_yr,depth_mm";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view s) {
  const std::size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  const std::size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// The fields of a line, each without its blanks and its quotes.
std::vector<std::string_view> fields_of(std::string_view line) {
  // The fields are views into the line, so the text must outlive them.
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    std::string_view f = trimmed(line.substr(start, comma == std::string_view::npos ? line.npos : comma - start));
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (f.size() >= 2 && f.front() == '"' && f.back() == '"') f = trimmed(f.substr(1, f.size() - 2));
    fields.push_back(f);
    // The text after the last comma is a field even when empty: "1,50," has three fields, and the
    // empty depth is then refused.
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A whole number of 1 to 9999 (hours or years), or 0.
int whole_number(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses trailing text: "24h" stops at the h and "1.5" at the point, so both give
  // 0.
  if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxSweepDuration) return 0;
  return value;
}

// A positive finite depth, or 0: the shortest decimal of a float reads back
// as that float.
float depth_of(std::string_view text) {
  float value = 0.0f;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan", hence the test for a finite value.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || !(value > 0.0f)) return 0.0f;
  return value;
}

}  // namespace

std::optional<float> DepthTable::depth(int duration, int return_period) const {
  const auto it = depths_.find({duration, return_period});
  if (it == depths_.end()) return std::nullopt;
  return it->second.depth;
}

int DepthTable::line(int duration, int return_period) const {
  const auto it = depths_.find({duration, return_period});
  return it == depths_.end() ? 0 : it->second.line;
}

DepthTable parse_depth_table(std::string_view file_name, std::string_view text) {
  DepthTable table;
  table.file = std::string(file_name);
  // Left in place, the mark would become part of the first column name and the header would not
  // match.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  const std::string file(file_name);
  StopMessages faults;
  auto fault = [&](int line, std::string_view expected, const std::string& found) {
    faults.add(Msg::DeckItemExpected, {file, integer_string(line), expected, found});
  };

  // column[c]: the field that holds kColumn[c]; set by the header.
  std::array<std::size_t, 3> column{};
  bool header = false;
  int line_number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    start = end == std::string_view::npos ? text.size() : end + 1;
    // Blank lines count too, so the numbers agree with the file.
    line_number += 1;
    if (trimmed(line).empty()) continue;
    const std::vector<std::string_view> fields = fields_of(line);

    if (!header) {
      header = true;
      std::array<bool, 3> seen{};
      bool good = fields.size() == kColumn.size();
      for (std::size_t f = 0; good && f < fields.size(); ++f) {
        std::size_t c = 0;
        while (c < kColumn.size() && kColumn[c] != fields[f]) ++c;
        // Three fields, each a known name not yet seen, fill all of column. The header
        // depth_mm,duration_h,return_period_yr gives column = {1, 2, 0}.
        good = c < kColumn.size() && !seen[c];
        if (good) {
          seen[c] = true;
          column[c] = f;
        }
      }
      if (!good) fault(line_number, "the header row " + std::string(kHeader), quoted(trimmed(line)));
      if (!good) break;  // the rows cannot be read without their columns
      continue;
    }

    // A decimal comma ends up here: 1,50,68,5 has four fields.
    if (fields.size() != kColumn.size()) {
      fault(line_number, "three fields: " + std::string(kHeader),
            integer_string(static_cast<int>(fields.size())) + " fields");
      continue;
    }
    const std::string_view duration_text = fields[column[0]];
    const std::string_view period_text = fields[column[1]];
    const std::string_view depth_text = fields[column[2]];
    const int duration = whole_number(duration_text);
    const int period = whole_number(period_text);
    const float depth = depth_of(depth_text);
    if (duration == 0) fault(line_number, "duration_h, the duration in whole hours (1 to 9999)", quoted(duration_text));
    if (period == 0) {
      fault(line_number, "return_period_yr, the return period in whole years (1 to 9999)", quoted(period_text));
    }
    if (depth == 0.0f) fault(line_number, "depth_mm, a depth in mm above 0", quoted(depth_text));
    if (duration == 0 || period == 0 || depth == 0.0f) continue;
    // Tested before adding, because add would overwrite the earlier depth and its line. A repeat
    // is refused even when the depths are equal.
    if (table.has(duration, period)) {
      fault(line_number, "one depth per duration and return period",
            "a second depth for " + integer_string(duration) + " h and " + integer_string(period) + " yr");
      continue;
    }
    table.add(duration, period, depth, line_number);
  }
  if (!header) fault(std::max(line_number, 1), "the header row " + std::string(kHeader), "no line");
  if (!faults.empty()) faults.raise();
  return table;
}

}  // namespace ruven
