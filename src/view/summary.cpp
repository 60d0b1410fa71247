/*
 * Recognises each line of the summary by literals at fixed byte offsets and cuts its values out. A
 * point line opens a new entry, and the basin, rainfall and method lines after it fill the entry
 * opened last, so their order in the file decides where they belong. Offsets count the raw bytes;
 * a text is converted to UTF-8 only once it has been cut out.
 */
#include "view/summary.h"

#include "view/encoding.h"

namespace ruven::view {

namespace {

constexpr std::size_t kFirstColumn = 16;  // column 17: rainfall headings and peaks
constexpr std::size_t kColumnWidth = 10;

// The check keeps substr from throwing on a line that ends before the field; a field cut short by
// the line end returns what there is.
std::string_view field(std::string_view line, std::size_t from, std::size_t width) {
  if (from >= line.size()) return {};
  return line.substr(from, width);
}

std::string trimmed(std::string_view s) {
  std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(' ');
  return euc_kr_to_utf8(s.substr(b, e - b + 1));
}

bool has(std::string_view line, std::size_t at, std::string_view literal) {
  return line.size() >= at + literal.size() && line.substr(at, literal.size()) == literal;
}

// A line of 36 bytes gives two fields, at 16 and 26. A blank field stays as an empty string, so
// the values after it keep their place.
std::vector<std::string> columns_from(std::string_view line) {
  std::vector<std::string> out;
  for (std::size_t at = kFirstColumn; at < line.size(); at += kColumnWidth)
    out.push_back(trimmed(field(line, at, kColumnWidth)));
  return out;
}

}  // namespace

Summary read_summary(std::string_view bytes, const std::string& file_name, std::ostream& warnings) {
  Summary s;
  int number = 0;
  for (std::string_view line : split_lines(bytes)) {
    ++number;
    if (line.find_first_not_of(' ') == std::string_view::npos) continue;

    if (has(line, 0, "V.A.R.D")) {
      std::size_t at = line.find("RUN DATE : ");
      if (at != std::string_view::npos) s.run_date = trimmed(line.substr(at + 11));
    } else if (has(line, 27, "** SUMMARY OF DESIGN RUNOFF CALCULATION **")) {
      // the heading of the file
    } else if (has(line, 3, " NAME OF PROJECT : ")) {
      s.title = trimmed(field(line, 22, 60));
    } else if (has(line, 4, " CAL. POINT : ")) {
      SummaryPoint p;
      p.name = trimmed(field(line, 18, 20));
      s.points.push_back(p);
    } else if (s.points.empty()) {
      warnings << "ruven-view: " << file_name << " line " << number << ": not a line of the summary header; skipped\n";
    } else if (has(line, 5, "AREA OF BASIN  = ")) {
      // 22 is 5 blanks plus the 17-byte literal; 56 adds the 7-byte area, 9 bytes of unit and
      // blanks, and the 18-byte second literal.
      s.points.back().area = trimmed(field(line, 22, 7));
      s.points.back().channel_length = trimmed(field(line, 56, 7));
    } else if (has(line, 4, "<R.PERIOD>  ") || has(line, 4, "<REAL-RAIN> ")) {
      s.points.back().columns = columns_from(line);
    } else if (has(line, 0, "     ") && line.size() > 5 && line[5] != ' ') {
      SummaryRow row;
      row.label = trimmed(field(line, 5, 11));
      row.values = columns_from(line);
      s.points.back().rows.push_back(row);
    } else {
      warnings << "ruven-view: " << file_name << " line " << number << ": not a line of the summary layouts; skipped\n";
    }
  }
  return s;
}

}  // namespace ruven::view
