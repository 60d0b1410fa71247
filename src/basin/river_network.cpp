#include "basin/river_network.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/fmath.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/texts.h"
#include "model/units.h"
#include "rain/rainfall.h"

namespace ruven {

namespace {

// A reach without a slope runs at 2.1 m/s: the divisor 2.1 * 3.6 (km/h per
// m/s) in single precision (7.5599995).
constexpr float kFallbackDivisor = 2.1f * kKmhPerMs;
// Rounding allowances of the network: a junction within 0.1 m beyond a
// record's end still lies on that record; a junction within 1 m of the mouth
// takes the mouth's time; a reach spanning 0.36 s or less adds no area.
constexpr float kJunctionTolerance = 0.0001f;  // km
constexpr float kAtTheMouth = 0.001f;          // km
constexpr float kShortestSpan = 0.0001f;       // h
constexpr float kSmallestBandArea = 0.0001f;   // km2, smaller river parts stay blank in the table

// ---------------------------------------------------------------------------
// Reading

// The order that the travel-time computation relies on: rivers numbered 1, 2,
// 3 ... in deck order, the main river first, every other river flowing into a
// river of a smaller number, and the tributaries of one river numbered in
// the order of their junctions from its mouth upstream.
bool numbering_is_regular(const RiverNetwork& net) {
  for (int i = 0; i < net.river_count; ++i) {
    const River& r = net.rivers[static_cast<std::size_t>(i)];
    if (r.number != i + 1) return false;
    if (i == 0 ? r.receiving != 0 : r.receiving >= r.number) return false;
    for (int j = 0; j < i; ++j) {
      const River& before = net.rivers[static_cast<std::size_t>(j)];
      if (r.receiving >= 1 && before.receiving == r.receiving && r.junction < before.junction) return false;
    }
  }
  return true;
}

// Values that make the travel times meaningless, checked after the
// numbering: slope mode needs one of the five reach formulas, velocity mode a
// positive velocity in every zone.
void check_values(const RiverNetwork& net, std::string_view point_name) {
  if (net.velocity_given == 0) {
    if (net.travel_formula < 1 || net.travel_formula > 5) {
      refuse_at(net.lines.travel_formula, Msg::TravelFormulaUnknown, {point_name, integer_string(net.travel_formula)});
    }
    return;
  }
  for (int i = 0; i < net.river_count; ++i) {
    const River& r = net.rivers[static_cast<std::size_t>(i)];
    for (int k = 0; k < r.record_count; ++k) {
      float v = net.second[static_cast<std::size_t>(r.first + k)];
      if (!(v > 0.0f)) {
        refuse_at(net.lines.second[static_cast<std::size_t>(r.first + k)], Msg::VelocityNotPositive,
                  {point_name, integer_string(r.number), integer_string(k + 1), number_string(v, 3)});
      }
    }
  }
}

std::string record_what(std::string_view item, int k, int river) {
  return std::string(item) + " of record " + integer_string(k) + " of river " + integer_string(river);
}

// ---------------------------------------------------------------------------
// Travel times

// Time at which a tributary starts: the time at its junction on the
// receiving river `recv`, interpolated along the record that holds the
// junction.
float junction_time(const RiverNetwork& net, const TravelTimes& times, const River& trib, const River& recv,
                    std::string_view point_name) {
  const float p = trib.junction;
  float c = 0.0f;
  int j = -1;
  for (int k = 0; k < recv.record_count; ++k) {
    c = c + net.length[static_cast<std::size_t>(recv.first + k)];
    if (c + kJunctionTolerance >= p) {
      j = k;
      break;
    }
  }
  if (j < 0) {
    const auto in_deck = static_cast<std::size_t>(&trib - net.rivers.data());
    refuse_at(net.lines.junction[in_deck], Msg::JunctionBeyondRiver,
              {point_name, integer_string(trib.number), integer_string(recv.number), number_string(p, 3),
               number_string(c, 3)});
  }
  const auto at = [&](int point) { return times.point_time[static_cast<std::size_t>(recv.first + point)]; };
  // Slope mode: point j is the upper end of reach j; velocity mode: point j
  // is the lower end of zone j.
  if (p <= kAtTheMouth) return at(j);
  const float length = net.length[static_cast<std::size_t>(recv.first + j)];
  if (net.velocity_given == 0) {
    // Record 1 describes the mouth itself and has no reach: a junction
    // within its length starts at the mouth's time.
    if (j == 0) return at(0);
    return at(j) - (c - p) * (at(j) - at(j - 1)) / length;
  }
  return at(j + 1) - (c - p) * (at(j + 1) - at(j)) / length;
}

// ---------------------------------------------------------------------------
// Time-area diagram

// Spreads the area and length of one record uniformly over its time span
// [t1, t2] (h) and adds each band's share. False, with nothing spread, when
// the span starts at or beyond the end of the last band.
bool spread_over_bands(TimeAreaDiagram& d, int river, float t1, float t2, float length, float area, float unit_time) {
  const float span = t2 - t1;
  if (!(span > kShortestSpan)) return true;
  // Times before 0 or beyond the last band can only come from reaches of
  // negative time; their shares have no band and are left out. The band of
  // the start is found in unit times before it becomes a band number.
  const float start = t1 / unit_time;
  if (!(start < static_cast<float>(kMaxTimeAreaBands))) return false;
  int m = start < 0.0f ? 1 : fm::trunc_int(start) + 1;
  while (m <= kMaxTimeAreaBands) {
    float lower = static_cast<float>(m - 1) * unit_time;
    float upper = static_cast<float>(m) * unit_time;
    float overlap = (upper < t2 ? upper : t2) - (lower > t1 ? lower : t1);
    float share_area = overlap * area / span;
    float share_length = overlap * length / span;
    std::size_t b = static_cast<std::size_t>(m - 1);
    d.area[b] += share_area;
    d.river_area[static_cast<std::size_t>(river)][b] += share_area;
    d.river_length[static_cast<std::size_t>(river)][b] += share_length;
    if (upper >= t2) break;
    ++m;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Report

constexpr int kRiverColumns = 18;
constexpr int kLengthEnd = 8;  // the band length ends in column 8 of a river's columns
constexpr int kAreaEnd = 18;   // the band area in column 18

// Puts `value` with 2 decimals into the river's columns so that its last
// character stands in column `end`; the field runs from column `begin`. A
// value that does not fit its field, or is not finite, fills it with
// asterisks.
void place_number(std::string& columns, int river, float value, int begin, int end) {
  std::string text = std::isfinite(value) ? number_string(value, 2) : std::string();
  const int width = end - begin + 1;
  if (text.empty() || static_cast<int>(text.size()) > width) text.assign(static_cast<std::size_t>(width), '*');
  const std::size_t last = static_cast<std::size_t>(river * kRiverColumns + end);
  columns.replace(last - text.size(), text.size(), text);
}

void place_river(std::string& columns, int river, float length, float area) {
  place_number(columns, river, length, 1, kLengthEnd);
  place_number(columns, river, area, kLengthEnd + 1, kAreaEnd);
}

}  // namespace

// ---------------------------------------------------------------------------

float reach_travel_time(std::int32_t formula, float length, float rise, float channel_length) {
  const float slope = rise / (kMetresPerKm * length);
  switch (formula) {
    case 1: {  // KRAVEN-1: a velocity by slope class
      float w = 2.1f;
      if (slope >= 0.01f) {
        w = 3.5f;
      } else if (slope >= 0.005f) {
        w = 3.0f;
      }
      return length / (kKmhPerMs * w);
    }
    case 2:  // KRAVEN-2
      if (slope > 0.0f) return 0.0074f * length / fm::pow(slope, 0.515f);
      return length / kFallbackDivisor;
    case 3:  // RZIHA
      if (slope > 0.0f) return 0.01388f * length / fm::pow(slope, 0.6f);
      return length / kFallbackDivisor;
    case 4:  // KIRPICH
      if (slope > 0.0f) return 0.06626f * fm::pow(length, 0.77f) / fm::pow(slope, 0.385f);
      return length / kFallbackDivisor;
    case 5:  // NAKAYASU: the branch is chosen by the point's main channel
      if (channel_length >= 15.0f) return 0.21f * fm::pow(length, 0.7f);
      return 0.058f * length + 0.4f;
    default:
      return 0.0f;
  }
}

RiverNetwork read_river_network(LineSource& deck, std::string_view point_name, const EarlierNetwork& earlier) {
  RiverNetwork net;
  net.velocity_given = earlier.velocity_given;
  net.travel_formula = earlier.travel_formula;
  FreeRead(deck)
      .get(net.river_count, "the number of rivers of the point")
      .note_line(net.lines.river_count)
      .get(net.velocity_given, "the velocity flag of the network (0: elevations given, 1: velocities given)")
      .get(net.travel_formula, "the travel-time formula of the point (1 to 6)")
      .note_line(net.lines.travel_formula)
      .end();
  if (net.velocity_given != 0 && (net.travel_formula < 1 || net.travel_formula > 6)) net.travel_formula = 6;
  if (net.river_count > kMaxRivers) refuse_count_limit(4, kMaxRivers, net.river_count);
  if (net.river_count < 1) {
    refuse_at(net.lines.river_count, Msg::RiverCountOutOfRange,
              {point_name, integer_string(net.river_count), integer_string(kMaxRivers)});
  }

  const bool slope = net.velocity_given == 0;
  for (int i = 0; i < net.river_count; ++i) {
    River& r = net.rivers[static_cast<std::size_t>(i)];
    const std::string river = " of river " + integer_string(i + 1) + " in deck order";
    const std::size_t in_deck = static_cast<std::size_t>(i);
    FreeRead(deck)
        .get(r.number, "the number" + river)
        .get(r.record_count, "the number of records" + river)
        .note_line(net.lines.record_count[in_deck])
        .get(r.receiving, "the receiving river number" + river)
        .note_line(net.lines.receiving[in_deck])
        .get(r.junction, "the junction position (km)" + river)
        .note_line(net.lines.junction[in_deck])
        .end();
    if (r.record_count < 1) {
      refuse_at(net.lines.record_count[in_deck], Msg::RiverWithoutRecords,
                {point_name, integer_string(r.number), integer_string(r.record_count)});
    }
    if (i > 0) {
      const River& before = net.rivers[static_cast<std::size_t>(i - 1)];
      r.first = before.first + before.record_count + 1;
    }
    // Record numbers are 1-based in the deck's description: the last one is
    // first + n, counted from 1.
    const std::int64_t last = static_cast<std::int64_t>(r.first) + r.record_count;
    if (last > kMaxRecordNumbers) {
      refuse_count_limit(5, kMaxRecordNumbers, last > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(last));
    }
    FreeRead triples(deck);
    for (int k = 0; k < r.record_count; ++k) {
      std::size_t at = static_cast<std::size_t>(r.first + k);
      triples.get(net.length[at], record_what("the length (km)", k + 1, r.number))
          .get(net.second[at], record_what(slope ? "the elevation (m)" : "the velocity (km/h)", k + 1, r.number))
          .note_line(net.lines.second[at])
          .get(net.area[at], record_what("the area (km2)", k + 1, r.number));
    }
    triples.end();
    for (int k = 0; k < r.record_count; ++k) {
      std::size_t at = static_cast<std::size_t>(r.first + k);
      net.basin_area = net.basin_area + net.area[at];
      if (r.receiving == 0) net.channel_length = net.channel_length + net.length[at];
    }
  }

  if (!numbering_is_regular(net)) refuse(Msg::RiverNumberingIrregular, {});
  check_values(net, point_name);
  return net;
}

TravelTimes compute_travel_times(const RiverNetwork& net, std::string_view point_name) {
  TravelTimes t;
  const bool slope = net.velocity_given == 0;
  const int count = net.river_count < kMaxRivers ? net.river_count : kMaxRivers;
  for (int i = 0; i < count; ++i) {
    const River& r = net.rivers[static_cast<std::size_t>(i)];
    float start = 0.0f;
    float distance = 0.0f;  // km from the calculation point along the network
    if (i > 0) {
      // The receiving river has been processed: its number is smaller.
      if (r.receiving < 1 || r.receiving > i) {
        refuse_at(net.lines.receiving[static_cast<std::size_t>(i)], Msg::ReceivingRiverUnknown,
                  {point_name, integer_string(r.number), integer_string(r.receiving)});
      }
      const River& recv = net.rivers[static_cast<std::size_t>(r.receiving - 1)];
      start = junction_time(net, t, r, recv, point_name);
      // The junction positions down the chain of receiving rivers; the main
      // river's own position counts 0.
      distance = r.junction;
      for (int k = r.receiving; k > 1;) {
        const River& down = net.rivers[static_cast<std::size_t>(k - 1)];
        distance = distance + down.junction;
        k = down.receiving;
      }
    }
    t.start_time[static_cast<std::size_t>(i)] = start;

    auto time = [&](int point) -> float& { return t.point_time[static_cast<std::size_t>(r.first + point)]; };
    time(0) = start;
    float final_time = start;
    if (slope) {
      for (int k = 1; k < r.record_count; ++k) {
        std::size_t at = static_cast<std::size_t>(r.first + k);
        float rise = net.second[at] - net.second[at - 1];
        float reach = reach_travel_time(net.travel_formula, net.length[at], rise, net.channel_length);
        time(k) = time(k - 1) + reach;
        distance = distance + net.length[at];
      }
      final_time = time(r.record_count - 1);
    } else {
      for (int k = 0; k < r.record_count; ++k) {
        std::size_t at = static_cast<std::size_t>(r.first + k);
        time(k + 1) = time(k) + net.length[at] / net.second[at];
        distance = distance + net.length[at];
      }
      final_time = time(r.record_count);
    }
    if (final_time > t.travel_time) {
      t.travel_time = final_time;
      t.max_time_length = distance;
    }
  }
  t.stream_velocity = t.max_time_length / (t.travel_time * kKmhPerMs);
  return t;
}

TimeAreaDiagram compute_time_area(const RiverNetwork& net, const TravelTimes& times, float unit_time,
                                  std::string_view point_name) {
  TimeAreaDiagram d;
  // The number of bands is the travel time in unit times, rounded up.
  std::int64_t bands = fm::trunc_int(times.travel_time / unit_time);
  if (static_cast<float>(bands) * unit_time < times.travel_time) bands += 1;
  if (bands > kMaxTimeAreaBands) {
    if (!std::isfinite(times.travel_time)) {
      refuse(Msg::TravelTimeNotFinite, {point_name, integer_string(kMaxTimeAreaBands), number_string(unit_time, 2)});
    }
    refuse(Msg::TravelTimeBeyondDiagram, {point_name, number_string(times.travel_time, 2),
                                          integer_string(kMaxTimeAreaBands), number_string(unit_time, 2)});
  }
  d.count = static_cast<std::int32_t>(bands < 0 ? 0 : bands);

  const bool slope = net.velocity_given == 0;
  const int count = net.river_count < kMaxRivers ? net.river_count : kMaxRivers;
  for (int i = 0; i < count; ++i) {
    const River& r = net.rivers[static_cast<std::size_t>(i)];
    auto time = [&](int point) { return times.point_time[static_cast<std::size_t>(r.first + point)]; };
    // Slope mode: record k is the reach from point k-1 to point k, and the
    // mouth's record 1 spans nothing. Velocity mode: record k is the zone
    // from point k to point k+1.
    for (int k = slope ? 1 : 0; k < r.record_count; ++k) {
      std::size_t at = static_cast<std::size_t>(r.first + k);
      float t1 = slope ? time(k - 1) : time(k);
      float t2 = slope ? time(k) : time(k + 1);
      // A span that starts beyond the diagram but not after the travel time
      // ends within rounding of it; one that starts after the travel time
      // (reaches of huge negative length bring the times back down) has
      // times the diagram cannot place.
      if (!spread_over_bands(d, i, t1, t2, net.length[at], net.area[at], unit_time) && t1 > times.travel_time) {
        refuse(Msg::RecordBeyondDiagram,
               {point_name, integer_string(r.number), integer_string(k + 1), number_string(t1, 2),
                integer_string(kMaxTimeAreaBands), number_string(unit_time, 2), number_string(times.travel_time, 2)});
      }
    }
  }
  return d;
}

void put_basin_values(const RiverNetwork& net, const TravelTimes& times, const TimeAreaDiagram& diagram, CalcPoint& v) {
  v.basin_area = net.basin_area;
  v.channel_length = net.channel_length;
  v.travel_time = times.travel_time;
  v.stream_velocity = times.stream_velocity;
  v.velocity_given = net.velocity_given;
  v.travel_formula = net.travel_formula;
  v.time_area_count = diagram.count;
  v.time_area = diagram.area;
}

void write_basin_section(Sink& report, const RiverNetwork& net, const TravelTimes& times,
                         const TimeAreaDiagram& diagram, float unit_time) {
  static const Layout kBasin(
      "(/,6X,\"{ARROW} AREA OF BASIN    = \",F7.2,\" (Km2)\","
      "/,6X,\"{ARROW} MAIN CHANNEL L.  = \",F7.2,\" (Km )\",6X,\"{ARROW} MAX TIME RIVER L.= \",F7.2,\" (Km )\","
      "/,6X,\"{ARROW} TRAVEL TIME      = \",F7.2,\" (hr )\",6X,\"{ARROW} AVERAGE VELOCITY = \",F7.2,\" (m/s)\")");
  static const Layout kRiverHeads("(/,8X,\"CONCENTRATION    \",10(3X,A4,I2,1X,A5,I2,A1))");
  static const Layout kColumnHeads("(5X,\"TIME(hr)   AREA(km2)\",10(3X,A15))");
  static const Layout kRule("(5X,\"-------- -----------\",10(1X,A17))");
  static const Layout kBand("(F11.2,F13.2,1X,180A1)");
  static const Layout kSum("(7X,\"SUM \",F13.2,1X,180A1)");

  write_record(report, kBasin,
               {net.basin_area, net.channel_length, times.max_time_length, times.travel_time, times.stream_velocity});

  const int rivers = net.river_count < kMaxRivers ? net.river_count : kMaxRivers;
  ItemList heads;
  ItemList columns;
  ItemList rule;
  for (int i = 0; i < rivers; ++i) {
    const River& r = net.rivers[static_cast<std::size_t>(i)];
    heads.add(text::kRiver).add(r.number).add(text::kMainOf).add(r.receiving).add(")");
    columns.add("L(km)    A(km2)");
    rule.add("-----------------");
  }
  write_record(report, kRiverHeads, heads);
  write_record(report, kColumnHeads, columns);
  write_record(report, kRule, rule);

  // Each river's total over the bands it shows in the table.
  std::array<float, kMaxRivers> total_length{};
  std::array<float, kMaxRivers> total_area{};
  const std::string blank(static_cast<std::size_t>(rivers * kRiverColumns), ' ');
  for (int m = 0; m < diagram.count; ++m) {
    std::size_t b = static_cast<std::size_t>(m);
    float end = static_cast<float>(m + 1) * unit_time;
    if (end > times.travel_time) end = times.travel_time;
    std::string text = blank;
    for (int i = 0; i < rivers; ++i) {
      std::size_t ri = static_cast<std::size_t>(i);
      float length = diagram.river_length[ri][b];
      float area = diagram.river_area[ri][b];
      if (area >= kSmallestBandArea) {
        place_river(text, i, length, area);
        total_length[ri] = total_length[ri] + length;
        total_area[ri] = total_area[ri] + area;
      }
    }
    ItemList row;
    row.add(end).add(diagram.area[b]);
    row.add_characters(text);  // the river columns as single-byte items for the 180A1
    write_record(report, kBand, row);
  }
  write_record(report, kRule, rule);

  std::string text = blank;
  for (int i = 0; i < rivers; ++i) {
    place_river(text, i, total_length[static_cast<std::size_t>(i)], total_area[static_cast<std::size_t>(i)]);
  }
  ItemList sum;
  sum.add(net.basin_area);
  sum.add_characters(text);
  write_record(report, kSum, sum);
  write_record(report, kRule, rule);
}

}  // namespace ruven
