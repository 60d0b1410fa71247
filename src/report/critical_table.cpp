/*
 * Turns each point's sweep of storm durations into CSV rows and hands them to one staged side
 * file. The constructor creates that file and puts the header line first, add_point() gathers a
 * point's rows and appends them in a single write, and the closing methods pass the deck's outcome
 * on to the file.
 */
#include "report/critical_table.h"

#include "core/number_text.h"
#include "report/csv_tables.h"

namespace ruven {

namespace {

constexpr std::string_view kHeader =
    "point,method,return_period_yr,duration_h,peak_m3s,time_of_peak_h,volume_million_m3\r\n";

}  // namespace

CriticalTable::CriticalTable(const std::string& base, const std::string& tail, bool bom) {
  file_.create(table_name(base, "critical", tail, false), table_name(base, "critical", tail, true));
  if (bom) file_.sink().put_bytes("\xEF\xBB\xBF");
  file_.sink().put_bytes(kHeader);
}

void CriticalTable::add_point(const PointResults& p) {
  const std::string point = CsvTables::field(p.name);
  std::string rows;
  for (const DurationSweep& s : p.sweeps) {
    const std::string head = point + "," + CsvTables::field(s.method) + "," + integer_string(s.return_period) + ",";
    for (const SweptPeak& peak : s.peaks) {
      rows += head + integer_string(peak.duration) + "," + CsvTables::number(peak.peak) + ",";
      if (s.hydrograph) rows += CsvTables::number(peak.time_of_peak) + "," + CsvTables::number(peak.volume);
      // This comma parts the empty time from the empty volume, so a row without a hydrograph still
      // has its seven columns.
      if (!s.hydrograph) rows += ",";
      rows += "\r\n";
    }
  }
  file_.sink().put_bytes(rows);
}

void CriticalTable::close() { file_.close(); }

void CriticalTable::complete() {
  file_.commit();
  file_.forget_partial();
}

void CriticalTable::stopped(std::vector<std::string>& messages) { file_.commit_partial(messages); }

void CriticalTable::abandon() { file_.abandon(); }

}  // namespace ruven
