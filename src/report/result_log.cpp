/*
 * Replays the floods of a method and the peaks of a formula as ResultLog calls, rainfall by
 * rainfall: own hydrograph, composed one, then the peak.
 */
#include "report/result_log.h"

#include <span>
#include <string>

namespace ruven {

void log_floods(ResultLog& log, std::string_view point, const DesignRain& rain, const FixedText<11>& name,
                const MethodFloods& floods, bool stopped) {
  const float dt = rain.unit_time;
  for (std::size_t n = 0; n < floods.rainfalls.size(); ++n) {
    const RainfallFlood& f = floods.rainfalls[n];
    const std::string rainfall = rainfall_name(rain, static_cast<int>(n));
    log.hydrograph(point, name.view(), rainfall, "own",
                   std::span<const float>(f.own.q.data(), static_cast<std::size_t>(f.own.count)), dt);
    // Placed after the own hydrograph: with three rainfalls and a stop, the third is logged
    // without a peak.
    if (stopped && n + 1 == floods.rainfalls.size()) break;
    if (f.routing) {
      log.hydrograph(point, name.view(), rainfall, "composed",
                     std::span<const float>(f.composed.q.data(), static_cast<std::size_t>(f.composed.count)), dt);
    }
    const FloodHydrograph& h = f.final();
    // The peak's index counts unit times: index 8 at 0.5 h gives 4 h.
    log.peak(point, name.view(), rainfall, h.peak.flow, true, static_cast<float>(h.peak.index) * dt, h.volume);
  }
}

void log_peaks(ResultLog& log, std::string_view point, const DesignRain& rain, const PeakLine& line) {
  for (int i = 0; i < line.count; ++i) {
    log.peak(point, line.label, rainfall_name(rain, i), line.peak[static_cast<std::size_t>(i)], false, 0.0f, 0.0f);
  }
}

}  // namespace ruven
