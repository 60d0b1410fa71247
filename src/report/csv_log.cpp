/*
 * Writes peaks, hydrograph ordinates and warnings to three CSV files as the results are reported,
 * one row at a time. A text from the caller is trimmed, converted from EUC-KR to UTF-8 and quoted,
 * then put_row() joins the fields and sends the row to its sink. The files stay staged until the
 * deck's outcome is known: close() and complete() put them under their final names, stopped()
 * under the partial ones.
 */
#include "report/csv_log.h"

#include <charconv>

#include "core/encoding.h"
#include "core/messages.h"
#include "core/platform.h"

namespace ruven {

namespace {

// Strips blanks at both ends, but no other white space, before the conversion; a text that is
// empty or all blanks gives an empty string, and so an empty field.
std::string trimmed_utf8(std::string_view text) {
  std::size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  std::size_t e = text.find_last_not_of(' ');
  return euc_kr_to_utf8(text.substr(b, e - b + 1));
}

// Joins the fields as they are, without quoting, so each text must have passed through field()
// first.
void put_row(FileSink& f, std::initializer_list<std::string> fields) {
  std::string row;
  bool first = true;
  for (const std::string& s : fields) {
    if (!first) row += ',';
    row += s;
    first = false;
  }
  row += "\r\n";
  f.put_bytes(row);
}

void create(FileSink& file, const std::string& name) {
  if (!file.open_staged(name)) refuse(Msg::TableNotCreated, {name, platform::reason(file.error())});
}

}  // namespace

CsvLog::CsvLog(const std::string& base, const std::string& tail) : base_(base), tail_(tail) {
  create(peaks_, name("peaks", false));
  create(hydrographs_, name("hydrographs", false));
  create(warnings_, name("warnings", false));
  put_row(peaks_, {"point", "method", "rainfall", "peak_m3s", "time_of_peak_h", "volume_million_m3"});
  put_row(hydrographs_, {"point", "method", "rainfall", "kind", "time_h", "discharge_m3s"});
  put_row(warnings_, {"point", "warning", "text"});
}

// Base "RIVER", table "peaks" and tail "A" give "RIVER-peaks.A.csv", or
// "RIVER-peaks.A.partial.csv" when partial.
std::string CsvLog::name(const char* table, bool partial) const {
  std::string n = base_ + "-" + table;
  if (!tail_.empty()) n += "." + tail_;
  if (partial) n += ".partial";
  return n + ".csv";
}

void CsvLog::close() {
  for (FileSink* f : {&peaks_, &hydrographs_, &warnings_}) {
    if (!f->close()) stop_on_write_failure(f->path(), f->error());
  }
}

void CsvLog::complete() {
  for (FileSink* f : {&peaks_, &hydrographs_, &warnings_}) {
    if (!f->commit()) stop_on_write_failure(f->path(), f->error());
  }
  // The old partial tables go only after all three commits have succeeded; a failed commit stops
  // the run before this point and leaves them on disk.
  platform::remove_file(name("peaks", true));
  platform::remove_file(name("hydrographs", true));
  platform::remove_file(name("warnings", true));
}

void CsvLog::stopped(std::vector<std::string>& messages) {
  const char* tables[] = {"peaks", "hydrographs", "warnings"};
  FileSink* files[] = {&peaks_, &hydrographs_, &warnings_};
  // The two arrays run in parallel, so their order must agree. Each complete table is removed only
  // once its partial one is in place, and a failure adds a line without keeping the other tables
  // from being handled.
  for (int i = 0; i < 3; ++i) {
    std::string partial = name(tables[i], true);
    if (files[i]->commit(partial)) {
      platform::remove_file(name(tables[i], false));
    } else {
      messages.push_back(write_failure_message(partial, files[i]->error()));
    }
  }
}

void CsvLog::abandon() {
  peaks_.abandon();
  hydrographs_.abandon();
  warnings_.abandon();
}

std::string CsvLog::field(std::string_view text) {
  std::string value;
  // The apostrophe goes in before the test for quoting, so it ends up inside the quotes: =a,b
  // becomes "'=a,b".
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

std::string CsvLog::number(float value) {
  // The shortest form of a float fits easily in 32 characters; should the conversion fail all the
  // same, the field stays empty.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

void CsvLog::peak(std::string_view point, std::string_view method, std::string_view rainfall, float peak,
                  bool has_hydrograph, float time_of_peak, float volume) {
  put_row(peaks_, {field(trimmed_utf8(point)), field(trimmed_utf8(method)), field(trimmed_utf8(rainfall)),
                   number(peak), has_hydrograph ? number(time_of_peak) : std::string(),
                   has_hydrograph ? number(volume) : std::string()});
}

void CsvLog::hydrograph(std::string_view point, std::string_view method, std::string_view rainfall,
                        std::string_view kind, std::span<const float> ordinates, float unit_time) {
  // The naming fields are the same for every ordinate, so they are converted and quoted once,
  // before the loop.
  std::string p = field(trimmed_utf8(point));
  std::string m = field(trimmed_utf8(method));
  std::string r = field(trimmed_utf8(rainfall));
  std::string k(kind);
  for (std::size_t n = 1; n <= ordinates.size(); ++n) {
    // ordinate n belongs to n unit times after the start of the storm
    float t = static_cast<float>(n) * unit_time;
    put_row(hydrographs_, {p, m, r, k, number(t), number(ordinates[n - 1])});
  }
}

void CsvLog::warning(std::string_view point, std::string_view name, std::string_view text) {
  // The warning's name is quoted but neither trimmed nor converted, unlike the point and the text.
  put_row(warnings_, {field(trimmed_utf8(point)), field(name), field(trimmed_utf8(text))});
}

}  // namespace ruven
