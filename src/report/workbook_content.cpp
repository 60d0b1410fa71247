/*
 * Turns the results of a run into the sheet names, table rows and chart columns of the workbook;
 * it writes no file itself. The builders only read the results and return fresh vectors, so they
 * share no state and can be called in any order. Texts from the deck pass through cell_text before
 * they reach a name or row. Points keep their order throughout, so the sheet name at an index
 * belongs to the point at that index. Formula peaks and flood series merge into one summary per
 * point, while sweeps feed a critical table, a full table and one chart per rainfall.
 */
#include "report/workbook_content.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "core/encoding.h"
#include "core/number_text.h"
#include "core/texts.h"

namespace ruven::workbook {

namespace {

// The number of characters of a UTF-8 text (bytes that start no character,
// continuation bytes 10xxxxxx, are not counted).
int characters(std::string_view utf8) {
  int n = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

// The first `limit` characters of a UTF-8 text.
std::string first_characters(const std::string& utf8, int limit) {
  int n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // The cut falls on the byte that starts the character after the last one kept, so a multi-byte
    // character is never split.
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
      if (n == limit) return utf8.substr(0, i);
      ++n;
    }
  }
  return utf8;
}

// Spreadsheets refuse a sheet name that begins or ends with an apostrophe.
void strip_apostrophes(std::string& name) {
  while (!name.empty() && name.front() == '\'') name.erase(0, 1);
  while (!name.empty() && name.back() == '\'') name.pop_back();
}

// Sheet names are compared without regard to letter case.
std::string folded(std::string_view name) {
  std::string f(name);
  // Only A to Z change; the bytes of multi-byte characters pass through as they are.
  for (char& c : f) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return f;
}

std::string legal_sheet_name(std::string_view point_name, int number) {
  std::string name = cell_text(point_name);
  for (char& c : name) {
    if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos) c = '_';
  }
  strip_apostrophes(name);
  name = first_characters(name, kMaxSheetNameCharacters);
  // Stripped again because the cut can leave an inner apostrophe at the end.
  strip_apostrophes(name);
  if (name.empty()) name = "point " + std::to_string(number);
  return name;
}

}  // namespace

// Drops leading and trailing spaces and shrinks each inner run to one: "  a   b " becomes "a b".
// At most one trailing space can be left after the loop, so a single pop is enough.
std::string cell_text(std::string_view utf8) {
  std::string text;
  for (char c : utf8) {
    if (c == ' ' && (text.empty() || text.back() == ' ')) continue;
    text += c;
  }
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string cubic_metres_per_second() { return "m" + euc_kr_to_utf8(text::kCubed) + "/s"; }
std::string square_kilometres() { return "km" + euc_kr_to_utf8(text::kSquared); }

// Goes through the decimal text because widening the float directly would show its binary error:
// 0.1f would become 0.10000000149 instead of 0.1. Infinities and NaN skip the text and are only
// widened.
double cell_number(float value) {
  if (!std::isfinite(value)) return static_cast<double>(value);
  const std::string text = shortest_string(value);
  double shortest = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), shortest);
  return shortest;
}

std::vector<std::string> point_sheet_names(const RunResults& results) {
  std::set<std::string> taken = {folded(kSummarySheet), "history"};  // "History" is kept by the spreadsheet
  if (any_sweep(results)) taken.insert({folded(kCriticalSheet), folded(kSweepSheet)});
  std::vector<std::string> names;
  for (std::size_t p = 0; p < results.points.size(); ++p) {
    std::string base = legal_sheet_name(results.points[p].name, static_cast<int>(p) + 1);
    std::string name = base;
    // Each try starts from the base name, so suffixes never pile up, and the stem is shortened to
    // leave room for the suffix within the limit. Points "Dam", "dam" and "DAM" become "Dam", "dam
    // (2)" and "DAM (3)".
    for (int copy = 2; taken.count(folded(name)) != 0; ++copy) {
      std::string suffix = " (" + std::to_string(copy) + ")";
      std::string stem = first_characters(base, kMaxSheetNameCharacters - characters(suffix));
      strip_apostrophes(stem);
      name = stem + suffix;
    }
    taken.insert(folded(name));
    names.push_back(name);
  }
  return names;
}

std::string rainfall_name(const RainfallSeries& rainfall) {
  if (rainfall.return_period > 0) return std::to_string(rainfall.return_period) + " yr";
  std::string label = cell_text(rainfall.label);
  if (!label.empty()) return label;
  return "rainfall " + std::to_string(rainfall.index);
}

