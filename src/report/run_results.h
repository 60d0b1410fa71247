// The results of a deck as numbers, kept in memory for the writers beside the
// documented files: the CSV tables, the report page, the workbook and the
// Python module. A point's results are built once, from its input and result,
// as far as its report got (point_results), so after a stop the results hold
// exactly what the report holds.
//
// Texts (the title, the deck's name, point names, rainfall labels, method
// names, warnings) are in UTF-8, converted once from the deck's EUC-KR bytes
// with their control bytes blanked and the blanks around them trimmed
// (deck_text_utf8), so the writers take them as they are. Times are hours
// from the start of the storm, discharges m3/s, depths mm, areas km2,
// volumes million m3; the single-precision values as computed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/hydrograph.h"
#include "model/point.h"
#include "model/rain.h"

namespace ruven {

struct PointInput;
struct PointResult;

// One design rainfall of a point.
struct RainfallSeries {
  int index = 0;               // 1-based, as the point record's drawing indexes count them
  std::string label;           // a measured storm's label; empty for a design storm
  int return_period = 0;       // years; 0 for a measured storm
  std::vector<float> rain;       // mm in step k (element k-1), from (k-1)*dt to k*dt
  std::vector<float> effective;  // mm of it that runs off (SCS curve number of the point)

  // How the summary names it: the label of a measured storm, else the
  // return period ("100").
  std::string name() const;
};

// A unit hydrograph: ordinate n (element n-1) at n * unit_time, m3/s per mm of
// effective rainfall in one unit time.
struct UnitCurve {
  int order = 0;       // place among the point's methods with results (deck order)
  std::string method;  // the summary's label without its padding ("NAKAYASU", "R.R.L f65")
  std::vector<float> ordinates;
  int line_code = 0;  // the method's line type and CAD colour in the deck
  int colour = 0;
};

// The flood of one method for one rainfall. Ordinate n (element n-1) is the
// discharge at n * unit_time; the hydrograph starts from 0 at t = 0.
struct FloodSeries {
  int unit = 0;  // index into PointResults::units of its method
  std::string method;
  int rainfall = 0;  // 1-based index into PointResults::rainfalls
  int line_code = 0;
  int colour = 0;
  std::vector<float> own;  // the method's hydrograph
  // Below an upstream inflow (empty otherwise): the inflow as the deck gives
  // it, the inflow routed to the point (Muskingum), and own + routed.
  std::vector<float> upstream;
  std::vector<float> routed;
  std::vector<float> composed;
  float storage = 0.0f;  // Muskingum K (h) and X of the routing
  float ratio = 0.0f;
  float rain_sum = 0.0f;       // R and E of the report (mm)
  float effective_sum = 0.0f;  // (a runoff coefficient replaces the curve number's E)
  // The summary's peak: of the composed hydrograph where there is one.
  // None when the run stopped in the routing of this rainfall.
  std::optional<float> peak;
  float time_of_peak = 0.0f;  // h
  float volume = 0.0f;        // million m3

  bool routed_flood() const { return !composed.empty(); }
  // The hydrograph the summary's peak belongs to.
  const std::vector<float>& final_flood() const { return composed.empty() ? own : composed; }
};

// The peaks of a formula without a hydrograph (rational, Kajiyama): one per
// rainfall, as the summary line gives them.
struct FormulaPeaks {
  int order = 0;       // place among the point's methods with results (deck order)
  std::string method;  // the summary's label without its padding (the rational formula's Korean label with its coefficient, "KAJIYAMA")
  std::vector<float> peak;
};

// The peak of one method and design rainfall at one storm duration of a
// sweep (the storms rebuilt as a deck edited to that duration builds them).
struct SweptPeak {
  int duration = 0;           // h
  float peak = 0.0f;          // m3/s, as the summary would give it
  float time_of_peak = 0.0f;  // h; 0 for a peak formula
  float volume = 0.0f;        // million m3; 0 for a peak formula
};

// One method and design rainfall of a point over the durations of a sweep.
struct DurationSweep {
  std::string method;  // as FormulaPeaks and FloodSeries name it
  int rainfall = 0;    // 1-based
  int return_period = 0;  // years
  // A peak formula (rational, Kajiyama) gives a peak without a hydrograph:
  // no time of peak and no volume.
  bool hydrograph = true;
  int deck_duration = 0;    // h, the storm duration of the deck
  float deck_peak = 0.0f;   // m3/s, the summary's peak at the deck's duration
  std::vector<SweptPeak> peaks;  // ascending durations; durations left out are missing

