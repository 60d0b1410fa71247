#include "rain/rainfall.h"

#include <optional>

#include "core/fmath.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "model/units.h"

namespace ruven {

namespace {

// Index of rainfall i (1-based) in the tables.
std::size_t rain_index(int i) { return static_cast<std::size_t>(i - 1); }

// The count-limit message of `code`; none for a code without a message.
std::optional<Msg> count_limit_message(int code) {
  switch (code) {
    case 1:
      return Msg::TooManyRainfalls;
    case 3:
      return Msg::TooManySteps;
    case 4:
      return Msg::TooManyRivers;
    case 5:
      return Msg::TooManyZones;
    default:
      return std::nullopt;
  }
}

}  // namespace

// depth(t) = R * (D / t)^n * t / D: the mean intensity over the first t hours
// is (R / D) * (D / t)^n, so the depth equals R at t = D whatever n is.
float mononobe_depth(float total, std::int32_t duration, float exponent, float t) {
  const float d = static_cast<float>(duration);
  return total * fm::pow(d / t, exponent) * t / d;
}

// The four rows are evaluated and added; the rows other than the rainfall's
// formula type hold zeros and contribute 0 (0/(t+0), 0/(t+0)^0, 0/(sqrt t+0)+0
// and 0+0*log10 t), so only the selected formula counts.
float formula_intensity(const DesignRain& rain, int i, float t_minutes) {
  const std::size_t r = rain_index(i);
  const float t = t_minutes;
  const float talbot = rain.coef_a[0][r] / (t + rain.coef_b[0][r]) + rain.coef_c[0][r];
  const float sherman = rain.coef_a[1][r] / fm::pow(t + rain.coef_b[1][r], rain.coef_c[1][r]);
  const float guno = rain.coef_a[2][r] / (fm::sqrt(t) + rain.coef_b[2][r]) + rain.coef_c[2][r];
  const float semilog = rain.coef_a[3][r] + rain.coef_b[3][r] * fm::log10(t + rain.coef_c[3][r]);
  float intensity = talbot;
  intensity += sherman;
  intensity += guno;
  intensity += semilog;
  return intensity;
}

float formula_depth(const DesignRain& rain, int i, float t_minutes) {
  return formula_intensity(rain, i, t_minutes) * t_minutes / kMinutesPerHour;
}

// The window of W = trunc(T/dt + 1) steps with the largest total is found
// (the earliest of equal totals); its length exceeds the duration by
// W - T/dt steps, which are taken off the smaller of its two end blocks.
float design_depth_for_duration(int i, const std::array<Hyetograph, kMaxRainfalls>& table, int n, float duration,
                                float unit_time, int mode) {
  if (i < 1 || i > kMaxRainfalls) return 0.0f;
  if (n > kMaxSteps) n = kMaxSteps;
  if (n < 1) return 0.0f;
  const Hyetograph& r = table[rain_index(i)];

  const float window_steps = duration / unit_time;
  // The window is bounded by the n steps there are while it is a real, so
  // only a length within 1 to n becomes a whole number; a duration below
  // zero still looks at single steps.
  const float window = window_steps + 1.0f;
  int w = n;
  if (!(window >= 1.0f)) {
    w = 1;
  } else if (window < static_cast<float>(n)) {
    w = fm::trunc_int(window);
  }

  float best = 0.0f;
  int first = 0;  // 1-based ends of the retained window; 0 while none is retained
  int last = 0;
  for (int e = w; e <= n; ++e) {
    const int s = e - w + 1;
    float total = 0.0f;
    for (int k = s; k <= e; ++k) total += r[static_cast<std::size_t>(k - 1)];
    if (total > best) {
      best = total;
      first = s;
      last = e;
    }
  }
  if (first == 0) return 0.0f;  // no window holds any rain

  const float head = r[static_cast<std::size_t>(first - 1)];
  const float tail = r[static_cast<std::size_t>(last - 1)];
  const float end_block = head < tail ? head : tail;
  const float depth = best - end_block * (static_cast<float>(w) - window_steps);
  if (mode != kIntensityMode) return depth;
  if (first == 1 && last == n) return depth / (static_cast<float>(n) * unit_time);
  return depth / duration;
}

void check_count_limit(Sink& console, int code, int limit, int given) {
  if (std::optional<Msg> message = count_limit_message(code)) {
    show(console, *message, {static_cast<std::int32_t>(limit), static_cast<std::int32_t>(given)});
  }
}

void refuse_count_limit(int code, int limit, int given) {
  std::optional<Msg> message = count_limit_message(code);
  if (!message) stop_run();
  refuse(*message, {static_cast<std::int32_t>(limit), static_cast<std::int32_t>(given)});
}

}  // namespace ruven
