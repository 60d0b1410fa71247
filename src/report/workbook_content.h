// What the workbook holds, apart from the library that writes it: the texts
// as a spreadsheet shows them, the sheet names, the numbers as cells and the
// rows of the summary sheet with the governing peaks marked. Built with or
// without the workbook library, so these rules are tested either way.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/run_results.h"

namespace ruven::workbook {

// A text of the results (UTF-8, control bytes already blanked) as a cell
// shows it: blanks around it trimmed and every run of blanks inside it one
// blank (the summary's "R.R.L  f65" is "R.R.L f65").
std::string cell_text(std::string_view utf8);

// The units of the point sheets' headers, in UTF-8: "m³/s", "km²".
std::string cubic_metres_per_second();
std::string square_kilometres();

// The value a cell holds for a single-precision result: the double nearest
// to the shortest decimal that reads back as the same float (0.1f is 0.1, not
// 0.100000001490116). The workbook library writes numbers with 16 significant
// digits, which keeps every such value exactly but would change the last bit
// of about four in ten floats written as they are in double.
double cell_number(float value);

// One sheet name per point, in the order of the points: the point
// name made legal for a spreadsheet (none of [ ] : * ? / \, which become
// '_'; no apostrophe at either end; at most 31 characters; "point N" when
// nothing is left) and unique without regard to letter case, also against
// the summary sheet and, when a point was swept, the two sheets of the sweep:
// a later point of the same name gets " (2)", " (3)" ...
std::vector<std::string> point_sheet_names(const RunResults& results);
inline constexpr std::string_view kSummarySheet = "Summary";
// The sheets of the sweep of storm durations (--durations), only when a point
// was swept: the critical duration of each method and return period, and
// every swept peak.
inline constexpr std::string_view kCriticalSheet = "Critical durations";
inline constexpr std::string_view kSweepSheet = "Sweep";
inline constexpr int kMaxSheetNameCharacters = 31;

// How a rainfall is named in headers and chart titles: "100 yr" for a design
// storm, the label of a measured storm, "rainfall N" when it has neither.
std::string rainfall_name(const RainfallSeries& rainfall);

// One row of the summary sheet: one peak of one method for one rainfall.
struct SummaryRow {
  std::string point;                  // as a cell shows it
  std::string method;                 // as a cell shows it, no padding
  int rainfall = 0;                   // 1-based index of the point's rainfalls
  std::string label;                  // a measured storm's label (as a cell shows it); empty for a design storm
  std::optional<int> return_period;   // years; none for a measured storm
  std::optional<float> peak;          // m3/s; none when the run stopped before it was found
  std::optional<float> time_of_peak;  // h; none for the rational and Kajiyama formulas
  std::optional<float> volume;        // million m3; likewise
  // The largest peak of the point and rainfall over all its methods (the
  // rational and Kajiyama formulas among them); equal largest peaks are all
  // governing.
  bool governing = false;
};

// The rows point by point; within a point method by method in deck order
// (a flood belongs to the unit hydrograph it names), each rainfall by
// rainfall.
std::vector<SummaryRow> summary_rows(const RunResults& results);

// True when any point was swept over storm durations.
bool any_sweep(const RunResults& results);

// One row of the sheet of critical durations: the console's table of the
// sweep. Methods and return periods with no swept duration have none.
struct CriticalRow {
  std::string point;   // as a cell shows it
  std::string method;  // as a cell shows it
  int return_period = 0;
  int critical_duration = 0;  // h, DurationSweep::critical()
  float peak = 0.0f;          // m3/s at the critical duration
  int deck_duration = 0;      // h
  float deck_peak = 0.0f;     // m3/s, the summary's
};
std::vector<CriticalRow> critical_rows(const RunResults& results);

// One row of the sweep sheet: a row of BASE-critical.csv.
struct SweepRow {
  std::string point;   // as a cell shows it
  std::string method;  // as a cell shows it
  int return_period = 0;
  int duration = 0;  // h
  float peak = 0.0f;
  std::optional<float> time_of_peak;  // h; none for a peak formula
  std::optional<float> volume;        // million m3; likewise
};
std::vector<SweepRow> sweep_rows(const RunResults& results);

// The peaks of one design rainfall of a swept point against the storm
// duration, as its chart draws them: one column per method.
struct SweepChart {
  int rainfall = 0;                  // 1-based
  int return_period = 0;             // years
  int deck_duration = 0;             // h
  std::vector<int> durations;        // every duration any method was swept at, ascending
  std::vector<std::string> methods;  // as cells show them, in the summary's order
  std::vector<int> critical;         // h, each method's DurationSweep::critical()
  // peaks[m][d]: method m at durations[d]; none where it was left out.
  std::vector<std::vector<std::optional<float>>> peaks;
};
// One chart per design rainfall (so per return period), in rainfall order;
// methods without a swept duration are left out, as are rainfalls with none.
std::vector<SweepChart> sweep_charts(const PointResults& point);

}  // namespace ruven::workbook