std::vector<SummaryRow> summary_rows(const RunResults& results) {
  std::vector<SummaryRow> rows;
  for (const PointResults& point : results.points) {
    std::string point_name = cell_text(point.name);
    // Where this point's rows begin; the governing peaks below are sought from here on, never
    // across points.
    std::size_t first = rows.size();
    // The returned reference holds only until the next row is added. Rainfall numbers count from
    // 1; one outside the point's list still gets a row, without return period or label.
    auto add = [&](const std::string& method, int rainfall) -> SummaryRow& {
      SummaryRow& row = rows.emplace_back();
      row.point = point_name;
      row.method = cell_text(method);
      row.rainfall = rainfall;
      if (rainfall >= 1 && rainfall <= static_cast<int>(point.rainfalls.size())) {
        const RainfallSeries& series = point.rainfalls[rainfall - 1];
        if (series.return_period > 0) {
          row.return_period = series.return_period;
        } else {
          row.label = cell_text(series.label);
        }
      }
      return row;
    };
    // The methods in deck order: (order, formula index or -1 - unit index).
    std::vector<std::pair<int, int>> methods;
    for (std::size_t f = 0; f < point.formulas.size(); ++f) {
      methods.emplace_back(point.formulas[f].order, static_cast<int>(f));
    }
    for (std::size_t u = 0; u < point.units.size(); ++u) {
      // Negative numbers keep units apart from formulas: unit 2 is stored as -3, and -1 - (-3)
      // gives 2 again.
      methods.emplace_back(point.units[u].order, -1 - static_cast<int>(u));
    }
    // Stable, so that on equal order formulas stay before units and each keeps its own sequence.
    std::stable_sort(methods.begin(), methods.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto [order, which] : methods) {
      if (which >= 0) {
        const FormulaPeaks& formula = point.formulas[static_cast<std::size_t>(which)];
        for (std::size_t i = 0; i < formula.peak.size(); ++i) {
          add(formula.method, static_cast<int>(i) + 1).peak = formula.peak[i];
        }
        continue;
      }
      for (const FloodSeries& flood : point.floods) {
        if (flood.unit != -1 - which) continue;
        SummaryRow& row = add(flood.method, flood.rainfall);
        // A flood without a peak keeps its row, with the results left unset.
        if (flood.peak) {
          row.peak = flood.peak;
          row.time_of_peak = flood.time_of_peak;
          row.volume = flood.volume;
        }
      }
    }
    // The governing peak of each rainfall of the point.
    std::map<int, float> largest;
    for (std::size_t r = first; r < rows.size(); ++r) {
      // A NaN stored first would never be replaced, since every comparison with it is false, and
      // an infinity would beat every real peak.
      if (!rows[r].peak || !std::isfinite(*rows[r].peak)) continue;
      auto [at, added] = largest.emplace(rows[r].rainfall, *rows[r].peak);
      if (!added && *rows[r].peak > at->second) at->second = *rows[r].peak;
    }
    for (std::size_t r = first; r < rows.size(); ++r) {
      auto at = largest.find(rows[r].rainfall);
      // Exact comparison works because the largest is a copy of one of these values. Ties are all
      // marked: with peaks 120, 150 and 150 for one rainfall, both rows of 150 govern.
      rows[r].governing = rows[r].peak && at != largest.end() && *rows[r].peak == at->second;
    }
  }
  return rows;
}

bool any_sweep(const RunResults& results) {
  return std::any_of(results.points.begin(), results.points.end(),
                     [](const PointResults& p) { return !p.sweeps.empty(); });
}

std::vector<CriticalRow> critical_rows(const RunResults& results) {
  std::vector<CriticalRow> rows;
  for (const PointResults& point : results.points) {
    for (const DurationSweep& s : point.sweeps) {
      const SweptPeak* critical = s.critical();
      if (critical == nullptr) continue;
      rows.push_back({cell_text(point.name), cell_text(s.method), s.return_period, critical->duration, critical->peak,
                      s.deck_duration, s.deck_peak});
    }
  }
  return rows;
}

std::vector<SweepRow> sweep_rows(const RunResults& results) {
  std::vector<SweepRow> rows;
  for (const PointResults& point : results.points) {
    const std::string point_name = cell_text(point.name);
    for (const DurationSweep& s : point.sweeps) {
      const std::string method = cell_text(s.method);
      for (const SweptPeak& p : s.peaks) {
        SweepRow& row = rows.emplace_back();
        row.point = point_name;
        row.method = method;
        row.return_period = s.return_period;
        row.duration = p.duration;
        row.peak = p.peak;
        // Time of peak and volume are filled in only for a sweep that has hydrographs.
        if (s.hydrograph) {
          row.time_of_peak = p.time_of_peak;
          row.volume = p.volume;
        }
      }
    }
  }
  return rows;
}

std::vector<SweepChart> sweep_charts(const PointResults& point) {
  std::vector<int> rainfalls;
  for (const DurationSweep& s : point.sweeps) {
    if (!s.peaks.empty()) rainfalls.push_back(s.rainfall);
  }
  std::sort(rainfalls.begin(), rainfalls.end());
  // Removes only neighbouring duplicates, hence the sort before it.
  rainfalls.erase(std::unique(rainfalls.begin(), rainfalls.end()), rainfalls.end());
  std::vector<SweepChart> charts;
  for (int rainfall : rainfalls) {
    SweepChart& chart = charts.emplace_back();
    chart.rainfall = rainfall;
    // The union of the durations of all methods for this rainfall, ascending and without repeats;
    // it becomes the shared axis of the chart.
    std::set<int> durations;
    std::vector<const DurationSweep*> sweeps;
    for (const DurationSweep& s : point.sweeps) {
      if (s.rainfall != rainfall || s.peaks.empty()) continue;
      if (sweeps.empty()) {
        chart.return_period = s.return_period;
        chart.deck_duration = s.deck_duration;
      }
      sweeps.push_back(&s);
      for (const SweptPeak& p : s.peaks) durations.insert(p.duration);
    }
    chart.durations.assign(durations.begin(), durations.end());
    for (const DurationSweep* s : sweeps) {
      chart.methods.push_back(cell_text(s->method));
      chart.critical.push_back(s->critical()->duration);
      // One slot per duration of the axis, all empty at first, so a duration this method did not
      // sweep stays a gap. Methods, critical durations and columns grow together and share an
      // index.
      std::vector<std::optional<float>>& column = chart.peaks.emplace_back(chart.durations.size());
      for (const SweptPeak& p : s->peaks) {
        // The search always hits, as the axis was built from these same sweeps. On an axis of 60,
        // 120 and 180, a method swept at 60 and 180 fills slots 0 and 2.
        auto at = std::lower_bound(chart.durations.begin(), chart.durations.end(), p.duration);
        column[static_cast<std::size_t>(at - chart.durations.begin())] = p.peak;
      }
    }
  }
  return charts;
}

}  // namespace ruven::workbook
