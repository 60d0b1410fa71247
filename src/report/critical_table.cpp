#include "report/critical_table.h"

#include "core/encoding.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/platform.h"
#include "report/csv_tables.h"

namespace ruven {

namespace {

constexpr std::string_view kHeader =
    "point,method,return_period_yr,duration_h,peak_m3s,time_of_peak_h,volume_million_m3\r\n";

std::string cell(std::string_view euc_kr) { return CsvTables::field(euc_kr_to_utf8(euc_kr)); }

}  // namespace

CriticalTable::CriticalTable(const std::string& base, const std::string& tail, bool bom) : base_(base), tail_(tail) {
  const std::string n = name(false);
  if (!file_.open_staged(n)) refuse(Msg::TableNotCreated, {n, platform::reason(file_.error())});
  if (bom) file_.put_bytes("\xEF\xBB\xBF");
  file_.put_bytes(kHeader);
}

std::string CriticalTable::name(bool partial) const {
  std::string n = base_ + "-critical";
  if (!tail_.empty()) n += "." + tail_;
  if (partial) n += ".partial";
  return n + ".csv";
}

void CriticalTable::add_point(const PointResults& p) {
  const std::string point = cell(p.name);
  std::string rows;
  for (const DurationSweep& s : p.sweeps) {
    const std::string head = point + "," + cell(s.method) + "," + integer_string(s.return_period) + ",";
    for (const SweptPeak& peak : s.peaks) {
      rows += head + integer_string(peak.duration) + "," + CsvTables::number(peak.peak) + ",";
      if (s.hydrograph) rows += CsvTables::number(peak.time_of_peak) + "," + CsvTables::number(peak.volume);
      if (!s.hydrograph) rows += ",";
      rows += "\r\n";
    }
  }
  file_.put_bytes(rows);
}

void CriticalTable::close() {
  if (!file_.close()) stop_on_write_failure(file_.path(), file_.error());
}

void CriticalTable::complete() {
  if (!file_.commit()) stop_on_write_failure(file_.path(), file_.error());
  platform::remove_file(name(true));
}

void CriticalTable::stopped(std::vector<std::string>& messages) {
  const std::string partial = name(true);
  if (file_.commit(partial)) {
    platform::remove_file(name(false));
  } else {
    messages.push_back(write_failure_message(partial, file_.error()));
  }
}

void CriticalTable::abandon() { file_.abandon(); }

}  // namespace ruven
