#include "rain/storms.h"

#include "core/fmath.h"
#include "model/units.h"
#include "rain/rainfall.h"

namespace ruven {

namespace {

// Counts from the deck have been checked against the tables before a storm is
// built; these bounds only keep a programming slip from leaving them.
int bounded(int count, int limit) { return count < 0 ? 0 : (count > limit ? limit : count); }

std::size_t at(int k) { return static_cast<std::size_t>(k - 1); }

// The storm steps N shared by every rainfall of a synthetic storm: the step
// count of rainfall 1.
int storm_steps(const DesignRain& rain) { return bounded(rain.step_count[0], kMaxSteps); }

// Places the increments of rainfall i around the peak step, or in the order
// of the ranks when ranks are given.
void arrange(DesignRain& rain, int i, int n, const Increments& increment) {
  if (rain.rank_count == 0) {
    arrange_around_peak(rain, i, n, rain.peak_step, increment);
  } else {
    arrange_by_rank(rain, i, n, increment);
  }
}

// The peak block stands at the given peak time, kept inside the storm so that
// its step lies in 1..N; given ranks place every block themselves.
void place_peak(DesignRain& rain) {
  if (rain.rank_count != 0) rain.peak_time = 0.0f;
  if (rain.peak_time < 0.0f) rain.peak_time = 0.0f;
  const float latest = static_cast<float>(rain.storm_duration) - rain.unit_time;
  if (rain.peak_time > latest) rain.peak_time = latest;
  rain.peak_step = fm::trunc_int(rain.peak_time / rain.unit_time + 1.5f);
}

void take_earlier(float& value, float earlier) {
  if (!is_given(value)) value = earlier;
}

}  // namespace

void build_design_storms(DesignRain& rain, const DesignRain& earlier) {
  take_earlier(rain.peak_time, earlier.peak_time);
  for (std::size_t i = 0; i < rain.rain_depth.size(); ++i) take_earlier(rain.rain_depth[i], earlier.rain_depth[i]);
  for (std::size_t i = 0; i < rain.rain.size(); ++i) {
    for (std::size_t k = 0; k < rain.rain[i].size(); ++k) take_earlier(rain.rain[i][k], earlier.rain[i][k]);
  }

  switch (rain.distribution) {
    case Distribution::Mono:
      place_peak(rain);
      mononobe_storm(rain);
      break;
    case Distribution::Huff:
      huff_storm(rain);
      break;
    case Distribution::Dens:
      place_peak(rain);
      formula_storm(rain);
      break;
    case Distribution::Real:
    case Distribution::Other:
      break;
  }
}

// Increment k is the Mononobe depth at the end of step k less the depth at the
// end of step k-1 (0 at the start of the storm).
void mononobe_storm(DesignRain& rain) {
  const int n = storm_steps(rain);
  const int count = rain.rows();
  for (int i = 1; i <= count; ++i) {
    Increments increment{};
    float before = 0.0f;
    for (int k = 1; k <= n; ++k) {
      const float t = static_cast<float>(k) * rain.unit_time;  // h
      const float depth = mononobe_depth(rain.rain_depth[at(i)], rain.storm_duration, rain.mononobe_exponent, t);
      increment[at(k)] = depth - before;
      before = depth;
    }
    arrange(rain, i, n, increment);
  }
}

// The intensity formula takes its duration in minutes; the depth after t
// minutes is I * t / 60. The rainfall's depth becomes the sum of its
// increments, the formula depth over the whole storm.
void formula_storm(DesignRain& rain) {
  const int n = storm_steps(rain);
  const int count = rain.rows();
  for (int i = 1; i <= count; ++i) {
    rain.rain_depth[at(i)] = 0.0f;
    Increments increment{};
    float before = 0.0f;
    for (int k = 1; k <= n; ++k) {
      const float t = static_cast<float>(k) * rain.unit_time * kMinutesPerHour;  // min
      const float depth = formula_depth(rain, i, t);
      increment[at(k)] = depth - before;
      before = depth;
      rain.rain_depth[at(i)] += increment[at(k)];
    }
    arrange(rain, i, n, increment);
  }
}

// The distribution is only a shape: each ordinate's share of the sum of the
// first N ordinates, times the rainfall's depth.
void huff_storm(DesignRain& rain) {
  const int n = storm_steps(rain);
  const int count = rain.rows();
  float sum = 0.0f;
  for (int k = 1; k <= n; ++k) sum += rain.huff_curve[at(k)];
  for (int i = 1; i <= count; ++i) {
    for (int k = 1; k <= n; ++k) {
      rain.rain[at(i)][at(k)] = rain.huff_curve[at(k)] * rain.rain_depth[at(i)] / sum;
    }
  }
}

// Increment 2m goes m steps left of the peak and increment 2m+1 m steps right
// of it; when one side has no free step left the other side takes the rest.
void arrange_around_peak(DesignRain& rain, int i, int n, int peak_step, const Increments& increment) {
  n = bounded(n, kMaxSteps);
  if (n == 0 || i < 1 || i > kMaxRainfalls) return;
  const int peak = peak_step < 1 ? 1 : (peak_step > n ? n : peak_step);
  Hyetograph& row = rain.rain[at(i)];
  row[at(peak)] = increment[0];
  int left = peak - 1;  // next free step on each side
  int right = peak + 1;
  for (int m = 2; m <= n; ++m) {
    const bool left_free = left >= 1;
    const bool right_free = right <= n;
    const bool go_left = (m % 2 == 0) ? left_free : !right_free;
    if (go_left) {
      row[at(left)] = increment[at(m)];
      --left;
    } else {
      row[at(right)] = increment[at(m)];
      ++right;
    }
  }
}

void arrange_by_rank(DesignRain& rain, int i, int n, const Increments& increment) {
  n = bounded(n, kMaxSteps);
  if (i < 1 || i > kMaxRainfalls) return;
  Hyetograph& row = rain.rain[at(i)];
  for (int k = 1; k <= n; ++k) {
    const int r = rain.rank[at(k)];
    row[at(k)] = (r >= 1 && r <= n) ? increment[at(r)] : 0.0f;
  }
}

// SCS curve-number loss: potential retention S = 25400/CN - 254 (mm), initial
// abstraction 0.2 S. Of the cumulative rainfall P, Q = (P - 0.2 S)^2 /
// (P + 0.8 S) is effective once P exceeds 0.2 S; each step receives the growth
// of Q over the step.
void effective_rainfall(DesignRain& rain) {
  const float cn = rain.curve_number;
  const float s = 25400.0f / cn - 254.0f;
  const int count = rain.rows();
  for (int i = 1; i <= count; ++i) {
    const int n = bounded(rain.step_count[at(i)], kMaxSteps);
    const Hyetograph& total = rain.rain[at(i)];
    Hyetograph& effective = rain.effective_rain[at(i)];
    float p = 0.0f;
    float q_before = 0.0f;
    for (int k = 1; k <= n; ++k) {
      p += total[at(k)];
      float q = 0.0f;
      const float excess = p - 0.2f * s;
      if (excess > 0.0f) q = excess * excess / (p + 0.8f * s);
      effective[at(k)] = k == 1 ? q : q - q_before;
      q_before = q;
    }
  }
}

}  // namespace ruven
