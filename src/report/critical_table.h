// The sweep of storm durations as a CSV table beside the documented files,
// BASE-critical.csv: one row per point, method, return period and duration,
//
//   point,method,return_period_yr,duration_h,peak_m3s,time_of_peak_h,volume_million_m3
//
// with time and volume empty for a peak formula (rational, Kajiyama). Written
// as the CSV tables are (report/csv_tables.h): UTF-8, RFC 4180 quoting, CR LF,
// shortest round-trip decimals, staged and moved over its name at the end of
// the deck; a deck that stops leaves BASE-critical.partial.csv. A deck named
// with a tail after its extension (ABC.DATA) writes ABC-critical.A.csv.
#pragma once

#include <string>
#include <vector>

#include "core/output.h"
#include "report/run_results.h"

namespace ruven {

class CriticalTable {
 public:
  // Stops the run when the table cannot be created.
  CriticalTable(const std::string& base, const std::string& tail, bool bom);
  CriticalTable(const CriticalTable&) = delete;
  CriticalTable& operator=(const CriticalTable&) = delete;

  // The rows of one point's sweep.
  void add_point(const PointResults& point);

  // As CsvTables: close() at the end of the deck, then complete(); stopped()
  // at a stop (failures added to `messages`); abandon() puts nothing in place.
  void close();
  void complete();
  void stopped(std::vector<std::string>& messages);
  void abandon();

 private:
  SideFile file_;
};

}  // namespace ruven
