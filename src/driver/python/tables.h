// A deck's results as long tables for data frames: the tables the program
// writes with --csv (report/csv_tables.h) and --durations
// (report/critical_table.h), with the same columns and rows in the same
// order, but numbers kept as numbers (the program's single-precision values),
// texts decoded to UTF-8 without the quoting a spreadsheet needs, and an
// empty CSV field as a missing cell.
//
// A table is kept column by column in plain arrays, a text once for the
// whole table and a cell only its number: a hydrograph table has millions of
// rows (some 50,000 per maximal point), and the module makes each column an
// array at once, without an object per cell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "report/run_results.h"

namespace ruven::python {

// A cell: missing, a text of the table (its number in Table::texts()), an
// integer or a single-precision number.
class Cell {
 public:
  enum class Kind { Missing, Text, Integer, Real };
  Cell() = default;
  Cell(int value) : kind_(Kind::Integer), integer_(value) {}
  Cell(float value) : kind_(Kind::Real), real_(value) {}
  static Cell text(std::int32_t number) {
    Cell c;
    c.kind_ = Kind::Text;
    c.integer_ = number;
    return c;
  }

  Kind kind() const { return kind_; }
  std::int32_t integer() const { return integer_; }
  float real() const { return real_; }

 private:
  Kind kind_ = Kind::Missing;
  std::int32_t integer_ = 0;
  float real_ = 0.0f;
};

struct Column {
  enum class Kind { Text, Integer, Real };
  std::string name;
  Kind kind = Kind::Text;
  // One value per row: Text and Integer in `integers` (a text's number in
  // Table::texts()), Real in `reals`. A missing cell holds 0 and is marked
  // in `missing`, which stays empty while no cell is missing.
  std::vector<std::int32_t> integers;
  std::vector<float> reals;
  std::vector<std::uint8_t> missing;

  bool has_missing() const { return !missing.empty(); }
  bool is_missing(std::size_t row) const { return !missing.empty() && missing[row] != 0; }
};

class Table {
 public:
  Table(std::initializer_list<std::pair<const char*, Column::Kind>> columns);

  const std::vector<Column>& columns() const { return columns_; }
  // The columns to be taken away one by one (the module frees each once it
  // is an array).
  std::vector<Column>& columns() { return columns_; }
  // The table's texts, UTF-8, each once.
  const std::vector<std::string>& texts() const { return texts_; }
  std::size_t rows() const { return rows_; }

  // A text of the cells (UTF-8, as the results hold it), kept once.
  Cell text(std::string_view utf8);

  void reserve(std::size_t rows);
  // Appends one row, a cell per column (missing cells for the columns left
  // out). A cell of another kind than its column's is a fault of the
  // table's code (std::logic_error), an integer in a real column excepted.
  void add(std::initializer_list<Cell> cells);

 private:
  std::vector<Column> columns_;
  std::vector<std::string> texts_;
  std::unordered_map<std::string, std::int32_t> numbers_;
  std::size_t rows_ = 0;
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
