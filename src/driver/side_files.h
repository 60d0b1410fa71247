// The files a deck writes beside the documented ones when the command line
// asks for them: the CSV tables (--csv), the report page (--report) and the
// workbook (--xlsx). They are written from the results kept in memory and
// named after the deck: BASE.html, BASE.xlsx, BASE-peaks.csv ... and, for a
// sweep of storm durations, BASE-critical.csv; a deck named
// with a tail after its extension (ABC.DATA) puts the tail before the
// extension (ABC.A.html, ABC-peaks.A.csv).
//
// Like the documented files they are staged under temporary names and moved
// over their names when the deck ends. A deck that stops leaves them under
// partial names (BASE.partial.html, BASE-peaks.partial.csv ...), holding what
// the report holds, and removes the complete ones of an earlier run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/output.h"
#include "report/critical_table.h"
#include "report/csv_tables.h"
#include "report/run_results.h"

namespace ruven {

struct SideFileOptions {
  bool csv = false;
  bool csv_bom = false;
  bool page = false;
  bool workbook = false;
  // The sweep of storm durations (--durations): BASE-critical.csv.
  bool critical = false;
  // Every point's numbers stay in memory until the deck ends, for a caller
  // that takes the results themselves (a program running decks as a library).
  bool keep = false;

  bool any() const { return csv || page || workbook || critical || keep; }
  // Files are written beside the documented ones (not only numbers kept).
  bool files() const { return csv || page || workbook || critical; }
};

// A deck whose tail ends in "partial" (R.DATpartial, R.DATx.partial) would
// name its complete files as another deck (R.DAT, R.DATx) names its partial
// ones, and each deck's run would remove the other's files as stale. Returns
// the other deck's name ("R.DAT") and one of the names both would use in
// `shared_name`, or an empty string when the names are the deck's own.
std::string deck_sharing_side_names(const std::string& base, const std::string& tail, std::string& shared_name);

class SideFiles {
 public:
  // Creates the files (a file that cannot be created stops the run).
  SideFiles(const std::string& base, const std::string& tail, const SideFileOptions& options);

  RunResults& results() { return results_; }

  // A point has ended (or stopped): its rows go to the tables. The numbers
  // are kept for the page and the workbook, which are written at the end.
  void point_done();

  // The end of the deck: everything written and closed (a failure stops the
  // run), then complete() moves each file over its name.
  void close();
  void complete();
  // A stop: what the deck got to goes under the partial names.
  void stopped(std::vector<std::string>& messages);
  void abandon();

 private:
  std::string name(const char* extension, bool partial) const;
  // Writes the page and the workbook into their staged files; a failure is
  // returned as a message line.
  std::vector<std::string> write_whole_files();

  std::string base_;
  std::string tail_;
  SideFileOptions options_;
  RunResults results_;
  std::size_t points_in_tables_ = 0;
  std::unique_ptr<CsvTables> csv_;
  std::unique_ptr<CriticalTable> critical_;
  SideFile page_;
  SideFile workbook_;
};

}  // namespace ruven
