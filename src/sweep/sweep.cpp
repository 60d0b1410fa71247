#include "sweep/sweep.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "core/number_text.h"
#include "deck/point_block.h"
#include "methods/methods.h"
#include "rain/rainfall.h"
#include "report/exchange_file.h"
#include "sweep/duration_list.h"
#include "synthesis/synthesis.h"

namespace ruven {

namespace {

std::size_t at(int k) { return static_cast<std::size_t>(k - 1); }

// The peak of one method and rainfall in one computed point.
struct MethodPeak {
  std::size_t method = 0;  // index among the point's methods (deck order)
  int rainfall = 0;        // 1-based
  std::string name;
  bool hydrograph = true;
  SweptPeak peak;
};

// The peaks of a computed point in the order of the summary, taken as the
// run records them for the summary and the tables: a peak formula's line, a
// unit-hydrograph method's final flood (composed with the routed inflow where
// there is one), its time of peak and volume.
std::vector<MethodPeak> peaks_of(const PointResult& r) {
  std::vector<MethodPeak> out;
  const int rows = r.rain.rows();
  for (std::size_t i = 0; i < r.methods.size(); ++i) {
    const MethodOutcome& m = r.methods[i];
    if (produced_nothing(m.result)) continue;
    if (const PeakLine* line = peak_line_of(m.result)) {
      const int count = std::min(std::clamp(line->count, 0, kMaxRainfalls), rows);
      for (int n = 1; n <= count; ++n) {
        out.push_back({i, n, plain_method_name(line->label), false, {0, line->peak[at(n)], 0.0f, 0.0f}});
      }
      continue;
    }
    const UnitStep* step = unit_step_of(m.result);
    if (step == nullptr || !m.floods) continue;
    for (std::size_t n = 0; n < m.floods->rainfalls.size(); ++n) {
      const FloodHydrograph& h = m.floods->rainfalls[n].final();
      out.push_back({i,
                     static_cast<int>(n) + 1,
                     plain_method_name(step->name.view()),
                     true,
                     {0, h.peak.flow, static_cast<float>(h.peak.index) * r.rain.unit_time, h.volume}});
    }
  }
  return out;
}

// A flood hydrograph has the storm's steps plus the unit hydrograph's
// ordinates less one; the synthesis forms at most 380 and would cut a longer
// one. Every storm the step table holds gives a flood that fits, so a
// duration within the 240 steps never has its floods cut.
static_assert(kMaxSteps + kMaxUnitOrdinates - 1 <= kMaxFloodOrdinates);

// Why a point is not swept, or nothing.
std::optional<SweepNote> not_swept(const DesignRain& rain, const std::string& name, const SweepSettings& settings) {
  switch (rain.distribution) {
    case Distribution::Real:
      return SweepNote{Msg::SweepMeasuredStorms, {name}};
    case Distribution::Other:
      return SweepNote{Msg::SweepNoStorm, {name, std::string(rain.distribution_word.trimmed())}};
    case Distribution::Mono:
    case Distribution::Dens:
      if (rain.rank_count != 0) return SweepNote{Msg::SweepRanks, {name, integer_string(rain.rank_count)}};
      break;
    case Distribution::Huff:
      if (settings.depths == nullptr) return SweepNote{Msg::SweepHuffNeedsDepths, {name}};
      break;
  }
  return std::nullopt;
}

// A swept flood is held to the bounds of the deck's own: a discharge the
// fixed fields of the hydrograph files cannot hold stops the run, naming the
// depth that gave it and, when the depths file gave that depth, its line.
void check_swept_peak(const MethodPeak& p, const PointResult& r, int duration, const DepthTable* table,
                      const std::string& point_name) {
  if (exchange_value(p.peak.peak)) return;
  const int period = r.rain.return_period[at(p.rainfall)];
  const float depth = r.rain.rain_depth[at(p.rainfall)];
  const std::string flood = message_value(p.peak.peak, 3, "M3/S");
  if (table != nullptr && table->has(duration, period)) {
    refuse(Msg::SweepFileFloodOutOfRange,
           {table->file, integer_string(table->line(duration, period)), shortest_string(depth), integer_string(period),
            integer_string(duration), point_name, p.name, flood});
  }
  refuse(Msg::SweepFloodOutOfRange,
         {point_name, integer_string(period), integer_string(duration), shortest_string(depth), p.name, flood});
}

}  // namespace

ItemList SweepNote::item_list() const {
  ItemList list;
  for (const std::string& item : items) list.add(item);
  return list;
}

std::string SweepNote::line() const { return message_line(id, item_list().view()); }

std::array<float, kMaxSteps> resample_huff(const std::array<float, kMaxSteps>& curve, int n, int n2) {
  std::array<float, kMaxSteps> out{};
  n = std::clamp(n, 0, kMaxSteps);
  n2 = std::clamp(n2, 0, kMaxSteps);
  if (n == 0) return out;
  // cumulative[j]: the sum of the first j ordinates.
  std::array<float, kMaxSteps + 1> cumulative{};
  for (int j = 1; j <= n; ++j) cumulative[static_cast<std::size_t>(j)] = cumulative[at(j)] + curve[at(j)];
  const float sum = cumulative[static_cast<std::size_t>(n)];
  // The end of step k lies k*n/n2 parts into the curve: j whole parts and
  // rem/n2 of part j+1, in integers so that the ends of the parts are hit
  // exactly.
  auto fraction = [&](int k) {
    const int j = k * n / n2;
    const int rem = k * n % n2;
    float f = cumulative[static_cast<std::size_t>(j)];
    if (rem != 0) f = f + curve[static_cast<std::size_t>(j)] * static_cast<float>(rem) / static_cast<float>(n2);
    return f / sum;
  };
  float before = 0.0f;
  for (int k = 1; k <= n2; ++k) {
    const float f = fraction(k);
    out[at(k)] = f - before;
    before = f;
  }
  return out;
}

DesignRain rain_for_duration(const DesignRain& read, const DesignRain& built, int duration,
                             const std::array<float, kMaxRainfalls>& depth) {
  DesignRain rain = read;
  const int deck_duration = built.storm_duration;
  rain.storm_duration = duration;
  set_storm_steps(rain, storm_steps(rain));
  switch (rain.distribution) {
    case Distribution::Mono:
    case Distribution::Dens:
      rain.peak_time = built.peak_time * static_cast<float>(duration) / static_cast<float>(deck_duration);
      break;
    case Distribution::Huff:
      if (duration != deck_duration) {
        rain.huff_curve = resample_huff(read.huff_curve, storm_steps(built), rain.step_count[0]);
      }
      break;
    case Distribution::Real:
    case Distribution::Other:
      break;
  }
  if (rain.distribution == Distribution::Mono || rain.distribution == Distribution::Huff) {
    for (int i = 1; i <= rain.rows(); ++i) rain.rain_depth[at(i)] = depth[at(i)];
  }
  return rain;
}

PointSweep sweep_point(const PointInput& input, const PointResult& result, const SweepSettings& settings) {
  PointSweep sweep;
  const DesignRain& built = result.rain;
  const std::string name(result.point.point_name.trimmed());
  sweep.deck_duration = built.storm_duration;
  if (std::optional<SweepNote> why = not_swept(built, name, settings)) {
    sweep.notes.push_back(std::move(*why));
    return sweep;
  }
  const int rows = built.rows();
  const DepthTable* table =
      built.distribution == Distribution::Dens ? nullptr : settings.depths;  // the formulas give DENS its depths

  // The durations the tables hold: a storm of 1 to 240 steps.
  std::vector<int> no_step;
  std::vector<int> too_many_steps;
  std::vector<int> durations;
  for (int d : settings.durations) {
    DesignRain probe = built;
    probe.storm_duration = d;
    const int steps = storm_steps(probe);
    if (steps < 1) {
      no_step.push_back(d);
    } else if (steps > kMaxSteps) {
      too_many_steps.push_back(d);
    } else {
      durations.push_back(d);
    }
  }
  const std::string dt = number_string(built.unit_time, 2);
  if (!no_step.empty()) sweep.notes.push_back({Msg::SweepNoStep, {name, duration_list_text(no_step), dt}});
  if (!too_many_steps.empty()) {
    sweep.notes.push_back(
        {Msg::SweepTooManySteps, {name, duration_list_text(too_many_steps), integer_string(kMaxSteps), dt}});
  }

  // The depths of the file: every one a "HUFF" storm needs, and where the
  // file and the deck give a depth for the deck's duration, the same one.
  if (table != nullptr) {
    bool missing = false;
    for (int i = 1; i <= rows; ++i) {
      const int period = built.return_period[at(i)];
      std::vector<int> absent;
      for (int d : durations) {
        if (!table->has(d, period)) absent.push_back(d);
      }
      if (built.distribution == Distribution::Huff && !absent.empty()) {
        // One line per return period, the same period named once.
        bool named = false;
        for (int j = 1; j < i; ++j) named = named || built.return_period[at(j)] == period;
        if (!named) {
          sweep.notes.push_back(
              {Msg::SweepDepthMissing, {name, table->file, integer_string(period), duration_list_text(absent)}});
        }
        missing = true;
      }
    }
    if (missing) return sweep;
    for (int i = 1; i <= rows; ++i) {
      const int period = built.return_period[at(i)];
      const std::optional<float> own = table->depth(built.storm_duration, period);
      if (own && *own != built.rain_depth[at(i)]) {
        sweep.notes.push_back({Msg::SweepDepthDiffers,
                               {name, table->file, shortest_string(*own), integer_string(period),
                                integer_string(built.storm_duration), shortest_string(built.rain_depth[at(i)])}});
      }
    }
  }

  // The deck's peaks, then those of every duration.
  std::map<std::pair<std::size_t, int>, std::size_t> entry;
  for (const MethodPeak& p : peaks_of(result)) {
    entry[{p.method, p.rainfall}] = sweep.sweeps.size();
    DurationSweep& s = sweep.sweeps.emplace_back();
    s.method = p.name;
    s.rainfall = p.rainfall;
    s.return_period = built.return_period[at(p.rainfall)];
    s.hydrograph = p.hydrograph;
    s.deck_duration = built.storm_duration;
    s.deck_peak = p.peak.peak;
  }
  std::vector<int> stopped;
  for (int d : durations) {
    std::array<float, kMaxRainfalls> depth{};
    for (int i = 1; i <= rows; ++i) {
      const int period = built.return_period[at(i)];
      std::optional<float> given = table != nullptr ? table->depth(d, period) : std::nullopt;
      if (given) {
        depth[at(i)] = *given;
      } else if (d == built.storm_duration) {
        depth[at(i)] = built.rain_depth[at(i)];
      } else {
        depth[at(i)] = mononobe_depth(built.rain_depth[at(i)], built.storm_duration, built.mononobe_exponent,
                                      static_cast<float>(d));
      }
    }
    PointInput edited = input;
    edited.rain = rain_for_duration(input.rain, built, d, depth);
    const PointResult r = compute_point(edited);
    if (stops(r)) {
      stopped.push_back(d);
      continue;
    }
    sweep.durations.push_back(d);
    for (MethodPeak& p : peaks_of(r)) {
      check_swept_peak(p, r, d, table, name);
      const auto it = entry.find({p.method, p.rainfall});
      if (it == entry.end()) continue;
      p.peak.duration = d;
      sweep.sweeps[it->second].peaks.push_back(p.peak);
    }
  }
  if (!stopped.empty()) sweep.notes.push_back({Msg::SweepStopped, {name, duration_list_text(stopped)}});
  sweep.swept = true;
  return sweep;
}

}  // namespace ruven
