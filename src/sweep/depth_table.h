// The site's probability rainfall for a sweep of storm durations: the depth
// (mm) of each return period at each duration, as engineers tabulate it from
// the national probability-rainfall maps. The file is CSV with a header row
// naming its three columns (in any order):
//
//   duration_h,return_period_yr,depth_mm
//   1,50,68.5
//   ...
//
// Durations and return periods are whole numbers (h, yr), depths positive
// numbers of mm. Blank lines are skipped; a field may stand in double quotes
// and have blanks around it; a UTF-8 byte-order mark and CR LF line ends are
// taken as a spreadsheet writes them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ruven {

class DepthTable {
 public:
  // The depth (mm) of `return_period` years over `duration` hours, if the
  // table has it.
  std::optional<float> depth(int duration, int return_period) const;
  // The line of the file that gives it (0 when the table has none).
  int line(int duration, int return_period) const;
  void add(int duration, int return_period, float depth, int line = 0) {
    depths_[{duration, return_period}] = {depth, line};
  }
  bool has(int duration, int return_period) const { return depths_.count({duration, return_period}) != 0; }

  std::string file;  // the file's name as the messages give it

 private:
  struct Entry {
    float depth = 0.0f;
    int line = 0;
  };
  std::map<std::pair<int, int>, Entry> depths_;
};

// The table of a file's text. A line that is not a row of the table stops
// the run; the stop names every such line: the file, the line, the item
// expected and what was found there.
DepthTable parse_depth_table(std::string_view file_name, std::string_view text);

}  // namespace ruven