  // The critical duration: that of the largest peak as printed (0.01 m3/s);
  // among equal peaks the deck's own duration, else the shortest. Null when
  // no duration was swept.
  const SweptPeak* critical() const;
};

struct PointWarning {
  std::string name;  // short name ("time-area-sum")
  std::string text;  // the console line, trimmed
};

struct PointResults {
  std::string name;  // trimmed
  float unit_time = 0.0f;
  float curve_number = 0.0f;
  std::string distribution;  // REAL, MONO, HUFF or DENS
  std::vector<RainfallSeries> rainfalls;

  // The basin; `basin` is false when the run stopped before it was written.
  bool basin = false;
  float area = 0.0f;            // km2
  float channel_length = 0.0f;  // km
  float travel_time = 0.0f;     // h
  float velocity = 0.0f;        // m/s
  std::vector<float> time_area;  // km2 per band m (0-based): travel times m*dt to (m+1)*dt

  std::vector<FormulaPeaks> formulas;
  std::vector<UnitCurve> units;
  std::vector<FloodSeries> floods;  // method by method in deck order, rainfall by rainfall
  std::vector<PointWarning> warnings;
  // The sweep of storm durations (--durations): one entry per method with
  // peaks and design rainfall, in the order of the summary. Empty without a
  // sweep and for a point that is not swept.
  std::vector<DurationSweep> sweeps;
  bool complete = false;  // false: the run stopped within this point
};

struct RunResults {
  std::string deck;   // the deck's file name as opened (its bytes read as the deck's texts are)
  std::string title;  // the project title, trimmed
  int year = 0, month = 0, day = 0;  // the run date of the headers
  std::vector<PointResults> points;
  bool complete = false;  // the deck ran to its end
};

// One row of a point's peak table: a method's peak under one rainfall. A
// peak formula gives no time of peak and no volume.
struct PeakRow {
  std::string_view method;  // refers to the point's results
  int rainfall = 0;         // 1-based
  float peak = 0.0f;        // m3/s
  std::optional<float> time_of_peak;  // h
  std::optional<float> volume;        // million m3
};

// The point's peaks in the summary's order: the methods in the deck's order
// (formulas and unit-hydrograph methods interleaved), each with its
// rainfalls in turn; a rainfall whose routing stopped has no row.
std::vector<PeakRow> peak_rows(const PointResults& p);

// How far a point's report got: the parts it shows, in the order it shows
// them, up to the point's end or its stop. The writing of the report notes
// each part as it writes it, so the one place that decides how far a point
// goes is that writing, and the tables follow it.
struct ReportExtent {
  bool rainfall = false;    // the rainfall section: the point is in the tables at all
  bool basin = false;       // the basin section
  std::size_t methods = 0;  // the methods reached in deck order, each with its sections as far as they go
  // The warnings shown on the console, as indexes into PointResult::warnings
  // in the order shown (under --strict the first one is the stop).
  std::vector<std::size_t> warnings;
};

// A point's results as far as its report got; none when the report shows
// nothing of the point (it stopped in its rainfall part). The point is not
// complete: its end (and its sweep) come once it is in place.
std::optional<PointResults> point_results(const PointInput& in, const PointResult& r, const ReportExtent& extent);

// A warning's row of the tables: its name and its console line (EUC-KR).
PointWarning table_warning(std::string_view name, std::string_view console_line);

// The sweep of a point for the tables: its method names in UTF-8 (the
// sweep's own are EUC-KR, as the console's table shows them).
std::vector<DurationSweep> sweep_results(std::vector<DurationSweep> sweeps);

// A method's name as the summary pads it ("R.R.L  f65 ") said plainly:
// trimmed, each run of blanks one blank ("R.R.L f65").
std::string plain_method_name(std::string_view text);

}  // namespace ruven
