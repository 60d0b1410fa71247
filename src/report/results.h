// Peaks and hydrographs as numbers, and the warnings of the points, for writers other than the documented
// files (the CSV tables of --csv). The methods and the synthesis report each
// result here as they write their summary lines; nothing is recorded when no
// log is attached to the run.
#pragma once

#include <span>
#include <string_view>

namespace ruven {

class ResultLog {
 public:
  virtual ~ResultLog() = default;

  // One peak of a method for one rainfall. `method` is the summary file's
  // label (EUC-KR), `rainfall` the return period or the rainfall label.
  // Rational and Kajiyama peaks have no time and volume (has_hydrograph false).
  virtual void peak(std::string_view point, std::string_view method, std::string_view rainfall, float peak,
                    bool has_hydrograph, float time_of_peak, float volume) = 0;

  // One hydrograph: ordinate n (1-based) at time n * unit_time. `kind` is
  // "own" or "composed".
  virtual void hydrograph(std::string_view point, std::string_view method, std::string_view rainfall,
                          std::string_view kind, std::span<const float> ordinates, float unit_time) = 0;

  // One warning of a point: the short name of its message and its console
  // line. A log that keeps no warnings ignores it.
  virtual void warning(std::string_view /*point*/, std::string_view /*name*/, std::string_view /*text*/) {}
};

}  // namespace ruven
