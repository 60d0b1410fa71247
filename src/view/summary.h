// The summary file (.SUM) read back by its fixed columns, for the page that
// brings a deck's results together.
//
// Its lines, as the main program writes them:
//   header      "V.A.R.D  Presentation", 38 blanks, "RUN DATE : yyyy/mm/dd"
//   title       1 blank, a mark (2 bytes), " NAME OF PROJECT : ", the title (60)
//   point       2 blanks, a mark (2 bytes), " CAL. POINT : ", the point name (20)
//   basin       5 blanks, "AREA OF BASIN  = ", F7.2, " (Km2),", 2 blanks,
//               "CHANNEL LENGTH  = ", F7.2, " (Km )"
//   rainfalls   4 blanks, "<R.PERIOD>  " then per rainfall I7," YR", or
//               4 blanks, "<REAL-RAIN> " then per rainfall 1 blank and 9 bytes
//   method      5 blanks, an 11-byte label, then per rainfall an F10.2 peak
// so the rainfall columns and the peaks all start at column 17, ten columns
// each. Texts are returned in UTF-8, numbers as they are written (a peak too
// large for its field stays a row of asterisks).
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace ruven::view {

struct SummaryRow {
  std::string label;                // method label, e.g. "NAKAYASU"
  std::vector<std::string> values;  // peak discharges (m3/s), one per rainfall
};

struct SummaryPoint {
  std::string name;
  std::string area;                  // km2
  std::string channel_length;        // km
  std::vector<std::string> columns;  // e.g. "50 YR", or the label of a measured rainfall
  std::vector<SummaryRow> rows;
};

struct Summary {
  std::string run_date;
  std::string title;
  std::vector<SummaryPoint> points;
};

// Lines that fit none of the layouts are reported to `warnings` and skipped.
Summary read_summary(std::string_view bytes, const std::string& file_name, std::ostream& warnings);

}  // namespace ruven::view
