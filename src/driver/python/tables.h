// A deck's results as long tables for data frames: the tables the program
// writes with --csv (report/csv_tables.h) and --durations
// (report/critical_table.h), with the same columns and rows in the same
// order, but numbers kept as numbers (the program's single-precision values),
// texts decoded to UTF-8 without the quoting a spreadsheet needs, and an
// empty CSV field as a missing cell.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "report/run_results.h"

namespace ruven::python {

// A cell: missing, a text (UTF-8), an integer or a single-precision number.
using Cell = std::variant<std::monostate, std::string, int, float>;

struct Column {
  enum class Kind { Text, Integer, Real };
  std::string name;
  Kind kind = Kind::Text;
  std::vector<Cell> cells;
};

class Table {
 public:
  Table(std::initializer_list<std::pair<const char*, Column::Kind>> columns);

  const std::vector<Column>& columns() const { return columns_; }
  std::size_t rows() const { return columns_.empty() ? 0 : columns_.front().cells.size(); }

  // Appends one row, a cell per column.
  void add(std::initializer_list<Cell> cells);

 private:
  std::vector<Column> columns_;
};

// point, method, rainfall_index, return_period_yr, rainfall_label, peak_m3s, time_of_peak_h, volume_million_m3
Table peaks_table(const RunResults& r);
// point, method, rainfall_index, return_period_yr, rainfall_label, kind, time_h, discharge_m3s
Table hydrographs_table(const RunResults& r);
// point, rainfall_index, return_period_yr, rainfall_label, step, time_start_h, time_end_h, rain_mm, effective_mm
Table rainfall_table(const RunResults& r);
// point, method, time_h, ordinate_m3s_per_mm
Table unit_hydrographs_table(const RunResults& r);
// point, method, rainfall_index, return_period_yr, rainfall_label, time_h, upstream_m3s, routed_m3s
Table inflow_table(const RunResults& r);
// point, warning, text
Table warnings_table(const RunResults& r);
// The sweep of storm durations, every peak:
// point, method, return_period_yr, duration_h, peak_m3s, time_of_peak_h, volume_million_m3
Table critical_table(const RunResults& r);
// The console's table of the sweep, one row per method and return period:
// point, method, return_period_yr, critical_duration_h, peak_m3s, deck_duration_h, deck_peak_m3s
Table critical_durations_table(const RunResults& r);

}  // namespace ruven::python
