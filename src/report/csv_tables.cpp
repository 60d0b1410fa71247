/*
 * Lays the collected results of a point out as rows of six CSV tables. The constructor creates
 * every file and writes its header; add_point() then walks the point's rainfalls, peaks, unit
 * hydrographs, floods and warnings in turn and sends each row to the file that the Table enum
 * selects. Texts go through field() and values through number() before put_row() joins them. The
 * closing methods apply one step to all the files, so the tables share the same outcome.
 */
#include "report/csv_tables.h"

#include "core/messages.h"
#include "core/number_text.h"
#include "core/platform.h"

namespace ruven {

namespace {

// These values index files_, kTableName and kHeader alike, so a new table needs its entry at the
// same place in each, and kTables raised to match.
enum Table : std::size_t { Peaks, Hydrographs, Rainfall, Units, Inflow, Warnings };

constexpr std::array<const char*, 6> kTableName = {"peaks",    "hydrographs", "rainfall",
                                                   "unit-hydrographs", "inflow", "warnings"};

constexpr std::array<const char*, 6> kHeader = {
    "point,method,rainfall_index,return_period_yr,rainfall_label,peak_m3s,time_of_peak_h,volume_million_m3",
    "point,method,rainfall_index,return_period_yr,rainfall_label,kind,time_h,discharge_m3s",
    "point,rainfall_index,return_period_yr,rainfall_label,step,time_start_h,time_end_h,rain_mm,effective_mm",
    "point,method,time_h,ordinate_m3s_per_mm",
    "point,method,rainfall_index,return_period_yr,rainfall_label,time_h,upstream_m3s,routed_m3s",
    "point,warning,text",
};

// A row from its fields, each already a CSV field.
void put_row(FileSink& f, std::initializer_list<std::string_view> fields) {
  // A field may itself hold several columns already joined by commas, as the header lines and the
  // row heads below do; nothing is quoted here.
  std::string row;
  bool first = true;
  for (std::string_view s : fields) {
    if (!first) row += ',';
    row += s;
    first = false;
  }
  row += "\r\n";
  f.put_bytes(row);
}

// The three columns that name a rainfall.
std::string rainfall_columns(const RainfallSeries& r) {
  // A return period of 0 stands for none and leaves its column empty, but the commas remain, so
  // the result always spans three columns.
  return integer_string(r.index) + "," + (r.return_period != 0 ? integer_string(r.return_period) : std::string()) +
         "," + CsvTables::field(r.label);
}

}  // namespace

// With a tail the partial mark comes after it: "RIVER", "peaks", "A" gives
// "RIVER-peaks.A.partial.csv".
std::string table_name(const std::string& base, std::string_view table, const std::string& tail, bool partial) {
  std::string n = base + "-" + std::string(table);
  if (!tail.empty()) n += "." + tail;
  if (partial) n += ".partial";
  return n + ".csv";
}

CsvTables::CsvTables(const std::string& base, const std::string& tail, bool bom) {
  for (std::size_t t = 0; t < kTables; ++t) {
    files_[t].create(table_name(base, kTableName[t], tail, false), table_name(base, kTableName[t], tail, true));
    // The mark must be the first bytes of the file, so it goes in ahead of the header.
    if (bom) files_[t].sink().put_bytes("\xEF\xBB\xBF");
    put_row(files_[t].sink(), {kHeader[t]});
  }
}

void CsvTables::add_point(const PointResults& p) {
  const std::string point = field(p.name);
  const float dt = p.unit_time;
  auto rainfall = [&](int index) {
    static const RainfallSeries kNone{};
    // Indexes count from 1. An index of 0 gives -1, which wraps to the largest size_t and fails
    // the bounds test just as an index past the end does; both then take the columns of the empty
    // series.
    const std::size_t at = static_cast<std::size_t>(index - 1);
    return at < p.rainfalls.size() ? rainfall_columns(p.rainfalls[at]) : rainfall_columns(kNone);
  };

  for (const RainfallSeries& r : p.rainfalls) {
    const std::string names = rainfall_columns(r);
    for (std::size_t k = 0; k < r.rain.size(); ++k) {
      const int step = static_cast<int>(k) + 1;
      // Step k runs from (k-1) to k unit times: with a unit time of 0.5 h, step 3 starts at 1 h
      // and ends at 1.5 h.
      put_row(files_[Rainfall].sink(), {point, names, integer_string(step), number(static_cast<float>(step - 1) * dt),
                                 number(static_cast<float>(step) * dt), number(r.rain[k]), number(r.effective[k])});
    }
  }

  for (const PeakRow& row : peak_rows(p)) {
    put_row(files_[Peaks].sink(), {point, field(row.method), rainfall(row.rainfall), number(row.peak),
                                   row.time_of_peak ? number(*row.time_of_peak) : std::string(),
                                   row.volume ? number(*row.volume) : std::string()});
  }

  for (const UnitCurve& u : p.units) {
    const std::string method = field(u.method);
    // The stored ordinates begin one unit time after the start, so the zero row at t = 0 is added
    // here.
    put_row(files_[Units].sink(), {point, method, "0", "0"});
    for (std::size_t n = 1; n <= u.ordinates.size(); ++n) {
      put_row(files_[Units].sink(), {point, method, number(static_cast<float>(n) * dt), number(u.ordinates[n - 1])});
    }
  }

  // A hydrograph's ordinate n belongs to n unit times after the start of the
  // storm; it starts from 0 at t = 0.
  auto hydrograph = [&](const FloodSeries& s, const char* kind, const std::vector<float>& q) {
    // The six columns that stay the same along the curve are joined once; time and discharge
    // complete the eight of the header.
    const std::string head = point + "," + field(s.method) + "," + rainfall(s.rainfall) + "," + kind;
    put_row(files_[Hydrographs].sink(), {head, "0", "0"});
    for (std::size_t n = 1; n <= q.size(); ++n) {
      put_row(files_[Hydrographs].sink(), {head, number(static_cast<float>(n) * dt), number(q[n - 1])});
    }
  };
  for (const FloodSeries& s : p.floods) {
    hydrograph(s, "own", s.own);
    if (s.routed_flood()) hydrograph(s, "composed", s.composed);
    const std::string head = point + "," + field(s.method) + "," + rainfall(s.rainfall);
    for (std::size_t n = 1; n <= s.routed.size(); ++n) {
      // The routed series sets the number of rows; where the upstream series is shorter, its
      // column is left empty. Unlike the hydrographs, this table gets no row at t = 0.
      const std::string upstream = n <= s.upstream.size() ? number(s.upstream[n - 1]) : std::string();
      put_row(files_[Inflow].sink(), {head, number(static_cast<float>(n) * dt), upstream, number(s.routed[n - 1])});
    }
  }

  for (const PointWarning& w : p.warnings) put_row(files_[Warnings].sink(), {point, field(w.name), field(w.text)});
}

void CsvTables::close() {
  for (SideFile& f : files_) f.close();
}

void CsvTables::complete() {
  // Two passes, so that no partial table is given up before every file has been committed.
  for (SideFile& f : files_) f.commit();
  for (SideFile& f : files_) f.forget_partial();
}

void CsvTables::stopped(std::vector<std::string>& messages) {
  for (SideFile& f : files_) f.commit_partial(messages);
}

void CsvTables::abandon() {
  for (SideFile& f : files_) f.abandon();
}

std::string CsvTables::field(std::string_view text) {
  std::string value;
  // The test looks at the first character only, and negative texts are caught too: -5 becomes '-5.
  // Values written by number() do not pass through here and keep their sign.
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) value = "'";
  value.append(text);
  if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
  std::string out = "\"";
  for (char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string CsvTables::number(float value) { return shortest_string(value); }

}  // namespace ruven
