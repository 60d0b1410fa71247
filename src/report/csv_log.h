// BASE-peaks.csv, BASE-hydrographs.csv and BASE-warnings.csv: the results and
// the warnings of a deck as tables
// that spreadsheets read (UTF-8, comma-separated, a header row, fields quoted
// as RFC 4180 wants). Every value is the shortest decimal that reads back as
// the same single-precision number.
//
// The tables are written under temporary names beside the report and moved
// over their names when the deck ends; a deck that stops leaves them as
// BASE-peaks.partial.csv, BASE-hydrographs.partial.csv and
// BASE-warnings.partial.csv, so a table that
// looks complete always is.
#pragma once

#include <string>
#include <vector>

#include "core/output.h"
#include "report/results.h"

namespace ruven {

class CsvLog : public ResultLog {
 public:
  // `base`: the deck name up to its extension (as for the .OUT file);
  // `tail`: what follows the four bytes of the extension (ABC.DATA: "A"),
  // put before ".csv" so every deck has tables of its own. Stops the run
  // when a table cannot be created.
  CsvLog(const std::string& base, const std::string& tail);
  CsvLog(const CsvLog&) = delete;
  CsvLog& operator=(const CsvLog&) = delete;

  void peak(std::string_view point, std::string_view method, std::string_view rainfall, float peak,
            bool has_hydrograph, float time_of_peak, float volume) override;
  void hydrograph(std::string_view point, std::string_view method, std::string_view rainfall, std::string_view kind,
                  std::span<const float> ordinates, float unit_time) override;
  // One row: the point, the warning's name and its console line.
  void warning(std::string_view point, std::string_view name, std::string_view text) override;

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
  std::string name(const char* table, bool partial) const;

  std::string base_;
  std::string tail_;
  FileSink peaks_;
  FileSink hydrographs_;
  FileSink warnings_;
};

}  // namespace ruven
