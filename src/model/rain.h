// The design rainfalls of the current calculation point: up to ten rainfalls
// (one per return period, or one per measured storm) of up to 240 unit-time
// steps each. Depths in mm, times in hours.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/fixed_text.h"
#include "core/number_text.h"

namespace ruven {

inline constexpr int kMaxRainfalls = 10;
inline constexpr int kMaxSteps = 240;
inline constexpr int kFormulaTypes = 4;
// The intensity formulas of types 1 to 4.
inline constexpr std::string_view kFormulaName[kFormulaTypes] = {"TALBOT", "SHERMAN", "GUNO", "SEMILOG"};

// The distribution word of a point: how its design storms are given. The
// deck word is recognised once, as it is read, in upper or lower case.
enum class Distribution {
  Real,  // "REAL": measured storms, step by step
  Mono,  // "MONO": Mononobe depth-duration formula
  Huff,  // "HUFF": a given dimensionless distribution
  Dens,  // "DENS": rainfall-intensity formulas
  Other  // any other word (or no point read yet): no storm is read or built
};

// One row of `rain` or `effective_rain`: element k-1 is the depth (mm) that
// falls in step k, from (k-1)*dt to k*dt.
using Hyetograph = std::array<float, kMaxSteps>;

struct DesignRain {
  std::int32_t rain_count = 0;
  float unit_time = 0.0f;           // dt, h
  float curve_number = 0.0f;        // SCS curve number of the point
  std::int32_t storm_duration = 0;  // h
  float mononobe_exponent = 0.0f;
  std::int32_t rank_count = 0;                              // 0: arrangement around the peak
  float peak_time = 0.0f;                                   // h from the start of the storm
  std::int32_t peak_step = 0;                               // 1-based step holding the peak
  std::array<std::int32_t, kMaxSteps> rank{};               // rank[k-1]: increment placed at step k
  std::array<std::int32_t, kMaxRainfalls> return_period{};  // years
  std::array<float, kMaxRainfalls> rain_depth{};            // mm over the storm
  std::array<std::int32_t, kMaxRainfalls> formula_type{};   // 1..4
  // coef_a[j][i]: coefficient a of formula type j+1 for rainfall i+1.
  std::array<std::array<float, kMaxRainfalls>, kFormulaTypes> coef_a{};
  std::array<std::array<float, kMaxRainfalls>, kFormulaTypes> coef_b{};
  std::array<std::array<float, kMaxRainfalls>, kFormulaTypes> coef_c{};
  std::array<float, kMaxSteps> huff_curve{};
  std::array<FixedText<15>, kMaxRainfalls> rain_label{};
  Distribution distribution = Distribution::Other;
  FixedText<4> distribution_word;    // the word as the deck gives it
  FixedText<15> distribution_label;  // printed in the report
  std::array<std::int32_t, kMaxRainfalls> step_count{};
  // rain[i][k]: rainfall i+1, step k+1.
  std::array<Hyetograph, kMaxRainfalls> rain{};
  std::array<Hyetograph, kMaxRainfalls> effective_rain{};

  // The rainfall rows a reader may use: rain_count kept within the table.
  int rows() const { return rain_count < 0 ? 0 : (rain_count > kMaxRainfalls ? kMaxRainfalls : rain_count); }
  // The steps of rainfall i (0-based) a reader may use: its step count kept
  // within the table.
  int steps(int i) const {
    const std::int32_t n = step_count[static_cast<std::size_t>(i)];
    return n < 0 ? 0 : (n > kMaxSteps ? kMaxSteps : n);
  }
};

// How rainfall i (0-based) is named outside the report: its label for measured
// storms (Distribution::Real), otherwise its return period in years.
inline std::string rainfall_name(const DesignRain& rain, int i) {
  const std::size_t at = static_cast<std::size_t>(i);
  if (rain.distribution == Distribution::Real) return std::string(rain.rain_label[at].view());
  return integer_string(rain.return_period[at]);
}

}  // namespace ruven
