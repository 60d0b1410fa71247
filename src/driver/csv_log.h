// BASE-peaks.csv and BASE-hydrographs.csv: the results of a deck as tables
// that spreadsheets read (UTF-8, comma-separated, a header row, fields quoted
// as RFC 4180 wants). Every value is the shortest decimal that reads back as
// the same single-precision number.
#pragma once

#include <cstdio>
#include <string>

#include "driver/results.h"

namespace ruven {

class CsvLog : public ResultLog {
 public:
  // `base`: the deck name up to its extension (as for the .OUT file).
  explicit CsvLog(const std::string& base);
  ~CsvLog() override;
  CsvLog(const CsvLog&) = delete;
  CsvLog& operator=(const CsvLog&) = delete;

  void peak(std::string_view point, std::string_view method, std::string_view rainfall, float peak,
            bool has_hydrograph, float time_of_peak, float volume) override;
  void hydrograph(std::string_view point, std::string_view method, std::string_view rainfall, std::string_view kind,
                  std::span<const float> ordinates, float unit_time) override;

  // A field as RFC 4180 wants it: quoted when it holds a comma, a quote or a
  // line break, quotes doubled.
  static std::string field(std::string_view text);
  // The shortest decimal that reads back as the same float.
  static std::string number(float value);

 private:
  std::FILE* peaks_ = nullptr;
  std::FILE* hydrographs_ = nullptr;
};

}  // namespace ruven
