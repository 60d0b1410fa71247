// The unit conversions of the program, each written once. Areas in km2,
// depths in mm, lengths in km (m for rises), times in h (min for intensity
// formulas), discharges in m3/s, volumes in million m3.
//
// These are single-precision constants, and each replaces a literal of the
// same value where it is used, so every expression keeps its operations and
// their order: a division by 3.6 stays a division by kKm2MmPerHourPerM3s, never
// a multiplication by its reciprocal (which rounds differently).
#pragma once

namespace ruven {

// m per km.
inline constexpr float kMetresPerKm = 1000.0f;

// s per h, min per h, h per day, min per day (24 * 60).
inline constexpr float kSecondsPerHour = 3600.0f;
inline constexpr float kMinutesPerHour = 60.0f;
inline constexpr float kHoursPerDay = 24.0f;
inline constexpr float kMinutesPerDay = 1440.0f;
static_assert(kMinutesPerDay == kHoursPerDay * kMinutesPerHour);

// km/h per m/s: 3600 s/h / 1000 m/km = 3.6. A velocity in m/s times this is
// km/h, so a length in km over (v * 3.6) is a travel time in h.
inline constexpr float kKmhPerMs = 3.6f;
static_assert(kKmhPerMs == kSecondsPerHour / kMetresPerKm);

// km2 * mm / h per m3/s: 1 mm/h on 1 km2 is 1e6 m2 * 1e-3 m / 3600 s =
// 1 / 3.6 m3/s, so a rate in km2 * mm / h divided by 3.6 is m3/s (the
// rational formula's Q = C * I * A / 3.6, a time-area band's inflow). Read
// the other way, 1 m3/s for 1 h carries 3.6 km2 * mm: a unit hydrograph's
// ordinates (m3/s per mm) times dt (h) times 3.6 sum to its area in km2.
inline constexpr float kKm2MmPerHourPerM3s = 3.6f;

// m3/s per km2 * mm / h as the Nakayasu synthetic unit hydrograph defines it
// in its peak formula: 1 / 3.6 rounded to four places, 0.2778. It is not
// 1 / 3.6f (0.27777779) and must keep its own value.
inline constexpr float kNakayasuAreaDepthToFlow = 0.2778f;
static_assert(kNakayasuAreaDepthToFlow != 1.0f / kKm2MmPerHourPerM3s);

// m3 per million m3.
inline constexpr float kM3PerMillionM3 = 1.0e6f;

// Million m3 carried by 1 m3/s over 1 h: 3600 s / 1e6 = 0.0036. The quotient
// of the two exact values rounds to the same float as the literal 0.0036f.
inline constexpr float kM3sHoursToMillionM3 = kSecondsPerHour / kM3PerMillionM3;
static_assert(kM3sHoursToMillionM3 == 0.0036f);

}  // namespace ruven
