// The CSV tables beside the documented files: a deck's results and warnings
// as tables that spreadsheets and data frames read (UTF-8, comma-separated, a
// header row, fields quoted as RFC 4180 wants, CR LF). Every value is the
// shortest decimal that reads back as the same single-precision number.
//
//   BASE-peaks.csv             a peak, its time and volume per method and rainfall
//   BASE-hydrographs.csv       the flood hydrographs (own and composed) from t = 0
//   BASE-rainfall.csv          the rainfall and effective rainfall of each step
//   BASE-unit-hydrographs.csv  the unit hydrographs from t = 0
//   BASE-inflow.csv            the upstream inflow and the inflow routed to the point
//   BASE-warnings.csv          the warnings
//
// A rainfall is named by three columns: its index in the point, its return
// period in years (empty for a measured storm) and the measured storm's label
// (empty for a design storm).
//
// The tables are written under temporary names beside the report, a point at
// a time, and moved over their names when the deck ends; a deck that stops
// leaves them as BASE-peaks.partial.csv and so on, so a table that looks
// complete always is.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/output.h"
#include "report/run_results.h"

namespace ruven {

// The name of table `table` of the deck `base` with the extension's `tail`
// ("RIVER", "peaks", "" -> "RIVER-peaks.csv"; partial: "RIVER-peaks.partial.csv").
std::string table_name(const std::string& base, std::string_view table, const std::string& tail, bool partial);

class CsvTables {
 public:
  // `base`: the deck name up to its extension (as for the .OUT file);
  // `tail`: what follows the four bytes of the extension (ABC.DATA: "A"),
  // put before ".csv" so every deck has tables of its own. `bom`: each table
  // starts with the UTF-8 byte-order mark (Excel then reads it as UTF-8).
  // Stops the run when a table cannot be created.
  CsvTables(const std::string& base, const std::string& tail, bool bom);
  CsvTables(const CsvTables&) = delete;
  CsvTables& operator=(const CsvTables&) = delete;

  // The rows of one point (complete, or as far as a stop let it go).
  void add_point(const PointResults& point);

  // The end of the deck: writes the tables out and closes them (a failure
  // stops the run), then complete() moves them over their names and removes
  // partial tables an earlier stopped run left.
  void close();
  void complete();
  // A stop: the tables move to their partial names and complete tables of an
  // earlier run go, so no table disagrees with the report. Lines about
  // tables that could not be written are added to `messages`.
  void stopped(std::vector<std::string>& messages);
  // Nothing is put in place.
  void abandon();

  // A text field: quoted as RFC 4180 wants when it holds a comma, a quote or
  // a line break (quotes doubled); a text a spreadsheet would take for a
  // formula (starting with =, +, -, @, a tab or a carriage return) gets a
  // leading apostrophe.
  static std::string field(std::string_view text);
  // The shortest decimal that reads back as the same float.
  static std::string number(float value);

 private:
  static constexpr std::size_t kTables = 6;

  std::array<SideFile, kTables> files_;
};

}  // namespace ruven
